// The shop's save file: whatever is on disk, the save manager either sets the file aside byte for
// byte and keeps its defaults, or takes the record, writes it back and reads the same record again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/object/Scene.hpp"
#include "game/ui/SaveManager.hpp"

namespace {

engine::PlatformPorts KeptIn(const std::filesystem::path& folder) {
  engine::PlatformPorts ports;
  ports.dataFolder = folder;
  return ports;
}

game::BuySave Load(const std::filesystem::path& folder) {
  engine::Scene scene(KeptIn(folder));
  auto& manager = scene.CreateObject("save").AddComponent<game::SaveManager>();
  manager.Load();
  return manager.buySave;
}

bool Same(const game::BuySave& a, const game::BuySave& b) {
  return a.charactersBuyed == b.charactersBuyed && a.characterSelected == b.characterSelected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = fuzz::EmptyFolder();
  const std::filesystem::path file = folder / "BuySave.json";
  fuzz::WriteBytes(file, bytes);

  engine::Scene scene(KeptIn(folder));
  auto& manager = scene.CreateObject("save").AddComponent<game::SaveManager>();
  manager.Load();
  if (const auto aside = fuzz::ReadBytes(folder / "BuySave.json.corrupt")) {
    fuzz::Expect(*aside == bytes, "the file set aside is not the file that was there");
    fuzz::Expect(!std::filesystem::exists(file), "a refused file stayed in place");
    fuzz::Expect(Same(manager.buySave, game::BuySave{}), "a refused file changed the record");
    return fuzz::Done();
  }
  const game::BuySave record = manager.buySave;
  manager.Save();
  fuzz::Expect(Same(Load(folder), record), "the record changed on the way back");
  fuzz::Expect(!std::filesystem::exists(folder / "BuySave.json.corrupt"), "a written record is refused");
  return fuzz::Done();
}
