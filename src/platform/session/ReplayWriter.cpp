#include "platform/session/ReplayWriter.hpp"

#include <utility>
#include <variant>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform::session {
namespace {

constexpr const char* kInputOpens = "\"input\":[";
// The most runs a replay may name.
constexpr int kMostRuns = 1'000'000;
// Copied from the spill file into the replay a piece at a time.
constexpr std::size_t kCopyBytes = std::size_t{1} << 20;

// The replay's text as WriteReplayFile writes it, cut where its input list would go: every
// entry is written as the replay itself writes it, so there is one format and it lives there.
std::pair<std::string, std::string> EndsOf(Replay replay) {
  replay.input.clear();
  std::string text = replay.ToJson().dump() + "\n";
  const std::size_t cut = text.find(kInputOpens) + std::char_traits<char>::length(kInputOpens);
  return {text.substr(0, cut), text.substr(cut)};
}

std::string EntryText(InputEvent input, uint64_t frame) {
  std::visit([frame](auto& event) { event.frame = frame; }, input);
  Replay alone;
  alone.input.push_back(std::move(input));
  return alone.ToJson()["input"][0].dump();
}

}  // namespace

ReplayWriter::ReplayWriter(std::filesystem::path path, const SessionOptions& options, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
  Replay widest{options, SessionOptions::kMaxFrames, {}};
  widest.options.runs = kMostRuns;
  const auto [head, tail] = EndsOf(std::move(widest));
  widestEnds_ = head.size() + tail.size();
}

bool ReplayWriter::Take(const std::vector<InputEvent>& input, uint64_t frame) {
  if (full_) return false;
  std::string text;
  bool first = empty_;
  for (const InputEvent& entry : input) {
    if (!first) text += ',';
    first = false;
    text += EntryText(entry, frame);
  }
  if (widestEnds_ + spilled_ + text.size() > maxBytes_) {
    full_ = true;
    return false;
  }
  // A spill that fails (a full temporary folder) is told by Finish; the session plays on.
  spill_.Put(text);
  spilled_ += text.size();
  empty_ = empty_ && input.empty();
  return true;
}

bool ReplayWriter::Finish(const Replay& session) {
  if (!engine::IsPlainFileOrNew(path_)) {
    engine::Log::Warning("The replay " + path_.string() + " would replace something that is not a plain file");
    return false;
  }
  if (!spill_.Rewind()) {
    engine::Log::Warning("The replay " + path_.string() + " could not be kept in the temporary folder while recorded");
    return false;
  }
  const auto [head, tail] = EndsOf(session);
  engine::AtomicFileWriter file(path_);
  file.Append(head);
  std::string piece;
  for (std::size_t left = spilled_; left > 0; left -= piece.size()) {
    if (!spill_.Take(std::min(left, kCopyBytes), piece)) {
      engine::Log::Warning("The replay " + path_.string() + " could not be read back from the temporary folder");
      return false;
    }
    file.Append(piece);
  }
  file.Append(tail);
  return file.Commit();
}

}  // namespace platform::session
