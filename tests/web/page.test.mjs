// The page in headless Chromium: it loads cleanly, its start panel starts
// the game, and the game in it is the runner's game frame for frame.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {GamePage, assertSameGame, bitmapPixels, int32s, launchBrowser, runRunner, sourceDir, startServer} from './harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads without a console error; its start panel shows the launcher and OK starts the game', async () => {
  const game = await GamePage.open(browser.browser, server.url);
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
  await game.page.close();
});

test('the title at frame 231 is the runner\'s picture of that frame, on the canvas and in the downloaded screenshot', async () => {
  const script = '230\n1 PrintScreen\n';
  const runner = runRunner(script);
  const game = await GamePage.open(browser.browser, server.url);
  await game.startGame();
  await game.play(script);
  assertSameGame(await game.state(), runner.state);

  // Print Screen offers the screenshot as a download of the desktop's name.
  const downloaded = path.join(browser.downloads, 'Dorvint.bmp');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(runner.shots['Dorvint.bmp']);
  assert.deepEqual(fs.readFileSync(downloaded), runner.shots['Dorvint.bmp']);

  // The canvas shows that frame: the runner's picture at the bitmap's
  // depth, pixel for pixel.
  const picture = bitmapPixels(runner.shots['Dorvint.bmp']);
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
  await game.page.close();
});

test('keys start a play: the page reaches the runner\'s state for the same input', async () => {
  // The first play of the demos, from the title to the pause menu and back.
  const script = fs.readFileSync(path.join(sourceDir, 'demos/first-play.txt'), 'utf8');
  const runner = runRunner(script);
  assert.equal(runner.state.SceneSequence.scene[1], 5);
  const game = await GamePage.open(browser.browser, server.url);
  await game.startGame();
  await game.play(script);
  assertSameGame(await game.state(), runner.state);
  assert.deepEqual(game.errors, []);
  await game.page.close();
});
