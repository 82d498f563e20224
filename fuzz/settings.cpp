// The settings file: whatever is on disk, the store either sets the file aside byte for byte and
// starts empty, or takes every 32-bit integer in it, leaves every other value unset, writes them all
// back and reads them again unchanged.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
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
  // Accepted, so it is a JSON object; the store holds each of its 32-bit integers and nothing else.
  const nlohmann::json document = nlohmann::json::parse(bytes);
  const auto holdsWhatIsThere = [&document](const engine::SettingsStore& read, const std::string& when) {
    for (const auto& [key, value] : document.items()) {
      const std::optional<int32_t> number = engine::JsonInt32(value);
      fuzz::Expect(read.HasKey(key) == number.has_value() && (!number || read.GetInt(key) == *number),
                   when + " " + key);
    }
  };
  holdsWhatIsThere(store, "the store misread");
  fuzz::Expect(store.Save(), "the accepted settings could not be written back");
  const nlohmann::json written = nlohmann::json::parse(*fuzz::ReadBytes(file));
  fuzz::Expect(written == document, "the settings changed on the way back: " + written.dump());
  engine::SettingsStore again(file);
  fuzz::Expect(!std::filesystem::exists(folder / "settings.json.corrupt"), "written settings are refused");
  holdsWhatIsThere(again, "the settings read back misread");
  return fuzz::Done();
}
