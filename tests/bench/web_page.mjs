// The browser build's cost: the page (scripts/web.sh builds it) in headless
// Chromium without a GPU, running at its own pace as a player's would (not
// the test mode), on the title and in a busy play, each configuration in a
// browser of its own, the configurations interleaved round after round.
// Reports, as shares of one core per wall time (per cent), every process of
// the browser together (total) and by kind: the renderer (the page: the
// game, its picture, its sound mixing), the GPU process (the compositor that
// puts the picture on the screen), the utility processes (the audio
// service), the browser process; and the frames per second. Run by hand:
//
//   node tests/bench/web_page.mjs [ROUNDS] [SECONDS]      (defaults: 3 rounds of 10 s)
//
// The desktop's figures for the same two scenes: tests/bench/live_game.sh
// (title:1 and title:2 with music in a window).
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
process.env.ZOR_SOURCE_DIR ??= path.resolve(here, '../..');
process.env.ZOR_WEB_DIR ??= path.join(process.env.ZOR_SOURCE_DIR, 'build-web');
const {GamePage, launchBrowser, startServer} = await import('../web/harness.mjs');

const rounds = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 10);
const ticks = 100;  // clock ticks per second of /proc's times
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Every process below the browser's, with the kind Chromium gave it.
function processes(root) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const parent = Number(st.slice(st.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(d));
    } catch {}
  }
  const all = [];
  const visit = (pid) => { all.push(pid); for (const c of children.get(pid) || []) visit(c); };
  visit(root);
  return all;
}

function cpuByKind(pids) {
  const kinds = {};
  for (const pid of pids) {
    try {
      const st = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = st.slice(st.lastIndexOf(')') + 2).split(' ');
      const kind = (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/--type=([a-z-]+)/) || [0, 'browser'])[1];
      kinds[kind] = (kinds[kind] || 0) + (Number(f[11]) + Number(f[12])) / ticks;
    } catch {}
  }
  return kinds;
}

async function measure(scene) {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const game = await GamePage.open(browser.browser, server.url, {testMode: false});
    await game.startGame();
    const frame = () => game.page.evaluate(() => {
      const state = JSON.parse(Module.gameState());
      return {frame: state.frame, scene: state.SceneSequence.scene[1], kills: state.GameRecord.Kills};
    });
    const until = async (n) => { while ((await frame()).frame < n) await pause(20); };
    const tap = async (key) => { await game.page.keyboard.down(key); await pause(100); await game.page.keyboard.up(key); };
    let steering = null;
    if (scene === 'play') {
      // START, the instruction panel confirmed, the countdown; then the
      // machine gun held and the tank driven left and right.
      await until(240);
      await tap('KeyZ');
      await until(420);
      await tap('KeyZ');
      await until(700);
      await game.page.keyboard.down('KeyX');
      let left = true;
      await game.page.keyboard.down('ArrowLeft');
      steering = setInterval(async () => {
        await game.page.keyboard.up(left ? 'ArrowLeft' : 'ArrowRight');
        await game.page.keyboard.down(left ? 'ArrowRight' : 'ArrowLeft');
        left = !left;
      }, 3400);
    } else {
      await until(240);
    }
    const pids = processes(browser.browser.process().pid);
    const before = cpuByKind(pids), startFrame = (await frame()).frame, start = Date.now();
    await pause(seconds * 1000);
    const after = cpuByKind(pids), end = await frame(), wall = (Date.now() - start) / 1000;
    if (steering) clearInterval(steering);
    const row = {fps: (end.frame - startFrame) / wall, total: 0, playing: end.scene === 5 ? 1 : 0, kills: end.kills};
    for (const kind of Object.keys(after)) {
      const pct = (100 * (after[kind] - (before[kind] || 0))) / wall;
      row[kind] = pct;
      row.total += pct;
    }
    if (game.errors.length) row.errors = game.errors.length;
    return row;
  } finally {
    await browser.close();
    server.close();
  }
}

const results = {title: [], play: []};
for (let r = 1; r <= rounds; r++) {
  for (const scene of Object.keys(results)) results[scene].push(await measure(scene));
  console.error(`round ${r} of ${rounds} done`);
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const columns = ['total', 'renderer', 'gpu-process', 'utility', 'browser', 'fps', 'playing', 'kills'];
console.log('scene (medians)'.padEnd(16) + columns.map((c) => c.padStart(12)).join(''));
for (const [scene, rows] of Object.entries(results)) {
  console.log(scene.padEnd(16) + columns.map((c) => median(rows.map((x) => x[c] || 0)).toFixed(1).padStart(12)).join(''));
}
