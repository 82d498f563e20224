#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.hpp"
#include "platform/server/Database.hpp"
#include "platform/server/Migrations.hpp"

namespace online_test {
namespace {

using platform::server::Call;
using platform::server::DatabaseError;
using platform::server::PgConnection;
using platform::server::Statement;

const std::vector<Statement> kStatements = {{"rename_to", "UPDATE players SET name = $2 WHERE id = $1"},
                                            {"name_of", "SELECT name FROM players WHERE id = $1"}};

// Statements run together are one transaction: a failing one in the middle keeps none of them, and
// the connection answers the next request as if nothing had gone wrong.
TEST(PipelineTest, StatementsRunTogetherKeepNothingWhenOneFailsAndSeeEachOthersWrites) {
  TempFolder folder;
  Postgres database(folder.path());
  platform::server::ApplyMigrations(database.url(), platform::server::AllMigrations());
  database.Sql(
      "INSERT INTO players (id, name, token_hash) SELECT i, 'P' || i, sha256(i::text::bytea) FROM "
      "generate_series(1, 3) i");
  PgConnection db(database.url(), kStatements);

  // A name is 1 to 16 characters long.
  const std::vector<Call> failing = {{"rename_to", {"1", "Ann"}}, {"rename_to", {"2", ""}}, {"rename_to", {"3", "Cy"}}};
  EXPECT_THROW(db.RunTogether(failing), DatabaseError);
  EXPECT_EQ(database.Sql("SELECT string_agg(name, ',' ORDER BY id) FROM players"), "P1,P2,P3");
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(db.Run("name_of", {"2"}).Text(0, 0), "P2");

  const std::vector<Call> together = {{"name_of", {"1"}}, {"rename_to", {"1", "Ann"}}, {"name_of", {"1"}}};
  const auto rows = db.RunTogether(together);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Text(0, 0), "P1");
  EXPECT_EQ(rows[2].Text(0, 0), "Ann");
  EXPECT_EQ(database.Sql("SELECT name FROM players WHERE id = 1"), "Ann");
}

}  // namespace
}  // namespace online_test
