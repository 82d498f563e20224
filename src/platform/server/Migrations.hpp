#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform::server {

// One file of the schema's history, src/platform/server/migrations/NNNN_name.sql, built into the
// server so a deployment cannot run with a schema other than the one it was built for.
struct Migration {
  int version = 0;
  std::string_view name;
  std::string_view sql;
};

// Every migration, oldest first (generated from the folder at build time).
std::span<const Migration> AllMigrations();

// Applies the migrations the database has not seen yet, each in one transaction of its own, under
// a lock so that instances starting together apply each once. Throws DatabaseError on failure.
void ApplyMigrations(const std::string& databaseUrl, std::span<const Migration> migrations);

}  // namespace platform::server
