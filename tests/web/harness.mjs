// What the browser build's tests share: the page served by web/serve.py,
// headless Chromium driven through its DevTools protocol (puppeteer-core
// with the system's browser), the page's test mode (frames run only when a
// test lets them, on the replay runner's virtual clock), and the replay
// runner itself for the same input.
//
// Environment (set by tests/web/CMakeLists.txt): ZOR_SOURCE_DIR, ZOR_WEB_DIR
// (the built page), ZOR_GAME_DIR (the desktop build's game folder with the
// runner), ZOR_CHROMIUM (optional: the browser to drive).
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

export const sourceDir = process.env.ZOR_SOURCE_DIR;
export const webDir = process.env.ZOR_WEB_DIR;
export const gameDir = process.env.ZOR_GAME_DIR;

function findChromium() {
  if (process.env.ZOR_CHROMIUM) return process.env.ZOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  throw new Error('no Chromium on PATH (scripts/web.sh --deps installs it)');
}

// ---- the page's server
export async function startServer() {
  const child = spawn('python3', [path.join(sourceDir, 'web/serve.py'), '--port', '0', '--dir', webDir],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  const line = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: child.stdout});
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`web/serve.py ended (${code})`)));
  });
  const url = line.replace(/^serving /, '').trim();
  return {url, close: () => child.kill()};
}

// ---- the browser: a fresh profile each time, so its storage starts empty
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zor-web-profile-'));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zor-web-downloads-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--window-size=1000,760'];
  // Chromium's sandbox refuses to start as root; the players' browsers keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir: profile,
                                          defaultViewport: {width: 1000, height: 760}});
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  return {
    browser, downloads,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
      fs.rmSync(downloads, {recursive: true, force: true});
    },
  };
}

// The page's server and a browser for the tests of one file: started
// before the first, stopped after the last.
export function serveAndBrowse() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.url = shared.server.url;
    shared.launched = await launchBrowser();
    shared.browser = shared.launched.browser;
    shared.downloads = shared.launched.downloads;
  });
  after(async () => {
    await shared.launched?.close();
    shared.server?.close();
  });
  return shared;
}

// ---- a page of the game in its test mode
const runnerKeys = {
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', X: 'KeyX', Z: 'KeyZ', C: 'KeyC', V: 'KeyV',
  Escape: 'Escape', Enter: 'Enter', PrintScreen: 'PrintScreen', KP1: 'Numpad1', KP3: 'Numpad3', KP7: 'Numpad7',
  KP9: 'Numpad9',
};
for (let n = 1; n <= 12; n++) runnerKeys[`F${n}`] = `F${n}`;

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.warnings = [];
    this.held = new Set();
    page.on('console', (m) => {
      if (m.type() === 'error') this.errors.push(m.text());
      if (m.type() === 'warn') this.warnings.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  // A new tab of the page; `beforeLoad`, when given, runs in the page before
  // any of its scripts.
  static async open(browser, url, {testMode = true, beforeLoad = null} = {}) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    game.testMode = testMode;
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    await page.goto(url + (testMode ? '?test' : ''));
    return game;
  }

  async waitForStartPanel() {
    await this.page.waitForSelector('#start .window button', {visible: true, timeout: 30000});
  }

  // The start panel's button of that text (OK, キャンセル).
  async pressPanelButton(text) {
    const buttons = await this.page.$$('#start button');
    for (const b of buttons) {
      if ((await b.evaluate((e) => e.textContent)) === text) return b.click();
    }
    throw new Error(`no button "${text}" on the start panel`);
  }

  // From now on the page keeps every frame's state digests (before OK: the
  // whole game, as the runner's file has it).
  recordDigests() { return this.page.evaluate(() => window.zorTest.recordDigests()); }

  async startGame() {
    await this.waitForStartPanel();
    if (this.testMode) await this.recordDigests();
    await this.pressPanelButton('OK');
    await this.page.waitForFunction(() => !document.getElementById('stage').hidden, {timeout: 30000});
  }

  // Lets n frames run; resolves once they have.
  run(n) { return this.page.evaluate((count) => window.zorTest.run(count), n); }

  // Holds exactly these keys of the runner's names from now on.
  async hold(keys) {
    const want = new Set(keys.map(puppeteerKey));
    for (const k of this.held) if (!want.has(k)) await this.page.keyboard.up(k);
    for (const k of want) if (!this.held.has(k)) await this.page.keyboard.down(k);
    this.held = want;
  }

  // Plays a replay script (the runner's format) from where the game is.
  async play(script) {
    for (const step of parseScript(script)) {
      await this.hold(step.keys);
      if (step.count > 0) await this.run(step.count);
    }
    await this.hold([]);
  }

  async state() { return JSON.parse(await this.page.evaluate(() => window.zorTest.state())); }
  digests() { return this.page.evaluate(() => window.zorTest.digests()); }
  // The game as assertSameGame compares it: its state and its digests.
  async game() { return {state: await this.state(), digests: await this.digests()}; }
  grant(n) { return this.page.evaluate((count) => window.zorTest.grant(count), n); }
  framesRun() { return this.page.evaluate(() => window.zorTest.framesRun); }
  canvasPixels() { return this.page.evaluate(() => window.zorTest.canvasPixels()); }
  writeDataFile(name, bytes) { return this.page.evaluate((n, b) => window.zorTest.writeDataFile(n, b), name, bytes); }
  readDataFile(name) { return this.page.evaluate((n) => window.zorTest.readDataFile(n), name); }
  messages() { return this.page.evaluate(() => window.zorTest.messages); }
}

// ---- the replay runner, for the same input
export function parseScript(text) {
  const steps = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [count, keys] = line.split(/\s+/);
    steps.push({count: Number(count), keys: keys && keys !== '-' ? keys.split('+') : []});
  }
  return steps;
}

// Runs the script in a game folder of its own (optionally holding the
// given data files first, and without the asset files named missing, e.g.
// 'Mid/BGM3.mid'): the state at the end, the digests of every frame, the
// screenshots taken and the data files left.
export function runRunner(script, {files = {}, missing = []} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zor-web-runner-'));
  try {
    fs.mkdirSync(path.join(folder, 'Log_Shot'));
    for (const d of ['BitMap', 'Se', 'Mid']) {
      if (!missing.some((m) => m.startsWith(d + '/'))) {
        fs.symlinkSync(path.join(gameDir, d), path.join(folder, d));
        continue;
      }
      fs.mkdirSync(path.join(folder, d));
      for (const f of fs.readdirSync(path.join(gameDir, d)))
        if (!missing.includes(`${d}/${f}`)) fs.symlinkSync(path.join(gameDir, d, f), path.join(folder, d, f));
    }
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), Buffer.from(bytes));
    fs.writeFileSync(path.join(folder, 'script.txt'), script);
    const run = spawnSync(path.join(gameDir, 'zorumina-replay'),
                          ['--script', 'script.txt', '--state', 'state.json', '--digests', 'digests.txt'],
                          {cwd: folder, encoding: 'utf8'});
    if (run.status !== 0) throw new Error(`zorumina-replay failed (${run.status}): ${run.stderr}`);
    const shots = {}, left = {};
    for (const f of fs.readdirSync(path.join(folder, 'Log_Shot'))) shots[f] = fs.readFileSync(path.join(folder, 'Log_Shot', f));
    for (const f of fs.readdirSync(folder)) if (f.endsWith('.dat')) left[f] = fs.readFileSync(path.join(folder, f));
    return {state: JSON.parse(fs.readFileSync(path.join(folder, 'state.json'), 'utf8')),
            digests: fs.readFileSync(path.join(folder, 'digests.txt'), 'utf8'), shots, files: left};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// ---- comparing the page's game with the runner's: the one place to do it
// Facts of the platform rather than of the game: where the window is on the
// desktop (the runner's is a simulated desktop, the page's a canvas).
const platformFacts = [['Frame', 'ClientScreenRect']];

export function gameState(state) {
  const copy = structuredClone(state);
  for (const [object, field] of platformFacts) if (copy[object]) delete copy[object][field];
  return copy;
}

// A digest file (base/digests.h) read back: the objects and, frame by
// frame, every object's hash.
export function parseDigests(text) {
  const lines = text.split('\n').filter((l) => l);
  assert.equal(lines[0], 'zorumina-digests 1');
  const objects = lines[1].split(' ').slice(1);
  const frames = [];
  let hashes = objects.map(() => null);
  for (const line of lines.slice(2)) {
    const [number, ...changes] = line.split(' ');
    assert.equal(Number(number), frames.length + 1, `digest line "${line}"`);
    hashes = hashes.slice();
    for (const c of changes) {
      const [place, hash] = c.split(':');
      hashes[Number(place)] = hash;
    }
    frames.push(hashes);
  }
  return {objects, frames};
}

// The page's game and the runner's are the same game: frame for frame the
// same digests of every object whose state holds no platform fact, and at
// the end the same state dump but those facts.
export function assertSameGame(pageGame, runnerGame) {
  const page = parseDigests(pageGame.digests), runner = parseDigests(runnerGame.digests);
  assert.deepStrictEqual(page.objects, runner.objects);
  const compared = page.objects.map((o) => !platformFacts.some(([object]) => object === o));
  for (let f = 0; f < Math.min(page.frames.length, runner.frames.length); f++) {
    const differing = page.objects.filter((o, i) => compared[i] && page.frames[f][i] !== runner.frames[f][i]);
    assert.deepStrictEqual(differing, [], `frame ${f + 1}: the page's state differs from the runner's`);
  }
  assert.equal(page.frames.length, runner.frames.length, 'the frames the page and the runner ran');
  assert.deepStrictEqual(gameState(pageGame.state), gameState(runnerGame.state));
}

// Puppeteer's name of a key of the runner's scripts: the runner's own names,
// or SDL's name of a key with '_' for a space.
function puppeteerKey(name) {
  if (runnerKeys[name]) return runnerKeys[name];
  const sdl = name.replace(/_/g, ' ');
  if (/^[A-Z]$/.test(sdl)) return `Key${sdl}`;
  if (/^[0-9]$/.test(sdl)) return `Digit${sdl}`;
  const named = {Space: 'Space', Return: 'Enter', Tab: 'Tab', 'Left Shift': 'ShiftLeft', 'Right Shift': 'ShiftRight',
                 'Left Ctrl': 'ControlLeft', 'Right Ctrl': 'ControlRight', 'Left Alt': 'AltLeft'};
  const match = /^Keypad (\d)$/.exec(sdl);
  if (match) return `Numpad${match[1]}`;
  if (named[sdl]) return named[sdl];
  throw new Error(`no browser key for the runner's key "${name}"`);
}

// A Windows bitmap's pixel at (x, y) from the top, as [r, g, b].
export function bitmapPixels(bytes) {
  const b = Buffer.from(bytes);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22), bits = b.readUInt16LE(28);
  const rowBytes = Math.ceil((width * bits) / 32) * 4;
  return {
    width, height: Math.abs(height),
    at(x, y) {
      const row = height > 0 ? Math.abs(height) - 1 - y : y;
      const i = offset + row * rowBytes + x * (bits / 8);
      if (bits === 32 || bits === 24) return [b[i + 2], b[i + 1], b[i]];
      const p = b.readUInt16LE(i);  // 5-5-5
      return [((p >> 10) & 31) << 3, ((p >> 5) & 31) << 3, (p & 31) << 3];
    },
  };
}

// 32-bit little-endian integers, as the data files hold them.
export function int32s(values) {
  const b = Buffer.alloc(values.length * 4);
  values.forEach((v, i) => b.writeInt32LE(v, i * 4));
  return [...b];
}
