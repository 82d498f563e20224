// A new build reaches a phone that has the game cached: the page looks for one when it starts and
// when the player comes back to it, and offers the reload between runs, never during one.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launch, openGame, press, site, waitFor } from './browser.mjs';

// A copy of the site, so the test can deploy a new build over it.
const served = mkdtempSync(path.join(tmpdir(), 'flipstep-site-'));
let browser;
before(async () => {
  cpSync(site, served, { recursive: true });
  browser = await launch(served);
});
after(async () => {
  await browser?.close();
  rmSync(served, { recursive: true, force: true });
});

const kNewVersion = /new version/i;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const cacheNames = (page) => page.evaluate(() => caches.keys());

test('a new build is found while a run is under way and offered once the run is over', async () => {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.addInitScript(() => {
    const update = ServiceWorkerRegistration.prototype.update;
    window.updateChecks = 0;
    ServiceWorkerRegistration.prototype.update = function (...rest) {
      window.updateChecks++;
      return update.apply(this, rest);
    };
  });
  const game = await openGame(browser, '?seed=4&ads=never');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null && window.updateChecks > 0);
  const [first] = await cacheNames(page);

  await press(game, 'play');
  await press(game, 'start');
  await waitFor(page, (s) => s.playing && !s.controls.start.interactable, 'the run to start');
  // Paused, the run stands still while the new build arrives: the figure left alone would soon fall.
  await page.keyboard.press('Escape');
  await waitFor(page, (s) => s.paused, 'the pause');

  // The deploy: the same site with a new cache id. The player comes back to the page, which looks for it.
  const worker = path.join(served, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(first, 'flipstep-0000000000000000'));
  await page.evaluate(() => {
    window.oldWorker = navigator.serviceWorker.controller;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  // Headless Chromium hands the page to the new worker up to a minute after it is active.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== window.oldWorker, null, { timeout: 90000 });
  await sleep(2500);  // the page looks once a second
  assert.deepEqual(await page.evaluate(() => window.flipstep.notices()), [], 'nothing offered during the run');
  assert.ok(await page.locator('#notice').isHidden());

  await page.keyboard.press('Space');
  await waitFor(page, (s) => s.controls.restart.interactable, 'the game over', 60000);
  const offer = page.locator('#notice');
  await offer.waitFor({ state: 'visible', timeout: 5000 });
  assert.match(await offer.textContent(), kNewVersion);
  await offer.click();
  await page.waitForFunction(() => window.flipstep.state() === null || window.flipstep.notices().length === 0);
  await waitFor(page, (s) => s !== null && s.frame > 0, 'the new build');
  assert.deepEqual(await cacheNames(page), ['flipstep-0000000000000000']);
  assert.deepEqual(await page.evaluate(() => window.flipstep.notices()), [], 'the reloaded page has nothing to offer');
});
