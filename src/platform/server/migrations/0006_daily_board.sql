-- The daily board: one seed a day for every player, chosen by the first instance asked for it.
CREATE TABLE daily_seeds (
  day date PRIMARY KEY,
  seed bigint NOT NULL CHECK (seed >= 0)
);
-- A daily ticket names its day (UTC). A player's first daily ticket of a day is the ranked attempt;
-- the seed is known once played, so the day's later tickets are practice and rank nothing.
ALTER TABLE tickets ADD COLUMN daily date;
ALTER TABLE tickets ADD COLUMN practice boolean NOT NULL DEFAULT false;
CREATE UNIQUE INDEX tickets_daily_attempt ON tickets (player_id, daily) WHERE daily IS NOT NULL AND NOT practice;
-- The day of the daily board a run was played for; it ranks there only, never on the weekly or
-- all-time boards, whose seeds are each player's own.
ALTER TABLE runs ADD COLUMN daily date;
