// A player for the browser tests, playing by touch alone: it watches the squares through the
// state hook and, while the figure stands on a square, swipes the square level with the next one
// or taps across when the other lane is level already. It plays well enough to score a few
// points and pick up diamonds, which is all the tests ask of it.
import { state, swipe, tap } from './browser.mjs';
import { phone } from './browser.mjs';

const kLevel = 0.61;
const kSquareHalfWidth = 1.1;
const levelOf = (lane, y) => (lane === 0 ? (y + 6.18) / kLevel : (6.18 - y) / kLevel);
const settled = (lane, square) => Math.abs(levelOf(lane, square.y) - Math.round(levelOf(lane, square.y))) < 1e-3;

function squareAt(lane, x, halfWidth) {
  return lane.find((square) => Math.abs(square.x - x) < halfWidth) ?? null;
}

function stepsToNext(track, lane, square) {
  const next = squareAt(track.lanes[lane], square.x + track.xDelta, track.xDelta * 0.5);
  if (!next || !next.on) return null;
  return Math.round(levelOf(lane, next.y) - levelOf(lane, square.y));
}

// Plays until `done(state)` or the figure dies; returns the last state. `every` milliseconds
// between looks at the game keep the player's own work off a page whose speed is being measured.
export async function playUntil(game, done, timeout = 60000, every = 0) {
  const hand = { x: phone.width / 2, y: phone.height * 0.35 };
  const until = Date.now() + timeout;
  for (;;) {
    if (every > 0) await new Promise((resolve) => setTimeout(resolve, every));
    const seen = await state(game.page);
    if (done(seen) || seen.dead || Date.now() > until) return seen;
    const { track } = seen;
    const lane = track.figure.y < 0 ? 0 : 1;
    const here = squareAt(track.lanes[lane], track.figure.x, kSquareHalfWidth);
    if (!seen.playing || !here || !here.on || !settled(lane, here)) continue;
    const across = squareAt(track.lanes[1 - lane], here.x, kSquareHalfWidth);
    const own = stepsToNext(track, lane, here);
    const other = across && across.on && settled(1 - lane, across) ? stepsToNext(track, 1 - lane, across) : null;
    if (other !== null && (own === null || Math.abs(other) < Math.abs(own))) {
      await tap(game.cdp, hand);
    } else if (own) {
      // A higher level lies towards the middle: up in the bottom lane, down in the top lane.
      const raise = own > 0 === (lane === 0);
      await swipe(game.cdp, hand, { x: raise ? -120 : 120, y: 0 }, 2);
    }
  }
}
