-- Back to places counted from the bests themselves: the per-score counts and what keeps them go;
-- nothing a player has is lost.
DROP TRIGGER count_best ON bests;
DROP FUNCTION recount_boards();
DROP FUNCTION count_best();
DROP FUNCTION rank_day(timestamptz);
DROP TABLE board_days;
DROP TABLE board_scores;
