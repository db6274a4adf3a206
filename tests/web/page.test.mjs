// The page in headless Chromium: it loads cleanly, its start panel starts
// the game, and the game in it is the runner's game frame for frame.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {GamePage, assertSameGame, bitmapPixels, int32s, runRunner, sourceDir, serveAndBrowse} from './harness.mjs';

const web = serveAndBrowse();

test('the page loads without a console error; its start panel shows the launcher and OK starts the game', async (t) => {
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.waitForStartPanel();
  const lines = await game.page.$$eval('#start .list div', (ds) => ds.map((d) => d.textContent));
  assert.equal(lines[0], '[Application Start]');
  assert.match(lines[1], /^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}$/);
  assert.match(lines[4], /^OS：Chromium \d+\./);
  assert.match(lines[9], /^PCNAME：\d+ processors?/);
  assert.equal(lines[13], 'Application Name：ゾルミナ');
  // A first start: window, music and effects on.
  const checked = await game.page.$$eval('#start input', (is) => is.map((i) => i.checked));
  assert.deepEqual(checked, [false, true, true, true]);
  assert.equal(await game.readDataFile('Config.dat'), null);

  await game.pressPanelButton('OK');
  await game.page.waitForFunction(() => window.zorTest.started);
  assert.equal(await game.page.$eval('#start', (e) => e.hidden), true);
  await game.run(3);
  const state = await game.state();
  assert.equal(state.frame, 3);
  assert.deepEqual(state.SceneSequence, {phase: 2, scene: [0, 0, 0, 0], hold: [1, 0, 2, 2]});
  assert.deepEqual(await game.readDataFile('Config.dat'), int32s([0, 0, 0]));
  assert.deepEqual(state.Music.PieceStarts, [1, 0, 0, 0, 0]);
  assert.deepEqual(game.errors, []);
});

test('the title at frame 231 is the runner\'s picture of that frame, on the canvas and in the screenshots offered', async (t) => {
  // Print Screen, and F9 in its place where the browser keeps Print Screen.
  const script = '230\n1 PrintScreen\n1\n1 PrintScreen\n';
  const runner = runRunner(script);
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.startGame();
  await game.play('230\n1 PrintScreen\n1\n1 F9\n');
  assertSameGame(await game.game(), runner);

  // Each offered as a download of the desktop's name.
  assert.deepEqual(Object.keys(runner.shots).sort(), ['Dorvint.bmp', 'Dorvint1.bmp']);
  for (const name of Object.keys(runner.shots)) {
    const downloaded = path.join(web.downloads, name);
    for (let i = 0; i < 100 && !fs.existsSync(downloaded); i++) await new Promise((r) => setTimeout(r, 50));
    assert.deepEqual(fs.readFileSync(downloaded), runner.shots[name], name);
  }

  // The canvas shows the frame: the runner's picture, pixel for pixel.
  const picture = bitmapPixels(runner.shots['Dorvint1.bmp']);
  const canvas = await game.canvasPixels();
  let differing = 0;
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const want = picture.at(x, y), i = (y * 640 + x) * 4;
      if (canvas[i] !== want[0] || canvas[i + 1] !== want[1] || canvas[i + 2] !== want[2]) differing++;
    }
  }
  assert.equal(differing, 0);
  assert.deepEqual(game.errors, []);
});

test('the game\'s keys do nothing to the page while it plays; other keys are the browser\'s', async (t) => {
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.startGame();
  await game.run(2);
  await game.page.evaluate(() => {
    window.seen = [];
    // Looked at once the key's handling is over.
    window.addEventListener('keydown', (e) => setTimeout(() => window.seen.push([e.code, e.defaultPrevented])), true);
  });
  const keys = ['ArrowDown', 'Space', 'F5', 'F11', 'Escape', 'KeyZ', 'KeyA', 'Tab'];
  for (const key of keys) await game.page.keyboard.press(key);
  await game.page.waitForFunction((n) => window.seen.length === n, {}, keys.length);
  assert.deepEqual(await game.page.evaluate(() => window.seen),
                   [['ArrowDown', true], ['Space', false], ['F5', true], ['F11', true], ['Escape', true],
                    ['KeyZ', true], ['KeyA', false], ['Tab', false]]);
  assert.equal(await game.page.evaluate(() => window.scrollY), 0);
});

test('keys start a play: the page reaches the runner\'s state for the same input', async (t) => {
  // The first play of the demos, from the title to the pause menu and back.
  const script = fs.readFileSync(path.join(sourceDir, 'demos/first-play.txt'), 'utf8');
  const runner = runRunner(script);
  assert.equal(runner.state.SceneSequence.scene[1], 5);
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.startGame();
  await game.play(script);
  assertSameGame(await game.game(), runner);
  assert.deepEqual(game.errors, []);
});

test('a play lost to the end reaches the ranking as in the runner, with the ranking saved in the browser\'s storage', async (t) => {
  const script = fs.readFileSync(path.join(sourceDir, 'demos/game-over.txt'), 'utf8');
  const runner = runRunner(script);
  assert.equal(runner.state.SceneSequence.scene[1], 3);
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.startGame();
  await game.play(script);
  assertSameGame(await game.game(), runner);
  assert.deepEqual(await game.readDataFile('Ranking.dat'), [...runner.files['Ranking.dat']]);
  assert.deepEqual(game.errors, []);
});

test('a piece that cannot be loaded: the runner\'s boxes, each confirmed in the page, the reason on the console; then the runner\'s game', async (t) => {
  const runner = runRunner('30\n', {missing: ['Mid/BGM3.mid']});
  // Storage of its own, empty as the runner's folder is.
  const context = await web.browser.createBrowserContext();
  t.after(() => context.close());
  const game = await GamePage.open(context, web.url);
  await game.waitForStartPanel();
  await game.page.evaluate(() => Module.FS.unlink('/game/Mid/BGM3.ogg'));
  await game.startGame();
  const reason = 'Mid/BGM3.ogg is missing or cannot be read: music is off for this run';
  for (let box = 0; box < 3; box++) {
    await game.page.waitForFunction(() => window.zorTest.messageShown(), {timeout: 10000});
    assert.equal(await game.page.$eval('#message .text', (e) => e.textContent), 'MIDIのロードに失敗');
    await game.page.click('#message button');
  }
  await game.run(30);
  assertSameGame(await game.game(), runner);
  assert.deepEqual(await game.messages(), Array(3).fill({caption: 'ゾルミナ', text: 'MIDIのロードに失敗', reason}));
  assert.deepEqual(game.warnings.filter((w) => w.startsWith('ゾルミナ')), Array(3).fill(`ゾルミナ: MIDIのロードに失敗 (${reason})`));
  assert.equal(game.errors.length, 1);
  assert.match(game.errors[0], /Mid\/BGM3\.ogg is missing/);
});
