/*
 * Brings a database's schema forward, lists where it stands, or takes it back, using the table
 * schema_migrations as the record of what was applied. Each operation opens a connection of its
 * own. A migration's SQL and its row in that table are written in the same transaction, so the
 * record and the schema change together or not at all.
 */
#include "platform/server/Migrations.hpp"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/server/Database.hpp"
#include "platform/server/ServerLog.hpp"

namespace platform::server {
namespace {

// Held for each migration's transaction, so two instances starting together take turns.
constexpr const char* kLock = "SELECT pg_advisory_xact_lock(7036125)";

}  // namespace

const Statement kSchemaVersion{"schema_version", "SELECT coalesce(max(version), 0) FROM schema_migrations"};

// The connection must already have kSchemaVersion prepared, which needs the table to exist; an
// empty table gives 0.
int SchemaVersion(PgConnection& connection) { return static_cast<int>(connection.Run(kSchemaVersion.name).Int(0, 0)); }

namespace {

// The migrations the database has had, version to name and when; none before any server ran.
std::map<int, std::pair<std::string, std::string>> AppliedMigrations(PgConnection& connection) {
  // to_regclass gives NULL for a missing table instead of an error, so a fresh database can be
  // asked too.
  const Statement hasTable{"migrations_table", "SELECT to_regclass('schema_migrations') IS NOT NULL"};
  const Statement applied{"migrations_applied",
                          "SELECT version, name, to_char(applied_at AT TIME ZONE 'UTC', "
                          "'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') FROM schema_migrations ORDER BY version"};
  connection.Prepare(hasTable);
  std::map<int, std::pair<std::string, std::string>> had;
  if (connection.Run(hasTable.name).Text(0, 0) != "t") return had;
  // Prepared only now, since PostgreSQL refuses to prepare a query on a table that does not exist.
  connection.Prepare(applied);
  const PgResult rows = connection.Run(applied.name);
  for (int row = 0; row < rows.rows(); ++row) {
    had[static_cast<int>(rows.Int(row, 0))] = {rows.Text(row, 1), rows.Text(row, 2)};
  }
  return had;
}

}  // namespace

bool PrintMigrationStatus(const std::string& databaseUrl, std::span<const Migration> migrations, std::ostream& out) {
  PgConnection connection(databaseUrl, {});
  auto had = AppliedMigrations(connection);
  bool current = true;
  for (const Migration& migration : migrations) {
    const auto found = had.find(migration.version);
    out << migration.version << " " << migration.name << " "
        << (found == had.end() ? "pending" : "applied " + found->second.second) << "\n";
    if (found == had.end()) current = false;
    // What is left in `had` after the loop are the migrations this build does not know; they are
    // listed below but do not change the returned value.
    if (found != had.end()) had.erase(found);
  }
  for (const auto& [version, entry] : had) {
    out << version << " " << entry.first << " applied " << entry.second << " (not known to this build)\n";
  }
  return current;
}

bool RevertMigrations(const std::string& databaseUrl, std::span<const Migration> migrations, int version, bool apply,
                      std::ostream& out) {
  PgConnection connection(databaseUrl, {});
  const auto had = AppliedMigrations(connection);
  std::vector<const Migration*> undo;
  // Goes from the newest down and stops at `version`, which itself stays applied: with 1 to 5
  // applied and version 3, it collects 5, then 4. The whole list is checked before anything is
  // undone.
  for (auto entry = had.rbegin(); entry != had.rend() && entry->first > version; ++entry) {
    const auto known = std::find_if(migrations.begin(), migrations.end(),
                                    [&](const Migration& migration) { return migration.version == entry->first; });
    if (known == migrations.end()) {
      out << "migration " << entry->first << " " << entry->second.first
          << " is not known to this build: undo it with the build that applied it; nothing undone\n";
      return false;
    }
    if (known->down.empty()) {
      out << "migration " << known->version << " " << known->name << " has no way back; nothing undone\n";
      return false;
    }
    undo.push_back(&*known);
  }
  for (const Migration* migration : undo) out << "undo " << migration->version << " " << migration->name << "\n";
  // Without `apply` the list above is all that happens.
  if (!apply || undo.empty()) return true;
  // One transaction for them all (PostgreSQL's schema changes are transactional): a step that fails
  // leaves every step as it was.
  connection.Prepare({"migration_undone", "DELETE FROM schema_migrations WHERE version = $1"});
  Transaction steps(connection);
  // The lock lasts until its transaction ends, so it has to be taken after BEGIN.
  connection.Execute(kLock);
  for (const Migration* migration : undo) {
    // The SQL must hold no COMMIT or ROLLBACK of its own, which would end the shared transaction
    // early.
    connection.Execute(std::string(migration->down));
    connection.Run("migration_undone", {std::to_string(migration->version)});
  }
  steps.Commit();
  ServerLog("Undid migrations back to " + std::to_string(version));
  return true;
}

void ApplyMigrations(const std::string& databaseUrl, std::span<const Migration> migrations) {
  PgConnection connection(databaseUrl, {});
  {
    // The table gets a transaction of its own because the statements prepared below need it to
    // exist.
    Transaction setUp(connection);
    connection.Execute(kLock);
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, name text NOT NULL, "
        "applied_at timestamptz NOT NULL DEFAULT now())");
    setUp.Commit();
  }
  connection.Prepare({"migration_applied", "SELECT 1 FROM schema_migrations WHERE version = $1"});
  connection.Prepare({"migration_done", "INSERT INTO schema_migrations (version, name) VALUES ($1, $2)"});
  for (const Migration& migration : migrations) {
    // One transaction for each migration, in the order given: if the third fails, the first two
    // stay applied and the exception ends the run.
    Transaction step(connection);
    connection.Execute(kLock);
    const std::string version = std::to_string(migration.version);
    // Asked under the lock, so an instance that had to wait sees what the other one committed.
    // Leaving by `continue` rolls back the empty transaction, which frees the lock.
    if (connection.Run("migration_applied", {version}).rows() > 0) continue;
    connection.Execute(std::string(migration.sql));
    connection.Run("migration_done", {version, std::string(migration.name)});
    step.Commit();
    // Logged after the commit, so the log names no migration that was rolled back.
    ServerLog("Applied migration " + version + " " + std::string(migration.name));
  }
}

}  // namespace platform::server
