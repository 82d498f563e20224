// The settings file: whatever is on disk, the store either sets the file aside byte for byte and
// starts empty, or takes every value, writes them back and reads them again unchanged.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.hpp"
#include "engine/storage/SettingsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = fuzz::EmptyFolder();
  const std::filesystem::path file = folder / "settings.json";
  fuzz::WriteBytes(file, bytes);

  engine::SettingsStore store(file);
  if (const auto aside = fuzz::ReadBytes(folder / "settings.json.corrupt")) {
    fuzz::Expect(*aside == bytes, "the file set aside is not the file that was there");
    fuzz::Expect(!std::filesystem::exists(file), "a refused file stayed in place");
    return fuzz::Done();
  }
  // Accepted, so it is a JSON object of 32-bit integers; the store must hold each of them.
  const nlohmann::json document = nlohmann::json::parse(bytes);
  for (const auto& [key, value] : document.items()) {
    fuzz::Expect(store.HasKey(key) && store.GetInt(key) == value.get<int32_t>(), "the store lost " + key);
  }
  fuzz::Expect(store.Save(), "the accepted settings could not be written back");
  const nlohmann::json written = nlohmann::json::parse(*fuzz::ReadBytes(file));
  fuzz::Expect(written == document, "the settings changed on the way back: " + written.dump());
  engine::SettingsStore again(file);
  fuzz::Expect(!std::filesystem::exists(folder / "settings.json.corrupt"), "written settings are refused");
  for (const auto& [key, value] : document.items()) {
    fuzz::Expect(again.GetInt(key) == value.get<int32_t>(), "the settings read back lost " + key);
  }
  return fuzz::Done();
}
