-- A name's confusable skeleton (case aside): two players' names never share one, so no name passes
-- for another's. Names taken before this are not compared until renamed.
ALTER TABLE players ADD COLUMN name_skeleton text;
CREATE INDEX players_by_skeleton ON players (name_skeleton);
-- SHA-256 of the recovery code that moves the account to another device; the code itself is
-- shown to the player once and never kept.
ALTER TABLE players ADD COLUMN recovery_hash bytea UNIQUE CHECK (octet_length(recovery_hash) = 32);
