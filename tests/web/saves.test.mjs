// The data files live in the browser's storage: a purchase in the shop is
// there after a reload, and the page bought what the runner buys.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {GamePage, assertSameGame, int32s, runRunner, serveAndBrowse} from './harness.mjs';

const web = serveAndBrowse();

// SHOP from the title, an order of 5 shells (2 gold each), BUY.
const tap = (keys, times = 1) => `1 ${keys}\n2\n`.repeat(times);
const purchase = '240\n' + tap('Down') + tap('Z') + '150\n' + tap('Right') + tap('Right') + tap('Up', 5) +
                 tap('Left', 2) + tap('Down', 7) + tap('Z') + '5\n';

test('a purchase in the shop is written through to the browser\'s storage and survives a reload', async (t) => {
  const gold = int32s([100]);
  const runner = runRunner(purchase, {files: {'Gold.dat': gold}});
  assert.equal(runner.state.GameRecord.Gold, 90);
  assert.equal(runner.state.GameRecord.WeaponStock[0], 55);

  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.waitForStartPanel();
  await game.writeDataFile('Gold.dat', gold);
  await game.startGame();
  await game.play(purchase);
  assertSameGame(await game.game(), runner);

  // A reload right after the purchase: the files come back from the
  // browser's storage with it.
  await game.page.reload();
  await game.startGame();
  await game.run(1);
  const after = await game.state();
  assert.equal(after.GameRecord.Gold, 90);
  assert.equal(after.GameRecord.WeaponStock[0], 55);
  assert.deepEqual(await game.readDataFile('Gold.dat'), int32s([90]));
  assert.deepEqual(game.errors, []);
});
