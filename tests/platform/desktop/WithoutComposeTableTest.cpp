/*
 * Checks that the compose table variable reads /dev/null while the guard object lives and returns
 * to its former state afterwards, both when it was unset and when it held a path.
 */
#include "platform/desktop/WithoutComposeTable.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using desktop::WithoutComposeTable;

// Unset gives nullopt, which differs from an empty string, so the test can tell a removed variable
// from a blanked one.
std::optional<std::string> Variable() {
  const char* value = std::getenv(WithoutComposeTable::kVariable);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(const std::optional<std::string>& value) {
  if (value) {
    setenv(WithoutComposeTable::kVariable, value->c_str(), 1);
  } else {
    unsetenv(WithoutComposeTable::kVariable);
  }
}

// The player's own table (or none) is what the game's later programs must see again.
TEST(WithoutComposeTable, PointsAtAnEmptyTableWhileItLivesAndPutsThePlayersBack) {
  const std::optional<std::string> outside = Variable();
  for (const std::optional<std::string>& players : {std::optional<std::string>(), std::optional<std::string>("~/x")}) {
    SetVariable(players);
    {
      const WithoutComposeTable without;
      EXPECT_EQ(Variable(), "/dev/null");
    }
    EXPECT_EQ(Variable(), players);
  }
  SetVariable(outside);
}

}  // namespace
