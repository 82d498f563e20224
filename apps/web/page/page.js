// The page around the game: checks the browser can run it, shows the download's progress, keeps
// the saves in IndexedDB, shares pictures, exports replays and installs the offline cache. The
// game (flipstep.js, built from apps/web) calls in through Module.flipstepPage; tests read it
// through window.flipstep, which only reads.
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const exportButton = document.getElementById('export');
  const savesFolder = '/saves';

  // The page's words come from the game's catalogue (words.js, written when the page is built): in
  // the language the game shows once it runs, in the first of the browser's it speaks before that.
  const catalogue = self.flipstepWords;
  let gameLanguage = () => null;
  function say(key, ...args) {
    const browser = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language])
      .map((locale) => String(locale || '').split(/[^A-Za-z]/)[0].toLowerCase());
    const language = [gameLanguage(), ...browser].find((code) => code && catalogue[code]) || 'en';
    const words = catalogue[language][key] ?? catalogue.en[key] ?? key;
    return words.replace(/\{(\d)\}/g, (blank, index) => String(args[Number(index)] ?? blank));
  }
  exportButton.textContent = say('page.export-replay');

  // Says something in place of the game, with a button that offers what can be done about it.
  function showMessage(text, offer = null, action = null) {
    loading.hidden = true;
    canvas.hidden = true;
    const words = document.createElement('p');
    words.textContent = text;
    message.replaceChildren(words);
    if (offer) {
      const button = document.createElement('button');
      button.textContent = offer;
      button.addEventListener('click', action);
      message.append(button);
    }
    message.hidden = false;
  }
  const showFailure = (text) => showMessage(text);

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showFailure(say('page.no-webassembly'));
    return;
  }
  if (!document.createElement('canvas').getContext('webgl')) {
    showFailure(say('page.no-webgl'));
    return;
  }

  // A finger on the game never scrolls, zooms or opens a menu.
  for (const type of ['contextmenu', 'gesturestart', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  // A line across the top of the game for what the player should know; a tap on it does what it
  // offers, or puts it away.
  const notice = document.getElementById('notice');
  const notices = [];
  let noticeAction = null;
  function showNotice(text, action = null) {
    notices.push(text);
    notice.textContent = text;
    noticeAction = action;
    notice.hidden = false;
  }
  notice.addEventListener('click', () => {
    notice.hidden = true;
    if (noticeAction) noticeAction();
  });

  // The saves are written through after each save; one sync at a time, and one more if a save came
  // in while it ran. A browser may close the database under a running game (clearing data, short
  // of space), after which every write through the connection IDBFS keeps fails: a failed write
  // opens the database afresh and writes everything again, and the player hears once if even that
  // fails.
  const saves = { syncing: false, again: false, written: 0, failed: 0, reopened: 0, told: false, stopped: null };
  function forgetSavesDatabase() {
    const open = Module.FS.filesystems.IDBFS.dbs;
    try {
      open[savesFolder]?.close();
    } catch {
      // Closed already.
    }
    delete open[savesFolder];
  }
  // IDBFS never answers a write whose transaction fails part way (as one under way when the
  // browser closes the database does), so the close itself, or a long silence, ends it too.
  const kSaveSilenceMs = 15000;
  function syncFor(done) {
    let over = false;
    const database = Module.FS.filesystems.IDBFS.dbs[savesFolder];
    const closed = () => finish(new Error('the browser closed the database'));
    const silence = setTimeout(() => finish(new Error('IndexedDB did not answer')), kSaveSilenceMs);
    function finish(error) {
      if (over) return;
      over = true;
      clearTimeout(silence);
      database?.removeEventListener('close', closed);
      done(error);
    }
    database?.addEventListener('close', closed);
    Module.FS.syncfs(false, finish);
  }
  // The browser may still be deleting the database when the write fails, so it opens again after a moment.
  const kReopenAfterMs = [250, 2000];
  function syncSaves(attempt) {
    saves.syncing = true;
    syncFor((error) => {
      if (error && attempt < kReopenAfterMs.length) {
        forgetSavesDatabase();
        saves.reopened++;
        setTimeout(() => syncSaves(attempt + 1), kReopenAfterMs[attempt]);
        return;
      }
      saves.syncing = false;
      if (error) {
        saves.failed++;
        console.warn('Flipstep: the saves could not be written to IndexedDB:', error);
        if (!saves.told) {
          saves.told = true;
          showNotice(say('page.saves-unwritable'));
        }
      } else {
        saves.written++;
      }
      if (saves.again) {
        saves.again = false;
        syncSaves(0);
      } else if (saves.stopped) {
        saves.stopped();
      }
    });
  }
  function writeSavesThrough() {
    if (saves.stopped) return;
    if (saves.syncing) {
      saves.again = true;
      return;
    }
    syncSaves(0);
  }
  // Writes what is not written yet, then writes no more; `then` once that last write is done.
  function stopWritingSaves(then) {
    saves.stopped = then;
    if (saves.syncing) {
      saves.again = true;
    } else if (running) {
      syncSaves(0);
    } else {
      then();
    }
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The phone's share sheet takes the picture when it can take files; otherwise it is downloaded.
  const shares = [];
  function share(bytes, text, url) {
    const file = new File([bytes], 'flipstep.png', { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      shares.push({ how: 'share sheet', bytes: bytes.length });
      navigator.share({ files: [file], text, url }).catch((error) => console.log('Flipstep: share closed:', error.name));
      return 1;
    }
    shares.push({ how: 'download', bytes: bytes.length });
    download(file, file.name);
    return 0;
  }

  // A short buzz on a death and a new best, where the browser can vibrate at all; some have no
  // navigator.vibrate, and a desktop's has one that does nothing.
  const vibrations = [];
  function vibrate(milliseconds) {
    if (typeof navigator.vibrate !== 'function') return;
    vibrations.push(milliseconds);
    navigator.vibrate(milliseconds);
  }

  // The settings' saves row: an export is downloaded as one file; an import is a file the player
  // picks, put where the game reads it (outside the saves) and handed to the game, which checks it
  // whole before it replaces anything.
  const savesFile = {
    download: (text, name) => download(new Blob([text], { type: 'application/json' }), name),
    pick: (picked) => {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json';
      input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        if (!file) return;
        Module.FS.writeFile(picked, new Uint8Array(await file.arrayBuffer()));
        Module._flipstep_import_saves();
      });
      input.click();
    },
  };

  // A phone may suspend the sound at any time after the first touch (iOS does on a call or a
  // return from the background), so every touch while it is suspended and the sound is on asks
  // for it back, not only the first one.
  function resumeSound() {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state === 'running' || audio.state === 'closed') return;
    const game = hooks.state();
    if (game && game.soundOn) audio.resume().catch((error) => console.log('Flipstep: no sound yet:', error.name));
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown']) {
    document.addEventListener(type, resumeSound, true);
  }

  // The back gesture and a turn of the phone mid-run pause the run rather than end or spoil it.
  const runUnderWay = () => {
    const game = hooks.state();
    return game !== null && game.playing && !game.dead && !game.paused;
  };
  const pauseRun = () => {
    if (runUnderWay()) Module._flipstep_pause();
  };
  // A history entry of the page's own stands in front, so going back from it mid-run pauses
  // first; with no run under way, or the next time, back goes on as asked. Browsers skip entries a
  // page adds without a touch, so the player's own touch adds it.
  // A reload keeps the entry's state: the entry this page opened on is its base, whatever it says.
  if (history.state && history.state.flipstep) history.replaceState(null, '');
  let backGuarded = false;
  function guardBack() {
    if (backGuarded) return;
    history.pushState({ flipstep: 'run' }, '');
    backGuarded = true;
  }
  for (const type of ['touchend', 'mouseup', 'keyup']) document.addEventListener(type, guardBack, true);
  window.addEventListener('popstate', (event) => {
    backGuarded = Boolean(event.state && event.state.flipstep);
    if (backGuarded) return;
    if (runUnderWay()) {
      pauseRun();
    } else {
      history.back();
    }
  });
  let portrait = innerHeight >= innerWidth;
  window.addEventListener('resize', () => {
    if (portrait === innerHeight >= innerWidth) return;
    portrait = !portrait;
    pauseRun();
  });
  if (screen.orientation) {
    screen.orientation.addEventListener('change', pauseRun);
  } else {
    window.addEventListener('orientationchange', pauseRun);
  }

  // The name field: an input element over the canvas, so that the phone's own keyboard types the
  // name; each change goes to the game, which shows it with the board's verdict, and Enter keeps it.
  function openNameField(name) {
    const input = document.createElement('input');
    input.id = 'name-field';
    input.value = name;
    input.maxLength = 64;
    input.autocomplete = 'nickname';
    input.setAttribute('aria-label', say('page.name-field'));
    Object.assign(input.style, {
      position: 'fixed', left: '10%', width: '80%', top: '40%', height: '3em', fontSize: '20px', zIndex: 10,
    });
    let done = false;
    const finish = (keep) => {
      if (done) return;
      Module.ccall('flipstep_name_done', null, ['number'], [keep ? 1 : 0]);
      // A name the board refuses is not kept: the field stays until it can be, or is let go.
      if (hooks.state().nameOpen) return;
      done = true;
      input.remove();
    };
    input.addEventListener('input', () => Module.ccall('flipstep_name_typed', null, ['string'], [input.value]));
    // The game's own keyboard handling would take the keys (and keep them from the field).
    for (const type of ['keypress', 'keyup']) input.addEventListener(type, (event) => event.stopPropagation());
    input.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Enter') finish(true);
      if (event.key === 'Escape') finish(false);
    });
    input.addEventListener('blur', () => finish(false));
    document.body.append(input);
    input.focus();
  }

  // The online leaderboard, when a server is set: ?server=URL, or ?server alone for this page's own
  // origin; remembered for later visits, as is ?name. A ranked run is played on a ticket from the
  // server: this keeps a few in the saves' tickets.json (IndexedDB, like every save), from which the
  // game takes one at once when play is pressed. The game puts each finished ranked run in the
  // saves' outbox/ folder; this sends the folder's runs with fetch, oldest first, and a run leaves
  // it once the server has answered for it for good (stored, already stored, or refused as it
  // stands); a run of a rules version the server does not play stays for one that does. The boards
  // fetched here go back to the game as JSON.
  const outboxFolder = `${savesFolder}/outbox`;
  const ticketsFile = `${savesFolder}/tickets.json`;
  const kWantedTickets = 3;
  const kept = (key) => {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  };
  const keep = (key, value) => {
    try {
      localStorage.setItem(key, value);
    } catch {
      // A private window keeps nothing; the leaderboard works for this visit.
    }
  };
  const leaderboard = {
    server: params.has('server') ? params.get('server') || location.origin : kept('flipstep.server'),
    name: params.get('name') || kept('flipstep.name'),
    account: null,
    heard: null,
    news: 0, // counts each change of what the boards or the outbox say, so the game reads them only then
    sending: false,
    again: false,
    sent: 0,
    refused: 0,
    rules: '', // the game's rules version, told by the game
  };
  if (leaderboard.server) {
    leaderboard.server = leaderboard.server.replace(/\/+$/, '');
    keep('flipstep.server', leaderboard.server);
    const account = JSON.parse(kept('flipstep.account') || 'null');
    if (account && account.server === leaderboard.server) leaderboard.account = account;
  }
  // A run of a rules version this server does not play (421) is not final: another instance may.
  const final = (status) =>
    (status >= 200 && status < 300) || (status >= 400 && status < 500 && ![401, 408, 421, 429].includes(status));

  // A recording's JSON packs to about a twentieth; a browser without CompressionStream sends it as it is.
  async function packed(text) {
    if (typeof CompressionStream !== 'function') return null;
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function call(method, route, body, token, extra = {}) {
    const headers = { 'Content-Type': 'application/json', ...extra };
    if (token) headers.Authorization = `Bearer ${token}`;
    const response = await fetch(leaderboard.server + route, { method, headers, body, mode: 'cors' });
    const text = await response.text();
    let json = null;
    try {
      json = JSON.parse(text);
    } catch {
      json = null;
    }
    return { status: response.status, json };
  }

  // A name of its own for a player who has not chosen one: no two players' names pass for each other.
  const uniqueDefaultName = () => `Player ${1000 + Math.floor(Math.random() * 9000)}`;

  async function signIn() {
    if (!leaderboard.name) {
      leaderboard.name = uniqueDefaultName();
      keep('flipstep.name', leaderboard.name);
    }
    // ?recover=CODE moves the account another device shows with its name here, once.
    if (params.has('recover')) {
      const reply = await call('POST', '/v1/players/recover', JSON.stringify({ recovery: params.get('recover') }));
      if (reply.status === 0 || reply.status === 429 || reply.status >= 500) throw new Error(`recovering: ${reply.status}`);
      params.delete('recover');
      history.replaceState(history.state, '', `${location.pathname}${params.size ? `?${params}` : ''}`);
      const json = reply.json || {};
      if (reply.status === 200 && Number.isInteger(json.player) && typeof json.token === 'string') {
        leaderboard.account = { server: leaderboard.server, player: json.player, token: json.token, name: json.name,
          recovery: json.recovery };
        leaderboard.name = json.name;
        keep('flipstep.name', json.name);
        keep('flipstep.account', JSON.stringify(leaderboard.account));
        writeTickets([]);
      } else {
        console.warn('Flipstep: the recovery code was not taken:', json.error);
      }
    }
    const { name } = leaderboard;
    if (!leaderboard.account) {
      const reply = await call('POST', '/v1/players', JSON.stringify({ name }));
      if (reply.status === 409 || reply.status === 400) {
        // The name passes for another player's, or breaks the board's rules: the next try asks for one nobody has.
        leaderboard.name = uniqueDefaultName();
        keep('flipstep.name', leaderboard.name);
      }
      if (reply.status !== 201) throw new Error(`registering: ${reply.status}`);
      const json = reply.json || {};
      if (!Number.isInteger(json.player) || typeof json.token !== 'string') throw new Error('registering: no account');
      // The recovery code moves the account to another browser; kept with it, shown in the settings.
      leaderboard.account = {
        server: leaderboard.server,
        player: json.player,
        token: json.token,
        name,
        recovery: typeof json.recovery === 'string' ? json.recovery : null,
      };
      keep('flipstep.account', JSON.stringify(leaderboard.account));
      writeTickets([]); // a new account's tickets are its own
    } else if (leaderboard.account.name !== name) {
      const reply = await call('PUT', '/v1/players/me/name', JSON.stringify({ name }), leaderboard.account.token);
      if (reply.status === 200) {
        leaderboard.account.name = name;
        keep('flipstep.account', JSON.stringify(leaderboard.account));
      } else if (reply.status === 409 || reply.status === 400) {
        leaderboard.name = leaderboard.account.name; // the board kept the old one
        keep('flipstep.name', leaderboard.name);
      }
    }
  }

  function waitingRuns() {
    const FS = Module.FS;
    try {
      return FS.readdir(outboxFolder).filter((file) => file.endsWith('.json') && !file.startsWith('.')).sort();
    } catch {
      return [];
    }
  }

  function readTickets() {
    try {
      const kept = JSON.parse(Module.FS.readFile(ticketsFile, { encoding: 'utf8' }));
      return Array.isArray(kept.tickets) ? kept.tickets : [];
    } catch {
      return [];
    }
  }

  function writeTickets(tickets) {
    try {
      Module.FS.writeFile(ticketsFile, JSON.stringify({ tickets }));
      writeSavesThrough();
    } catch (error) {
      console.warn('Flipstep: the tickets could not be kept:', error.message);
    }
  }

  // Keeps a few tickets at hand, as the game's own pool counts them (its player, its rules, not
  // about to end), so a ranked run can begin offline.
  async function takeTickets() {
    const usable = (ticket) =>
      ticket.player === leaderboard.account.player &&
      ticket.rules === leaderboard.rules &&
      ticket.expiresAt - 60 > Date.now() / 1000;
    while (readTickets().filter(usable).length < kWantedTickets) {
      const reply = await call('POST', '/v1/tickets', '', leaderboard.account.token, {
        'Flipstep-Rules': leaderboard.rules,
      });
      if (reply.status === 401) {
        leaderboard.account = null;
        throw new Error('the server does not know this player');
      }
      if (reply.status !== 201 || !reply.json || !usable(reply.json)) {
        console.warn(`Flipstep: the leaderboard gave no ticket (${reply.status}); runs are unranked for now`);
        break;
      }
      // Read again: the game may have taken one while the server was answering, and a ticket
      // written back after its run began would be used twice.
      writeTickets([...readTickets().filter(usable), reply.json]);
      leaderboard.news++;
    }
  }

  function rulesOf(body) {
    try {
      return JSON.parse(body).recording.rules || '';
    } catch {
      return '';
    }
  }

  async function deliver() {
    for (const file of waitingRuns()) {
      const path = `${outboxFolder}/${file}`;
      const body = Module.FS.readFile(path, { encoding: 'utf8' });
      const gzip = await packed(body);
      const extra = { 'Flipstep-Rules': rulesOf(body), ...(gzip ? { 'Content-Encoding': 'gzip' } : {}) };
      const reply = await call('POST', '/v1/runs', gzip || body, leaderboard.account.token, extra);
      if (reply.status === 401) {
        // The server no longer knows this player (its database started afresh): register again.
        leaderboard.account = null;
        throw new Error('the server does not know this player');
      }
      if (reply.status === 421) continue; // kept for an instance that plays its rules version
      if (!final(reply.status)) throw new Error(`the server answered ${reply.status}`);
      if (reply.status >= 300) {
        // Kept with its reason until the player has been told, by the outbox the game keeps.
        leaderboard.refused++;
        const code = (reply.json && reply.json.code) || `http-${reply.status}`;
        Module.ccall('flipstep_outbox_set_aside', null, ['string', 'string'], [file.replace(/\.json$/, ''), code]);
      } else {
        leaderboard.sent++;
        Module.FS.unlink(path);
      }
      leaderboard.news++;
      writeSavesThrough();
    }
  }

  async function fetchBoards() {
    const me = leaderboard.account.player;
    const rows = async (route) => {
      const reply = await call('GET', route);
      if (reply.status === 404) return [];
      if (reply.status !== 200) throw new Error(`${route}: ${reply.status}`);
      const entries = reply.json && Array.isArray(reply.json.entries) ? reply.json.entries : [];
      return entries.map((entry) => ({ ...entry, mine: entry.player === me }));
    };
    const top = await rows('/v1/boards/leaderboard?limit=10');
    const around = await rows(`/v1/boards/leaderboard/around/${me}?count=2`);
    const weekly = await rows('/v1/boards/weekly?limit=10');
    const daily = await rows('/v1/boards/daily?limit=10');
    const mine = around.find((entry) => entry.mine);
    const myDaily = (await rows(`/v1/boards/daily/around/${me}?count=0`)).find((entry) => entry.mine);
    const dailyRank = myDaily ? myDaily.rank : 0;
    const dailyPlayed = dailyRank > 0 || leaderboard.playedDay === new Date().toISOString().slice(0, 10);
    // Runs waiting for an operator, and news of runs taken off the boards, which the game tells.
    const runs = await call('GET', '/v1/players/me/runs', undefined, leaderboard.account.token);
    const underReview = runs.status === 200 && runs.json ? runs.json.underReview || 0 : 0;
    for (const run of (runs.status === 200 && runs.json && runs.json.takenOff) || []) {
      Module.ccall('flipstep_outbox_tell', null, ['string', 'string'], [`run-${run.run}`, String(run.status)]);
      writeSavesThrough();
    }
    const recovery = leaderboard.account.recovery || '';
    leaderboard.heard = { ...(leaderboard.heard ?? {}), online: true, rank: mine ? mine.rank : 0, top, around, weekly, underReview, recovery, name: leaderboard.name, daily, dailyRank, dailyPlayed };
    leaderboard.news++;
  }

  // Today's daily ticket, asked for live when DAILY is pressed (never pooled: the day's first one
  // is its ranked attempt), kept until the game takes it.
  async function askDaily() {
    const tell = (news) => {
      leaderboard.heard = { ...(leaderboard.heard ?? {}), ...news };
      leaderboard.news++;
    };
    tell({ dailyAsked: true, dailyWords: '' });
    let words = 'DAILY - NOT NOW';
    try {
      await signIn();
      const reply = await call('POST', '/v1/tickets', JSON.stringify({ kind: 'daily' }), leaderboard.account.token, {
        'Flipstep-Rules': leaderboard.rules,
      });
      const ticket = reply.json;
      if (reply.status === 201 && ticket && ticket.kind === 'daily' && ticket.player === leaderboard.account.player) {
        leaderboard.daily = JSON.stringify(ticket);
        leaderboard.playedDay = ticket.day;
        tell({ dailyAsked: false, dailyPlayed: true });
        return;
      }
      console.warn(`Flipstep: the leaderboard gave no daily ticket (${reply.status})`);
    } catch (error) {
      console.log(`Flipstep: the daily ticket could not be asked for now (${error.message})`);
      words = 'DAILY - OFFLINE';
    }
    tell({ dailyAsked: false, dailyWords: words });
  }

  // A run of another rules version would play differently in this build: where the site keeps the
  // build of that version (rules/VERSION/ beside this one), it is watched there instead.
  async function buildOfRules(rules) {
    const other = new URL(`rules/${encodeURIComponent(rules)}/`, location.href);
    try {
      return (await fetch(new URL('flipstep.js', other), { method: 'HEAD' })).ok ? other : null;
    } catch {
      return null;
    }
  }

  // A run asked for to be watched (a row of the leaderboard, or ?watch=BOARD/PLAYER from the page
  // of the boards): fetched once and kept until the game takes it.
  async function fetchRun(route, name) {
    leaderboard.heard = { ...(leaderboard.heard ?? {}), watch: name ? `FETCHING ${name}'S RUN` : 'FETCHING THE RUN' };
    leaderboard.news++;
    let words = 'THIS RUN CANNOT BE WATCHED';
    try {
      const reply = await call('GET', route);
      const rules = reply.status === 200 && reply.json ? String(reply.json.rules) : null;
      const other = rules !== null && rules !== leaderboard.rules ? await buildOfRules(rules) : null;
      if (other) {
        const [, board, player] = /\/v1\/boards\/(\w+)\/players\/(\d+)\/run$/.exec(route);
        other.search = new URLSearchParams({ server: leaderboard.server, watch: `${board}/${player}` }).toString();
        location.assign(other.href);
        return;
      }
      if (rules !== null) {
        leaderboard.fetched = JSON.stringify({ answer: reply.json, name });
        words = '';
      }
    } catch (error) {
      console.log(`Flipstep: the run could not be fetched (${error.message})`);
    }
    leaderboard.heard = { ...(leaderboard.heard ?? {}), watch: words };
    leaderboard.news++;
  }
  const watched = /^(leaderboard|weekly|daily)\/(\d+)$/.exec(params.get('watch') ?? '');
  if (leaderboard.server && watched) fetchRun(`/v1/boards/${watched[1]}/players/${watched[2]}/run`, '');

  // One round at a time; a run or a request for the boards during a round makes one more.
  async function sendRuns() {
    if (!leaderboard.server) return;
    if (leaderboard.sending) {
      leaderboard.again = true;
      return;
    }
    leaderboard.sending = true;
    try {
      await signIn();
      await takeTickets();
      await deliver();
      await fetchBoards();
    } catch (error) {
      console.log(`Flipstep: the leaderboard is not reachable now (${error.message})`);
      leaderboard.heard = { ...(leaderboard.heard ?? {}), online: false };
      leaderboard.news++;
    } finally {
      leaderboard.sending = false;
      if (leaderboard.again) {
        leaderboard.again = false;
        sendRuns();
      }
    }
  }
  // Runs finished offline go when the phone is back online, or at the next try.
  window.addEventListener('online', sendRuns);
  setInterval(() => {
    if (running && waitingRuns().length > 0) sendRuns();
  }, 15000);

  const loaded = { wasm: 0, wasmTotal: 0, data: 0, dataTotal: 0 };
  function showProgress() {
    const total = loaded.wasmTotal + loaded.dataTotal;
    if (total > 0) progress.style.width = `${Math.min(100, (100 * (loaded.wasm + loaded.data)) / total)}%`;
  }

  // The wasm is fetched by hand so its download can move the progress bar.
  async function fetchWasm(file) {
    const response = await fetch(file, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    loaded.wasmTotal = Number(response.headers.get('Content-Length')) || 1500000;
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded.wasm = Math.min(loaded.wasm + value.length, loaded.wasmTotal);
      showProgress();
    }
    return new Uint8Array(await new Blob(chunks).arrayBuffer());
  }

  // Display frames the game's main loop has run and the time spent inside them, for a measure of
  // how well a phone keeps up.
  const loop = { frames: 0, busyMs: 0, startedAt: 0, lastAt: 0 };
  let running = false;  // the runtime is up, main has run and this copy has not handed the saves over
  const times = { started: performance.now(), firstFrame: null };
  const hooks = {
    // Milliseconds from the page's script starting to the game's first frame, once there is one.
    firstFrame: () => (times.firstFrame === null ? null : times.firstFrame - times.started),
    state: () => {
      const text = running ? Module._flipstep_state() : 0;
      return text ? JSON.parse(Module.UTF8ToString(text)) : null;
    },
    replay: () => Module.UTF8ToString(Module._flipstep_replay()),
    trace: () => Module.UTF8ToString(Module._flipstep_trace()),
    saves: () => ({
      written: saves.written,
      failed: saves.failed,
      reopened: saves.reopened,
      pending: saves.syncing || saves.again,
    }),
    notices: () => notices.slice(),
    shares: () => shares.slice(),
    vibrations: () => vibrations.slice(),
    loop: () => ({ frames: loop.frames, busyMs: loop.busyMs, at: loop.lastAt }),
    leaderboard: () => ({
      server: leaderboard.server,
      player: leaderboard.account ? leaderboard.account.player : null,
      sent: leaderboard.sent,
      refused: leaderboard.refused,
      tickets: leaderboard.account ? readTickets().length : 0,
      rules: leaderboard.rules,
      waiting: running ? waitingRuns().length : null,
      online: leaderboard.heard ? leaderboard.heard.online : null,
    }),
  };
  Object.freeze(hooks);
  // A game that has stopped answers no more; the browser's language stands in then.
  gameLanguage = () => {
    try {
      const game = hooks.state();
      return game && game.language;
    } catch {
      return null;
    }
  };
  window.flipstep = hooks;

  if (params.has('record')) {
    exportButton.hidden = false;
    exportButton.addEventListener('click', () => {
      download(new Blob([hooks.replay()], { type: 'application/json' }), 'flipstep-replay.json');
    });
  }

  window.Module = {
    canvas,
    flipstepPage: {
      option: (name) => {
        if (name === 'server') return leaderboard.server;
        if (name === 'name') return leaderboard.name;
        return params.get(name);
      },
      saved: writeSavesThrough,
      nameField: openNameField,
      share,
      vibrate,
      savesFile,
      showGame: () => {
        times.firstFrame ??= performance.now();
        loading.hidden = true;
      },
      showFailure,
      leaderboard: {
        useName: (name, rules) => {
          leaderboard.rules = rules;
          if (!name) return;
          leaderboard.name = name;
          keep('flipstep.name', name);
        },
        player: () => (leaderboard.account ? leaderboard.account.player : 0),
        // The board's verdict on a name being typed, which the game reads with the boards.
        askName: async (name) => {
          if (!leaderboard.server) return;
          try {
            const token = leaderboard.account ? leaderboard.account.token : undefined;
            const reply = await call('GET', `/v1/names/check?name=${encodeURIComponent(name)}`, undefined, token);
            if (reply.status !== 200 || !reply.json) return;
            leaderboard.heard = { ...(leaderboard.heard ?? {}), verdict: { name, ok: !!reply.json.ok, code: reply.json.code } };
            leaderboard.news++;
          } catch (error) {
            console.log(`Flipstep: the name could not be checked now (${error.message})`);
          }
        },
        rename: (name) => {
          leaderboard.name = name;
          keep('flipstep.name', name);
          sendRuns();
        },
        send: sendRuns,
        refresh: sendRuns,
        boards: () => (leaderboard.heard ? JSON.stringify(leaderboard.heard) : null),
        fetchRun,
        askDaily,
        takeDaily: () => {
          const ticket = leaderboard.daily ?? null;
          leaderboard.daily = null;
          return ticket;
        },
        takeRun: () => {
          const run = leaderboard.fetched ?? null;
          leaderboard.fetched = null;
          return run;
        },
        news: () => leaderboard.news,
      },
    },
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdir(savesFolder);
        FS.mount(FS.filesystems.IDBFS, {}, savesFolder);
        Module.addRunDependency('saves');
        FS.syncfs(true, (error) => {
          if (error) console.warn('Flipstep: the saves could not be read from IndexedDB:', error);
          Module.removeRunDependency('saves');
        });
      },
    ],
    instantiateWasm: (imports, receive) => {
      fetchWasm('flipstep.wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance))
        .catch((error) => showFailure(say('page.load-failed', error.message)));
      return {};
    },
    // Emscripten reports the font's download as "Downloading data... (loaded/total)".
    setStatus: (status) => {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (!counts) return;
      loaded.data = Number(counts[1]);
      loaded.dataTotal = Number(counts[2]);
      showProgress();
    },
    postRun: [
      () => {
        running = true;
        if (saves.stopped) stopGame();  // handed over while it loaded
      },
    ],
    preMainLoop: () => {
      loop.startedAt = performance.now();
    },
    postMainLoop: () => {
      loop.lastAt = performance.now();
      loop.busyMs += loop.lastAt - loop.startedAt;
      loop.frames++;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showFailure(say('page.stopped', what)),
  };

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => console.log(`Flipstep: persistent storage ${granted ? 'granted' : 'not granted'}`));
  }
  // A new build is looked for at every start and every return to the page. Its worker takes over
  // the cache at once, but this page runs the old one until it is reloaded: the player is offered
  // that between runs, never during one.
  if ('serviceWorker' in navigator) {
    const kNewVersion = say('page.new-version');
    let controlled = navigator.serviceWorker.controller !== null;
    let updated = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      updated = controlled; // the first visit's worker taking over is no update
      controlled = true;
    });
    const betweenRuns = () => {
      const game = hooks.state();
      return game !== null && (!game.playing || game.controls.restart.interactable);
    };
    const reloadOnceWritten = () => {
      if (saves.syncing || saves.again) {
        setTimeout(reloadOnceWritten, 100);
      } else {
        location.reload();
      }
    };
    setInterval(() => {
      if (!updated) return;
      const between = betweenRuns();
      if (between && notice.hidden) showNotice(kNewVersion, reloadOnceWritten);
      if (!between && notice.textContent === kNewVersion) notice.hidden = true;
    }, 1000);
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Flipstep: no offline cache:', error));
    });
    // Once a worker is active: a first visit's is the build just cached.
    navigator.serviceWorker.ready.then((registration) => {
      const check = () => registration.update().catch((error) => console.log('Flipstep: no update check:', error.message));
      check();
      document.addEventListener('visibilitychange', () => {
        if (!document.hidden) check();
      });
    });
  }

  function startGame() {
    message.hidden = true;
    canvas.hidden = false;
    loading.hidden = false;
    const script = document.createElement('script');
    script.src = 'flipstep.js';
    script.onerror = () => showFailure(say('page.not-loaded'));
    document.body.appendChild(script);
  }

  // One copy of the game plays at a time, the one holding this lock on the saves: two would
  // overwrite each other's progress. Another tab or the installed app offers to play there
  // instead; the copy playing is asked over the channel to let go, writes what it has, stops and
  // says so, and the lock passes once it is free. A browser without locks plays as before.
  const kSavesLock = 'flipstep-saves';
  const kPlayHere = 'flipstep.playHere';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('flipstep') : null;
  let letGo = null; // lets the lock go, while this copy holds it
  const holdAndStart = (lock) => {
    if (!lock) return null;
    startGame();
    return new Promise((resolve) => (letGo = resolve));
  };
  function playHere() {
    showMessage(say('page.waiting'));
    channel?.postMessage('take-over');
    navigator.locks.request(kSavesLock, holdAndStart);
  }
  // This copy has handed the saves over: its game stands still and keeps quiet.
  function stopGame() {
    Module._flipstep_pause();
    Module.pauseMainLoop();
    Module.SDL2?.audioContext?.suspend();
    running = false;
  }
  function handOver() {
    const release = letGo;
    letGo = null;
    showMessage(say('page.played-elsewhere'), say('page.play-here'), () => {
      try {
        sessionStorage.setItem(kPlayHere, '1');
      } catch {
        // Without it the reloaded page asks again.
      }
      location.reload();
    });
    stopWritingSaves(release);
    if (running) stopGame();
  }
  channel?.addEventListener('message', (event) => {
    if (event.data === 'take-over' && letGo) handOver();
  });
  const asked = (() => {
    try {
      const wanted = sessionStorage.getItem(kPlayHere) !== null;
      sessionStorage.removeItem(kPlayHere);
      return wanted;
    } catch {
      return false;
    }
  })();
  if (!navigator.locks) {
    startGame();
  } else if (asked) {
    playHere();
  } else {
    navigator.locks.request(kSavesLock, { ifAvailable: true }, (lock) => {
      if (lock) return holdAndStart(lock);
      showMessage(say('page.open-elsewhere'), say('page.play-here'), playHere);
      return null;
    });
  }
})();
