/*
 * Builds the web page of the boards as one string: a fixed head, the game's address as a script
 * literal, and a fixed script. The server puts in nothing but that address. The rest happens in
 * the browser, where the script asks the /v1/boards routes of the same origin for the entries and
 * builds a column for each board. A failed request ends up as a sentence on the page.
 */
#include "platform/server/BoardsPage.hpp"

#include <nlohmann/json.hpp>

namespace platform::server {
namespace {

// Names are the players' own text: the script sets them as text, never as markup.
constexpr const char* kBefore = R"html(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Flipstep boards</title>
<style>
  body { margin: 0; font: 16px/1.4 "DejaVu Sans", sans-serif; background: #15112f; color: #e8e4ff; }
  main { max-width: 46rem; margin: 0 auto; padding: 1rem; }
  h1 { color: #ffd66b; } h2 { color: #b8a6ff; font-size: 1.1rem; }
  section { display: inline-block; vertical-align: top; width: 21rem; margin: 0 1rem 1rem 0; }
  ol { list-style: none; padding: 0; margin: 0; }
  li { display: flex; gap: .5rem; align-items: center; padding: .3rem .5rem; border-radius: .6rem; }
  li:nth-child(odd) { background: rgba(255, 255, 255, .08); }
  .rank { width: 3rem; } .name { flex: 1; overflow: hidden; text-overflow: ellipsis; } .score { width: 4rem; text-align: right; }
  a { color: #ffd66b; } a.watch { background: #ffb347; color: #2a1a3a; border-radius: 1rem; padding: .2rem .8rem;
  text-decoration: none; font-weight: bold; min-height: 44px; line-height: 44px; }
</style>
</head>
<body>
<main>
<h1>FLIPSTEP BOARDS</h1>
<p id="said">Reading the boards...</p>
<div id="boards"></div>
</main>
<script>
'use strict';
const game = )html";

// Starts with the semicolon that ends the `const game =` statement left open by kBefore. A
// `player` parameter counts only when it is all digits; otherwise the page shows both boards, up
// to 100 entries each. `read` turns a 404 into null, which shows as a column with no runs, while
// other failures throw and are caught in `show`. The single place of a player goes through
// `column` as a list of one, so that route must answer with the same fields as a board entry.
constexpr const char* kAfter = R"html(;
const api = location.origin;
const params = new URLSearchParams(location.search);
const player = /^\d+$/.test(params.get('player') ?? '') ? params.get('player') : null;

function watchLink(board, id) {
  const link = new URL(game, location.href);
  link.searchParams.set('server', api);
  link.searchParams.set('watch', `${board}/${id}`);
  return link.href;
}

function column(heading, board, entries) {
  const section = document.createElement('section');
  const title = document.createElement('h2');
  title.textContent = heading;
  const list = document.createElement('ol');
  list.dataset.board = board;
  for (const entry of entries) {
    const row = document.createElement('li');
    const rank = document.createElement('span');
    rank.className = 'rank';
    rank.textContent = `#${entry.rank}`;
    const name = document.createElement('a');
    name.className = 'name';
    name.href = `?player=${entry.player}`;
    name.textContent = entry.name;
    const score = document.createElement('span');
    score.className = 'score';
    score.textContent = String(entry.score);
    const watch = document.createElement('a');
    watch.className = 'watch';
    watch.href = watchLink(board, entry.player);
    watch.textContent = 'WATCH';
    row.append(rank, name, score, watch);
    list.append(row);
  }
  if (entries.length === 0) list.textContent = 'no runs yet';
  section.append(title, list);
  return section;
}

async function read(route) {
  const reply = await fetch(api + route);
  if (reply.status === 404) return null;
  if (!reply.ok) throw new Error(`${route}: ${reply.status}`);
  return reply.json();
}

async function show() {
  const boards = document.getElementById('boards');
  const said = document.getElementById('said');
  try {
    if (player) {
      const places = [['ALL TIME', 'leaderboard'], ['THIS WEEK', 'weekly']];
      let name = null;
      for (const [heading, board] of places) {
        const place = await read(`/v1/boards/${board}/players/${player}`);
        if (place) name = place.name;
        boards.append(column(heading, board, place ? [place] : []));
      }
      said.textContent = name ? `${name}'s places` : 'This player has no place on the boards.';
      const back = document.createElement('a');
      back.href = '?';
      back.textContent = 'all the boards';
      said.append(' - ', back);
      return;
    }
    const allTime = await read('/v1/boards/leaderboard?limit=100');
    const weekly = await read('/v1/boards/weekly?limit=100');
    boards.append(column('ALL TIME', 'leaderboard', allTime ? allTime.entries : []),
                  column('THIS WEEK', 'weekly', weekly ? weekly.entries : []));
    said.textContent = `${allTime ? allTime.players : 0} players. WATCH plays a run in the game.`;
  } catch (error) {
    said.textContent = `The boards cannot be read now (${error.message}).`;
  }
}
show();
</script>
</body>
</html>
)html";

}  // namespace

// `gameUrl` has to be valid UTF-8, because dump throws on anything else. It may be relative: the
// script resolves it against the page's own address and then sets the `server` and `watch`
// parameters, which keeps other query parameters it already has.
std::string BoardsPage(const std::string& gameUrl) {
  // A JSON string is a JavaScript string; "</" is escaped so no address can close the script.
  std::string url = nlohmann::json(gameUrl).dump();
  // Each hit replaces two characters with three by putting a backslash between them. The search
  // resumes at the same position, where the pair no longer matches, so the loop moves on and ends.
  // JavaScript reads an escaped slash as a plain slash, so the script still sees the address
  // unchanged.
  for (size_t at = url.find("</"); at != std::string::npos; at = url.find("</", at)) url.replace(at, 2, "<\\/");
  // The quotes around the address come from dump, so neither fixed part may add its own.
  return kBefore + url + kAfter;
}

}  // namespace platform::server
