#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineFixture.hpp"
#include "platform/server/ScoreServer.hpp"

namespace online_test {
namespace {

struct Described {
  std::string method;
  std::string path;    // as the description writes it
  std::string sample;  // with each path parameter's example in its place
};

// Each operation of docs/openapi.json, a path that it is called on made from its parameters' examples.
std::vector<Described> DescribedOperations(const nlohmann::json& description) {
  const auto resolved = [&](const nlohmann::json& parameter) {
    if (!parameter.contains("$ref")) return parameter;
    const std::string name = parameter["$ref"].get<std::string>().substr(std::string("#/components/").size());
    return description["components"][nlohmann::json::json_pointer("/" + name)];
  };
  std::vector<Described> operations;
  for (const auto& [path, item] : description["paths"].items()) {
    for (const auto& [method, operation] : item.items()) {
      std::string sample = path;
      for (const auto& given : operation.value("parameters", nlohmann::json::array())) {
        const nlohmann::json parameter = resolved(given);
        if (parameter["in"] != "path") continue;
        const std::string mark = "{" + parameter["name"].get<std::string>() + "}";
        EXPECT_TRUE(parameter.contains("example")) << method << " " << path << ": give " << mark << " an example";
        const nlohmann::json example = parameter.value("example", nlohmann::json("?"));
        sample.replace(sample.find(mark), mark.size(),
                       example.is_string() ? example.get<std::string>() : example.dump());
      }
      std::string upper = method;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      operations.push_back({upper, path, sample});
    }
  }
  return operations;
}

// The routes the server registers and the operations the API's description has are the same: a
// route added without its description fails here, as does a description left behind by a route
// taken away. The CORS preflight (OPTIONS on any path) is the one route the description states in
// words rather than operation by operation.
TEST(ApiDescription, EveryRouteTheServerAnswersIsDescribedAndEveryDescribedOneIsAnswered) {
  std::ifstream in(Source() / "docs/openapi.json");
  const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(description.is_object()) << "docs/openapi.json is not JSON";
  const std::vector<Described> described = DescribedOperations(description);
  const platform::server::ScoreServer server(platform::server::ServerOptions{}, platform::server::SystemClock());

  std::vector<bool> answered(described.size(), false);
  for (const auto& route : server.routes()) {
    if (route.method == "OPTIONS" && route.pattern == ".*") continue;
    bool found = false;
    for (size_t i = 0; i < described.size(); ++i) {
      if (described[i].method == route.method && std::regex_match(described[i].sample, std::regex(route.pattern))) {
        found = answered[i] = true;
      }
    }
    EXPECT_TRUE(found) << route.method << " " << route.pattern << " is answered but not in docs/openapi.json";
  }
  for (size_t i = 0; i < described.size(); ++i) {
    EXPECT_TRUE(answered[i]) << described[i].method << " " << described[i].path
                             << " is in docs/openapi.json but no route answers " << described[i].sample;
  }
  EXPECT_GE(described.size(), 14u) << "the description's paths were read";
}

}  // namespace
}  // namespace online_test
