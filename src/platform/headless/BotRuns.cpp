#include "platform/headless/BotRuns.hpp"

#include "platform/headless/HeadlessSession.hpp"

namespace platform::headless {

std::vector<RecordedRun> RecordBotRuns(session::SessionOptions options, const session::SavedState& start) {
  options.bot = true;
  std::vector<RecordedRun> runs;
  auto session = HeadlessSession::Create(options, nullptr, true, start);
  if (!session) return runs;
  session->Run([&](const session::RunSummary& summary) {
    if (summary.death == "none") return;  // cut short by the session's end, never shown as over
    runs.push_back({session::RunRecording::Of(session->game().Recording(), start, summary.run), summary});
  });
  return runs;
}

}  // namespace platform::headless
