#include "platform/session/WatchableRun.hpp"

namespace platform::session {

std::variant<WatchableRun, std::string> WatchableRun::FromAnswer(const nlohmann::json& answer, std::string name) {
  if (!answer.is_object() || !answer.contains("recording")) return std::string("the board sent no recording");
  const auto run = answer.find("run");
  const auto score = answer.find("score");
  if (run == answer.end() || !run->is_number_integer() || score == answer.end() || !score->is_number_integer()) {
    return std::string("the board's answer names no run and score");
  }
  auto parsed = RunRecording::Parse(answer["recording"]);
  if (auto* problem = std::get_if<std::string>(&parsed)) return "its recording cannot be read: " + *problem;
  WatchableRun watched;
  watched.run = run->get<int64_t>();
  watched.score = score->get<int64_t>();
  // A link to a run names no row: the board's answer says whose it is.
  watched.name = name.empty() && answer.contains("name") && answer["name"].is_string()
                     ? answer["name"].get<std::string>()
                     : std::move(name);
  watched.recording = std::move(std::get<RunRecording>(parsed));
  // The version the board verified the run under is the one it plays by.
  if (answer.contains("rules") && answer["rules"].is_string()) watched.recording.rules = answer["rules"];
  return watched;
}

}  // namespace platform::session
