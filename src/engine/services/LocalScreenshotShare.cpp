/*
 * Saves the current frame as a PNG in the data folder and passes its path to the share hook.
 * ShareScreenshot() checks the name and the folder before it asks the source for pixels, then
 * encodes, saves and hands over; a failure at any of these checks or steps logs a warning and
 * returns, so the hook gets only a file that was written. EncodePng() checks the picture's size
 * against its bytes before libpng sees it.
 */
#include "engine/services/LocalScreenshotShare.hpp"

#include <png.h>

#include <string>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

// The picture must land in the data folder itself: no separators, no way up, nothing the
// file system would cut short.
bool IsPlainName(std::string_view name) {
  // The explicit length 3 keeps the zero byte in the search set; without it the view would end
  // just before that byte. Two dots are refused anywhere, so 'a..b' fails too.
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

LocalScreenshotShare::LocalScreenshotShare(std::filesystem::path folder, PixelSource source, ShareHook hook)
    : folder_(std::move(folder)), source_(std::move(source)), hook_(std::move(hook)) {}

LocalScreenshotShare::PixelSource LocalScreenshotShare::BlankScreenSource(const Screen& screen) {
  // Holds the screen by reference and reads its size on each call, so the Screen must outlive the
  // returned source.
  return [&screen] {
    Log::Message("Screenshot: the headless platform draws no frame; sharing a blank " +
                 Size(screen.width, screen.height) + " picture");
    return BlankPicture(screen.width, screen.height);
  };
}

void LocalScreenshotShare::ShareScreenshot(std::string_view fileName, std::string_view message,
                                           std::string_view subject) {
  if (!IsPlainName(fileName)) {
    LogWarning("Screenshot not shared: '" + std::string(fileName) +
               "' is not a plain file name; it must stay inside the data folder");
    return;
  }
  if (folder_.empty()) {
    LogWarning("Screenshot '" + std::string(fileName) + "' not shared: this session keeps no data folder");
    return;
  }
  // Without a source the picture is 0 x 0, which EncodePng() refuses.
  const std::optional<std::string> png = EncodePng(source_ ? source_() : Picture{});
  if (!png) {
    LogWarning("Screenshot '" + std::string(fileName) + "' not shared: the frame could not be encoded");
    return;
  }
  const std::filesystem::path file = folder_ / (std::string(fileName) + ".png");
  RemoveStaleTemporaries(file);
  if (!WriteFileAtomically(file, *png)) {
    LogWarning("Screenshot '" + std::string(fileName) + "' not shared: it could not be saved");
    return;
  }
  if (hook_) hook_(file, message, subject);
}

std::optional<std::string> LocalScreenshotShare::EncodePng(const Picture& picture) {
  // The signs are tested before the casts, and the product is made in size_t so that it does not
  // overflow int. A 2 x 3 picture needs 24 bytes.
  const bool sized =
      picture.width > 0 && picture.height > 0 &&
      picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (!sized) {
    Log::Warning("Cannot encode a " + Size(picture.width, picture.height) + " picture from " +
                 std::to_string(picture.rgba.size()) + " bytes of pixels");
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // The first call only measures; the second writes into a buffer of that size.
  std::string bytes;
  png_alloc_size_t size = 0;
  // A row stride of 0 tells libpng that the rows are tightly packed, as the size check above
  // ensures.
  bool written = png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr) != 0;
  if (written) {
    bytes.resize(size);
    written = png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr) != 0;
    bytes.resize(size);
  }
  if (!written) {
    Log::Warning("Cannot encode a " + Size(picture.width, picture.height) + " picture as PNG: " + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
