// The page's side of the browser backend: every zor_page_* function the C++
// of src/platform/web/ calls (declared in web_internal.h). What concerns the
// page itself (its panels, the canvas, full screen, downloads, the test mode)
// is handed on to the page's script, Module.page (page/page.js); the data
// folder (IDBFS), the single-instance lock and the waits are kept here.
mergeInto(LibraryManager.library, {
  // The game's main() runs across many turns of the browser (it is unwound
  // at every wait): the page learns of its end when the last of them is over.
  $ZorWeb__postset: 'addOnPostRun(function() { ZorWeb.watchMain(); });',
  // SDL's sound for the browser calls these from its own JavaScript.
  $ZorWeb__deps: ['$autoResumeAudioContext', '$dynCall', '$FS'],
  $ZorWeb: {
    dataReady: -1,
    persisting: false,
    persistAgain: false,
    lockState: -1,
    channel: null,
    tasks: [],
    // Runs f as a task of its own, as soon as the browser has handled what
    // waits (a message to ourselves: timers would wait 4 ms at least).
    nextTask: function(f) {
      if (!ZorWeb.channel) {
        ZorWeb.channel = new MessageChannel();
        ZorWeb.channel.port1.onmessage = function() {
          var due = ZorWeb.tasks;
          ZorWeb.tasks = [];
          due.forEach(function(g) { g(); });
        };
      }
      ZorWeb.tasks.push(f);
      ZorWeb.channel.port2.postMessage(0);
    },
    page: function() { return Module['page']; },
    // Writes the data folder through to the browser's storage (IDBFS sends
    // what changed); a request made while a write is under way is done
    // after it.
    persist: function() {
      if (ZorWeb.persisting) { ZorWeb.persistAgain = true; return; }
      ZorWeb.persisting = true;
      FS.syncfs(false, function done(err) {
        if (err) console.error('ゾルミナ: IDBFS: the data folder could not be written to the browser\'s storage: ' + err);
        if (ZorWeb.persistAgain) {
          ZorWeb.persistAgain = false;
          FS.syncfs(false, done);
          return;
        }
        ZorWeb.persisting = false;
      });
    },
    watchMain: function() {
      var page = ZorWeb.page();
      if (Asyncify.currData) {
        Asyncify.whenDone().then(function(code) { page.gameEnded(code); },
                                 function(e) { page.gameFailed(String(e)); });
      } else {
        page.gameEnded(0);
      }
    },
  },

  zor_page_sleep_until__deps: ['$ZorWeb'],
  zor_page_sleep_until: function(ms) {
    Asyncify.handleSleep(function(wakeUp) {
      // The game's clock is performance.now() in whole milliseconds, so the
      // wake-up must fall inside the deadline's millisecond. A browser's
      // timer counts whole milliseconds from when it is set and fires a
      // little after them: the timer is set for the millisecond that ends
      // nearer the deadline (before it when the deadline lies early in that
      // millisecond), and what is left before the deadline is waited out on
      // the spot (half a millisecond at most, now and then).
      function check() {
        var left = ms - performance.now();
        if (left <= 0) { wakeUp(); return; }
        var whole = Math.floor(left);
        if (left - whole >= 0.5) whole += 1;
        if (whole >= 1) { setTimeout(check, whole); return; }
        while (performance.now() < ms) {}
        wakeUp();
      }
      check();
    });
  },

  zor_page_yield__deps: ['$ZorWeb'],
  zor_page_yield: function() {
    Asyncify.handleSleep(function(wakeUp) { ZorWeb.nextTask(wakeUp); });
  },

  zor_page_test_mode__deps: ['$ZorWeb'],
  zor_page_test_mode: function() { return ZorWeb.page().testMode ? 1 : 0; },

  zor_page_active__deps: ['$ZorWeb'],
  zor_page_active: function() { return ZorWeb.page().active() ? 1 : 0; },

  zor_page_busy__deps: ['$ZorWeb'],
  zor_page_busy: function() {
    return ZorWeb.persisting || ZorWeb.page().modalOpen() ? 1 : 0;
  },

  zor_page_take_frame__deps: ['$ZorWeb'],
  zor_page_take_frame: function() { return ZorWeb.page().takeFrame() ? 1 : 0; },

  zor_page_game_started__deps: ['$ZorWeb'],
  zor_page_game_started: function(scale, integer) { ZorWeb.page().gameStarted(scale, !!integer); },

  zor_page_window_scale__deps: ['$ZorWeb'],
  zor_page_window_scale: function() { return ZorWeb.page().windowScale(); },

  zor_page_game_key__deps: ['$ZorWeb'],
  zor_page_game_key: function(code) { ZorWeb.page().gameKey(code); },

  zor_page_message_box__deps: ['$ZorWeb'],
  zor_page_message_box: function(caption, text, reason) {
    ZorWeb.page().messageBox(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(reason));
  },

  zor_page_message_count__deps: ['$ZorWeb'],
  zor_page_message_count: function() { return ZorWeb.page().messages.length; },

  zor_page_message__deps: ['$ZorWeb', '$stringToNewUTF8'],
  zor_page_message: function(index, field) {
    var m = ZorWeb.page().messages[index];
    return stringToNewUTF8(m ? [m.caption, m.text, m.reason][field] || '' : '');
  },

  // ---- the single-instance guard
  zor_page_request_lock__deps: ['$ZorWeb'],
  zor_page_request_lock: function(name) {
    var lockName = UTF8ToString(name);
    // Without Web Locks the guard cannot work, and two tabs would save over
    // each other: the game does not start, as on the desktop without a
    // usable lock file, and the page says why.
    function unusable(why) {
      ZorWeb.lockState = 2;
      ZorWeb.page().lockUnusable('ゾルミナ: ' + why + '; the game does not start without its single-instance lock');
    }
    if (!navigator.locks) {
      unusable(window.isSecureContext ? 'this browser has no Web Locks'
                                      : 'the browser gives Web Locks only to secure pages (https, or this machine\'s own address)');
      return;
    }
    navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
      if (!lock) { ZorWeb.lockState = 0; return null; }
      ZorWeb.lockState = 1;
      // Held until the game has ended (or the page goes).
      return new Promise(function(release) { ZorWeb.page().onGameEnd(release); });
    }).catch(function(e) {
      if (ZorWeb.lockState < 0) unusable('the Web Lock could not be taken (' + e + ')');
    });
  },

  zor_page_lock_state__deps: ['$ZorWeb'],
  zor_page_lock_state: function() { return ZorWeb.lockState; },

  // ---- the data folder
  zor_page_mount_data__deps: ['$ZorWeb', '$FS', '$IDBFS'],
  zor_page_mount_data: function(folder) {
    var path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
      ZorWeb.dataReady = err ? 0 : 1;
      FS.chdir(path);
      try { FS.mkdir('Log_Shot'); } catch (e) {}
    });
  },

  zor_page_data_ready__deps: ['$ZorWeb'],
  zor_page_data_ready: function() { return ZorWeb.dataReady; },

  zor_page_persist__deps: ['$ZorWeb'],
  zor_page_persist: function() { ZorWeb.persist(); },

  // A save's flush of its file (fsync) does nothing: the data folder is
  // written through to the browser's storage once the save's rename has put
  // the file in place (zor_page_persist), and the game is held at its next
  // wait until then. The flush is done inside a scene, where the game cannot
  // wait, and a write begun before the rename would look for the temporary
  // file the rename has taken away.
  fd_sync__sig: 'ii',
  fd_sync: function(fd) { return 0; },

  zor_page_offer_download__deps: ['$ZorWeb', '$FS'],
  zor_page_offer_download: function(path) {
    var p = UTF8ToString(path);
    ZorWeb.page().offerDownload(p.substring(p.lastIndexOf('/') + 1), FS.readFile(p));
  },

  // ---- the picture
  zor_page_present__deps: ['$ZorWeb'],
  zor_page_present: function(rgba, width, height) {
    ZorWeb.page().present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  },

  zor_page_set_full_screen__deps: ['$ZorWeb'],
  zor_page_set_full_screen: function(on) { ZorWeb.page().setFullScreen(!!on); },

  zor_page_set_icon__deps: ['$ZorWeb'],
  zor_page_set_icon: function(rgba, width, height) {
    ZorWeb.page().setIcon(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4)), width, height);
  },

  // ---- the start panel
  zor_page_dialog_begin__deps: ['$ZorWeb'],
  zor_page_dialog_begin: function(title, width, height) {
    ZorWeb.page().dialog.begin(UTF8ToString(title), width, height);
  },

  zor_page_dialog_control__deps: ['$ZorWeb'],
  zor_page_dialog_control: function(id, kind, text, x, y, width, height, startsGroup) {
    ZorWeb.page().dialog.control(id, kind, UTF8ToString(text), x, y, width, height, !!startsGroup);
  },

  zor_page_dialog_insert_line__deps: ['$ZorWeb'],
  zor_page_dialog_insert_line: function(id, index, text) {
    ZorWeb.page().dialog.insertLine(id, index, UTF8ToString(text));
  },

  zor_page_dialog_set_checked__deps: ['$ZorWeb'],
  zor_page_dialog_set_checked: function(id, checked) { ZorWeb.page().dialog.setChecked(id, !!checked); },

  zor_page_dialog_checked__deps: ['$ZorWeb'],
  zor_page_dialog_checked: function(id) { return ZorWeb.page().dialog.checked(id) ? 1 : 0; },

  zor_page_dialog_paint__deps: ['$ZorWeb'],
  zor_page_dialog_paint: function(rgba, width, height, x, y) {
    ZorWeb.page().dialog.paint(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4)), width, height, x, y);
  },

  zor_page_dialog_show__deps: ['$ZorWeb'],
  zor_page_dialog_show: function() { ZorWeb.page().dialog.show(); },

  zor_page_dialog_take_command__deps: ['$ZorWeb'],
  zor_page_dialog_take_command: function() { return ZorWeb.page().dialog.takeCommand(); },

  zor_page_dialog_end__deps: ['$ZorWeb'],
  zor_page_dialog_end: function() { ZorWeb.page().dialog.end(); },

  // ---- what the browser tells of the machine
  zor_page_browser_name__deps: ['$ZorWeb', '$stringToNewUTF8'],
  zor_page_browser_name: function() { return stringToNewUTF8(ZorWeb.page().browser().name); },

  zor_page_browser_version__deps: ['$ZorWeb', '$stringToNewUTF8'],
  zor_page_browser_version: function() { return stringToNewUTF8(ZorWeb.page().browser().version); },

  zor_page_browser_platform__deps: ['$ZorWeb', '$stringToNewUTF8'],
  zor_page_browser_platform: function() { return stringToNewUTF8(ZorWeb.page().browser().platform); },

  zor_page_processor_count: function() { return navigator.hardwareConcurrency || 0; },

  zor_page_memory_gb: function() { return navigator.deviceMemory || 0; },
});
