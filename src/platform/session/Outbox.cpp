/*
 * Keeps runs in a folder, one file each, until they are removed or set aside. Listing the waiting
 * runs also sorts out entries that cannot be one: they move to a second folder, with a small
 * reason file beside them. The notices for the player are built from those reason files alone,
 * oldest first, and dismissing one deletes both the run and its reason. The caller supplies the
 * current time wherever a reason is written or its age is judged.
 */
#include "platform/session/Outbox.hpp"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SaveListener.hpp"

namespace platform::session {
namespace {

constexpr const char* kSuffix = ".json";
constexpr const char* kReasonSuffix = ".reason";
constexpr size_t kMaxReasonBytes = 4 * 1024;

}  // namespace

bool Outbox::Put(const std::string& name, const std::string& bytes) const {
  std::error_code error;
  // A folder that already exists is no error here, so each Put may call this.
  std::filesystem::create_directories(folder_, error);
  if (error) {
    engine::Log::Warning("Cannot make the outbox '" + folder_.string() + "': " + error.message());
    return false;
  }
  return engine::WriteFileAtomically(folder_ / (name + kSuffix), bytes);
}

std::vector<std::string> Outbox::Waiting(int64_t now) const {
  std::vector<std::string> names;
  std::error_code error;
  // Given an error code, the iterator of a folder that cannot be opened starts at its end, so an
  // outbox not made yet simply lists no runs.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    // A temporary (a dot file) left by a crash before its rename is not a run.
    const std::filesystem::path& path = entry.path();
    const std::string name = path.filename().string();
    if (path.extension() != kSuffix || name.front() == '.') continue;
    std::error_code kind;
    // symlink_status does not follow links, so even a link to a regular file is set aside.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, kind);
    if (!std::filesystem::is_regular_file(status)) {
      // A folder, a link or a device where a run's file should be: no run can be read from it.
      SetAside(path.stem().string(), "not-a-file", now);
      continue;
    }
    // The limit is the one Read uses: a larger file would stay listed while Read kept giving
    // nothing for it.
    if (std::filesystem::file_size(path, kind) > kMaxRunBytes) {
      SetAside(path.stem().string(), "too-large", now);
      continue;
    }
    names.push_back(path.stem().string());
  }
  // Directory entries come in no set order; sorting makes the result depend on the names alone.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Outbox::Read(const std::string& name) const {
  engine::FileContent content = engine::ReadFileUpTo(folder_ / (name + kSuffix), kMaxRunBytes);
  // Whatever kept the file from being read, the caller gets the same empty answer.
  if (content.status != engine::FileContent::Status::kRead) return std::nullopt;
  return std::move(content.bytes);
}

void Outbox::Remove(const std::string& name) const {
  std::error_code error;
  // Removing a file that is already gone is not an error, so a second call logs nothing.
  std::filesystem::remove(folder_ / (name + kSuffix), error);
  if (error) engine::Log::Warning("Cannot remove '" + name + "' from the outbox: " + error.message());
}

// Needs no run file: the name, the code and the time are enough for Notices to show the refusal
// later.
void Outbox::Tell(const std::string& name, const std::string& code, int64_t now) const {
  std::error_code error;
  std::filesystem::create_directories(refused(), error);
  const std::string reason = nlohmann::json{{"code", code}, {"at", now}}.dump();
  if (error || !engine::WriteFileAtomically(refused() / (name + kReasonSuffix), reason)) {
    engine::Log::Warning("Cannot keep the word for the player that '" + name + "' was not ranked (" + code + ")");
  }
}

void Outbox::SetAside(const std::string& name, const std::string& code, int64_t now) const {
  engine::Log::Warning("A run was not ranked (" + code + "); it is kept until the player has been told");
  // The reason comes first: Tell also makes the folder the rename needs, and if the rename fails
  // the player can still be told.
  Tell(name, code, now);
  std::error_code error;
  std::filesystem::rename(folder_ / (name + kSuffix), refused() / (name + kSuffix), error);
  if (error) engine::Log::Warning("Cannot set '" + name + "' aside in the outbox: " + error.message());
}

std::vector<OutboxNotice> Outbox::Notices(int64_t now) const {
  std::vector<OutboxNotice> notices;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(refused(), error)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != kReasonSuffix || path.filename().string().front() == '.') continue;
    const engine::FileContent text = engine::ReadFileUpTo(path, kMaxReasonBytes);
    // With exceptions off, broken text parses to a discarded value; that is not an object, so the
    // code stays empty and the time 0.
    const auto reason = nlohmann::json::parse(text.bytes, nullptr, false);
    OutboxNotice notice{.name = path.stem().string(), .code = {}, .at = 0};
    if (reason.is_object() && reason.contains("code") && reason["code"].is_string()) notice.code = reason["code"];
    if (reason.is_object() && reason.contains("at") && reason["at"].is_number_integer()) notice.at = reason["at"];
    if (notice.code.empty()) notice.code = "unknown";
    // A notice exactly kNoticeSeconds old is still shown; one second more and it is deleted with
    // its run.
    if (now - notice.at > kNoticeSeconds) {
      Dismiss(notice.name);
      continue;
    }
    notices.push_back(std::move(notice));
  }
  // Equal times fall back to the name, which keeps the order stable between calls: b at 5, a at 5
  // and c at 3 come out as c, a, b.
  std::sort(notices.begin(), notices.end(),
            [](const OutboxNotice& a, const OutboxNotice& b) { return a.at != b.at ? a.at < b.at : a.name < b.name; });
  return notices;
}

void Outbox::Dismiss(const std::string& name) const {
  std::error_code error;
  // The run goes before its reason: if the program stops between the two, the notice is still
  // listed and can be dismissed again.
  std::filesystem::remove(refused() / (name + kSuffix), error);
  std::filesystem::remove(refused() / (name + kReasonSuffix), error);
  // A platform that keeps its files in memory writes the folder through, without them.
  engine::TellSaved(refused());
}

}  // namespace platform::session
