// The phone build against a real score server on loopback: a throwaway PostgreSQL and the native
// flipstep-server, answering CORS for the page's origin. A game over reaches the global board; a
// run finished while the server is down waits in the outbox and arrives on the next visit. The
// server's page of the boards plays a row's run in the game.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, openGame, phone, press, site, state, tap, waitFor } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const serverProgram = path.resolve(process.env.FLIPSTEP_NATIVE_SERVER ?? path.join(root, 'build/dev/flipstep-server'));
const testPostgres = path.join(root, 'scripts/test-postgres');

const freePort = () =>
  new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

let browser;
let work;
let database;
let server = null;
let serverPort;

async function startServer(origin) {
  server = spawn(serverProgram, ['--listen', `127.0.0.1:${serverPort}`, '--database', database,
                                 '--cors-origin', origin, '--address-rate', '0', '--player-rate', '0',
                                 '--replay-budget', '300', '--game-url', browser.url],
                 { stdio: 'ignore' });
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(`http://127.0.0.1:${serverPort}/healthz`)).ok) return;
    } catch {
      // not up yet
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('flipstep-server did not come up');
}

async function stopServer() {
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  server.kill('SIGTERM');
  await stopped;
  server = null;
}

const board = async () => (await fetch(`http://127.0.0.1:${serverPort}/v1/boards/leaderboard`)).json();

// From the title to a game over, leaving the figure to run into the first gap and declining the
// second chance a ranked run offers.
async function playARun(game, first) {
  if (!first) await press(game, 'home');
  await press(game, 'play');
  return playToGameOver(game);
}

// From a run's start, pressed for already, to its game over.
async function playToGameOver(game) {
  const next = await waitFor(game.page, (s) => s.controls.start.interactable || s.playing, 'the start or the run');
  if (!next.playing) await press(game, 'start');
  const end = (s) => s.controls.restart.interactable || s.controls.decline.interactable;
  if (!(await waitFor(game.page, end, 'the offer or the game over', 60000)).controls.restart.interactable) {
    await press(game, 'decline');
  }
  return waitFor(game.page, (s) => s.controls.restart.interactable, 'the game over', 60000);
}

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'flipstep-web-online-'));
  chmodSync(work, 0o755);
  database = execFileSync(testPostgres, ['start', path.join(work, 'pg'), String(await freePort())]).toString().trim();
  serverPort = await freePort();
  // The site as a deployment keeps it, with the build of an older rules version beside the game's.
  const served = path.join(work, 'site');
  cpSync(site, served, { recursive: true });
  mkdirSync(path.join(served, 'rules/0-old'), { recursive: true });
  writeFileSync(path.join(served, 'rules/0-old/flipstep.js'), '');
  writeFileSync(path.join(served, 'rules/0-old/index.html'), '<!doctype html><title>rules 0-old</title>');
  browser = await launch(served);
  await startServer(new URL(browser.url).origin);
});
after(async () => {
  await browser?.close();
  if (server) await stopServer();
  if (work) {
    execFileSync(testPostgres, ['stop', path.join(work, 'pg')]);
    rmSync(work, { recursive: true, force: true });
  }
});

test('a ranked game over reaches the global board, and a run played offline on a kept ticket is ranked on the next visit', async (t) => {
  // No seed or advertisement mode in the address: those make a practice session, never ranked.
  const query = `?server=http://127.0.0.1:${serverPort}&name=Phone`;
  const game = await openGame(browser, query);
  // A ranked run needs a ticket at hand when play is pressed.
  const ticketsAtHand = () => window.flipstep.leaderboard().tickets >= 1;
  await game.page.waitForFunction(ticketsAtHand, null, { timeout: 30000 });
  await playARun(game, true);
  await game.page.waitForFunction(() => window.flipstep.leaderboard().sent === 1, null, { timeout: 60000 });
  const [played] = game.runs();
  const first = await board();
  assert.equal(first.entries.length, 1);
  assert.equal(first.entries[0].name, 'Phone');
  assert.equal(first.entries[0].score, played.score, 'the score the server verified is the one the game played');
  t.diagnostic(`verified: ${JSON.stringify(first.entries[0])}`);

  await stopServer();
  // Offline, the run is played on a ticket kept at hand from before.
  await game.page.waitForFunction(ticketsAtHand, null, { timeout: 30000 });
  await playARun(game, false);
  // The run waits in the outbox, and the page has found the server gone.
  await game.page.waitForFunction(() => {
    const seen = window.flipstep.leaderboard();
    return seen.waiting === 1 && seen.online === false;
  }, null, { timeout: 30000 });
  // Beside it, a run of a rules version no server plays any more: it is kept, never dropped.
  await game.page.evaluate(() => {
    const FS = window.Module.FS;
    const [waiting] = FS.readdir('/saves/outbox').filter((file) => file.endsWith('.json'));
    const body = JSON.parse(FS.readFile(`/saves/outbox/${waiting}`, { encoding: 'utf8' }));
    body.recording.rules = '0-gone';
    FS.writeFile('/saves/outbox/0-stranded.json', JSON.stringify(body));
    window.Module.flipstepPage.saved();
  });
  await game.page.waitForFunction(() => !window.flipstep.saves().pending);

  await startServer(new URL(browser.url).origin);
  // A later visit, with nothing in its address: the page remembers the server and the player.
  const later = await openGame(browser, '');
  await later.page.waitForFunction(() => window.flipstep.leaderboard().sent === 1, null, { timeout: 60000 });
  const left = await later.page.evaluate(() =>
    window.Module.FS.readdir('/saves/outbox').filter((file) => file.endsWith('.json')));
  assert.deepEqual(left, ['0-stranded.json'], 'the run of a rules version no server plays waits for one that does');
  const runs = (await fetch(`http://127.0.0.1:${serverPort}/v1/boards/leaderboard/players/${
    await later.page.evaluate(() => window.flipstep.leaderboard().player)}`)).json();
  assert.equal((await runs).name, 'Phone');
  const metrics = await (await fetch(`http://127.0.0.1:${serverPort}/metrics`)).text();
  assert.match(metrics, /flipstep_replays_total\{outcome="verified"\} 1\b/, 'the second run was verified on arrival');
});

test('a run the server refuses for good stays in the outbox, is told on the title and goes once dismissed', async () => {
  const game = await openGame(browser, `?server=http://127.0.0.1:${serverPort}&name=Told`);
  await game.page.waitForFunction(() => window.flipstep.leaderboard().tickets >= 1, null, { timeout: 30000 });
  // A run whose recording no server can read: refused as it stands, never worth sending again.
  await game.page.evaluate(() => {
    const { rules } = window.flipstep.leaderboard();
    const body = { score: 3, recording: { format: 2, rules, ticket: 'feedface' } };
    if (!window.Module.FS.analyzePath('/saves/outbox').exists) window.Module.FS.mkdir('/saves/outbox');
    window.Module.FS.writeFile('/saves/outbox/1-run1.json', JSON.stringify(body));
    window.Module.flipstepPage.leaderboard.send();
  });
  const told = await waitFor(game.page, (s) => s.notice !== '', 'the notice on the title', 30000);
  assert.match(told.notice, /^This run could not be ranked: its recording could not be read by the server\./);
  const kept = await game.page.evaluate(() =>
    window.Module.FS.readdir('/saves/outbox/refused').filter((file) => !file.startsWith('.')).sort());
  assert.deepEqual(kept, ['1-run1.json', '1-run1.reason'], 'kept with its reason until dismissed');

  await tap(game.cdp, { x: phone.width / 2, y: phone.height / 2 });
  const after = await waitFor(game.page, (s) => s.notice === '', 'the notice gone');
  assert.equal(after.controls.play.interactable, true, 'the tap was the notice\'s, not a press of play');
  const left = await game.page.evaluate(() => window.Module.FS.readdir('/saves/outbox/refused'));
  assert.deepEqual(left.filter((file) => !file.startsWith('.')), []);
  // Written through, so the next visit does not tell it again.
  await game.page.waitForFunction(() => !window.flipstep.saves().pending);
  await game.page.reload();
  await waitFor(game.page, (s) => s !== null && s.frame > 30, 'the game after the reload');
  assert.equal((await state(game.page)).notice, '', 'told once');
});

test('the name typed on the title with the phone\'s keyboard is on the board', async () => {
  const game = await openGame(browser, `?server=http://127.0.0.1:${serverPort}&name=Pia`);
  const shown = await waitFor(game.page, (s) => s.namePill === 'NAME: Pia', 'the name on the title', 30000);
  const [x, y, width, height] = shown.namePillRect;
  await tap(game.cdp, {
    x: ((x + width / 2) * phone.width) / shown.screen.width,
    y: ((y + height / 2) * phone.height) / shown.screen.height,
  });
  await waitFor(game.page, (s) => s.nameOpen, 'the name field open');
  const field = game.page.locator('#name-field');
  await field.fill('');
  await field.pressSequentially('Pia Two');
  await waitFor(game.page, (s) => s.nameOpen && s.nameVerdict === '', 'the board\'s word on the name');
  await field.press('Enter');
  await waitFor(game.page, (s) => !s.nameOpen && s.namePill === 'NAME: Pia Two', 'the name kept and shown');
  assert.equal(await game.page.locator('#name-field').count(), 0, 'the input element goes with the field');
  // This browser's player has runs on the board since the first test: the board shows the new name.
  const player = await game.page.evaluate(() => window.flipstep.leaderboard().player);
  const until = Date.now() + 30000;
  let name = '';
  while (name !== 'Pia Two' && Date.now() < until) {
    const reply = await fetch(`http://127.0.0.1:${serverPort}/v1/boards/leaderboard/players/${player}`);
    name = reply.ok ? (await reply.json()).name : '';
    if (name !== 'Pia Two') await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.equal(name, 'Pia Two');
});

// The saves folder as the game holds it, but for the online client's tickets and outbox.
const savesOf = (page) =>
  page.evaluate(() => {
    const FS = window.Module.FS;
    const files = {};
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        const file = `${folder}/${name}`;
        if (name === '.' || name === '..' || name === 'tickets.json' || name === 'outbox') continue;
        if (FS.isDir(FS.stat(file).mode)) walk(file);
        else files[file] = Array.from(FS.readFile(file)).join(',');
      }
    };
    walk('/saves');
    return files;
  });

test('the page of the boards plays a row\'s run in the game to the score the board shows, and the saves stay as they were', async () => {
  const [top] = (await board()).entries;
  const game = await openGame(browser, '');
  await game.page.waitForFunction(() => window.flipstep.leaderboard().tickets >= 1 && !window.flipstep.saves().pending,
                                  null, { timeout: 30000 });
  const before = await savesOf(game.page);

  await game.page.goto(`http://127.0.0.1:${serverPort}/boards`);
  const watch = game.page.locator('ol[data-board="leaderboard"] li a.watch').first();
  await watch.waitFor({ timeout: 30000 });
  assert.equal(await game.page.locator('ol[data-board="leaderboard"] li .score').first().textContent(), String(top.score));
  await watch.click();
  const watching = await waitFor(game.page, (s) => s !== null && s.watch.shown, 'the run playing', 90000);
  assert.equal(watching.watch.name, top.name);
  const [x, y, width, height] = watching.watch.controls.speed;
  const { window } = watching.watch;
  await tap(game.cdp, { x: ((x + width / 2) * phone.width) / window.width,
                        y: ((y + height / 2) * phone.height) / window.height });
  await waitFor(game.page, (s) => s.watch.fast, 'twice the speed');
  const ended = await waitFor(game.page, (s) => s.watch.endedWith !== null, 'the watched run\'s end', 90000);
  assert.equal(ended.watch.endedWith, top.score, 'the score the board shows');
  assert.deepEqual(await savesOf(game.page), before, 'watching wrote none of the saves');
});

// A run of another rules version plays in the build of its version, where the site keeps one;
// where it does not, the game says which version the run was played under.
test('a run of an older rules version is watched in the build the site keeps for it, or refused with its version', async () => {
  const [top] = (await board()).entries;
  const sql = (statement) => execFileSync('psql', [database, '-Atc', statement]).toString().trim();
  const run = sql(`SELECT run_id FROM bests WHERE board = 'leaderboard' AND player_id = ${top.player}`);
  const game = await openGame(browser, '');
  const watch = (page) => page.goto(`${browser.url}?watch=leaderboard/${top.player}`);

  sql(`UPDATE runs SET game_version = '0-old' WHERE id = ${run}`);
  await watch(game.page);
  await game.page.waitForURL(/\/rules\/0-old\/\?/, { timeout: 30000 });
  const sent = new URL(game.page.url());
  assert.equal(sent.searchParams.get('watch'), `leaderboard/${top.player}`);
  assert.equal(sent.searchParams.get('server'), `http://127.0.0.1:${serverPort}`);

  sql(`UPDATE runs SET game_version = '0-gone' WHERE id = ${run}`);
  await watch(game.page);
  const refused = await waitFor(game.page, (s) => s !== null && s.toast.startsWith('This run cannot be watched'),
                                'the refusal', 60000);
  assert.match(refused.toast, /played under rules version 0-gone/);
  assert.equal(refused.watch.shown, false);
});

test('the phone\'s DAILY plays the day\'s run and ranks it on the daily board; the day\'s second attempt is practice, never sent', async () => {
  const game = await openGame(browser, `?server=http://127.0.0.1:${serverPort}&name=Dee`);
  const pressDaily = async (words) => {
    const shown = await waitFor(game.page, (s) => s.daily === words, `${words} on the title`, 30000);
    const [x, y, width, height] = shown.dailyRect;
    await tap(game.cdp, {
      x: ((x + width / 2) * phone.width) / shown.screen.width,
      y: ((y + height / 2) * phone.height) / shown.screen.height,
    });
    return waitFor(game.page, (s) => s.toast.startsWith('DAILY '), 'the daily run begun', 30000);
  };
  const before = await game.page.evaluate(() => window.flipstep.leaderboard());

  assert.equal((await pressDaily('DAILY')).toast, 'DAILY RUN - RANKED');
  await playToGameOver(game);
  await game.page.waitForFunction((count) => window.flipstep.leaderboard().sent === count + 1, before.sent,
                                  { timeout: 60000 });
  const today = await (await fetch(`http://127.0.0.1:${serverPort}/v1/boards/daily`)).json();
  assert.equal(today.entries.length, 1);
  assert.equal(today.entries[0].name, 'Dee');
  assert.equal(today.entries[0].score, game.runs().at(-1).score);

  await press(game, 'home');
  assert.equal((await pressDaily('DAILY #1')).toast, 'DAILY PRACTICE - NOT RANKED');
  await playToGameOver(game);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const after = await game.page.evaluate(() => window.flipstep.leaderboard());
  assert.equal(after.sent, before.sent + 1, 'the practice run is not sent');
  assert.equal(after.refused, before.refused, 'so the server never refuses it');
  assert.equal(after.waiting, before.waiting, 'nor kept to be sent');
});
