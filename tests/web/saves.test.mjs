// What a player earns is kept in the browser's IndexedDB and is back after a reload, and goes along
// to another browser as one file exported and imported from the settings.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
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
    if (run > 1) await press(game, 'home');  // back to the title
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

// Runs after the test above, on the saves it left in this browser.
test('saves exported from the settings import into a fresh browser', async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'flipstep-saves-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const game = await openGame(browser, '?seed=21&ads=never');
  const kept = await state(game.page);
  assert.ok(kept.best > 0, 'the test above left a best score');
  await press(game, 'settings');
  const downloaded = game.page.waitForEvent('download');
  await press(game, 'exportSaves');
  const download = await downloaded;
  assert.equal(download.suggestedFilename(), 'flipstep-saves.json');
  const file = path.join(folder, 'flipstep-saves.json');
  await download.saveAs(file);
  assert.equal((await state(game.page)).toast, 'Saves downloaded as flipstep-saves.json');

  const other = await launch();
  t.after(() => other.close());
  const fresh = await openGame(other, '?seed=22&ads=never');
  assert.equal((await state(fresh.page)).best, 0, 'a fresh browser has no best score');
  const pick = async (chosen) => {
    await press(fresh, 'settings');
    const chooser = fresh.page.waitForEvent('filechooser');
    await press(fresh, 'importSaves');
    await (await chooser).setFiles(chosen);
  };

  // A file of a newer game is refused and changes nothing.
  const newer = path.join(folder, 'newer.json');
  writeFileSync(newer, JSON.stringify({ format: 'flipstep-saves', version: 9, saves: {} }));
  await pick(newer);
  const refused = await waitFor(fresh.page, (s) => s.toast.startsWith('Saves not imported'), 'the refusal');
  assert.equal(refused.toast, 'Saves not imported: a newer version of the game wrote it (format 9; this one reads 1)');
  assert.equal(refused.best, 0);
  await press(fresh, 'settingsBack');

  await pick(file);
  const imported = await waitFor(fresh.page, (s) => s.toast === 'Saves imported', 'the import');
  assert.equal(imported.best, kept.best, 'the best score came along');
  assert.equal(imported.diamonds, kept.diamonds, 'the diamonds came along');
  assert.deepEqual(imported.characters, kept.characters, 'the characters came along');
  assert.ok(imported.controls.play.interactable, 'the game plays on them from its title');

  // Written through to IndexedDB: they are this browser's saves now.
  await fresh.page.waitForFunction(() => !window.flipstep.saves().pending);
  await fresh.page.reload();
  const back = await waitFor(fresh.page, (s) => s !== null && s.frame > 0, 'the game after the reload');
  assert.equal(back.best, kept.best);
  assert.equal(back.diamonds, kept.diamonds);
  t.diagnostic(`best ${back.best}, diamonds ${back.diamonds}, characters ${JSON.stringify(back.characters)}`);
});

// Waits for the saves under way to have been written, or to have failed, since `since`.
async function settled(page, since) {
  await page.waitForFunction((before) => {
    const saves = window.flipstep.saves();
    return !saves.pending && saves.written + saves.failed > before.written + before.failed;
  }, since);
  return page.evaluate(() => window.flipstep.saves());
}

// The browser can close the database under a running game; what the player does next is kept.
test('a save after the browser drops the database opens it again, and says so once if it cannot', async () => {
  const game = await openGame(browser, '?seed=5&ads=never');
  const { page } = game;
  const drops = {
    'its connection closed': () => page.evaluate(() => Module.FS.filesystems.IDBFS.dbs['/saves'].close()),
    'the site data cleared': () =>
      game.cdp.send('Storage.clearDataForOrigin', { origin: new URL(browser.url).origin, storageTypes: 'indexeddb' }),
  };
  for (const [how, drop] of Object.entries(drops)) {
    const before = await state(page);
    const saves = await page.evaluate(() => window.flipstep.saves());
    await drop();
    await press(game, 'sound');
    const after = await settled(page, saves);
    assert.equal(after.failed, saves.failed, `the sound's save was written after ${how}`);
    assert.ok(after.reopened > saves.reopened, `the database opened again after ${how}`);
    await page.reload();
    const back = await waitFor(page, (s) => s !== null && s.frame > 0, `the game after ${how}`);
    assert.deepEqual(
      { soundOn: back.soundOn, best: back.best, diamonds: back.diamonds },
      { soundOn: !before.soundOn, best: before.best, diamonds: before.diamonds },
      `the saves after ${how}`);
    assert.deepEqual(await page.evaluate(() => window.flipstep.notices()), [], `nothing to tell after ${how}`);
  }

  // A browser that will not open it again: the player is told, once.
  await page.evaluate(() => {
    indexedDB.open = () => {
      throw new DOMException('The storage is full', 'QuotaExceededError');
    };
    Module.FS.filesystems.IDBFS.dbs['/saves'].close();
  });
  for (let i = 0; i < 2; ++i) {
    const saves = await page.evaluate(() => window.flipstep.saves());
    await press(game, 'sound');
    assert.equal((await settled(page, saves)).failed, saves.failed + 1, `save ${i + 1} could not be written`);
  }
  assert.equal((await page.evaluate(() => window.flipstep.notices())).length, 1, 'the player is told once');
  assert.ok(await page.locator('#notice').isVisible(), 'the notice is on screen');
  await page.locator('#notice').click();
  assert.ok(!(await page.locator('#notice').isVisible()), 'a tap puts the notice away');
});

// Two copies of the game would write over each other's saves: one plays, the other offers to.
test('a second tab says the game is open elsewhere, and playing there stops the first without losing a save', async () => {
  const first = await openGame(browser, '?seed=5&ads=never');
  const before = await state(first.page);
  let saves = await first.page.evaluate(() => window.flipstep.saves());
  await press(first, 'sound');
  await settled(first.page, saves);

  const page = await browser.context.newPage();
  await page.goto(`${browser.url}?seed=5&ads=never`);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /open in another tab/);
  assert.equal(await page.evaluate(() => window.flipstep.state()), null, 'the second tab has not started the game');

  await page.locator('#message button').click();
  const second = { page, cdp: await browser.context.newCDPSession(page) };
  const taken = await waitFor(page, (s) => s !== null && s.frame > 0, 'the game in the second tab');
  assert.equal(taken.soundOn, !before.soundOn, 'the second tab has what the first saved last');
  const stopped = first.page.locator('#message');
  await stopped.waitFor({ state: 'visible' });
  assert.match(await stopped.textContent(), /playing in another tab/);

  saves = await page.evaluate(() => window.flipstep.saves());
  await press(second, 'sound');
  await settled(page, saves);
  // The first tab's game still holds the old saves, and is held from writing them.
  await first.page.evaluate(() => Module.flipstepPage.saved());
  assert.equal((await first.page.evaluate(() => window.flipstep.saves())).pending, false, 'the first tab writes no more');
  await page.reload();
  const back = await waitFor(page, (s) => s !== null && s.frame > 0, 'the second tab after a reload');
  assert.deepEqual(
    { soundOn: back.soundOn, best: back.best, diamonds: back.diamonds },
    { soundOn: before.soundOn, best: before.best, diamonds: before.diamonds },
    'what the second tab saved is kept');
  await first.page.close();
  await page.close();
});
