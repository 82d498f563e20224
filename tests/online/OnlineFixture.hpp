#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/BotRuns.hpp"

extern char** environ;

// Real servers on loopback for the online tests: a throwaway PostgreSQL, flipstep-server and nginx,
// each a child process of the test that is stopped with it.
namespace online_test {

inline std::filesystem::path Source() { return FLIPSTEP_SOURCE_DIR; }

// A folder of its own, open to the postgres user that the database runs as when the tests are root.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flipstep-online-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    chmod(path_.c_str(), 0755);
  }
  // Kept when the test failed, for its servers' logs.
  ~TempFolder() {
    if (::testing::Test::HasFailure()) {
      std::cerr << "logs kept in " << path_ << "\n";
      return;
    }
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A loopback port nothing listens on just now.
inline int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

inline std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pclose(pipe) != 0) output.clear();
  }
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

class Postgres {
 public:
  explicit Postgres(const std::filesystem::path& folder) : folder_(folder / "pg"), port_(FreePort()) { Start(); }
  ~Postgres() { Stop(); }
  void Start() {
    url_ =
        Run((Source() / "scripts/test-postgres").string() + " start " + folder_.string() + " " + std::to_string(port_));
    running_ = !url_.empty();
    ASSERT_TRUE(running_) << "PostgreSQL did not start";
  }
  // Runs SQL as the tests' own hand on the database (a test owns it); the first value of the answer.
  std::string Sql(const std::string& sql) const {
    return Run("psql -X -q -t -A -v ON_ERROR_STOP=1 '" + url_ + "' -c \"" + sql + "\"");
  }
  void Stop() {
    if (!running_) return;
    Run((Source() / "scripts/test-postgres").string() + " stop " + folder_.string());
    running_ = false;
  }
  const std::string& url() const { return url_; }

 private:
  std::filesystem::path folder_;
  int port_;
  std::string url_;
  bool running_ = false;
};

// A program run as a child, its output in a file; stopped with SIGTERM when the test is done with it.
class Child {
 public:
  Child(std::vector<std::string> arguments, const std::filesystem::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Child() { Stop(SIGTERM); }
  // The exit status (or 128 + the signal), once it has ended.
  int Stop(int signal) {
    Signal(signal);
    return *ExitWithin(std::chrono::hours(1));
  }
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // The exit status once it has ended, or nothing while it is still running after `within`.
  std::optional<int> ExitWithin(std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else if (std::chrono::steady_clock::now() >= until) {
        return std::nullopt;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

inline bool WaitForHealth(int port, int status = 200, std::chrono::seconds within = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + within;
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(1);
  while (std::chrono::steady_clock::now() < until) {
    if (auto reply = client.Get("/healthz"); reply && reply->status == status) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// flipstep-server on a free loopback port, over the given database.
class Server {
 public:
  Server(const std::filesystem::path& folder, const std::string& database, std::vector<std::string> extra = {},
         int port = 0, const char* program = FLIPSTEP_SERVER_PROGRAM)
      : port_(port ? port : FreePort()), log_(folder / ("server-" + std::to_string(port_) + ".log")) {
    std::vector<std::string> arguments = {program, "--listen", "127.0.0.1:" + std::to_string(port_), "--database",
                                          database};
    // No limits unless a test sets them: the tests send fast, from one address, and their builds
    // (unoptimised, or under the sanitizers) re-play several times slower than a release.
    // Nor a bound on new players or open connections from one address (the tests' only one). Nor review of offline
    // runs: the tests' tickets are moved back an hour (see FitTicket), which makes every run an offline one.
    const std::pair<const char*, const char*> defaults[] = {{"--address-rate", "0"},
                                                            {"--player-rate", "0"},
                                                            {"--replay-budget", "300"},
                                                            {"--review-top", "0"},
                                                            {"--registrations-per-address", "100000"},
                                                            {"--address-connections", "0"}};
    for (const auto& [option, value] : defaults) {
      if (std::find(extra.begin(), extra.end(), option) == extra.end())
        arguments.insert(arguments.end(), {option, value});
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    child_ = std::make_unique<Child>(arguments, log_);
    EXPECT_TRUE(WaitForHealth(port_)) << "flipstep-server did not come up on " << port_;
  }
  int port() const { return port_; }
  int Stop(int signal = SIGTERM) { return child_->Stop(signal); }
  Child& process() { return *child_; }
  // What it has written to standard error so far, a line each.
  std::vector<std::string> LogLines() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  int port_;
  std::filesystem::path log_;
  std::unique_ptr<Child> child_;
};

// nginx in front of the given instances, from the deployment's own configuration.
class Nginx {
 public:
  // `byRules` adds instances that take the calls naming a rules version (its Flipstep-Rules header).
  Nginx(const std::filesystem::path& folder, const std::vector<int>& upstreams,
        const std::vector<std::pair<std::string, int>>& byRules = {})
      : port_(FreePort()) {
    const auto dir = folder / "nginx";
    std::filesystem::create_directories(dir);
    std::ifstream in(Source() / "deploy/nginx/flipstep.conf");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The instance line, as the file writes it, once for each instance.
    const size_t mark = config.find("@INSTANCE@");
    const size_t lineStart = config.rfind('\n', mark) + 1;
    const std::string line = config.substr(lineStart, config.find('\n', mark) + 1 - lineStart);
    std::string servers;
    for (int upstream : upstreams) {
      servers += line;
      Replace(servers, "@INSTANCE@", "127.0.0.1:" + std::to_string(upstream));
    }
    config.replace(lineStart, line.size(), servers);
    Replace(config, "@DIR@", dir.string());
    Replace(config, "@LISTEN@", "127.0.0.1:" + std::to_string(port_));
    std::string rules, pools;
    for (const auto& [version, upstream] : byRules) {
      rules += "\"" + version + "\" flipstep_rules_" + std::to_string(upstream) + ";\n    ";
      pools += "upstream flipstep_rules_" + std::to_string(upstream) +
               " {\n    server 127.0.0.1:" + std::to_string(upstream) + ";\n  }\n  ";
    }
    Replace(config, "@RULES@", rules);
    Replace(config, "@RULES_UPSTREAMS@", pools);
    std::ofstream(dir / "nginx.conf") << config;
    child_ = std::make_unique<Child>(std::vector<std::string>{"/usr/sbin/nginx", "-p", dir.string(), "-c",
                                                              (dir / "nginx.conf").string(), "-g", "daemon off;"},
                                     dir / "nginx.log");
    EXPECT_TRUE(WaitForHealth(port_)) << "nginx did not come up on " << port_;
  }
  int port() const { return port_; }

 private:
  static void Replace(std::string& text, const std::string& mark, const std::string& with) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
      text.replace(at, mark.size(), with);
    }
  }
  int port_;
  std::unique_ptr<Child> child_;
};

struct Reply {
  int status = 0;
  nlohmann::json body;
  std::string retryAfter;
};

inline Reply Call(int port, const std::string& method, const std::string& path, const std::string& body = {},
                  const std::string& token = {}) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result result = method == "GET"   ? client.Get(path.c_str(), headers)
                           : method == "PUT" ? client.Put(path.c_str(), headers, body, "application/json")
                                             : client.Post(path.c_str(), headers, body, "application/json");
  if (!result) return {0, {{"error", httplib::to_string(result.error())}}, ""};
  return {result->status, nlohmann::json::parse(result->body, nullptr, false), result->get_header_value("Retry-After")};
}

struct Player {
  int64_t id = 0;
  std::string token;
};

inline Player Register(int port, const std::string& name) {
  const Reply reply = Call(port, "POST", "/v1/players", nlohmann::json{{"name", name}}.dump());
  EXPECT_EQ(reply.status, 201) << reply.body.dump();
  if (reply.status != 201) return {};
  return {reply.body["player"].get<int64_t>(), reply.body["token"].get<std::string>()};
}

inline std::string SubmitBody(const platform::headless::RecordedRun& run, int claim, const std::string& ticket) {
  auto recording = run.recording;
  recording.ticket = ticket;
  return recording.Submission(claim).dump();
}

// Bot runs, each sitting recorded once for the whole test program: runs 0-2 are the three ranked
// runs of a sitting on seeds 3, 4 and 5, runs 3-5 those of one on seeds 11, 12 and 13.
inline const platform::headless::RecordedRun& BotRun(size_t index) {
  static std::vector<platform::headless::RecordedRun> sittings[2];
  auto& sitting = sittings[index / 3];
  if (sitting.empty()) {
    platform::session::SessionOptions options;
    options.seed = index < 3 ? 3 : 11;
    options.runs = 3;
    options.maxFrames = 30'000;
    sitting = platform::headless::RecordBotRuns(options);
  }
  return sitting.at(index % 3);
}

// A test with its own PostgreSQL, and a server over it once the test starts one.
class OnlineTest : public ::testing::Test {
 public:
  void StartServer(std::vector<std::string> extra = {}) {
    server = std::make_unique<Server>(folder.path(), database.url(), std::move(extra));
  }
  int port() const { return server->port(); }
  int64_t PlayersOn(const std::string& board = "leaderboard") {
    return Call(port(), "GET", "/v1/boards/" + board).body.value("players", int64_t{-1});
  }
  // A recording is made before its ticket: the test, which owns the database, gives the ticket the
  // recording's seed and an issue time `secondsBack` ago, as if the run had been played on it since.
  void FitTicket(const std::string& ticket, uint64_t seed, int secondsBack = 3600) {
    database.Sql("UPDATE tickets SET seed = " + std::to_string(seed) + ", issued_at = issued_at - interval '" +
                 std::to_string(secondsBack) + " seconds' WHERE id = '" + ticket + "'");
  }
  std::string TicketFor(int at, const Player& player, uint64_t seed, int secondsBack = 3600) {
    const Reply reply = Call(at, "POST", "/v1/tickets", "", player.token);
    EXPECT_EQ(reply.status, 201) << reply.body.dump();
    const std::string ticket = reply.body.value("ticket", "");
    FitTicket(ticket, seed, secondsBack);
    return ticket;
  }
  // The run sent on a ticket of the player's own, fitted to it.
  Reply Submit(int at, const Player& player, const platform::headless::RecordedRun& run, int claim) {
    const std::string ticket = TicketFor(at, player, run.recording.replay.options.seed);
    return Call(at, "POST", "/v1/runs", SubmitBody(run, claim, ticket), player.token);
  }
  struct AdminAnswer {
    int code = -1;
    std::string said;
  };
  // `flipstep-server admin ARGUMENTS` on the test's database, as an operator named "tester".
  AdminAnswer Admin(const std::string& arguments) {
    const std::string command = std::string(FLIPSTEP_SERVER_PROGRAM) + " --database '" + database.url() +
                                "' --replay-budget 300 admin --operator tester --reason testing " + arguments + " 2>&1";
    AdminAnswer answer;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.said.append(buffer, got);
      const int status = pclose(pipe);
      answer.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return answer;
  }
  int64_t Rows(const std::string& table) { return std::stoll("0" + database.Sql("SELECT count(*) FROM " + table)); }

  TempFolder folder;
  Postgres database{folder.path()};
  std::unique_ptr<Server> server;
};

}  // namespace online_test
