#include "platform/server/Migrations.hpp"

#include <map>
#include <ostream>
#include <string>

#include "platform/server/Database.hpp"
#include "platform/server/ServerLog.hpp"

namespace platform::server {
namespace {

// Held for each migration's transaction, so two instances starting together take turns.
constexpr const char* kLock = "SELECT pg_advisory_xact_lock(7036125)";

}  // namespace

const Statement kSchemaVersion{"schema_version", "SELECT coalesce(max(version), 0) FROM schema_migrations"};

int SchemaVersion(PgConnection& connection) { return static_cast<int>(connection.Run(kSchemaVersion.name).Int(0, 0)); }

bool PrintMigrationStatus(const std::string& databaseUrl, std::span<const Migration> migrations, std::ostream& out) {
  PgConnection connection(databaseUrl, {});
  const Statement applied{
      "migrations_applied",
      "SELECT version, name, to_char(applied_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') "
      "FROM schema_migrations ORDER BY version"};
  const Statement hasTable{"migrations_table", "SELECT to_regclass('schema_migrations') IS NOT NULL"};
  connection.Prepare(hasTable);
  std::map<int, std::pair<std::string, std::string>> had;  // version: name, when
  // A database no server has started on yet has no table of migrations: every one is pending.
  if (connection.Run(hasTable.name).Text(0, 0) == "t") {
    connection.Prepare(applied);
    const PgResult rows = connection.Run(applied.name);
    for (int row = 0; row < rows.rows(); ++row)
      had[static_cast<int>(rows.Int(row, 0))] = {rows.Text(row, 1), rows.Text(row, 2)};
  }
  bool current = true;
  for (const Migration& migration : migrations) {
    const auto found = had.find(migration.version);
    out << migration.version << " " << migration.name << " "
        << (found == had.end() ? "pending" : "applied " + found->second.second) << "\n";
    if (found == had.end()) current = false;
    if (found != had.end()) had.erase(found);
  }
  for (const auto& [version, entry] : had) {
    out << version << " " << entry.first << " applied " << entry.second << " (not known to this build)\n";
  }
  return current;
}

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
    if (connection.Run("migration_applied", {version}).rows() > 0) continue;
    connection.Execute(std::string(migration.sql));
    connection.Run("migration_done", {version, std::string(migration.name)});
    step.Commit();
    ServerLog("Applied migration " + version + " " + std::string(migration.name));
  }
}

}  // namespace platform::server
