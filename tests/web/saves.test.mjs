// What a player earns is kept in the browser's IndexedDB and is back after a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, press, state, waitFor } from './browser.mjs';
import { playUntil } from './player.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

test('a reload brings back the best score and the diamonds', async (t) => {
  const game = await openGame(browser, '?seed=21&ads=never');
  assert.equal((await state(game.page)).best, 0, 'a fresh browser has no best score');
  // The test's player is no champion: on a loaded machine a run may end before it has picked up a
  // diamond, so it plays a few runs until it has both a best score and diamonds to keep.
  let over = null;
  for (let run = 1; run <= 4 && !(over && over.best > 0 && over.diamonds > 0); ++run) {
    if (run > 1) await press(game, 'restart');  // back to the title
    await press(game, 'play');
    const next = await waitFor(game.page, (s) => s.controls.start.interactable || s.playing, 'the start or the run');
    if (!next.playing) await press(game, 'start');
    await waitFor(game.page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
    const before = await game.page.evaluate(() => window.flipstep.loop());
    await playUntil(game, (s) => s.score >= 3 && s.diamonds >= 1);
    // How well the page keeps up while a run is played, for the record.
    const later = await game.page.evaluate(() => window.flipstep.loop());
    const frames = later.frames - before.frames;
    t.diagnostic(`run ${run}: first frame ${Math.round(await game.page.evaluate(() => window.flipstep.firstFrame()))} ms ` +
                 `after the page's script; ${((1000 * frames) / (later.at - before.at)).toFixed(1)} frames a second ` +
                 `while playing, ${((later.busyMs - before.busyMs) / frames).toFixed(2)} ms inside each`);
    over = await waitFor(game.page, (s) => s.controls.restart.interactable, 'the game over', 120000);
  }
  assert.ok(over.best > 0, `the runs scored: ${over.best}`);
  assert.ok(over.diamonds > 0, `the runs picked up diamonds: ${over.diamonds}`);
  await game.page.waitForFunction(() => {
    const saves = window.flipstep.saves();
    return saves.written > 0 && !saves.pending;
  });
  assert.equal((await game.page.evaluate(() => window.flipstep.saves())).failed, 0, 'no save failed to reach IndexedDB');

  await game.page.reload();
  const back = await waitFor(game.page, (s) => s !== null && s.frame > 0, 'the game after the reload');
  assert.equal(back.best, over.best, 'the best score is back');
  assert.equal(back.diamonds, over.diamonds, 'the diamonds are back');
  t.diagnostic(`best ${back.best}, diamonds ${back.diamonds}`);
});
