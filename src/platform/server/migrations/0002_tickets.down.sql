-- Back to runs without tickets: what each run's ticket and offline mark were is lost.
ALTER TABLE runs DROP COLUMN offline;
ALTER TABLE runs DROP COLUMN ticket_id;
DROP TABLE tickets;
