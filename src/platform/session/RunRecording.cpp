/*
 * Turns a recorded run into JSON and back, and on reading refuses what this build cannot re-play.
 * Reading stops at the first problem: format, then game version, saved state and run number, and
 * last the nested replay. The helpers throw Refused from any depth, and Parse turns that, or the
 * JSON library's own exception, into the message it returns. ToJson writes the same keys the
 * reader demands, so the two must change together.
 */
#include "platform/session/RunRecording.hpp"

#include <stdexcept>

#include "engine/storage/StateFile.hpp"
#include "platform/session/GameVersion.hpp"

namespace platform::session {
namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw Refused(std::string("missing \"") + key + "\"");
  return object.at(key);
}

int32_t Int32(const nlohmann::json& value, const char* what) {
  const auto number = engine::JsonInt32(value);
  if (!number) throw Refused(std::string(what) + " must be a whole number within 32 bits");
  return *number;
}

SavedState SavedStateOf(const nlohmann::json& value) {
  SavedState state;
  state.highScore = Int32(Member(value, "HighScore"), "HighScore");
  state.diamond = Int32(Member(value, "Diamond"), "Diamond");
  // The key itself is required: null means no shop save was kept and leaves buySave empty, while a
  // missing key is refused.
  const auto& shop = Member(value, "BuySave");
  if (!shop.is_null()) {
    if (!shop.is_string()) throw Refused("BuySave must be the shop's save as text, or null");
    // Measured through a reference, so an oversized text is refused before it is copied.
    if (shop.get_ref<const std::string&>().size() > RunRecording::kMaxShopSave) throw Refused("BuySave is too long");
    state.buySave = shop.get<std::string>();
  }
  return state;
}

RunRecording RecordingOf(const nlohmann::json& root) {
  // Checked before the other members, so a different layout is refused for its format, not for a
  // key it lacks.
  const auto& format = Member(root, "format");
  if (format != RunRecording::kFormat) {
    throw Refused("unknown run recording format " + format.dump() + "; this server reads format " +
                  std::to_string(RunRecording::kFormat));
  }
  RunRecording recording;
  recording.gameVersion = Member(root, "game").get<std::string>();
  if (recording.gameVersion != kGameVersion) {
    throw Refused("recorded by game version " + nlohmann::json(recording.gameVersion).dump() +
                  ", but this server re-plays version \"" + std::string(kGameVersion) + "\" only");
  }
  recording.savedState = SavedStateOf(Member(root, "saved"));
  const auto& run = Member(root, "run");
  // An unsigned value past the int64_t range wraps negative and fails the lower bound:
  // 18446744073709551615 reads as -1. The upper bound lets the later narrowing to int keep the
  // value.
  if (!run.is_number_integer() || run.get<int64_t>() < 1 || run.get<int64_t>() > 1'000'000) {
    throw Refused("run must be a whole number from 1");
  }
  recording.run = run.get<int>();
  // The replay inside is read by the replay's own parser, with all its checks.
  auto replay = Replay::Parse(Member(root, "replay").dump());
  // The prefix tells a fault inside the replay from one in the envelope, as in "replay: frames is
  // out of range".
  if (const auto* problem = std::get_if<std::string>(&replay)) throw Refused("replay: " + *problem);
  recording.replay = std::move(std::get<Replay>(replay));
  return recording;
}

}  // namespace

nlohmann::json RunRecording::ToJson() const {
  // An empty buySave is written as null, not left out, because SavedStateOf insists on the key.
  return {{"format", kFormat},
          {"game", gameVersion},
          {"saved",
           {{"HighScore", savedState.highScore},
            {"Diamond", savedState.diamond},
            {"BuySave", savedState.buySave ? nlohmann::json(*savedState.buySave) : nlohmann::json(nullptr)}}},
          {"run", run},
          {"replay", replay.ToJson()}};
}

std::variant<RunRecording, std::string> RunRecording::Parse(const nlohmann::json& root) {
  try {
    return RecordingOf(root);
  } catch (const Refused& refused) {
    return std::string(refused.what());
  } catch (const nlohmann::json::exception& wrongType) {
    return std::string("a value has the wrong type: ") + wrongType.what();
  }
}

}  // namespace platform::session
