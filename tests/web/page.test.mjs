// The page around the game on a phone: it pauses when hidden or left, starts offline after a
// first visit, and says plainly when the browser cannot run it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { drawnScale, launch, openGame, phone, press, state, tap, waitFor } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Headless Chromium keeps every page visible and focused, so the page is told what a phone tells
// it when the player switches away: its visibility and a focus loss, as the browser sends them.
const leave = {
  'the page is hidden': (page, away) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, away),
  'the page loses focus': (page, away) =>
    page.evaluate((blurred) => window.dispatchEvent(new FocusEvent(blurred ? 'blur' : 'focus')), away),
};

test('leaving the page pauses the run, and a tap on return counts back in with 3-2-1', async () => {
  const game = await openGame(browser, '?seed=4&ads=never');
  await press(game, 'play');
  await press(game, 'start');
  await waitFor(game.page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
  for (const [how, away] of Object.entries(leave)) {
    await away(game.page, true);
    const paused = await waitFor(game.page, (s) => s.paused, `a pause when ${how}`);
    await sleep(300);
    assert.equal((await state(game.page)).frame, paused.frame, `the game stands still when ${how}`);
    await away(game.page, false);
    await sleep(200);
    assert.ok((await state(game.page)).paused, `still paused on return after ${how}, until a touch`);
    await tap(game.cdp, { x: phone.width / 2, y: phone.height / 2 });
    for (const shown of [3, 2, 1]) await waitFor(game.page, (s) => s.countdown === shown, `the ${shown} after ${how}`);
    const running = await waitFor(game.page, (s) => !s.paused && s.countdown === 0, `play again after ${how}`);
    await waitFor(game.page, (s) => s.frame > running.frame, `frames again after ${how}`);
  }
});

test('a browser without WebAssembly or WebGL is told so instead of a blank page', async () => {
  const cases = {
    WebAssembly: () => {
      delete window.WebAssembly;
    },
    WebGL: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    },
  };
  for (const [missing, takeAway] of Object.entries(cases)) {
    const page = await browser.context.newPage();
    await page.addInitScript(takeAway);
    await page.goto(browser.url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), new RegExp(`needs ${missing}`), `the message names ${missing}`);
    await page.close();
  }
  // Before the game can say which language it shows, the page speaks the first of the browser's it knows.
  const page = await browser.context.newPage();
  await page.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['fr-FR', 'de-AT', 'en'] });
    delete window.WebAssembly;
  });
  await page.goto(browser.url);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /braucht WebAssembly/, 'German, the first the game speaks');
  await page.close();
});

test('share hands the picture over, rate opens the store in a new tab, sound follows its control', async () => {
  // One tab plays at a time: the game of the tests before goes first.
  for (const open of browser.context.pages()) await open.close();
  const page = await browser.context.newPage();
  // The store lives elsewhere: the new tab is only noted, so nothing leaves this machine.
  await page.addInitScript(() => {
    window.opened = [];
    window.open = (url, target) => {
      window.opened.push({ url, target });
      return null;
    };
  });
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  await page.goto(`${browser.url}?seed=6&ads=never`);
  await waitFor(page, (s) => s !== null && s.frame > 0, 'the game runs');
  const game = { page, cdp: await browser.context.newCDPSession(page) };

  // Chromium on Linux has no share sheet, so the picture is downloaded.
  const download = page.waitForEvent('download');
  await press(game, 'share');
  assert.equal((await download).suggestedFilename(), 'flipstep.png');
  const [shared] = await page.evaluate(() => window.flipstep.shares());
  assert.equal(shared.how, 'download');
  assert.ok(shared.bytes > 10000, `a whole picture: ${shared.bytes} bytes`);
  await waitFor(page, (s) => s.toast === 'Screenshot saved to your downloads', 'the player told where it went');

  await press(game, 'rate');
  await page.waitForFunction(() => window.opened.length === 1);
  assert.deepEqual(await page.evaluate(() => window.opened), [{ url: 'https://flipstep.invalid/store', target: '_blank' }]);

  assert.ok((await state(page)).soundOn);
  await press(game, 'sound');
  await waitFor(page, (s) => !s.soundOn, 'the sound off');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'sound started with the touches');
  await page.close();
});

test('the settings open by touch from the title and close again with their back control', async () => {
  const game = await openGame(browser, '?seed=4&ads=never');
  await press(game, 'settings');
  await waitFor(game.page, (s) => s.controls.settingsBack.interactable, 'the settings panel');
  assert.equal((await state(game.page)).language, 'en', "the browser's language to begin with");
  // The device's language, then English, then Spanish: the choice overrides the browser's.
  for (let presses = 0; presses < 4 && (await state(game.page)).language !== 'es'; presses++) {
    await press(game, 'language');
    await sleep(400);
  }
  assert.equal((await state(game.page)).language, 'es', 'the game in Spanish');
  await press(game, 'settingsBack');
  await waitFor(game.page, (s) => !s.controls.settingsBack.interactable, 'the settings closed');
  await press(game, 'play');
  await waitFor(game.page, (s) => s.controls.start.interactable, 'play to take presses again');
});

// Last: it takes the server away.
test('after the first visit the game starts with no network at all', async () => {
  const game = await openGame(browser, '?seed=8');
  await game.page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active !== null && navigator.serviceWorker.controller !== null;
  });
  // The server goes away altogether: whatever loads now comes from the offline cache.
  browser.server.closeAllConnections();
  await new Promise((resolve) => browser.server.close(resolve));
  await game.page.reload();
  const offline = await waitFor(game.page, (s) => s !== null && s.frame > 10, 'the game to run offline', 20000);
  assert.equal(offline.screen.width, phone.width * drawnScale);
});
