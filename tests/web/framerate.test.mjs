// A phone's screen is drawn at no more than twice the page's CSS pixels, scaled up by the browser,
// and the run keeps its frame rate with the processor slowed four times, as a cheap phone's is.
// The rate is printed, never asserted: a loaded machine would fail it for its load alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { drawnScale, launch, openGame, phone, press, state, waitFor } from './browser.mjs';
import { playUntil } from './player.mjs';

const kSeconds = 10;
// Reading the game's state is the test's work, not the game's: the player looks this seldom.
const kLookEvery = 50;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// The page's animation frames over `seconds`, counted in the page itself.
function animationFrames(page, seconds) {
  return page.evaluate(
    (length) =>
      new Promise((resolve) => {
        let frames = 0;
        let first = null;
        const tick = (now) => {
          first ??= now;
          if (now - first >= length) {
            resolve({ frames, seconds: (now - first) / 1000 });
            return;
          }
          ++frames;
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
}

test('a run on a 3x phone draws at 2x, scaled up by the browser, and its rate with the processor slowed 4x is printed', async () => {
  const game = await openGame(browser, '?seed=11&ads=never');
  const canvas = await game.page.evaluate(() => {
    const element = document.getElementById('canvas');
    const box = element.getBoundingClientRect();
    return { width: element.width, height: element.height, cssWidth: box.width, cssHeight: box.height };
  });
  assert.deepEqual(canvas, { width: phone.width * drawnScale, height: phone.height * drawnScale, cssWidth: phone.width, cssHeight: phone.height },
                   'the canvas holds twice the CSS pixels across the whole page');
  assert.deepEqual((await state(game.page)).screen, { width: canvas.width, height: canvas.height },
                   'the game draws into the whole canvas');

  await press(game, 'play');
  await press(game, 'start');
  const before = await waitFor(game.page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
  await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  try {
    const started = Date.now();
    const [counted, played] = await Promise.all([
      animationFrames(game.page, kSeconds),
      playUntil(game, () => Date.now() - started > kSeconds * 1000, kSeconds * 1000 + 5000, kLookEvery).then((seen) => ({
        seen,
        seconds: (Date.now() - started) / 1000,
      })),
    ]);
    const run = played.seen.dead ? `the run ended after ${played.seconds.toFixed(1)} s` : 'the run went on';
    console.log(`frame rate of a run at ${canvas.width} x ${canvas.height}, processor slowed 4x: ` +
                `${(counted.frames / counted.seconds).toFixed(1)} frames a second over ${counted.seconds.toFixed(1)} s (${run})`);
  } finally {
    await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  }
  const later = await state(game.page);
  assert.ok(later.frame > before.frame + 60, 'the game went on stepping while slowed');
  assert.ok(later.dead || later.track.figure.x > before.track.figure.x, 'the figure ran on, or the run ended');
});
