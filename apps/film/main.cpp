// flipstep-film: plays a recorded session as the headless runner does and draws its frames with
// the game's own renderer, off-screen, into numbered PNG frames or one animated PNG.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "apps/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/desktop/GameFont.hpp"
#include "platform/film/ApngEncoder.hpp"
#include "platform/film/ReplayFilm.hpp"
#include "platform/session/Interruption.hpp"
#include "platform/session/PlayableFile.hpp"

namespace {

using platform::film::FilmFrame;

// Both sides stay zero until ReadFrameSize fills them, and it hands the struct out only once both
// have been read.
struct FrameSize {
  int width = 0;
  int height = 0;
};

// "WIDTHxHEIGHT" read as two numbers of one to five digits, or nothing when it is not that.
std::optional<FrameSize> ReadFrameSize(std::string_view text) {
  // Reads one side into out and accepts it only when the whole piece was consumed.
  const auto side = [](std::string_view digits, int& out) {
    // Five characters at most keep the value under 100000, well inside an int. A minus sign counts
    // as one of them and from_chars accepts it, so "-20x960" is read here and it is the lower
    // bound in SizeText that refuses it.
    if (digits.empty() || digits.size() > 5) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // from_chars stops without an error at the first character that is not a digit: "54a" gives 54
    // with end on the 'a'. Comparing end with the end of the text is what refuses it.
    return error == std::errc{} && end == digits.data() + digits.size();
  };
  // The first 'x' splits the text, so "540x960x2" leaves "960x2" as the second side, which then
  // fails for its trailing characters.
  const size_t cross = text.find('x');
  FrameSize size;
  // The npos test has to come first: npos + 1 wraps to 0, so a text with no 'x', such as "540",
  // would be taken whole for both sides and pass as 540x540.
  if (cross == std::string_view::npos || !side(text.substr(0, cross), size.width) ||
      !side(text.substr(cross + 1), size.height)) {
    return std::nullopt;
  }
  return size;
}

// "WIDTHxHEIGHT", each side from 16 to the largest screen a session may have.
CLI::Validator SizeText() {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the reason
  // for refusal.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<FrameSize> size = ReadFrameSize(text);
        if (!size) return "Size " + text + " is not WIDTHxHEIGHT";
        for (int side : {size->width, size->height}) {
          if (side < 16 || side > platform::session::SessionOptions::kMaxScreenSide) {
            return "Size " + text + " has a side outside [16, 8192]";
          }
        }
        return {};
      },
      "WIDTHxHEIGHT");
}

// A frame's file in a folder of frames, named by its frame in the replay so frames sort in order.
std::filesystem::path FrameFile(const std::filesystem::path& folder, uint64_t frame) {
  // The longest name fits: 6 characters of "frame-", up to 20 digits of a 64-bit number, 4 of
  // ".png" and the closing zero make 31.
  char name[32];
  // Zero padding makes the order of names the order of frames: frame 42 becomes frame-000042.png
  // and sorts before frame-000100.png.
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return folder / name;
}

// What the command line asks for.
struct Request {
  std::string replayPath;
  std::string outPath;
  std::string format = "apng";
  bool palette = false;
  platform::film::FilmSettings settings;

  bool frames() const { return format == "png"; }
};

// The request, or the exit code to leave with now.
std::variant<Request, int> ParseRequest(int argc, char** argv) {
  CLI::App app{"Flipstep film: draws a recorded session's frames off-screen with the game's renderer"};
  Request request;
  platform::film::FilmCut& cut = request.settings.cut;
  std::string size = "540x960";
  app.add_option("replay", request.replayPath, "the replay file (flipstep-sim play --record, flipstep --record)")
      ->required();
  app.add_option("--out", request.outPath, "the animated PNG to write, or the folder for the PNG frames")->required();
  app.add_option("--size", size, "the frames' size in pixels (540x960 unless given)")->check(SizeText());
  app.add_option("--from", cut.from, "the first frame filmed, counted from 1")
      ->transform(apps::Within(uint64_t{1}, platform::session::SessionOptions::kMaxFrames));
  app.add_option("--to", cut.to, "the last frame filmed")
      ->transform(apps::Within(uint64_t{1}, platform::session::SessionOptions::kMaxFrames));
  app.add_option("--every", cut.every, "film every Nth frame (3 gives 20 frames a second)")
      ->check(CLI::Range(uint64_t{1}, uint64_t{600}));
  app.add_option("--format", request.format, "apng: one animated PNG; png: one PNG a frame in the folder")
      ->check(CLI::IsMember({"apng", "png"}));
  app.add_flag("--palette", request.palette,
               "an animated PNG of 256 colours chosen for the film: about a third of the size");
  apps::AddVersionFlag(app, "flipstep-film");
  if (const auto leave = apps::ParseCommandLine(app, argc, argv, "flipstep-film")) return *leave;
  if (cut.to < cut.from) {
    std::cerr << "flipstep-film: --to " << cut.to << " comes before --from " << cut.from << "\n";
    return apps::kUsageError;
  }
  if (apps::SameFile(request.outPath, request.replayPath)) {
    std::cerr << "flipstep-film: --out " << request.outPath
              << " is the replay filmed; give the film a file of its own\n";
    return apps::kUsageError;
  }
  if (request.palette && request.frames()) {
    std::cerr << "flipstep-film: --palette is for an animated PNG; PNG frames keep every colour\n";
    return apps::kUsageError;
  }
  const FrameSize frameSize = *ReadFrameSize(size);
  request.settings.width = frameSize.width;
  request.settings.height = frameSize.height;
  const std::optional<std::filesystem::path> font = desktop::FindGameFont();
  if (!font) {
    std::cerr << "flipstep-film: " << desktop::NoGameFont() << "\n";
    return apps::kUsageError;
  }
  request.settings.fontFile = *font;
  return request;
}

// Films the replay as asked and writes the film; the exit code. The animated PNG is written as
// its frames are drawn, into a temporary that takes the file's place only once it is whole.
int Film(const platform::session::Replay& replay, const Request& request) {
  const platform::film::FilmSettings& settings = request.settings;
  const std::filesystem::path out = request.outPath;
  if (request.frames()) {
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) {
      std::cerr << "flipstep-film: cannot make the folder " << out.string() << ": " << made.message() << "\n";
      return 1;
    }
  }
  std::optional<engine::AtomicFileWriter> file;
  std::optional<platform::film::ApngEncoder> animation;
  if (!request.frames()) {
    animation.emplace(
        file.emplace(out), settings.width, settings.height,
        request.palette ? platform::film::ApngEncoder::Colours::Palette : platform::film::ApngEncoder::Colours::Exact);
    if (file->failure()) {
      std::cerr << "flipstep-film: cannot write " << out.string() << ": " << *file->failure() << "\n";
      return 1;
    }
  }
  int filmed = 0;
  bool written = true;
  std::optional<std::string> failed;
  try {
    failed = platform::film::FilmReplay(replay, settings, [&](const FilmFrame& shot) {
      ++filmed;
      if (animation) {
        written = written && animation->Add(shot.picture, shot.seconds);
        return;
      }
      const auto png = engine::LocalScreenshotShare::EncodePng(shot.picture);
      written = written && png &&
                engine::WriteFileAtomically(FrameFile(out, shot.frame), *png, engine::Durability::Throwaway);
    });
  } catch (const std::runtime_error& error) {
    failed = error.what();  // the renderer could not start its text
  }
  if (failed) {
    std::cerr << "flipstep-film: " << *failed << "\n";
    return 1;
  }
  // An interrupted film is not written: half a film would pass for the whole.
  if (platform::session::Interruption()) return 1;
  if (animation) written = animation->Finish() && written && file->Commit();
  if (!written) {
    std::cerr << "flipstep-film: cannot write " << out.string();
    // A frame kept aside for the palette fails in the system's temporary folder, not in the film.
    if (animation) std::cerr << ": " << file->failure().value_or("the temporary folder could not keep the frames");
    std::cerr << "\n";
    return 1;
  }
  std::cout << filmed << " frames of " << settings.width << " x " << settings.height << " written to " << out.string()
            << "\n";
  return 0;
}

int Main(int argc, char** argv) {
  auto parsed = ParseRequest(argc, argv);
  if (const int* leave = std::get_if<int>(&parsed)) return *leave;
  Request request = std::get<Request>(parsed);
  engine::Log::SetEcho(false);
  auto read = platform::session::ReadPlayableFile(request.replayPath);
  if (const auto* error = std::get_if<std::string>(&read)) {
    std::cerr << "flipstep-film: refusing the replay " << request.replayPath << ": " << *error << "\n";
    return apps::kUsageError;
  }
  // The film takes the place of --out by a rename, which would replace a device or a folder too.
  if (!request.frames() && !engine::IsPlainFileOrNew(request.outPath)) {
    std::cerr << "flipstep-film: refusing --out " << request.outPath
              << ": it is not a plain file (a device, a folder or a link to one)\n";
    return apps::kUsageError;
  }
  const auto& [replay, start] = std::get<platform::session::PlayableFile>(read);
  request.settings.start = start;
  if (request.settings.cut.from > replay.frames) {
    std::cerr << "flipstep-film: --from " << request.settings.cut.from << " is past the replay's last frame, "
              << replay.frames << "\n";
    return apps::kUsageError;
  }
  return Film(replay, request);
}

}  // namespace

// Interruptions are caught before any work starts, since Film asks about them after filming.
// EndIfInterrupted comes last, when Main has released what it held and the output has been
// flushed.
int main(int argc, char** argv) {
  platform::session::CatchInterruptions();
  const int code = apps::Leave(Main(argc, argv), "flipstep-film");
  platform::session::EndIfInterrupted();
  return code;
}
