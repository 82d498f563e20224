/*
 * Carries calls between the game and the page's JavaScript. Calls with text lend it as C pointers,
 * which the script decodes into its own strings before handing them to the page. Text coming the
 * other way is a heap string that the C++ side has to free, with a null pointer standing for no
 * answer.
 */
#include "apps/web/Page.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "platform/session/SavesArchive.hpp"

// The page's side of these lives in page/page.js, on Module.flipstepPage.
// clang-format off
EM_JS(void, PageOpenNameField, (const char* name), { Module.flipstepPage.nameField(UTF8ToString(name)); });
// An empty value still comes back as an allocated string, so it stays apart from null, an option
// not given.
EM_JS(char*, PageOption, (const char* name), {
  const value = Module.flipstepPage.option(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});
EM_JS(void, PageSaved, (), { Module.flipstepPage.saved(); });
// The picture is read out of the module's file system here, so the page gets its bytes and not a
// path.
EM_JS(int, PageShare, (const char* picture, const char* text, const char* url), {
  return Module.flipstepPage.share(FS.readFile(UTF8ToString(picture)), UTF8ToString(text), UTF8ToString(url));
});
EM_JS(void, PageDownloadSaves, (const char* archive, const char* name), {
  Module.flipstepPage.savesFile.download(UTF8ToString(archive), UTF8ToString(name));
});
EM_JS(void, PagePickSaves, (const char* picked), { Module.flipstepPage.savesFile.pick(UTF8ToString(picked)); });
EM_JS(void, PageVibrate, (int milliseconds), { Module.flipstepPage.vibrate(milliseconds); });
EM_JS(void, PageShowGame, (), { Module.flipstepPage.showGame(); });
EM_JS(void, PageShowFailure, (const char* message), { Module.flipstepPage.showFailure(UTF8ToString(message)); });
// clang-format on

namespace web {
namespace {

std::optional<std::string> Option(const char* name) {
  char* value = PageOption(name);
  if (!value) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

}  // namespace

PageOptions ReadPageOptions() {
  PageOptions options;
  if (const auto seed = Option("seed")) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(seed->c_str(), &end, 10);
    // The whole value has to be a number: 42 sets the seed, while an empty value or 42x, where the
    // parse stops at x, leaves it unset.
    if (!seed->empty() && *end == '\0') options.seed = value;
  }
  if (const auto ads = Option("ads")) options.ads = *ads;
  // Only presence counts for these two, so a value of 0 turns them on as well.
  options.record = Option("record").has_value();
  options.trace = Option("trace").has_value();
  options.server = Option("server");
  options.name = Option("name");
  return options;
}

void WriteSavesThrough() { PageSaved(); }

void OpenNameField(const std::string& name) { PageOpenNameField(name.c_str()); }

std::string SharePicture(const std::filesystem::path& picture, std::string_view text, std::string_view url) {
  // A string_view need not end in a null, which the script's decoding relies on, hence the copies.
  const std::string words(text);
  const std::string link(url);
  return PageShare(picture.c_str(), words.c_str(), link.c_str()) ? "toast.shot-shared" : "toast.shot-downloaded";
}

std::string DownloadSaves(const std::string& archive) {
  PageDownloadSaves(archive.c_str(), platform::session::SavesArchive::kFileName);
  return "toast.saves-downloaded";
}

std::string DownloadFile(const std::string& name, const std::string& text) {
  PageDownloadSaves(text.c_str(), name.c_str());
  return "Run downloaded as " + name;
}

void PickSaves(const std::filesystem::path& picked) { PagePickSaves(picked.c_str()); }

void Vibrate(int milliseconds) { PageVibrate(milliseconds); }

void ShowGame() { PageShowGame(); }
void ShowFailure(const std::string& message) { PageShowFailure(message.c_str()); }

}  // namespace web
