// The page around the game: what the desktop's window system does for the
// game there (the canvas as its window, full screen, the launcher dialog as
// a start panel, message boxes, the end of the program, downloads), and the
// test mode (?test) in which a test decides when each frame runs.
// The game's side of it is src/platform/web/web_library.js (Module.page).
(function () {
  'use strict';

  const testMode = new URLSearchParams(location.search).has('test');
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const paused = document.getElementById('paused');
  // A canvas of its own layer, drawn straight through to the screen: every
  // frame replaces the whole picture.
  const context = canvas.getContext('2d', {alpha: false, desynchronized: true});

  // ---- panels: while one is open the game is held and keys are the panel's
  const messageLayer = document.getElementById('message');
  const endedLayer = document.getElementById('ended');
  const startLayer = document.getElementById('start');
  const pendingMessages = [];
  let started = false;
  let ended = false;
  const endCallbacks = [];

  function panelOpen() {
    return !messageLayer.hidden || !startLayer.hidden || !endedLayer.hidden;
  }

  function showNextMessage() {
    if (!messageLayer.hidden || pendingMessages.length === 0) return;
    const m = pendingMessages.shift();
    messageLayer.querySelector('.title').textContent = m.caption;
    messageLayer.querySelector('.text').textContent = m.text;
    messageLayer.hidden = false;
    messageLayer.querySelector('button').focus();
  }

  messageLayer.querySelector('button').addEventListener('click', () => {
    messageLayer.hidden = true;
    showNextMessage();
    if (messageLayer.hidden) showEndedWhenDue();
  });

  endedLayer.querySelector('button').addEventListener('click', () => location.reload());

  let endedCode = null;
  function showEndedWhenDue() {
    if (endedCode === null || !messageLayer.hidden || pendingMessages.length > 0) return;
    stage.hidden = true;
    document.getElementById('loading').hidden = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    endedLayer.hidden = false;
    endedLayer.querySelector('button').focus();
  }

  // ---- the sound: one audio context for SDL to play through, made at the
  // first click or key press (browsers let a page sound only after one), at
  // the game's own rate, so that SDL hands its mix over unconverted and the
  // browser alone fits it to the device.
  function prepareAudio() {
    const sdl = (Module.SDL2 = Module.SDL2 || {});
    if (!sdl.audioContext && typeof AudioContext !== 'undefined') {
      try {
        sdl.audioContext = new AudioContext({sampleRate: 44100, latencyHint: 'interactive'});
      } catch (e) {
        sdl.audioContext = new AudioContext();
      }
    }
    if (sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume().catch(() => {});
  }
  window.addEventListener('pointerdown', prepareAudio, true);
  window.addEventListener('keydown', prepareAudio, true);

  // ---- the keys. Platform choice: the game's keys are the game's while it
  // has the focus, with no default action in the page; the browser keeps
  // every other key (and all of them while a panel is open). The game's keys
  // are its default ones and every key it reads (zorumina.cfg may bind
  // others), which the game names by SDL's scancode as it first reads them.
  const gameKeys = new Set([
    'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'KeyZ', 'KeyX', 'KeyC', 'KeyV', 'Escape', 'Enter',
    'NumpadEnter', 'Numpad1', 'Numpad3', 'Numpad7', 'Numpad9', 'PrintScreen',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  ]);

  // The key of an SDL scancode (the USB keyboard usage) as the browser names
  // it (KeyboardEvent.code); undefined for a key a browser does not report.
  const namedCodes = {
    40: 'Enter', 41: 'Escape', 42: 'Backspace', 43: 'Tab', 44: 'Space', 45: 'Minus', 46: 'Equal',
    47: 'BracketLeft', 48: 'BracketRight', 49: 'Backslash', 50: 'Backslash', 51: 'Semicolon', 52: 'Quote',
    53: 'Backquote', 54: 'Comma', 55: 'Period', 56: 'Slash', 57: 'CapsLock', 70: 'PrintScreen',
    71: 'ScrollLock', 72: 'Pause', 73: 'Insert', 74: 'Home', 75: 'PageUp', 76: 'Delete', 77: 'End',
    78: 'PageDown', 79: 'ArrowRight', 80: 'ArrowLeft', 81: 'ArrowDown', 82: 'ArrowUp', 83: 'NumLock',
    84: 'NumpadDivide', 85: 'NumpadMultiply', 86: 'NumpadSubtract', 87: 'NumpadAdd', 88: 'NumpadEnter',
    98: 'Numpad0', 99: 'NumpadDecimal', 100: 'IntlBackslash', 101: 'ContextMenu', 103: 'NumpadEqual',
    224: 'ControlLeft', 225: 'ShiftLeft', 226: 'AltLeft', 227: 'MetaLeft', 228: 'ControlRight',
    229: 'ShiftRight', 230: 'AltRight', 231: 'MetaRight',
  };
  function keyCodeOf(scancode) {
    if (scancode >= 4 && scancode <= 29) return 'Key' + String.fromCharCode(65 + scancode - 4);
    if (scancode >= 30 && scancode <= 38) return 'Digit' + (scancode - 29);
    if (scancode === 39) return 'Digit0';
    if (scancode >= 58 && scancode <= 69) return 'F' + (scancode - 57);
    if (scancode >= 104 && scancode <= 115) return 'F' + (scancode - 91);
    if (scancode >= 89 && scancode <= 97) return 'Numpad' + (scancode - 88);
    return namedCodes[scancode];
  }

  function onKey(event) {
    if (panelOpen() || !started || ended) {
      event.stopPropagation();
      if (event.type === 'keydown' && !startLayer.hidden) dialog.key(event);
      return;
    }
    if (gameKeys.has(event.code)) {
      event.preventDefault();  // no scrolling, no reload, no browser full screen
    } else {
      event.stopPropagation();  // not the game's: SDL would take it from the browser
    }
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);

  // ---- the picture, as the window options (zorumina.cfg) say: in the page
  // a whole multiple of 640 x 480 (the one asked for while it fits, else the
  // largest that fits), in full screen the largest 4:3 size or, with integer
  // scaling, the largest whole multiple.
  const windowOptions = {scale: 0, integer: false};
  function fittingScale() {
    return Math.min(innerWidth / (canvas.width || 640), innerHeight / (canvas.height || 480));
  }
  function windowScale() {
    const fit = Math.max(1, Math.floor(fittingScale()));
    return windowOptions.scale > 0 ? Math.min(windowOptions.scale, fit) : fit;
  }
  function layout() {
    let scale;
    if (document.fullscreenElement) {
      scale = fittingScale();
      if (windowOptions.integer && scale >= 1) scale = Math.floor(scale);
    } else {
      scale = windowScale();
    }
    canvas.style.width = Math.floor((canvas.width || 640) * scale) + 'px';
    canvas.style.height = Math.floor((canvas.height || 480) * scale) + 'px';
  }
  addEventListener('resize', layout);
  layout();

  function setFullScreen(on) {
    if (on && !document.fullscreenElement && stage.requestFullscreen) {
      stage.requestFullscreen({navigationUI: 'hide'}).then(() => {
        // Escape is the game's key (pause, quit): the browser leaves full
        // screen on a long press of it instead.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
      }).catch(() => {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }
  document.addEventListener('fullscreenchange', layout);

  // ---- activity: the game runs while the page is shown and has the focus
  function active() {
    return document.visibilityState === 'visible' && document.hasFocus();
  }
  function showPaused() {
    paused.hidden = !started || ended || active() || document.visibilityState !== 'visible';
  }
  addEventListener('focus', showPaused);
  addEventListener('blur', showPaused);
  document.addEventListener('visibilitychange', showPaused);
  paused.addEventListener('click', () => { window.focus(); canvas.focus(); });

  // ---- downloads
  function offerDownload(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'image/bmp'}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function setIcon(rgba, width, height) {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    c.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    document.getElementById('icon').href = c.toDataURL('image/png');
  }

  // ---- the start panel: the launcher dialog's template, laid out as the
  // desktop lays it out (dialog units scaled to fit the 500 x 100 banner).
  const unitX = 1.75, unitY = 1.875;
  const kinds = ['list', 'group', 'static', 'radio', 'check', 'default', 'push'];
  const dialog = {
    body: null, controls: new Map(), commands: [], group: 0, firstFocus: null, defaultButton: null,
    begin(title, width, height) {
      startLayer.textContent = '';
      const win = document.createElement('div');
      win.className = 'window';
      const bar = document.createElement('div');
      bar.className = 'title';
      bar.textContent = title;
      this.body = document.createElement('div');
      this.body.className = 'dialog-body';
      this.body.style.width = Math.round(width * unitX) + 'px';
      this.body.style.height = Math.round(height * unitY) + 'px';
      win.append(bar, this.body);
      startLayer.append(win);
      this.controls.clear();
      this.commands = [];
      this.group = 0;
      this.firstFocus = null;
      this.defaultButton = null;
    },
    control(id, kind, text, x, y, width, height, startsGroup) {
      if (startsGroup) this.group++;
      let element, focusable = null;
      switch (kinds[kind]) {
        case 'list':
          element = document.createElement('div');
          element.className = 'list';
          element.tabIndex = 0;
          element.setAttribute('role', 'listbox');
          focusable = element;
          break;
        case 'group':
          element = document.createElement('div');
          element.className = 'group';
          element.append(Object.assign(document.createElement('span'), {textContent: text}));
          break;
        case 'static':
          element = document.createElement('div');
          element.textContent = text;
          break;
        case 'radio':
        case 'check': {
          element = document.createElement('label');
          const input = document.createElement('input');
          input.type = kinds[kind] === 'radio' ? 'radio' : 'checkbox';
          if (input.type === 'radio') input.name = 'group' + this.group;
          input.dataset.id = id;
          element.append(input, document.createTextNode(text));
          focusable = input;
          break;
        }
        default:
          element = document.createElement('button');
          element.type = 'button';
          element.textContent = text;
          element.addEventListener('click', () => this.commands.push(id));
          focusable = element;
          if (kinds[kind] === 'default') this.defaultButton = element;
      }
      element.style.left = Math.round(x * unitX) + 'px';
      element.style.top = Math.round(y * unitY) + 'px';
      element.style.width = Math.round(width * unitX) + 'px';
      element.style.height = Math.round(height * unitY) + 'px';
      element.dataset.id = id;
      this.body.append(element);
      this.controls.set(id, element);
      if (!this.firstFocus && focusable) this.firstFocus = focusable;
    },
    input(id) {
      const c = this.controls.get(id);
      return c ? c.querySelector('input') : null;
    },
    insertLine(id, index, text) {
      const list = this.controls.get(id);
      if (!list) return;
      const line = document.createElement('div');
      line.textContent = text;
      const before = index >= 0 ? list.children[index] : null;
      list.insertBefore(line, before || null);
    },
    setChecked(id, checked) {
      const input = this.input(id);
      if (input) input.checked = checked;
    },
    checked(id) {
      const input = this.input(id);
      return !!(input && input.checked);
    },
    paint(rgba, width, height, x, y) {
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      c.style.left = x + 'px';
      c.style.top = y + 'px';
      c.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
      this.body.prepend(c);  // beneath every control
    },
    show() {
      document.getElementById('loading').hidden = true;
      startLayer.hidden = false;
      if (this.firstFocus) this.firstFocus.focus();
    },
    key(event) {
      if (event.key === 'Escape') {
        event.preventDefault();
        this.commands.push(2);  // the cancel button's id
      } else if (event.key === 'Enter') {
        const focus = document.activeElement;
        if (focus && focus.tagName === 'BUTTON') return;  // a focused button takes Enter itself
        event.preventDefault();
        if (this.defaultButton) this.defaultButton.click();
      }
    },
    takeCommand() {
      return this.commands.length > 0 ? this.commands.shift() : -1;
    },
    end() {
      startLayer.hidden = true;
      startLayer.textContent = '';
      canvas.focus();
    },
  };

  // ---- what the browser tells of itself (the full version and the
  // processor's kind are asked for at once: they come in before the game
  // has loaded)
  let details = null;
  if (navigator.userAgentData && navigator.userAgentData.getHighEntropyValues) {
    navigator.userAgentData.getHighEntropyValues(['fullVersionList', 'architecture', 'bitness'])
      .then((values) => { details = values; }).catch(() => {});
  }
  function browser() {
    const data = navigator.userAgentData;
    const notBrand = (b) => !/Not.?A.?Brand/i.test(b.brand);
    const brands = ((details && details.fullVersionList) || (data && data.brands) || []).filter(notBrand);
    const pick = brands.find((b) => b.brand !== 'Chromium') || brands[0];
    let name = pick ? pick.brand : '', version = pick ? pick.version : '';
    if (!name) {
      const found = navigator.userAgent.match(/(Firefox|Edg|OPR|Chrome|Version)\/([\d.]+)/);
      if (found) {
        name = {Version: 'Safari', Edg: 'Edge', OPR: 'Opera'}[found[1]] || found[1];
        version = found[2];
      }
    }
    let platform = (data && data.platform) || navigator.platform || '';
    if (details && details.architecture) {
      const arch = {x86: details.bitness === '64' ? 'x86_64' : 'x86', arm: details.bitness === '64' ? 'aarch64' : 'arm'};
      platform += ' ' + (arch[details.architecture] || details.architecture);
    }
    return {name, version, platform};
  }

  // ---- the test mode: frames run only when the test lets them
  let framesGranted = 0;
  let framesRun = 0;
  let waiters = [];
  let atGate = false;
  function takeFrame() {
    if (framesGranted > 0) {
      framesGranted--;
      framesRun++;
      atGate = false;
      return true;
    }
    atGate = true;
    const due = waiters;
    waiters = [];
    due.forEach((w) => w());
    return false;
  }
  if (testMode) {
    window.zorTest = {
      // Lets n more frames run; resolves once they have and the game waits
      // for the next (or has ended).
      run(n) {
        framesGranted += n;
        atGate = false;
        return new Promise((resolve) => {
          const check = () => {
            if (ended || (atGate && framesGranted === 0)) resolve(framesRun);
            else waiters.push(check);
          };
          check();
        });
      },
      // Lets n more frames run without waiting for them.
      grant(n) {
        framesGranted += n;
        atGate = false;
      },
      get framesRun() { return framesRun; },
      get started() { return started; },
      get ended() { return ended ? {code: endedCode} : null; },
      get messages() { return page.messages.slice(); },
      startPanelShown: () => !startLayer.hidden,
      messageShown: () => !messageLayer.hidden,
      endedShown: () => !endedLayer.hidden,
      state: gameState,
      // From now on every frame's state digests are kept; digests() gives
      // them as the runner's --digests file.
      recordDigests() { Module._zor_test_record_digests(); },
      digests() {
        const text = Module._zor_test_digests();
        const digests = UTF8ToString(text);
        Module._free(text);
        return digests;
      },
      writeDataFile(name, bytes) { Module.FS.writeFile('/zorumina/' + name, new Uint8Array(bytes)); },
      readDataFile(name) {
        try { return Array.from(Module.FS.readFile('/zorumina/' + name)); } catch (e) { return null; }
      },
      canvasPixels() {
        return Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data);
      },
    };
  }

  // The game's whole state, as the replay runner's --state writes it (for
  // the tests and the benchmarks).
  function gameState() {
    const text = Module._zor_test_state();
    const json = UTF8ToString(text);
    Module._free(text);
    return json;
  }

  function UTF8ToString(pointer) {
    const heap = Module.HEAPU8;
    let end = pointer;
    while (heap[end]) end++;
    return new TextDecoder().decode(heap.subarray(pointer, end));
  }

  const page = {
    testMode,
    messages: [],
    active,
    modalOpen: () => !messageLayer.hidden || pendingMessages.length > 0,
    takeFrame,
    gameStarted(scale, integer) {
      windowOptions.scale = scale;
      windowOptions.integer = integer;
      started = true;
      document.getElementById('loading').hidden = true;
      stage.hidden = false;
      layout();
      canvas.focus();
      showPaused();
    },
    messageBox(caption, text, reason) {
      // The panel shows the text; the console tells the reason too, as the
      // desktop game tells standard error.
      console.warn(caption + ': ' + text + (reason ? ' (' + reason + ')' : ''));
      page.messages.push({caption, text, reason});
      pendingMessages.push({caption, text});
      showNextMessage();
    },
    // The game cannot start without its single-instance lock: said on the
    // console and on the panel its end shows.
    lockUnusable(reason) {
      console.error(reason);
      const note = endedLayer.querySelector('.note');
      note.textContent = reason;
      note.hidden = false;
    },
    windowScale,
    gameKey(scancode) {
      const code = keyCodeOf(scancode);
      if (code) gameKeys.add(code);
    },
    onGameEnd(callback) { endCallbacks.push(callback); },
    gameEnded(code) {
      ended = true;
      endedCode = code;
      endCallbacks.splice(0).forEach((f) => f());
      waiters.splice(0).forEach((w) => w());
      showPaused();
      showEndedWhenDue();
    },
    gameFailed(what) {
      console.error('ゾルミナ: the game stopped: ' + what);
      page.gameEnded(-1);
    },
    offerDownload,
    present(rgba, width, height) { context.putImageData(new ImageData(rgba, width, height), 0, 0); },
    setFullScreen,
    setIcon,
    dialog,
    browser,
  };

  window.Module = {
    page,
    gameState,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => page.gameFailed(what),
  };
})();
