#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "platform/server/Database.hpp"

namespace platform::server {

// One file of the schema's history, src/platform/server/migrations/NNNN_name.sql, built into the
// server so a deployment cannot run with a schema other than the one it was built for, and its way
// back (NNNN_name.down.sql) where the step can be undone; empty where it cannot.
struct Migration {
  int version = 0;
  std::string_view name;
  std::string_view sql;
  std::string_view down;
};

// Every migration, oldest first (generated from the folder at build time).
std::span<const Migration> AllMigrations();

// Applies the migrations the database has not seen yet, each in one transaction of its own, under
// a lock so that instances starting together apply each once. Throws DatabaseError on failure.
void ApplyMigrations(const std::string& databaseUrl, std::span<const Migration> migrations);

// The newest migration the database has had (0 before any), as a prepared statement that a
// connection of the server's pool carries for its readiness check.
extern const Statement kSchemaVersion;
int SchemaVersion(PgConnection& connection);

// Each migration this build knows, applied (with when) or pending, and any the database has had
// that this build does not know (a newer build's). True when none is pending.
bool PrintMigrationStatus(const std::string& databaseUrl, std::span<const Migration> migrations, std::ostream& out);

// Undoes the applied migrations newer than `version`, newest first, all in one transaction under
// the migrations' lock, and lists them in `out`; with `apply` false it only lists them. Nothing is
// undone when one of them has no way back or is not known to this build (false, with the reason in
// `out`), nor when one fails (DatabaseError).
bool RevertMigrations(const std::string& databaseUrl, std::span<const Migration> migrations, int version, bool apply,
                      std::ostream& out);

}  // namespace platform::server
