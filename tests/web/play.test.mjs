// A phone plays the game by touch from the title to the game over, and the session it exports
// plays back to the same run, frame for frame, in the native runner.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { centreOf, drawnScale, launch, nativeSim, openGame, phone, press, state, swipe, tap, waitFor } from './browser.mjs';
import { distance, inspect } from './pictures.mjs';

// The page's own background, which bars beside a letterboxed world would show.
const pageBackground = 0x05040c;
const reachesEdges = (shot) => distance(shot.top, pageBackground) > 15 && distance(shot.bottom, pageBackground) > 15;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

test('a phone plays title, play, GO, a swipe and a tap, a death, the offer and the game over by touch', async (t) => {
  const game = await openGame(browser, '?seed=11&ads=ready&record&trace');
  const title = await state(game.page);
  assert.deepEqual(title.screen, { width: phone.width * drawnScale, height: phone.height * drawnScale },
                   'the game draws at the device pixel ratio, up to two');
  // A notched phone's top inset and home bar (47 and 34 CSS pixels) stay clear of every control.
  for (const [name, control] of Object.entries(title.controls)) {
    const [, y, , height] = control.rect.map((value) => value / drawnScale);
    assert.ok(y >= 47 && y + height <= phone.height - 34, `${name} sits inside the safe area`);
  }
  const titleShot = inspect(await game.page.screenshot());
  assert.ok(titleShot.distinctColours > 200, 'the title screen is drawn');
  assert.ok(reachesEdges(titleShot), `the world reaches the top and bottom edges: ${JSON.stringify(titleShot)}`);

  await press(game, 'play');
  await press(game, 'start');
  const playing = await waitFor(game.page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
  const middle = { x: phone.width / 2, y: phone.height / 2 };
  await game.page.evaluate(() => {
    window.menusShown = 0;
    window.addEventListener('contextmenu', (event) => (window.menusShown += event.defaultPrevented ? 0 : 1));
  });
  await swipe(game.cdp, { x: middle.x - 80, y: middle.y }, { x: 160, y: 0 });
  await tap(game.cdp, middle);
  const page = await game.page.evaluate(() => ({ scrollY, scale: visualViewport.scale, menus: window.menusShown }));
  assert.deepEqual(page, { scrollY: 0, scale: 1, menus: 0 }, 'the touches neither scroll, zoom nor open a menu');
  const runShot = inspect(await game.page.screenshot());
  assert.ok(runShot.distinctColours > 200 && reachesEdges(runShot), `the run fills the screen: ${JSON.stringify(runShot)}`);

  const offer = await waitFor(game.page, (s) => s.controls.secondChance.interactable, 'the death and the second-chance offer', 60000);
  assert.ok(offer.dead, 'the figure died');
  const buzzes = await game.page.evaluate(() => window.flipstep.vibrations());
  assert.ok(buzzes.includes(80), `the phone buzzed briefly at the death: ${JSON.stringify(buzzes)}`);
  assert.ok(offer.frame > playing.frame);
  await press(game, 'decline');
  const over = await waitFor(game.page, (s) => s.controls.restart.interactable, 'the game over panel');
  assert.equal(game.runs().length, 1, 'the game told of one run');
  assert.equal(game.runs()[0].score, over.score);

  const trace = await game.page.evaluate(() => window.flipstep.trace());
  assert.match(trace, /"swipe:/, 'the swipe reached the gesture recogniser');
  assert.match(trace, /"tap"/, 'the tap reached the gesture recogniser');

  // The replay and the trace are taken between the same two frames.
  const { replay, tracedAtExport } = await game.page.evaluate(() => ({
    replay: window.flipstep.replay(),
    tracedAtExport: window.flipstep.trace(),
  }));
  const work = mkdtempSync(path.join(tmpdir(), 'flipstep-web-replay-'));
  try {
    if (!existsSync(nativeSim)) {
      assert.fail(`no native runner at ${nativeSim} to replay the exported session (set FLIPSTEP_NATIVE_SIM)`);
    }
    writeFileSync(path.join(work, 'replay.json'), replay);
    const printed = execFileSync(nativeSim, ['replay', path.join(work, 'replay.json'), '--trace', path.join(work, 'trace.jsonl')],
                                 { encoding: 'utf8' });
    const nativeRuns = printed.trim().split('\n').filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
    assert.deepEqual(nativeRuns, game.runs(), 'the same run summary');
    const nativeTrace = execFileSync('cat', [path.join(work, 'trace.jsonl')], { encoding: 'utf8', maxBuffer: 1 << 30 });
    assert.equal(nativeTrace.split('\n').length, tracedAtExport.split('\n').length, 'as many frames');
    assert.ok(nativeTrace === tracedAtExport, 'the same trace, byte for byte');
    t.diagnostic(`run ${JSON.stringify(nativeRuns[0])}; ${tracedAtExport.split('\n').length - 1} frames traced alike`);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
