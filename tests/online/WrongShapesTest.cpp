#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>

#include "OnlineFixture.hpp"
#include "engine/log/Log.hpp"
#include "platform/online/OnlineClient.hpp"
#include "platform/session/Outbox.hpp"

namespace online_test {
namespace {

using platform::online::OnlineClient;
using platform::online::OnlineSettings;

constexpr const char* kRegistered = R"({"player": 1, "token": "t"})";
constexpr int64_t kLongAgo = 1'000'000;

// A leaderboard on loopback whose every answer has the same body, whatever the route asks for. A
// run is answered as an instance of other rules would answer it, so it stays in the outbox and the
// client's round goes on to the boards.
class WrongShapes {
 public:
  WrongShapes(std::string registration, std::string answer)
      : registration_(std::move(registration)), answer_(std::move(answer)) {
    server_.Post("/v1/players", [this](const httplib::Request&, httplib::Response& reply) {
      ++registrations;
      Answer(reply, 201, registration_);
    });
    server_.Put("/v1/players/me/name",
                [this](const httplib::Request&, httplib::Response& reply) { Answer(reply, 200, answer_); });
    server_.Post("/v1/tickets", [this](const httplib::Request&, httplib::Response& reply) {
      ++tickets;
      Answer(reply, 201, answer_);
    });
    server_.Post("/v1/runs",
                 [this](const httplib::Request&, httplib::Response& reply) { Answer(reply, 421, answer_); });
    server_.Get(R"(/v1/boards/.*)", [this](const httplib::Request&, httplib::Response& reply) {
      ++boards;
      Answer(reply, 200, answer_);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~WrongShapes() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::atomic<int> registrations = 0;
  std::atomic<int> tickets = 0;
  std::atomic<int> boards = 0;

 private:
  static void Answer(httplib::Response& reply, int status, const std::string& body) {
    reply.status = status;
    reply.set_content(body, "application/json");
  }

  std::string registration_;
  std::string answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

OnlineSettings Settings(const std::string& url, const std::filesystem::path& data) {
  return {.server = url, .dataFolder = data, .name = "Desk", .retry = std::chrono::milliseconds(50)};
}

bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A case's name for the test's, from what it says it is.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

struct Answer {
  const char* what;
  std::string body;
};

class WrongShapeTest : public ::testing::TestWithParam<Answer> {
 protected:
  TempFolder folder;
};

// An answer the client cannot use leaves it as it was: no ticket, the run kept for a later try,
// the boards still there to read, and another try made.
TEST_P(WrongShapeTest, AnswersOfTheWrongShapeLeaveTheClientWorking) {
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "after a registration that worked" : "as the answer to the registration");
    const auto data = folder.path() / (registered ? "registered" : "unregistered");
    std::filesystem::create_directories(data);
    WrongShapes server(registered ? kRegistered : GetParam().body, GetParam().body);
    OnlineClient client(Settings(server.url(), data));
    client.Submit({}, 42);
    const platform::session::Outbox outbox(data);
    // Registered, the client has read every board; otherwise it keeps asking to register.
    EXPECT_TRUE(WaitFor([&] {
      return outbox.Waiting(0).size() == 1 &&
             (registered ? server.boards >= 3 && client.Boards().online : server.registrations >= 2);
    }));
    const auto boards = client.Boards();
    EXPECT_EQ(boards.online, registered);
    EXPECT_EQ(boards.rank, 0);
    for (const auto& row : boards.top) EXPECT_FALSE(row.mine);
    EXPECT_EQ(boards.tickets, 0);
    EXPECT_FALSE(client.TakeTicket());
    EXPECT_EQ(outbox.Waiting(0).size(), 1u);
    if (registered) {
      EXPECT_LE(server.tickets, 10) << "the ticket asked for again and again";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WrongShapeTest,
    ::testing::Values(
        Answer{"a list", "[]"}, Answer{"a number of entries", R"({"entries": 5})"},
        Answer{"entries that are not rows", R"({"entries": [5, "x", {"rank": "first", "score": [], "player": {}}]})"},
        Answer{"a registration of the wrong types", R"({"player": "x", "token": 3})"},
        Answer{"a ticket of the wrong types", R"({"ticket": 5, "seed": "seven", "player": 1, "rules": []})"},
        Answer{"another player's ticket", nlohmann::json{{"ticket", "t1"},
                                                         {"seed", 7},
                                                         {"issuedAt", 0},
                                                         {"expiresAt", int64_t{1} << 40},
                                                         {"rules", platform::session::kRulesVersion},
                                                         {"player", 2}}
                                              .dump()},
        Answer{"a ticket long expired", nlohmann::json{{"ticket", "t1"},
                                                       {"seed", 7},
                                                       {"issuedAt", 0},
                                                       {"expiresAt", kLongAgo},
                                                       {"rules", platform::session::kRulesVersion},
                                                       {"player", 1}}
                                            .dump()},
        Answer{"plain text", "Service unavailable"}, Answer{"nothing", ""},
        Answer{"a list nested deep", std::string(100'000, '[') + std::string(100'000, ']')}),
    CaseName<Answer>);

struct SavedAccount {
  const char* what;
  std::string text;
  bool unreadable;
};

class SavedAccountTest : public ::testing::TestWithParam<SavedAccount> {
 protected:
  TempFolder folder;
};

// A kept account the client cannot read is set aside, once, with a warning; one it can read, of
// another server, is left as it is. The server here registers nobody, so nothing is written anew.
TEST_P(SavedAccountTest, AKeptAccountOfTheWrongShapeIsSetAside) {
  const auto data = folder.path() / "player";
  std::filesystem::create_directories(data);
  const auto file = data / "online.json";
  std::ofstream(file, std::ios::binary) << GetParam().text;
  WrongShapes server("[]", "[]");
  const std::string warning =
      "The leaderboard account in online.json could not be read; it is set aside and a new one "
      "registered";
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start" : "a later start");
    engine::Log::Clear();
    const int before = server.registrations;
    OnlineClient client(Settings(server.url(), data));
    EXPECT_TRUE(WaitFor([&] { return server.registrations > before; })) << "the client asks to register";
    EXPECT_EQ(engine::Log::Contains(warning), GetParam().unreadable && start == 0);
    EXPECT_FALSE(client.Boards().online);
  }
  if (GetParam().unreadable) {
    EXPECT_EQ(Contents(data / "online.json.corrupt"), GetParam().text);
    EXPECT_FALSE(std::filesystem::exists(file));
  } else {
    EXPECT_EQ(Contents(file), GetParam().text);
    EXPECT_FALSE(std::filesystem::exists(data / "online.json.corrupt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, SavedAccountTest,
    ::testing::Values(SavedAccount{"a server that is a number", R"({"server": 5, "player": 1, "token": "t"})", true},
                      SavedAccount{"a player that is a word",
                                   R"({"server": "http://127.0.0.1:1", "player": "one", "token": "t"})", true},
                      SavedAccount{"not JSON", "player one", true},
                      SavedAccount{"a list", R"([1, "t", "http://127.0.0.1:1"])", true},
                      SavedAccount{"another server's",
                                   R"({"server": "http://elsewhere:8080", "player": 1, "token": "t", "name": "Ann"})",
                                   false}),
    CaseName<SavedAccount>);

}  // namespace
}  // namespace online_test
