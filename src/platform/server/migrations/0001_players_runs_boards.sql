-- Players, their verified runs, the best score of each player on each board, and achievements.
CREATE TABLE players (
  id bigserial PRIMARY KEY,
  name text NOT NULL CHECK (char_length(name) BETWEEN 1 AND 16),
  -- SHA-256 of the player's secret; the secret itself is never kept.
  token_hash bytea NOT NULL CHECK (octet_length(token_hash) = 32),
  created_at timestamptz NOT NULL DEFAULT now()
);

-- One row per verified recording: the same recording submitted again finds its row.
CREATE TABLE runs (
  id bigserial PRIMARY KEY,
  player_id bigint NOT NULL REFERENCES players (id),
  recording_hash bytea NOT NULL UNIQUE CHECK (octet_length(recording_hash) = 32),
  score integer NOT NULL CHECK (score >= 0),
  seed numeric(20, 0) NOT NULL,
  run_in_session integer NOT NULL,
  frames bigint NOT NULL,
  game_version text NOT NULL,
  verified_at timestamptz NOT NULL,
  week date NOT NULL
);
CREATE INDEX runs_by_player ON runs (player_id, verified_at);

-- "leaderboard" for all time, "weekly/<monday>" for the week that starts that Monday (UTC).
CREATE TABLE bests (
  board text NOT NULL,
  player_id bigint NOT NULL REFERENCES players (id),
  score integer NOT NULL,
  achieved_at timestamptz NOT NULL,
  run_id bigint NOT NULL REFERENCES runs (id),
  PRIMARY KEY (board, player_id)
);
-- Rank order: the higher score first, then whoever reached it first.
CREATE INDEX bests_by_rank ON bests (board, score DESC, achieved_at, player_id);

CREATE TABLE achievements (
  player_id bigint NOT NULL REFERENCES players (id),
  name text NOT NULL,
  unlocked_at timestamptz NOT NULL,
  run_id bigint NOT NULL REFERENCES runs (id),
  PRIMARY KEY (player_id, name)
);
