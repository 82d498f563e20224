/*
 * Runs prepared statements on PostgreSQL through libpq and shares a fixed number of connections
 * among threads. Acquire takes a place from the pool, opens a connection there if it has none that
 * works, and hands it out in a Lease whose destructor puts it back. Failures reach the caller as
 * DatabaseError, whose flag tells a lost connection from a refused statement. A connection whose
 * replies fell out of step is marked lost_, which makes the pool replace it at its next Acquire.
 */
#include "platform/server/Database.hpp"

namespace platform::server {
namespace {

// A database that does not answer within these fails the request instead of holding a worker.
constexpr const char* kConnectSeconds = "3";
// In milliseconds, so 5 seconds a statement; time spent waiting for a lock counts too, also for
// the migrations, which run on a PgConnection.
constexpr const char* kStatementTimeout = "-c statement_timeout=5000";

std::string Message(PGconn* connection) {
  std::string text = connection ? PQerrorMessage(connection) : "out of memory";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

PgConnection::PgConnection(const std::string& url, std::span<const Statement> statements) {
  // The URL goes in as dbname so that libpq expands it; an empty one leaves everything to PG*.
  const char* keys[] = {"dbname", "connect_timeout", "options", "application_name", nullptr};
  const char* values[] = {url.empty() ? nullptr : url.c_str(), kConnectSeconds, kStatementTimeout, "flipstep-server",
                          nullptr};
  // The final 1 turns on the expansion of dbname; a null value is skipped, as if its key were not
  // given.
  connection_ = PQconnectdbParams(keys, values, 1);
  if (!IsOpen()) throw DatabaseError("cannot connect to PostgreSQL: " + Message(connection_), true);
  // PostgreSQL's notices ("already exists, skipping") are for a person at psql, not an answer's output.
  PQsetNoticeProcessor(
      connection_, [](void*, const char*) {}, nullptr);
  for (const Statement& statement : statements) Prepare(statement);
}

void PgConnection::Prepare(const Statement& statement) {
  Checked(PQprepare(connection_, std::string(statement.name).c_str(), std::string(statement.sql).c_str(), 0, nullptr),
          statement.name);
}

PgConnection::~PgConnection() { PQfinish(connection_); }

// PQstatus can still say OK after a broken pipeline, so lost_ is asked as well.
bool PgConnection::IsOpen() const { return connection_ && !lost_ && PQstatus(connection_) == CONNECTION_OK; }

// Takes over `result`: a good one passes to the PgResult, a failed one is cleared here. The reason
// is copied first, because its text belongs to the result.
PgResult PgConnection::Checked(PGresult* result, std::string_view what) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PgResult(result);
  std::string reason = result ? PQresultErrorMessage(result) : Message(connection_);
  while (!reason.empty() && reason.back() == '\n') reason.pop_back();
  PQclear(result);
  throw DatabaseError(std::string(what) + ": " + reason, !IsOpen());
}

PgResult PgConnection::Run(std::string_view statement, std::span<const std::optional<std::string>> values) {
  std::vector<const char*> texts;
  texts.reserve(values.size());
  // These pointers borrow from `values`, which must stay unchanged until the call returns; a null
  // pointer is SQL NULL.
  for (const auto& value : values) texts.push_back(value ? value->c_str() : nullptr);
  return Checked(PQexecPrepared(connection_, std::string(statement).c_str(), static_cast<int>(texts.size()),
                                texts.data(), nullptr, nullptr, 0),
                 statement);
}

std::vector<PgResult> PgConnection::RunTogether(std::span<const Call> calls) {
  if (!PQenterPipelineMode(connection_)) throw DatabaseError("pipeline: " + Message(connection_), !IsOpen());
  for (const Call& call : calls) {
    std::vector<const char*> texts;
    texts.reserve(call.values.size());
    for (const auto& value : call.values) texts.push_back(value ? value->c_str() : nullptr);
    if (!PQsendQueryPrepared(connection_, std::string(call.statement).c_str(), static_cast<int>(texts.size()),
                             texts.data(), nullptr, nullptr, 0)) {
      // Calls may already be queued with no sync to end them, so the connection cannot be used
      // again.
      lost_ = true;
      throw DatabaseError(std::string(call.statement) + ": " + Message(connection_), true);
    }
  }
  if (!PQpipelineSync(connection_)) {
    lost_ = true;
    throw DatabaseError("pipeline: " + Message(connection_), true);
  }
  return Collect(calls);
}

// Every reply up to the pipeline's end is read, even past a failure, so the connection is left
// ready for its next request; the first failure is thrown once they are in.
std::vector<PgResult> PgConnection::Collect(std::span<const Call> calls) {
  std::vector<PgResult> results;
  std::optional<DatabaseError> failure;
  for (const Call& call : calls) {
    PGresult* result = PQgetResult(connection_);
    if (!result) {
      lost_ = true;
      throw DatabaseError(std::string(call.statement) + ": " + Message(connection_), true);
    }
    while (PGresult* more = PQgetResult(connection_)) PQclear(more);
    // After a failed call the server skips the rest up to the sync. If the second of three calls
    // fails, the first gives a result, the second sets `failure` and the third arrives here as
    // aborted.
    if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
      PQclear(result);
      continue;
    }
    try {
      results.push_back(Checked(result, call.statement));
    } catch (const DatabaseError& error) {
      if (!failure) failure = error;
    }
  }
  // The sync has a result of its own, with no null after it, unlike the calls above.
  PGresult* end = PQgetResult(connection_);
  const bool synced = end && PQresultStatus(end) == PGRES_PIPELINE_SYNC;
  PQclear(end);
  if (!synced) {
    lost_ = true;
    throw DatabaseError("pipeline: " + Message(connection_), true);
  }
  // Done before the throw: PQexec, and with it a ROLLBACK or the next BEGIN, is refused in
  // pipeline mode.
  PQexitPipelineMode(connection_);
  if (failure) throw *failure;
  return results;
}

void PgConnection::Execute(const std::string& sql) { Checked(PQexec(connection_, sql.c_str()), "query"); }

// Fills idle_ with `size` null pointers, so nothing connects until the first Acquire.
ConnectionPool::ConnectionPool(std::string url, std::vector<Statement> statements, int size)
    : url_(std::move(url)), statements_(std::move(statements)), idle_(static_cast<size_t>(size)) {}

ConnectionPool::Lease::~Lease() {
  // A moved-from lease holds no connection, so a place goes back once.
  if (pool_ && connection_) pool_->Return(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire(std::chrono::milliseconds wait) {
  std::unique_ptr<PgConnection> connection;
  {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, wait, [this] { return !idle_.empty(); })) {
      throw DatabaseError("no database connection came free in time", true);
    }
    connection = std::move(idle_.back());
    idle_.pop_back();
  }
  // From here on the lock is released, so a slow connect does not keep other threads from taking
  // or returning connections.
  if (connection && connection->IsOpen()) return Lease(*this, std::move(connection));
  // Closes the broken connection before opening its successor, so the pool does not hold both at
  // once.
  connection.reset();
  try {
    connection = std::make_unique<PgConnection>(url_, statements_);
  } catch (...) {
    Return(nullptr);  // its place stays, to be opened again by the next request
    throw;
  }
  return Lease(*this, std::move(connection));
}

void ConnectionPool::Return(std::unique_ptr<PgConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
  }
  returned_.notify_one();
}

Transaction::Transaction(PgConnection& connection) : connection_(connection) { connection_.Execute("BEGIN"); }

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.Execute("ROLLBACK");
  } catch (const DatabaseError&) {
    // A connection that is gone has rolled back by itself.
  }
}

void Transaction::Commit() {
  // Cleared first, so that the destructor sends no ROLLBACK after a COMMIT that threw.
  open_ = false;
  connection_.Execute("COMMIT");
}

}  // namespace platform::server
