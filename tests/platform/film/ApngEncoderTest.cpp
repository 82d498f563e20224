/*
 * Encodes small painted pictures into animated PNG files in memory and reads them back two ways:
 * with the tests' own reader, which gives frames, delays and chunks, and with libpng, which gives
 * the still picture. Pictures go in through Add with their time on screen, and Finish completes
 * the file. The tests cover both colour modes, merged and split frames, refused input and a sink
 * that runs out of room.
 */
#include "platform/film/ApngEncoder.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ApngReader.hpp"
#include "FilmBytes.hpp"

namespace {

using platform::film::ApngEncoder;

// Alpha stays as BlankPicture left it; only the three colour bytes of each pixel are set.
engine::Picture Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  engine::Picture picture = engine::BlankPicture(width, height);
  for (size_t at = 0; at < picture.rgba.size(); at += 4) {
    picture.rgba[at] = r, picture.rgba[at + 1] = g, picture.rgba[at + 2] = b;
  }
  return picture;
}

// There is no bounds check, so x and y must lie inside the picture. Pixel (2, 1) of a picture 8
// wide starts at byte (1 x 8 + 2) x 4 = 40.
void Paint(engine::Picture& picture, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p =
      picture.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  p[0] = r, p[1] = g, p[2] = b;
}

// The file an encoder writes of `pictures`, each shown for `seconds`.
std::string Encoded(int width, int height, const std::vector<const engine::Picture*>& pictures, double seconds,
                    ApngEncoder::Colours colours = ApngEncoder::Colours::Exact) {
  testing_support::FilmBytes out;
  ApngEncoder encoder(out, width, height, colours);
  for (const engine::Picture* picture : pictures) EXPECT_TRUE(encoder.Add(*picture, seconds));
  EXPECT_TRUE(encoder.Finish());
  return out.bytes;
}

// A file that cannot be read gives an Apng without frames, so the caller's check of the frame
// count stops the test instead of an empty optional being read.
testing_support::Apng Read(const std::string& file) {
  std::string error;
  auto apng = testing_support::ReadApng(file, &error);
  EXPECT_TRUE(apng) << error;
  return apng ? *apng : testing_support::Apng{};
}

// What a viewer that knows nothing of animation shows: libpng's reading of the file.
engine::Picture StillOf(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  engine::Picture picture;
  // An unreadable file gives an empty picture, which then fails the caller's comparison of pixels.
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return picture;
  // The format has to be set between the two libpng calls: the first fills in the file's own, and
  // the second converts to the one found here. RGBA makes the bytes comparable with a Picture even
  // for a palette file.
  image.format = PNG_FORMAT_RGBA;
  picture = engine::BlankPicture(static_cast<int>(image.width), static_cast<int>(image.height));
  png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
  return picture;
}

TEST(ApngEncoder, EachFrameShowsThePictureAddedAndKeepsOnlyTheRectangleThatChanged) {
  const engine::Picture first = Filled(8, 6, 10, 20, 30);
  engine::Picture second = first;
  Paint(second, 2, 1, 200, 0, 0);
  Paint(second, 5, 4, 0, 200, 0);
  const engine::Picture third = Filled(8, 6, 90, 90, 90);

  const std::vector<const engine::Picture*> added = {&first, &second, &second, &third};
  const std::string file = Encoded(8, 6, added, 1.0 / 60.0);
  const testing_support::Apng apng = Read(file);

  // The repeated picture lengthens the frame before it; delays are counted from the start, so
  // four sixtieths come to 67 ms in all, not 4 x 17.
  ASSERT_EQ(apng.frames.size(), 3u);
  EXPECT_EQ(apng.declaredFrames, 3u);
  EXPECT_EQ(apng.colourType, 2);
  const std::vector<const engine::Picture*> shown = {&first, &second, &third};
  // The frames end at 16.7, 50 and 66.7 ms, rounded to 17, 50 and 67, and the delays are the steps
  // between these: 17, 33 and 17.
  const int delays[] = {17, 33, 17};
  for (size_t i = 0; i < apng.frames.size(); ++i) {
    EXPECT_EQ(apng.frames[i].picture.rgba, shown[i]->rgba) << "frame " << i;
    EXPECT_EQ(apng.frames[i].delayNum, delays[i]) << "frame " << i;
    EXPECT_EQ(apng.frames[i].delayDen, 1000);
  }
  // The two painted pixels, (2, 1) and (5, 4), are opposite corners of the changed rectangle: 5 -
  // 2 + 1 = 4 wide and 4 - 1 + 1 = 4 high.
  const auto& changed = apng.frames[1];
  EXPECT_EQ((std::vector<int>{changed.x, changed.y, changed.width, changed.height}), (std::vector<int>{2, 1, 4, 4}));
  EXPECT_EQ(apng.chunkTypes,
            (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}));
  EXPECT_EQ(StillOf(file).rgba, first.rgba) << "a still viewer shows the first frame";
  EXPECT_EQ(Encoded(8, 6, added, 1.0 / 60.0), file) << "the same frames give the same bytes";
}

TEST(ApngEncoder, AFrameTooLongForOneDelayGoesOnAsAnUnchangedPixel) {
  const engine::Picture picture = Filled(4, 4, 1, 2, 3);
  // Three times 30 seconds is 90000 ms, but a PNG frame delay has a 16-bit numerator that ends at
  // 65535. The time is split into 60000 and 30000, and the second frame redraws a single pixel
  // because a frame cannot be empty.
  const testing_support::Apng apng = Read(Encoded(4, 4, {&picture, &picture, &picture}, 30.0));
  ASSERT_EQ(apng.frames.size(), 2u);
  EXPECT_EQ(apng.frames[0].delayNum, 60000);
  EXPECT_EQ(apng.frames[1].delayNum, 30000);
  EXPECT_EQ(apng.frames[1].width * apng.frames[1].height, 1);
  EXPECT_EQ(apng.frames[1].picture.rgba, picture.rgba);
}

TEST(ApngEncoder, RefusesAPictureOfAnotherSizeAndWritesNothingWithoutFrames) {
  testing_support::FilmBytes out;
  ApngEncoder encoder(out, 4, 4);
  EXPECT_FALSE(encoder.Add(Filled(4, 5, 0, 0, 0), 0.1));
  // The size is right here but the pixel bytes are missing, so comparing width and height alone
  // would let it through.
  EXPECT_FALSE(encoder.Add(engine::Picture{4, 4, {}}, 0.1));
  EXPECT_FALSE(encoder.Finish());
  EXPECT_EQ(out.bytes, "");
}

// A frame is written once the next differs, so the film holds a frame or two however long it is;
// a palette's frames wait aside for the colours of all of them.
TEST(ApngEncoder, WritesEachFrameOnceTheNextDiffersAndTheFrameCountLast) {
  std::vector<engine::Picture> pictures;
  for (uint8_t shade = 0; shade < 5; ++shade) pictures.push_back(Filled(8, 6, shade, shade, shade));
  for (const auto colours : {ApngEncoder::Colours::Exact, ApngEncoder::Colours::Palette}) {
    testing_support::FilmBytes out;
    ApngEncoder encoder(out, 8, 6, colours);
    std::vector<size_t> written;
    for (const engine::Picture& picture : pictures) {
      ASSERT_TRUE(encoder.Add(picture, 0.1));
      written.push_back(out.bytes.size());
    }
    ASSERT_TRUE(encoder.Finish());
    if (colours == ApngEncoder::Colours::Exact) {
      // The first picture is held back until a different one shows how long it lasts, so not even
      // the file header is out yet.
      EXPECT_EQ(written[0], 0u);
      for (size_t i = 1; i < written.size(); ++i) EXPECT_GT(written[i], written[i - 1]) << "frame " << i;
    } else {
      // The palette stands ahead of the image data in a PNG, so nothing can be written until
      // Finish has seen the last picture.
      EXPECT_EQ(written.back(), 0u);
    }
    const testing_support::Apng apng = Read(out.bytes);
    // The count stands near the start of the file, before the frames, though the total is known
    // only at the end. A right 5 in Exact mode shows that the earlier bytes were overwritten.
    EXPECT_EQ(apng.declaredFrames, 5u);
    ASSERT_EQ(apng.frames.size(), 5u);
    EXPECT_EQ(apng.frames[4].picture.rgba, pictures[4].rgba);
  }
}

TEST(ApngEncoder, AFilmThatCannotBeWrittenWholeSaysSo) {
  const engine::Picture black = Filled(8, 6, 0, 0, 0);
  const engine::Picture white = Filled(8, 6, 255, 255, 255);
  // The length is measured in Exact mode and used for the palette as well, so whole - 1 must be
  // too little room for that file too.
  const size_t whole = Encoded(8, 6, {&black, &white}, 0.1).size();
  for (const auto colours : {ApngEncoder::Colours::Exact, ApngEncoder::Colours::Palette}) {
    for (const size_t room : {size_t{0}, size_t{40}, whole - 1}) {
      testing_support::FilmBytes out;
      out.room = room;
      ApngEncoder encoder(out, 8, 6, colours);
      // The results of Add are ignored because the point at which the room runs out depends on the
      // mode; Finish must report the failure in either.
      encoder.Add(black, 0.1);
      encoder.Add(white, 0.1);
      EXPECT_FALSE(encoder.Finish()) << "room for " << room << " bytes";
      EXPECT_FALSE(encoder.Add(black, 0.1));
    }
  }
}

TEST(ApngEncoder, APaletteKeepsAFewColoursExactlyAndAGradientClose) {
  engine::Picture few = Filled(16, 16, 255, 0, 0);
  Paint(few, 3, 3, 0, 0, 255);
  Paint(few, 4, 3, 255, 255, 254);
  engine::Picture gradient = engine::BlankPicture(64, 64);
  // The 64 x 64 steps give 4096 different colours, far more than the 256 a palette holds, and 63 x
  // 4 = 252 still fits a byte.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) Paint(gradient, x, y, static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128);
  }

  const testing_support::Apng exact = Read(Encoded(16, 16, {&few}, 0.05, ApngEncoder::Colours::Palette));
  EXPECT_EQ(exact.colourType, 3);
  EXPECT_EQ(exact.paletteColours, 3u);
  ASSERT_EQ(exact.frames.size(), 1u);
  EXPECT_EQ(exact.frames[0].picture.rgba, few.rgba);

  const std::string file = Encoded(64, 64, {&gradient}, 0.05, ApngEncoder::Colours::Palette);
  const testing_support::Apng close = Read(file);
  EXPECT_LE(close.paletteColours, 256u);
  ASSERT_EQ(close.frames.size(), 1u);
  long error = 0;
  for (size_t i = 0; i < gradient.rgba.size(); ++i)
    error += std::abs(close.frames[0].picture.rgba[i] - gradient.rgba[i]);
  // The sum also takes in alpha while the divisor counts three channels, so an error in alpha
  // could only raise the mean.
  EXPECT_LT(static_cast<double>(error) / static_cast<double>(64 * 64 * 3), 3.0) << "mean error per channel";
  EXPECT_EQ(StillOf(file).rgba, close.frames[0].picture.rgba);
}

}  // namespace
