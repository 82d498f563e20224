#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OnlineFixture.hpp"
#include "RawHttp.hpp"

namespace online_test {
namespace {

using std::chrono::milliseconds;

size_t AnswersIn(const std::string& bytes) {
  size_t answers = 0;
  for (size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1)) ++answers;
  return answers;
}

// A request the server answers without reading all of it is followed by a GET for the board: the
// connection must close after the one answer, so the GET (hidden in an unread body, or sent behind
// a head that did not parse) is never answered. Two whole requests on one connection are both.
TEST_F(OnlineTest, AConnectionClosesAfterAnAnswerThatLeftPartOfItsRequestUnread) {
  // The second request in half a second from the address is refused before its body is read.
  StartServer({"--address-rate", "2", "--address-burst", "1"});
  const std::string get = "GET /v1/boards/leaderboard HTTP/1.1\r\nHost: flipstep\r\n\r\n";
  const std::string hidden =
      "POST /v1/players HTTP/1.1\r\nHost: flipstep\r\nContent-Type: application/json\r\n"
      "Content-Length: " +
      std::to_string(get.size()) + "\r\n\r\n" + get;
  struct Case {
    const char* name;
    std::string first;   // answered (it passes the address's limit)
    std::string second;  // what follows on the same connection
    std::string expected;
    bool closes;
  };
  const Case cases[] = {
      {"refused before its body was read", get, hidden, "HTTP/1.1 429", true},
      {"a GET with a body the route never reads", get,
       "GET /healthz HTTP/1.1\r\nHost: flipstep\r\nContent-Length: " + std::to_string(get.size()) + "\r\n\r\n" + get,
       "HTTP/1.1 200", true},
      {"a head that does not parse", get, "NONSENSE\r\n\r\n" + get, "HTTP/1.1 400", true},
      {"two whole requests", "GET /healthz HTTP/1.1\r\nHost: flipstep\r\n\r\n",
       "GET /healthz HTTP/1.1\r\nHost: flipstep\r\n\r\n", "HTTP/1.1 200", false},
  };
  for (const Case& each : cases) {
    std::this_thread::sleep_for(milliseconds(600));  // the address may send one again
    RawConnection connection("127.0.0.1", port());
    ASSERT_TRUE(connection.Send(each.first + each.second)) << each.name;
    const std::string answers = connection.Receive(milliseconds(800));
    EXPECT_EQ(AnswersIn(answers), 2u) << each.name << ":\n" << answers;
    EXPECT_NE(answers.find(each.expected, answers.find("HTTP/1.1 ", 1)), std::string::npos) << each.name;
    EXPECT_EQ(connection.closed(), each.closes) << each.name;
  }
}

// 300 connections from one address send a request's head a byte every half second. The instance
// gives that address no more than its share of the workers and cuts each slow head off at its
// deadline, so a player on another address is answered at once all the while.
TEST_F(OnlineTest, ThreeHundredSlowConnectionsLeaveABareInstanceAnsweringOthers) {
  StartServer({"--workers", "16", "--address-connections", "8", "--header-timeout", "2"});
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 300; ++i) {
    slow.push_back(std::make_unique<RawConnection>("127.0.0.1", port()));
    slow.back()->Send("GET /v1/boards/leaderboard HTTP/1.1\r\n");
  }
  std::atomic<bool> trickling = true;
  std::thread trickle([&] {
    while (trickling) {
      for (auto& connection : slow) connection->Send("X");
      std::this_thread::sleep_for(milliseconds(500));
    }
  });
  std::vector<int> statuses;
  for (int i = 0; i < 10; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    statuses.push_back(GetFrom("127.0.0.2", port(), "/v1/boards/leaderboard", milliseconds(1000)));
    EXPECT_LT(std::chrono::steady_clock::now() - sent, milliseconds(1000)) << "request " << i;
    std::this_thread::sleep_for(milliseconds(300));
  }
  trickling = false;
  trickle.join();
  EXPECT_EQ(statuses, std::vector<int>(10, 200));
  // Every slow connection has been answered 429 or cut off by now (more than 3 s in), none served.
  size_t cut = 0;
  for (auto& connection : slow) {
    const std::string said = connection->Receive(milliseconds(50));
    EXPECT_EQ(said.find("HTTP/1.1 200"), std::string::npos);
    cut += connection->closed() ? 1 : 0;
  }
  EXPECT_EQ(cut, slow.size());
}

}  // namespace
}  // namespace online_test
