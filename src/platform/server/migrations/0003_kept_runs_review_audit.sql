-- Every verified run's recording, gzip-packed, so a run can be watched, looked at again or
-- re-verified after a rule is mended; a retention setting may let all but the runs that matter go.
CREATE TABLE run_recordings (
  run_id bigint PRIMARY KEY REFERENCES runs (id) ON DELETE CASCADE,
  packed bytea NOT NULL
);

-- "public" runs are on the boards; "review" runs wait for an operator; "rejected" and "removed"
-- ones are kept off. The figures an operator reviews a run by come from its re-play.
ALTER TABLE runs ADD COLUMN status text NOT NULL DEFAULT 'public'
  CHECK (status IN ('public', 'review', 'rejected', 'removed'));
ALTER TABLE runs ADD COLUMN gestures integer;
ALTER TABLE runs ADD COLUMN reactions integer;          -- columns answered by a gesture
ALTER TABLE runs ADD COLUMN reaction_min_ms integer;    -- from a column coming into view to the gesture after it
ALTER TABLE runs ADD COLUMN reaction_median_ms integer;
ALTER TABLE runs ADD COLUMN achievement text;
-- Told to the player once: a rejected or removed run they have not heard of yet.
ALTER TABLE runs ADD COLUMN told boolean NOT NULL DEFAULT true;
CREATE INDEX runs_under_review ON runs (verified_at) WHERE status = 'review';

ALTER TABLE players ADD COLUMN banned_at timestamptz;

-- Every operator's action: who, what, on what, when and why.
CREATE TABLE audit (
  id bigserial PRIMARY KEY,
  operator text NOT NULL,
  action text NOT NULL,
  target text NOT NULL,
  reason text NOT NULL DEFAULT '',
  at timestamptz NOT NULL DEFAULT now()
);
