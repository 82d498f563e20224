-- Back to boards without a daily track. Refused while any run was played for a day: without its
-- day it would rank on the weekly and all-time boards, whose seeds are each player's own.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM runs WHERE daily IS NOT NULL) THEN
    RAISE EXCEPTION 'runs were played on the daily board; remove them before going back';
  END IF;
END
$$;
DELETE FROM bests WHERE board LIKE 'daily/%';
ALTER TABLE runs DROP COLUMN daily;
DROP INDEX tickets_daily_attempt;
ALTER TABLE tickets DROP COLUMN practice;
ALTER TABLE tickets DROP COLUMN daily;
DROP TABLE daily_seeds;
