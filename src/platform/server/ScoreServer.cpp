/*
 * Puts HTTP in front of the score service: it fills in unset options, sets the library's limits
 * and worker pool, and maps paths to service calls whose Answer is sent as JSON. A request first
 * passes BeforeRoute, which gives it an id, CORS headers and the per-address limit; then its
 * route's handler runs, and Logged counts the outcome. Errors and exceptions have handlers of
 * their own that fill in a JSON body. Bind must come before Serve, which blocks until Stop.
 * Workers run at the same time, so the request count and the pointer to their queue are atomics.
 */
#include "platform/server/ScoreServer.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/storage/Gzip.hpp"
#include "platform/server/BoardsPage.hpp"
#include "platform/server/ServerLog.hpp"
#include "platform/server/Token.hpp"

namespace platform::server {
namespace {

// hardware_concurrency may return 0 when the count is not known, hence the floor of one.
int Cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// The order matters, as each default reads the one before. With 4 cores, a re-play queue of 16 and
// nothing else set: 4 slots, then max(16, 4 + 16 + 8) = 28 workers, then 14 connections an
// address.
ServerOptions WithDefaults(ServerOptions options) {
  if (options.rePlaySlots <= 0) options.rePlaySlots = Cores();
  // Enough workers that board reads go on while every slot re-plays and the queue is full.
  if (options.workers <= 0) options.workers = std::max(4 * Cores(), options.rePlaySlots + options.rePlayQueue + 8);
  // Only a negative value means unset, so a configured 0 stays. Behind a proxy the connections
  // come from the proxy's address, and a share per address would be counted against all its
  // clients together.
  if (options.addressConnections < 0) options.addressConnections = options.trustForwardedFor ? 0 : options.workers / 2;
  return options;
}

ConnectionLimits LimitsOf(const ServerOptions& options) {
  ConnectionLimits limits;
  limits.headSeconds = options.headerTimeoutSeconds;
  limits.bodySeconds = options.bodyTimeoutSeconds;
  limits.idleSeconds = options.keepAliveSeconds;
  limits.writeSeconds = options.writeTimeoutSeconds;
  limits.requests = options.keepAliveRequests;
  limits.perAddress = options.addressConnections;
  return limits;
}

// Ids a proxy gives its requests: letters, digits and dashes, not too long to log.
bool IsRequestId(const std::string& id) {
  // The cast keeps isalnum defined for bytes above 127. An empty id fails too, which makes
  // RequestIdOf use one of its own.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
}

// Rethrows the stored exception, the one way to get at its type and text; a null pointer skips the
// throw and falls through to the last line.
std::string WhatOf(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
  return "no exception";
}

// Returns a reference, so the value for a missing parameter has to be a static that outlives the
// call. A missing parameter and an empty one look the same to the callers, which take both as a
// request for the default.
const std::string& Param(const httplib::Request& request, const char* name) {
  static const std::string none;
  const auto found = request.params.find(name);
  return found == request.params.end() ? none : found->second;
}

// Which week's or day's board a board route asks for: ?day= for the daily board, ?week= otherwise.
const std::string& Period(const httplib::Request& request) {
  // matches[1] is the board name, so this fits only routes whose pattern captures the board first.
  // A ?day= on the weekly board is not looked at.
  return Param(request, request.matches[1] == "daily" ? "day" : "week");
}

}  // namespace

std::string RouteOf(const std::string& method, const std::string& path) {
  // Ids and board names are folded, so a client cannot make the metrics grow by asking for new paths.
  constexpr const char* kRoutes[][2] = {
      {"/v1/players/me/name", "/v1/players/me/name"},
      {"/v1/players/me/runs", "/v1/players/me/runs"},
      {"/v1/players/recover", "/v1/players/recover"},
      {"/v1/names/check", "/v1/names/check"},
      {"/v1/players", "/v1/players"},
      {"/v1/runs", "/v1/runs"},
      {"/v1/tickets", "/v1/tickets"},
      {"/healthz", "/healthz"},
      {"/readyz", "/readyz"},
      {"/boards", "/boards"},
      {"/metrics", "/metrics"},
  };
  // Exact paths go first; what is left is sorted by prefix below.
  for (const auto& [prefix, route] : kRoutes) {
    if (path == prefix) return method + " " + route;
  }
  if (path.starts_with("/v1/runs/")) return method + " /v1/runs/:run";
  if (path.starts_with("/v1/boards/")) {
    // Before the "/players/" test, since "/v1/boards/weekly/players/7/run" satisfies both and
    // would be counted as a standing.
    if (path.ends_with("/run")) return method + " /v1/boards/:board/players/:player/run";
    if (path.find("/around/") != std::string::npos) return method + " /v1/boards/:board/around/:player";
    if (path.find("/players/") != std::string::npos) return method + " /v1/boards/:board/players/:player";
    return method + " /v1/boards/:board";
  }
  // Unknown paths share one label per method, whatever they are.
  return method + " other";
}

// Members are built in the order the header declares them: options_ first, because the service,
// the limiter and the HTTP server read the filled-in values, and metrics_ before the service that
// is given it.
ScoreServer::ScoreServer(const ServerOptions& options, Clock clock)
    : options_(WithDefaults(options)),
      service_(options_, std::move(clock), metrics_),
      addressLimit_(options_.addressRequestsPerSecond, options_.addressBurst),
      http_(LimitsOf(options_)),
      requestIdPrefix_(NewRandomId().substr(0, 8)) {
  // A worker is held for a connection's life, so the queue only needs to cover a burst of new ones.
  http_.new_task_queue = [this] {
    // The HTTP library owns the queue and deletes it. workers_ only borrows it, so that /metrics
    // can read its length.
    auto* queue = new BoundedTaskQueue(options_.workers, options_.workers);
    workers_ = queue;
    return queue;
  };
  http_.set_payload_max_length(options_.maxBodyBytes);
  http_.set_tcp_nodelay(true);
  // Must name the same path as the Post route that uses RunBody, which unpacks the body itself and
  // wants the packed bytes as well.
  http_.TakePackedBodies("/v1/runs");
  Route();
}

// Sets the hooks that surround a request and then the endpoints. The library matches a pattern
// against the whole path, so the bare board pattern does not catch the longer paths under a board.
void ScoreServer::Route() {
  using Request = httplib::Request;
  using Response = httplib::Response;
  http_.set_pre_routing_handler([this](const Request& q, Response& r) { return BeforeRoute(q, r); });
  http_.set_logger([this](const Request& q, const Response& r) { Logged(q, r); });
  http_.set_error_handler([this](const Request& q, Response& r) {
    // A request refused before routing, such as one that cannot be parsed, has not been through
    // BeforeRoute and gets its id here.
    RequestIdOf(q, r);
    // The library calls this for error answers from the handlers too; those already have their
    // JSON body and must keep it.
    if (!r.body.empty()) return;
    const char* what = r.status == 413   ? "the request is too large"
                       : r.status == 404 ? "no such endpoint"
                                         : "bad request";
    Send(r, Answer::Error(r.status, what));
  });
  http_.set_exception_handler([this](const Request& q, Response& r, const std::exception_ptr& e) { Failed(q, r, e); });

  http_.Post("/v1/players",
             [this](const Request& q, Response& r) { Send(r, service_.Register(q.body, ClientAddress(q))); });
  http_.Post("/v1/players/recover",
             [this](const Request& q, Response& r) { Send(r, service_.Recover(q.body, ClientAddress(q))); });
  http_.Get("/v1/names/check", [this](const Request& q, Response& r) {
    Send(r, service_.CheckNameAnswer(Param(q, "name"), q.get_header_value("Authorization")));
  });
  http_.Put("/v1/players/me/name", [this](const Request& q, Response& r) {
    Send(r, service_.Rename(q.get_header_value("Authorization"), q.body));
  });
  http_.Post("/v1/tickets", [this](const Request& q, Response& r) {
    Send(r, service_.IssueTicket(q.get_header_value("Authorization"), q.body));
  });
  // Takes a content reader, so the body is not read before this runs and RunBody can stop early.
  // Submit's text and packed bytes are references into body, which lives until the answer is made.
  http_.Post("/v1/runs", [this](const Request& q, Response& r, const httplib::ContentReader& read) {
    std::variant<SentBody, Answer> body = RunBody(q, read);
    if (const auto* refused = std::get_if<Answer>(&body)) return Send(r, *refused);
    const SentBody& sent = std::get<SentBody>(body);
    Send(r, service_.Submit(q.get_header_value("Authorization"), sent.text, sent.packed));
  });
  http_.Get(R"(/v1/boards/([a-z]+))", [this](const Request& q, Response& r) {
    Send(r, service_.Top(q.matches[1], Period(q), Param(q, "limit"), Param(q, "offset")));
  });
  http_.Get(R"(/v1/boards/([a-z]+)/around/([0-9]+))", [this](const Request& q, Response& r) {
    Send(r, service_.Around(q.matches[1], Period(q), q.matches[2], Param(q, "count")));
  });
  http_.Get(R"(/v1/boards/([a-z]+)/players/([0-9]+))", [this](const Request& q, Response& r) {
    Send(r, service_.StandingOf(q.matches[1], Period(q), q.matches[2]));
  });
  http_.Get(R"(/v1/boards/([a-z]+)/players/([0-9]+)/run)", [this](const Request& q, Response& r) {
    Send(r, service_.BoardRun(q.matches[1], Period(q), q.matches[2]));
  });
  http_.Get(R"(/v1/runs/([0-9]+))",
            [this](const Request& q, Response& r) { Send(r, service_.PublicRun(q.matches[1])); });
  http_.Get("/v1/players/me/runs",
            [this](const Request& q, Response& r) { Send(r, service_.MyRuns(q.get_header_value("Authorization"))); });
  // Alive: the process answers. Whether it can serve is /readyz's to say.
  http_.Get("/healthz", [this](const Request&, Response& r) { Send(r, Answer{200, {{"status", "ok"}}}); });
  http_.Get("/readyz", [this](const Request&, Response& r) { Send(r, service_.Ready()); });
  http_.Get("/boards", [this](const Request&, Response& r) {
    r.set_content(BoardsPage(options_.gameUrl), "text/html; charset=utf-8");
  });
  http_.Get("/metrics", [this](const Request&, Response& r) {
    // Read once, so the null test and the use below see the same pointer even if Serve clears
    // workers_ in between. Without a queue the gauge shows 0.
    const BoundedTaskQueue* queue = workers_;
    r.set_content(
        metrics_.Text(
            {{"flipstep_replay_queue_length",
              {"Runs waiting for their re-play; at --replay-queue runs are answered 503.",
               static_cast<double>(service_.rePlaysWaiting())}},
             {"flipstep_replays_running",
              {"Re-plays under way (at most one).", static_cast<double>(service_.rePlaysRunning())}},
             {"flipstep_connection_queue_length",
              {"Accepted connections waiting for a worker.", static_cast<double>(queue ? queue->length() : 0)}}}),
        "text/plain; version=0.0.4");
  });
  // Answers the browser's preflight for any path. The CORS headers are on the response already,
  // put there by BeforeRoute.
  http_.Options(R"(.*)", [](const Request&, Response& r) { r.status = 204; });
}

// A run's body, read no further than a body may go and unpacked when the client packed it.
std::variant<ScoreServer::SentBody, Answer> ScoreServer::RunBody(const httplib::Request& request,
                                                                 const httplib::ContentReader& read) const {
  const size_t most = options_.maxBodyBytes;
  // Made up front because the size as sent and the size unpacked are held to the same limit and
  // get the same refusal.
  const Answer tooLarge =
      Answer::Refused(413, "too-large", "a run's body holds at most " + std::to_string(most) + " bytes, unpacked");
  std::string body;
  bool over = false;
  // Returning false stops the read. The chunk that would pass the limit is not appended: with a
  // limit of 100 and 90 held, a chunk of 10 is taken and one of 20 ends the read with 90 held.
  const bool whole = read([&](const char* data, size_t size) {
    over = body.size() + size > most;
    if (!over) body.append(data, size);
    return !over;
  });
  // The library stops reading a body past its own cap, which is the same.
  if (over || !whole) return tooLarge;
  // The HTTP library leaves a gzip body packed, so that it is kept as it came.
  if (!request.has_header(GuardedHttpServer::kPackedGzip)) return SentBody{std::move(body), {}};
  // The limit applies again to the output, as a small gzip body can unpack to a very large one.
  auto unpacked = engine::Gunzip(body, most);
  if (const auto* failure = std::get_if<engine::GunzipFailure>(&unpacked)) {
    if (*failure == engine::GunzipFailure::TooLarge) return tooLarge;
    return Answer::Refused(400, "bad-body", "the body says it is gzip, but is not");
  }
  return SentBody{std::move(std::get<std::string>(unpacked)), std::move(body)};
}

// Retry-After is left out when it is 0. The replace handler matters: by default dump throws on a
// string that is not valid UTF-8, while here the bad bytes become replacement characters.
void ScoreServer::Send(httplib::Response& response, const Answer& answer) const {
  response.status = answer.status;
  if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
  response.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// Runs ahead of routing. The id and the CORS headers are set first, so that a 429 carries them as
// well and a page can read its Retry-After.
httplib::Server::HandlerResponse ScoreServer::BeforeRoute(const httplib::Request& request,
                                                          httplib::Response& response) {
  RequestIdOf(request, response);
  AllowOrigin(request, response);
  // Probes and metrics skip the limit, or a busy address could make a healthy server look down.
  if (request.path == "/healthz" || request.path == "/readyz" || request.path == "/metrics") {
    return httplib::Server::HandlerResponse::Unhandled;
  }
  if (!addressLimit_.Allow(ClientAddress(request), std::chrono::steady_clock::now())) {
    Send(response, Answer::Error(429, "too many requests from this address; slow down", addressLimit_.RetryAfter()));
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

// The page of the phone build is served from its own origin and calls the server with fetch.
void ScoreServer::AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
  const std::string origin = request.get_header_value("Origin");
  // No Origin means the request is not a cross-origin fetch. An origin that is not listed gets no
  // headers either, and the browser then keeps the answer from the page.
  if (origin.empty()) return;
  const auto& allowed = options_.corsOrigins;
  const bool any = std::find(allowed.begin(), allowed.end(), "*") != allowed.end();
  if (!any && std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return;
  // Names the caller's origin even when "*" is configured, so the answer differs by origin; Vary
  // tells caches not to hand one origin's answer to another.
  response.set_header("Access-Control-Allow-Origin", origin);
  response.set_header("Vary", "Origin");
  // So the page can read them: the id to quote when reporting a failure, and when to try again.
  response.set_header("Access-Control-Expose-Headers", "Request-Id, Retry-After");
  // Only a preflight needs these; Max-Age lets the browser reuse its result for 600 seconds, ten
  // minutes.
  if (request.method == "OPTIONS") {
    response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
    response.set_header("Access-Control-Allow-Headers",
                        "Authorization, Content-Type, Content-Encoding, Flipstep-Rules");
    response.set_header("Access-Control-Max-Age", "600");
  }
}

// The key of the per-address limits. The header is read only when a proxy is trusted, and then its
// last entry, the one the nearest proxy added: "a, b" gives "b". Earlier entries may be whatever
// the client wrote.
std::string ScoreServer::ClientAddress(const httplib::Request& request) const {
  if (options_.trustForwardedFor) {
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    if (!forwarded.empty()) {
      const size_t comma = forwarded.rfind(',');
      std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
      last.erase(0, last.find_first_not_of(' '));
      return last;
    }
  }
  return request.remote_addr;
}

// The id the request is logged under, given back in its answer's Request-Id: the proxy's, when
// the server trusts it, or one of its own.
const std::string& ScoreServer::RequestIdOf(const httplib::Request& request, httplib::Response& response) {
  // The first call settles the id and later ones return the same, so the hooks may call this in
  // any order. The reference points into the response's headers and lasts only as long as that
  // header does.
  if (!response.has_header("Request-Id")) {
    const std::string given = options_.trustForwardedFor ? request.get_header_value("Request-Id") : std::string();
    response.set_header("Request-Id",
                        IsRequestId(given) ? given : requestIdPrefix_ + "-" + std::to_string(++requests_));
  }
  return response.headers.find("Request-Id")->second;
}

void ScoreServer::Failed(const httplib::Request& request, httplib::Response& response,
                         const std::exception_ptr& failure) {
  const std::string& id = RequestIdOf(request, response);
  // The exception's text goes to the log alone. The client gets a general sentence and the
  // Request-Id that leads to this entry.
  ServerLog(LogLevel::Error, "a request failed",
            {{"request", id}, {"route", RouteOf(request.method, request.path)}, {"exception", WhatOf(failure)}});
  Send(response, Answer::Error(500, "the server failed on this request"));
}

// Method, route and status only: a request's headers (its token) and body never reach the log.
void ScoreServer::Logged(const httplib::Request& request, const httplib::Response& response) {
  const std::string route = RouteOf(request.method, request.path);
  // Counts each answer that reaches the logger, while only those of 500 and up go on to the log.
  metrics_.Request(route, response.status);
  if (response.status < 500) return;
  const std::string id = response.get_header_value("Request-Id");
  ServerLog(LogLevel::Warning, "answered " + std::to_string(response.status),
            {{"request", id}, {"route", route}, {"status", response.status}});
}

// Port 0 asks the system for a free port and returns the one it gave. A fixed port is returned as
// asked, since the library's call says only whether it worked.
int ScoreServer::Bind() {
  const int port = options_.port == 0                                 ? http_.bind_to_any_port(options_.host)
                   : http_.bind_to_port(options_.host, options_.port) ? options_.port
                                                                      : -1;
  // Only once a socket is bound, so not after a failure.
  if (port >= 0) http_.WidenBacklog();
  return port;
}

bool ScoreServer::Serve() {
  const bool served = http_.listen_after_bind();
  // The library deletes its task queue when listening ends, so the borrowed pointer must not stay
  // behind.
  workers_ = nullptr;
  return served;
}

}  // namespace platform::server
