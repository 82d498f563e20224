-- Back to names without skeletons and accounts without recovery codes: the codes given out stop
-- working.
DROP INDEX players_by_skeleton;
ALTER TABLE players DROP COLUMN recovery_hash;
ALTER TABLE players DROP COLUMN name_skeleton;
