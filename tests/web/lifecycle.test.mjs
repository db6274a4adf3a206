// How the game in a page starts and ends: Cancel and the game's own end
// show the panel that starts it again, a second tab is refused, a browser
// without Web Locks starts nothing and says why, and a hidden tab freezes
// the game as an inactive window does.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {GamePage, serveAndBrowse} from './harness.mjs';

const web = serveAndBrowse();

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function endedPanelShown(game) {
  await game.page.waitForFunction(() => window.zorTest.endedShown(), {timeout: 10000});
  return game.page.$eval('#ended', (e) => e.textContent.includes('もう一度始める'));
}

test('Cancel on the start panel ends the game without a file written; the panel offered then starts it again', async (t) => {
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.waitForStartPanel();
  await game.pressPanelButton('キャンセル');
  assert.ok(await endedPanelShown(game));
  assert.equal(await game.page.evaluate(() => window.zorTest.started), false);
  assert.equal(await game.readDataFile('Config.dat'), null);
  await Promise.all([game.page.waitForNavigation(), game.page.click('#ended button')]);
  await game.waitForStartPanel();
  assert.deepEqual(game.errors, []);
});

test('Escape on the title ends the game; its panel starts it again, in a tab another tab could now take', async (t) => {
  const game = await GamePage.open(web.browser, web.url);
  t.after(() => game.page.close());
  await game.startGame();
  await game.play('240\n1 Escape\n');
  assert.ok(await endedPanelShown(game));
  assert.deepEqual(await game.page.evaluate(() => window.zorTest.ended), {code: 0});
  // The ended game holds no lock: another tab starts.
  const other = await GamePage.open(web.browser, web.url);
  await other.waitForStartPanel();
  await other.page.close();
  await game.page.bringToFront();
  await Promise.all([game.page.waitForNavigation(), game.page.click('#ended button')]);
  await game.startGame();
  await game.run(1);
  assert.deepEqual(game.errors, []);
});

test('a second tab is refused, and the first, hidden behind it, stands still until it is shown again', async (t) => {
  const first = await GamePage.open(web.browser, web.url);
  t.after(() => first.page.close());
  await first.startGame();
  await first.run(10);
  first.grant(1000000);

  const second = await GamePage.open(web.browser, web.url);
  await second.page.waitForFunction(() => window.zorTest.messageShown(), {timeout: 30000});
  assert.deepEqual(await second.messages(), [{caption: ' ゾルミナ ', text: 'すでに起動しています。', reason: ''}]);
  assert.equal(await second.page.$eval('#message .text', (e) => e.textContent), 'すでに起動しています。');
  assert.equal(await second.page.evaluate(() => window.zorTest.startPanelShown() || window.zorTest.started), false);
  // It started nothing: the data folder was never opened.
  assert.equal(await second.page.evaluate(() => Module.FS.analyzePath('/zorumina').exists), false);

  // The first tab is hidden now: no frame runs there.
  assert.equal(await first.page.evaluate(() => document.visibilityState), 'hidden');
  const hidden = await first.framesRun();
  await pause(500);
  assert.equal(await first.framesRun(), hidden);
  assert.equal((await first.state()).Frame.AppActive, 0);

  // OK on the refusal ends the second tab's game.
  await second.page.click('#message button');
  assert.ok(await endedPanelShown(second));
  await second.page.close();

  // Shown again, the first tab runs on from where it stood.
  await first.page.bringToFront();
  await first.page.waitForFunction((n) => window.zorTest.framesRun > n + 50, {timeout: 10000}, hidden);
  assert.equal((await first.state()).Frame.AppActive, 1);
  assert.deepEqual(first.errors, []);
  assert.deepEqual(second.errors, []);
});

test('without Web Locks (a page that is not secure) the game does not start, and the page says why', async (t) => {
  const game = await GamePage.open(web.browser, web.url, {
    beforeLoad: () => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}),
  });
  t.after(() => game.page.close());
  assert.ok(await endedPanelShown(game));
  const note = await game.page.$eval('#ended .note', (e) => (e.hidden ? null : e.textContent));
  assert.match(note, /Web Locks.*the game does not start without its single-instance lock/);
  assert.deepEqual(game.errors, [note]);
  assert.equal(await game.page.evaluate(() => window.zorTest.startPanelShown() || window.zorTest.started), false);
  assert.equal(await game.page.evaluate(() => Module.FS.analyzePath('/zorumina').exists), false);
  assert.deepEqual(await game.messages(), []);
});
