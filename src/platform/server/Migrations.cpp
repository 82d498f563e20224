/*
 * Brings a database's schema up to date: one transaction creates the schema_migrations table, then
 * each migration in the span gets a transaction of its own. The lock, the check, the migration's
 * SQL and the row that records its version share that transaction, so the change and its record
 * are committed together.
 */
#include "platform/server/Migrations.hpp"

#include <string>

#include "platform/server/Database.hpp"
#include "platform/server/ServerLog.hpp"

namespace platform::server {
namespace {

// Held for each migration's transaction, so two instances starting together take turns.
constexpr const char* kLock = "SELECT pg_advisory_xact_lock(7036125)";

}  // namespace

void ApplyMigrations(const std::string& databaseUrl, std::span<const Migration> migrations) {
  PgConnection connection(databaseUrl, {});
  {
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
    Transaction step(connection);
    connection.Execute(kLock);
    const std::string version = std::to_string(migration.version);
    // Asked only once the lock is held, so a version that another instance committed while this
    // one waited is found here and skipped.
    if (connection.Run("migration_applied", {version}).rows() > 0) continue;
    connection.Execute(std::string(migration.sql));
    connection.Run("migration_done", {version, std::string(migration.name)});
    step.Commit();
    ServerLog("Applied migration " + version + " " + std::string(migration.name));
  }
}

}  // namespace platform::server
