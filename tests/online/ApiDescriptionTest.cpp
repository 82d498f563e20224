#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "OnlineFixture.hpp"
#include "platform/server/ScoreServer.hpp"

namespace online_test {
namespace {

// A path with each of its parts that vary written "{}": the description's "{board}" and a route's
// pattern group "([a-z]+)" alike.
std::string Shape(const std::string& path, char open, char close) {
  std::string shape;
  int depth = 0;
  for (const char c : path) {
    if (c == open && depth++ == 0) shape += "{}";
    if (depth == 0) shape += c;
    if (c == close && depth > 0) --depth;
  }
  return shape;
}

// The routes the server registers and the operations the API's description has are the same: a
// route added without its description fails here, as does a description left behind by a route
// taken away. The CORS preflight (OPTIONS on any path) is the one route the description states in
// words rather than operation by operation.
TEST(ApiDescription, EveryRouteTheServerAnswersIsDescribedAndEveryDescribedOneIsAnswered) {
  std::ifstream in(Source() / "docs/openapi.json");
  const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(description.is_object()) << "docs/openapi.json is not JSON";
  std::set<std::string> described;
  for (const auto& [path, item] : description["paths"].items()) {
    for (const auto& [method, operation] : item.items()) {
      std::string upper = method;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      described.insert(upper + " " + Shape(path, '{', '}'));
    }
  }
  const platform::server::ScoreServer server(platform::server::ServerOptions{}, platform::server::SystemClock());
  std::set<std::string> answered;
  for (const auto& route : server.routes()) {
    if (route.method == "OPTIONS" && route.pattern == ".*") continue;
    answered.insert(route.method + " " + Shape(route.pattern, '(', ')'));
  }
  for (const std::string& route : answered) {
    EXPECT_TRUE(described.contains(route)) << route << " is answered but not in docs/openapi.json";
  }
  for (const std::string& operation : described) {
    EXPECT_TRUE(answered.contains(operation)) << operation << " is in docs/openapi.json but no route answers it";
  }
  EXPECT_GE(described.size(), 14u) << "the description's paths were read";
}

}  // namespace
}  // namespace online_test
