/*
 * Turns a run recording into JSON or bytes and reads one back from JSON that may hold anything.
 * Parse hands the root to RecordingOf, whose helpers throw Refused at the first member that is
 * missing or out of bounds, and makes that exception the message its caller gets. Submission
 * builds on ToJson, while DecidingBytes writes its own binary form.
 */
#include "platform/session/RunRecording.hpp"

#include <stdexcept>

#include "engine/storage/StateFile.hpp"
#include "engine/util/Base64.hpp"
#include "platform/session/ByteLayout.hpp"

namespace platform::session {
namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value that is not an object counts as one without the member, so "saved": 5 is refused as
// missing "HighScore".
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw Refused(std::string("missing \"") + key + "\"");
  return object.at(key);
}

// A plain conversion would wrap, turning 4294967296 into 0, so the range is checked before the
// value is used.
int32_t Int32(const nlohmann::json& value, const char* what) {
  const auto number = engine::JsonInt32(value);
  if (!number) throw Refused(std::string(what) + " must be a whole number within 32 bits");
  return *number;
}

std::string ShortText(const nlohmann::json& value, const char* what) {
  // The size counts bytes, not characters: 1 to 128 pass. The type test comes first because
  // get_ref throws on anything but a string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
      value.get_ref<const std::string&>().size() > RunRecording::kMaxTicketId) {
    throw Refused(std::string(what) + " must be a short text");
  }
  return value.get<std::string>();
}

SavedState SavedStateOf(const nlohmann::json& value) {
  SavedState state;
  state.highScore = Int32(Member(value, "HighScore"), "HighScore");
  state.diamond = Int32(Member(value, "Diamond"), "Diamond");
  state.tutorialLearned = Int32(Member(value, "TutorialLearned"), "TutorialLearned");
  // Recordings made before the cards explained deaths do not state it.
  if (value.contains("DeathLessons")) state.deathLessons = Int32(value["DeathLessons"], "DeathLessons");
  const auto& shop = Member(value, "BuySave");
  // The member must be there even when there was no shop save: null says so and leaves buySave
  // unset, while an empty text is a save of no bytes.
  if (!shop.is_null()) {
    if (!shop.is_string()) throw Refused("BuySave must be the shop's save as text, or null");
    if (shop.get_ref<const std::string&>().size() > RunRecording::kMaxShopSave) throw Refused("BuySave is too long");
    state.buySave = shop.get<std::string>();
  }
  return state;
}

RunRecording RecordingOf(const nlohmann::json& root) {
  const auto& format = Member(root, "format");
  // The value is compared as JSON, so the text "2" does not match the number 2, and dump() can
  // show whatever was sent.
  if (format != RunRecording::kFormat) {
    throw Refused("unknown run recording format " + format.dump() + "; this server reads format " +
                  std::to_string(RunRecording::kFormat));
  }
  RunRecording recording;
  recording.rules = ShortText(Member(root, "rules"), "rules");
  recording.ticket = ShortText(Member(root, "ticket"), "ticket");
  recording.savedState = SavedStateOf(Member(root, "saved"));
  // The replay inside is read by the replay's own reader, with all its checks.
  const auto& sent = Member(root, "replay");
  // Starts out as the Base64 message, which stands only when a text fails to decode; the two
  // readers otherwise overwrite it with a replay or their own problem.
  std::variant<Replay, std::string> replay = std::string("its compact layout is not Base64");
  if (!sent.is_string()) {
    replay = Replay::FromJson(sent);
  } else if (const auto bytes = engine::Base64Decode(sent.get_ref<const std::string&>())) {
    replay = Replay::FromCompact(*bytes);
  }
  if (const auto* problem = std::get_if<std::string>(&replay)) throw Refused("replay: " + *problem);
  recording.replay = std::move(std::get<Replay>(replay));
  return recording;
}

}  // namespace

std::string RunRecording::DecidingBytes() const {
  ByteWriter out;
  out.Text("flipstep run " + std::to_string(kFormat));
  out.Text(rules);
  out.Text(ticket);
  for (const int32_t value : {savedState.highScore, savedState.diamond, savedState.tutorialLearned}) {
    out.Number(static_cast<uint32_t>(value));
  }
  // The flag keeps a missing shop save apart from an empty one, which would otherwise differ only
  // by the text that follows.
  out.Number(savedState.buySave.has_value());
  if (savedState.buySave) out.Text(*savedState.buySave);
  out.Raw(replay.Compact());
  return out.Take();
}

nlohmann::json RunRecording::Submission(int64_t score) const {
  nlohmann::json recording = ToJson();
  // Replaces the JSON replay that ToJson put there. RecordingOf tells the two forms apart by type:
  // a string is Base64, anything else goes to the JSON reader.
  recording["replay"] = engine::Base64Encode(replay.Compact());
  return {{"score", score}, {"recording", std::move(recording)}};
}

nlohmann::json RunRecording::ToJson() const {
  return {{"format", kFormat},
          {"rules", rules},
          {"ticket", ticket},
          {"saved",
           {{"HighScore", savedState.highScore},
            {"Diamond", savedState.diamond},
            {"TutorialLearned", savedState.tutorialLearned},
            {"DeathLessons", savedState.deathLessons},
            {"BuySave", savedState.buySave ? nlohmann::json(*savedState.buySave) : nlohmann::json(nullptr)}}},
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
