#include "platform/session/SavedState.hpp"

#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/storage/StateFile.hpp"
#include "game/ui/DeathLessons.hpp"
#include "game/ui/GestureLessons.hpp"
#include "platform/session/FreshDataFolder.hpp"

namespace platform::session {
namespace {

// The names the scene gives these files in its data folder.
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kShopFile = "BuySave.json";

}  // namespace

SavedState SavedState::Read(const std::filesystem::path& folder) {
  // Read through the store the scene uses, so an unreadable file counts as the scene will count it.
  const engine::SettingsStore settings(folder / kSettingsFile);
  SavedState state;
  state.highScore = settings.GetInt("HighScore", 0);
  state.diamond = settings.GetInt("Diamond", 0);
  state.tutorialLearned = settings.GetInt(game::GestureLessons::kKey, 0);
  state.deathLessons = settings.GetInt(game::DeathLessons::kKey, 0);
  // As large as the game itself would read; the server bounds it again.
  engine::FileContent shop = engine::ReadFileUpTo(folder / kShopFile, engine::StateFile::kMaxBytes);
  if (shop.status == engine::FileContent::Status::kRead) state.buySave = std::move(shop.bytes);
  return state;
}

bool SavedState::SeedInto(const std::filesystem::path& folder) const {
  if (highScore != 0 || diamond != 0 || tutorialLearned != 0 || deathLessons != 0) {
    engine::SettingsStore settings(folder / kSettingsFile, FreshDataFolder::kDurability);
    settings.SetInt("HighScore", highScore);
    settings.SetInt("Diamond", diamond);
    if (tutorialLearned != 0) settings.SetInt(game::GestureLessons::kKey, tutorialLearned);
    if (deathLessons != 0) settings.SetInt(game::DeathLessons::kKey, deathLessons);
    if (!settings.Save()) return false;
  }
  return !buySave || engine::WriteFileAtomically(folder / kShopFile, *buySave, FreshDataFolder::kDurability);
}

}  // namespace platform::session
