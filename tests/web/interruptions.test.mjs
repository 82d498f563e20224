// What a phone does to a game under way: it suspends the sound, the back gesture and a turn of the
// phone come mid-run. The game keeps its sound and pauses rather than end the run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, phone, press, tap, waitFor } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const audioState = (page) => page.evaluate(() => Module.SDL2.audioContext.state);
const untilAudio = (page, wanted, what) =>
  page.waitForFunction((state) => Module.SDL2.audioContext.state === state, wanted, { timeout: 5000 }).catch(() => {
    throw new Error(`${what}: the sound is ${wanted === 'running' ? 'not running' : 'still running'}`);
  });

test('the sound comes back with the next touch whenever the browser suspends it', async () => {
  const game = await openGame(browser, '?seed=4&ads=never');
  const middle = { x: phone.width / 2, y: phone.height * 0.3 };
  await tap(game.cdp, middle);
  await untilAudio(game.page, 'running', 'after the first touch');
  for (const time of ['first', 'second']) {
    // What iOS does on an interruption or a return from the background.
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await audioState(game.page), 'suspended');
    await tap(game.cdp, middle);
    await untilAudio(game.page, 'running', `a touch after the ${time} suspension`);
  }
});

// Each comes as soon as the run is under way again: the test's hand plays none of it, and the
// figure left alone runs into the first step within a second or two.
test('back and a turn of the phone pause a run, and the pause card speaks of the input in use', async () => {
  const game = await openGame(browser, '?seed=4&ads=never');
  const { page, cdp } = game;
  await press(game, 'play');
  await press(game, 'start');
  await waitFor(page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
  const resumeByTouch = async () => {
    await tap(cdp, { x: phone.width / 2, y: phone.height * 0.35 });
    await waitFor(page, (s) => !s.paused && s.countdown === 0, 'the run again after 3-2-1');
  };
  const ways = [
    {
      how: 'the back gesture',
      pause: () => page.goBack({ waitUntil: 'commit' }),
      words: 'tap to resume',
      resume: resumeByTouch,
    },
    {
      how: 'a turn to landscape',
      pause: () => page.setViewportSize({ width: phone.height, height: phone.width }),
      words: 'tap to resume',
      resume: async () => {
        await page.setViewportSize({ width: phone.width, height: phone.height });
        await resumeByTouch();
      },
    },
    { how: 'Escape', pause: () => page.keyboard.press('Escape'), words: 'click or press a key to resume' },
  ];
  for (const way of ways) {
    await way.pause();
    const paused = await waitFor(page, (s) => s.paused, `a pause on ${way.how}`);
    assert.ok(paused.playing && !paused.dead, `the run goes on after ${way.how}`);
    assert.equal(paused.pauseWords, way.words, `the pause card after ${way.how}`);
    assert.equal(new URL(page.url()).origin, new URL(browser.url).origin, `still on the game after ${way.how}`);
    await way.resume?.();
  }
});
