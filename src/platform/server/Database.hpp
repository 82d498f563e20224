#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::server {

// A query PostgreSQL did not answer. `unavailable` when the connection itself is gone (the server
// stopped, the network broke): the request may be tried again later.
struct DatabaseError : std::runtime_error {
  DatabaseError(const std::string& what, bool lost) : std::runtime_error(what), unavailable(lost) {}
  bool unavailable;
};

// A statement every connection prepares as it opens; the server sends no other SQL with values in it.
struct Statement {
  std::string_view name;
  std::string_view sql;
};

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, PQclear) {}
  int rows() const { return PQntuples(result_.get()); }
  bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
  std::string Text(int row, int column) const { return PQgetvalue(result_.get(), row, column); }
  int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

// A prepared statement's name and its text parameters (nothing for SQL NULL), to be run with others.
struct Call {
  std::string_view statement;
  std::vector<std::optional<std::string>> values;
};

// One connection to PostgreSQL with the server's statements prepared on it.
class PgConnection {
 public:
  // Settings from `url` (a postgresql:// URL or key=value list), or from the usual PG* variables when empty.
  PgConnection(const std::string& url, std::span<const Statement> statements);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  bool IsOpen() const;
  void Prepare(const Statement& statement);
  // Runs a prepared statement with text parameters (nothing for SQL NULL).
  PgResult Run(std::string_view statement, std::span<const std::optional<std::string>> values);
  PgResult Run(std::string_view statement, std::initializer_list<std::optional<std::string>> values) {
    return Run(statement, std::span(values.begin(), values.size()));
  }
  PgResult Run(std::string_view statement) { return Run(statement, std::span<const std::optional<std::string>>()); }
  // Runs the statements in order in one round trip and one transaction (none of them kept if one
  // fails), each seeing what those before it wrote; their results in the same order.
  std::vector<PgResult> RunTogether(std::span<const Call> calls);
  // SQL without values: transaction control and migrations only.
  void Execute(const std::string& sql);

 private:
  PgResult Checked(PGresult* result, std::string_view what);
  std::vector<PgResult> Collect(std::span<const Call> calls);

  PGconn* connection_;
  bool lost_ = false;  // its replies no longer follow its requests: opened again before its next use
};

// A fixed number of connections shared by the workers. A connection found broken is opened again on
// its next use, so the server recovers by itself once PostgreSQL is back.
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<PgConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease();
    PgConnection& operator*() { return *connection_; }
    PgConnection* operator->() { return connection_.get(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<PgConnection> connection_;
  };

  ConnectionPool(std::string url, std::vector<Statement> statements, int size);

  // Waits up to `wait` for a free connection; throws DatabaseError (unavailable) when none comes
  // or it cannot be opened.
  Lease Acquire(std::chrono::milliseconds wait);

 private:
  void Return(std::unique_ptr<PgConnection> connection);

  std::string url_;
  std::vector<Statement> statements_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> idle_;  // null where a connection is yet to be opened
};

// BEGIN ... COMMIT around a scope; rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(PgConnection& connection);
  ~Transaction();
  void Commit();

 private:
  PgConnection& connection_;
  bool open_ = true;
};

}  // namespace platform::server
