-- Back to boards without kept recordings, review or the audit table: the recordings, each run's
-- review figures and the operators' record are lost. Refused while any run is held off the boards
-- (under review, rejected, removed): without its status it would count again.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM runs WHERE status <> 'public') THEN
    RAISE EXCEPTION 'runs are held off the boards; remove them (or approve them) before going back';
  END IF;
END
$$;
DROP TABLE audit;
ALTER TABLE players DROP COLUMN banned_at;
DROP INDEX runs_under_review;
ALTER TABLE runs DROP COLUMN told;
ALTER TABLE runs DROP COLUMN achievement;
ALTER TABLE runs DROP COLUMN reaction_median_ms;
ALTER TABLE runs DROP COLUMN reaction_min_ms;
ALTER TABLE runs DROP COLUMN reactions;
ALTER TABLE runs DROP COLUMN gestures;
ALTER TABLE runs DROP COLUMN status;
DROP TABLE run_recordings;
