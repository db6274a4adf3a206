// zorumina.cfg lives beside the data files in the browser's storage and
// applies as on the desktop: the keys it binds play the game (and are the
// game's in the page), its window scale sizes the picture.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {GamePage, assertSameGame, runRunner, serveAndBrowse} from './harness.mjs';

const web = serveAndBrowse();

test('the keys zorumina.cfg binds start and steer a play as in the runner, and its window scale holds', async (t) => {
  const cfg = [...Buffer.from('window_scale = 1\nkey_button2 = Space\nkey_left = A\nkey_button1 = Left Shift\n')];
  // START and the instruction panel with Space, then the machine gun on
  // Left Shift while A drives left.
  const script = '227\n1 Space\n250\n1 Space\n360\n100 A+Left_Shift\n50 Left_Shift\n';
  const runner = runRunner(script, {files: {'zorumina.cfg': cfg}});
  assert.equal(runner.state.SceneSequence.scene[1], 5);

  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  // A page large enough for twice the picture: the settings ask for once.
  await game.page.setViewport({width: 1400, height: 1000});
  await game.waitForStartPanel();
  await game.writeDataFile('zorumina.cfg', cfg);
  await game.startGame();
  await game.play(script);
  assertSameGame(await game.game(), runner);
  assert.deepEqual(await game.page.$eval('#canvas', (c) => [c.style.width, c.style.height]), ['640px', '480px']);

  // Space and A are the game's keys now: the page does nothing with them.
  await game.page.evaluate(() => {
    window.seen = [];
    window.addEventListener('keydown', (e) => setTimeout(() => window.seen.push([e.code, e.defaultPrevented])), true);
  });
  for (const key of ['Space', 'KeyA', 'KeyB']) await game.page.keyboard.press(key);
  await game.page.waitForFunction(() => window.seen.length === 3);
  assert.deepEqual(await game.page.evaluate(() => window.seen), [['Space', true], ['KeyA', true], ['KeyB', false]]);
  assert.deepEqual(game.errors, []);
});
