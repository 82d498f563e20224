-- Every ranked run is played on a ticket: issued to one player, with the seed the run is played
-- on and the rules version of the instance that issued it, used by at most one run.
CREATE TABLE tickets (
  id text PRIMARY KEY CHECK (char_length(id) BETWEEN 1 AND 128),
  player_id bigint NOT NULL REFERENCES players (id),
  seed bigint NOT NULL CHECK (seed >= 0),
  rules text NOT NULL,
  issued_at timestamptz NOT NULL,
  -- A run must start before this; a ticket withdrawn to make room for a new one ends early.
  expires_at timestamptz NOT NULL,
  used_at timestamptz
);
CREATE INDEX tickets_open ON tickets (player_id, issued_at) WHERE used_at IS NULL;

-- Runs from now on name their ticket (one run a ticket); "offline" when more than a few minutes
-- lay between the ticket's issue and the run's start, so its seed could have been rehearsed.
-- game_version holds the rules version the run was re-played under.
ALTER TABLE runs ADD COLUMN ticket_id text UNIQUE REFERENCES tickets (id);
ALTER TABLE runs ADD COLUMN offline boolean NOT NULL DEFAULT false;
