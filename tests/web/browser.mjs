// What the browser tests share: Debian's Chromium started through playwright-core (never a
// downloaded browser), a phone's context, the page served from 127.0.0.1, real touch events sent
// through the DevTools protocol, and the page's read-only state hook.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../../apps/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.resolve(process.env.FLIPSTEP_SITE ?? path.join(root, 'build/web/site'));
export const nativeSim = path.resolve(process.env.FLIPSTEP_NATIVE_SIM ?? path.join(root, 'build/dev/flipstep-sim'));

// An iPhone-sized portrait screen at three device pixels to the CSS pixel.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3 };
// The device pixels the game draws to a CSS pixel: the phone's own, but no more than two.
export const drawnScale = Math.min(phone.deviceScaleFactor, 2);

// `folder` is the site served, the build's own unless a test serves a copy it changes.
export async function launch(folder = site) {
  const profile = mkdtempSync(path.join(tmpdir(), 'flipstep-chromium-'));
  // playwright adds --headless, and --no-sandbox when the sandbox is off: only root needs that.
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
  ];
  // A fresh profile for each browser (playwright passes it as --user-data-dir), kept across
  // reloads so the saves and the offline cache outlive a page.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.FLIPSTEP_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args,
    viewport: { width: phone.width, height: phone.height },
    screen: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
  });
  const server = await startServer(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    context,
    url,
    server,
    async close() {
      await context.close();
      await new Promise((resolve) => server.close(resolve));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the game with its console kept, the run lines the game logs picked out.
export async function openGame(browser, query = '') {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  await page.goto(browser.url + query);
  // A loaded machine (two cores building other suites beside the tests) may take a while to start
  // it; a page that never started is loaded once more, and what it said goes into the failure.
  const runs = (state) => state !== null && state.frame > 0;
  try {
    await waitFor(page, runs, 'the game runs', 60000);
  } catch {
    console.log(`# the page did not start, loaded again; it said: ${JSON.stringify(log.slice(-10))}`);
    await page.reload();
    await waitFor(page, runs, `the game runs, loaded again (it said ${JSON.stringify(log.slice(-10))})`, 60000);
  }
  const cdp = await browser.context.newCDPSession(page);
  return { page, log, cdp, runs: () => log.filter((line) => line.startsWith('Run: ')).map((line) => JSON.parse(line.slice(5))) };
}

export const state = (page) => page.evaluate(() => window.flipstep.state());

// Waits until the game's state passes `test`; fails with the last state seen. The bound is
// generous: on a machine of two cores other suites build beside the browser tests.
export async function waitFor(page, test, what, timeout = 45000) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await page.evaluate(() => (window.flipstep ? window.flipstep.state() : null));
    if (test(last)) return last;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The game's screen pixels as CSS pixels of the page.
function toPage(game, point) {
  return { x: (point.x * phone.width) / game.screen.width, y: (point.y * phone.height) / game.screen.height };
}

export function centreOf(game, control) {
  const [x, y, width, height] = game.controls[control].rect;
  return toPage(game, { x: x + width / 2, y: y + height / 2 });
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

const frame = () => new Promise((resolve) => setTimeout(resolve, 20));

// A finger down and up on one spot.
export async function tap(cdp, at) {
  await touch(cdp, 'touchStart', [at]);
  await frame();
  await frame();
  await touch(cdp, 'touchEnd', []);
  await frame();
}

// A finger drawn across the screen by `by` CSS pixels in a few moves.
export async function swipe(cdp, from, by, steps = 6) {
  await touch(cdp, 'touchStart', [from]);
  await frame();
  for (let i = 1; i <= steps; ++i) {
    await touch(cdp, 'touchMove', [{ x: from.x + (by.x * i) / steps, y: from.y + (by.y * i) / steps }]);
    await frame();
  }
  await touch(cdp, 'touchEnd', []);
  await frame();
}

// Presses a control of the game's screens once it can be pressed.
export async function press(game, control) {
  const seen = await waitFor(game.page, (s) => s.controls[control].interactable, `${control} to be pressable`);
  await tap(game.cdp, centreOf(seen, control));
}
