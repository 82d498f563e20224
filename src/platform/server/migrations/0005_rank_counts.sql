-- How many players each board holds at each score, and at each score per day of reaching it, kept
-- beside the bests by a trigger. A place is then a sum over the scores above and the earlier days
-- at its own score, plus a count within one day, whatever the size of the board.
CREATE TABLE board_scores (
  board text NOT NULL,
  score integer NOT NULL,
  players bigint NOT NULL,
  PRIMARY KEY (board, score)
);
CREATE TABLE board_days (
  board text NOT NULL,
  score integer NOT NULL,
  day bigint NOT NULL,  -- whole days since 1970 (UTC) at achieved_at
  players bigint NOT NULL,
  PRIMARY KEY (board, score, day)
);

CREATE FUNCTION rank_day(at timestamptz) RETURNS bigint LANGUAGE sql IMMUTABLE
  AS $$ SELECT floor(extract(epoch FROM at) / 86400)::bigint $$;

-- Rows are taken in the order (board, score, scores before days): a best only rises, so two
-- submissions lock the rows they share in the same order and never wait on each other in a ring.
CREATE FUNCTION count_best() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    UPDATE board_scores SET players = players - 1 WHERE board = OLD.board AND score = OLD.score;
    UPDATE board_days SET players = players - 1
      WHERE board = OLD.board AND score = OLD.score AND day = rank_day(OLD.achieved_at);
  END IF;
  IF TG_OP <> 'DELETE' THEN
    INSERT INTO board_scores VALUES (NEW.board, NEW.score, 1)
      ON CONFLICT (board, score) DO UPDATE SET players = board_scores.players + 1;
    INSERT INTO board_days VALUES (NEW.board, NEW.score, rank_day(NEW.achieved_at), 1)
      ON CONFLICT (board, score, day) DO UPDATE SET players = board_days.players + 1;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER count_best AFTER INSERT OR DELETE OR UPDATE OF board, score, achieved_at ON bests
  FOR EACH ROW EXECUTE FUNCTION count_best();

-- The counts again from the bests, for bests loaded with the trigger off.
CREATE FUNCTION recount_boards() RETURNS void LANGUAGE sql AS $$
  DELETE FROM board_scores;
  DELETE FROM board_days;
  INSERT INTO board_scores SELECT board, score, count(*) FROM bests GROUP BY board, score;
  INSERT INTO board_days SELECT board, score, rank_day(achieved_at), count(*) FROM bests GROUP BY 1, 2, 3;
$$;
SELECT recount_boards();
