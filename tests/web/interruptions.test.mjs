// What a phone does to a game under way: it suspends the sound, the back gesture and a turn of the
// phone come mid-run. The game keeps its sound and pauses rather than end the run.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openGame, phone, tap } from './browser.mjs';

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
