#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DrawnScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/BackgroundArt.hpp"
#include "platform/desktop/render/Letterbox.hpp"
#include "platform/desktop/render/SpriteSize.hpp"
#include "platform/desktop/render/WorldView.hpp"
#include "platform/headless/HeadlessSession.hpp"

namespace {

using engine::GameObject;
using engine::Picture;
using engine::Rect;
using game::SquarePart;
using testing_support::Rgb;

constexpr int kWidth = 390;
constexpr int kHeight = 844;

// WCAG's relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(Rgb p) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Rect Grown(const Rect& rect, float by) {
  return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

// The lowest ratio found for each kind of element.
using Lowest = std::map<std::string, double>;
void KeepLowest(Lowest& lowest, const std::string& kind, double ratio) {
  const auto [at, added] = lowest.emplace(kind, ratio);
  if (!added) at->second = std::min(at->second, ratio);
}

// One thing the player reads, where its sprite stands on the screen.
struct Element {
  std::string kind;
  GameObject* object;
  Rect box;
};

// A bot's run at a phone's size, stopped with a diamond in view, drawn by the game's renderer.
// Each element's own pixels are those of its box that change when it alone is hidden; the sky
// around it is that of a frame with the track and the figure hidden (a gap in the track shows that
// same sky).
class HighContrastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!output.Start(kWidth, kHeight)) GTEST_SKIP() << "no off-screen SDL renderer: " << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
    platform::session::SessionOptions options;
    options.seed = 3;
    options.bot = true;
    options.ads = platform::session::SessionOptions::Ads::Never;
    options.maxFrames = 1200;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    session = platform::headless::HeadlessSession::Create(options);
    session->Run([](const platform::session::RunSummary&) {});
  }

  engine::Scene& scene() { return session->game().scene(); }
  const content::MainScene& main() { return session->game().main(); }

  Picture Render(const std::string& png = {}) {
    return testing_support::DrawScene(*renderer, scene(), main(), overlay, png);
  }

  desktop::render::WorldView View() {
    const engine::Camera& camera = *scene().mainCamera();
    const desktop::render::Letterbox box(kWidth, kHeight);
    return {box.output(), camera.transform().position().XY(), camera.orthographicSize};
  }

  // The faces, edge marks and diamonds of the squares wholly in view, and the figure's body.
  std::vector<Element> Elements() {
    const desktop::render::WorldView view = View();
    std::vector<Element> found;
    const auto add = [&](const std::string& kind, GameObject& object) {
      const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
      if (!object.activeInHierarchy() || !sprite || !sprite->enabled()) return;
      const Rect box = view.ToScreen(object.transform().position().XY(), desktop::render::WorldSize(object, *sprite));
      if (testing_support::Within(box, view.frame())) found.push_back({kind, &object, box});
    };
    for (const auto& map : main().createMap->maps) {
      for (int i = 0; i < map->childCount(); ++i) {
        engine::Transform& square = map->GetChild(i);
        if (!square.gameObject().activeInHierarchy() || !game::HasAllParts(square)) continue;
        add("squares' faces", game::PartOf(square, SquarePart::Face));
        add("edge marks", game::PartOf(square, SquarePart::MarkNext));
        add("edge marks", game::PartOf(square, SquarePart::MarkPrevious));
        add("diamonds", game::PartOf(square, SquarePart::Diamond));
      }
    }
    add("the figure", main().player->transform().GetChild(0).GetChild(0).gameObject());
    return found;
  }

  // The lowest contrast ratio of each kind of element with the sky around it, in this frame.
  Lowest LowestRatios(const std::string& png) {
    const std::vector<Element> elements = Elements();
    const Picture with = Render(png);
    main().track->SetActive(false);
    main().player->SetActive(false);
    const Picture sky = Render();
    main().track->SetActive(true);
    main().player->SetActive(true);
    const float unit = View().pixelsPerUnit();
    Lowest lowest;
    for (const Element& element : elements) {
      element.object->SetActive(false);
      const Picture without = Render();
      element.object->SetActive(true);
      double own = 0.0;
      long count = 0;
      testing_support::ForEachPixelAt(with, element.box, [&](int x, int y) {
        const Rgb drawn = testing_support::PixelAt(with, x, y);
        if (testing_support::ColourDistance(drawn, testing_support::PixelAt(without, x, y)) < 6) return;
        own += Luminance(drawn);
        ++count;
      });
      double around = 0.0;
      long skyCount = 0;
      testing_support::ForEachPixel(sky, Grown(element.box, 0.25f * unit), [&](Rgb p) {
        around += Luminance(p);
        ++skyCount;
      });
      if (count == 0 || skyCount == 0) continue;
      KeepLowest(lowest, element.kind,
                 ContrastRatio(own / static_cast<double>(count), around / static_cast<double>(skyCount)));
    }
    return lowest;
  }

  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  desktop::Overlay overlay;
  std::unique_ptr<platform::headless::HeadlessSession> session;
};

TEST_F(HighContrastTest, EverythingThePlayerReadsStandsOutFromEverySkyByThreeToOne) {
  game::EffectManager& effects = *main().effectManager;
  // Every picture of the sky alone, then the first with each of its effects.
  struct Sky {
    int picture;
    int effect;  // none: -1
  };
  std::vector<Sky> skies;
  for (int picture = 0; picture < desktop::render::BackgroundArt::kPictures; ++picture) skies.push_back({picture, -1});
  for (int effect = 0; effect < desktop::render::BackgroundArt::kEffects; ++effect) skies.push_back({0, effect});

  Lowest plain;
  Lowest high;
  for (const Sky& sky : skies) {
    const std::string name = "sky " + std::to_string(sky.picture) + " effect " + std::to_string(sky.effect);
    // The rays are the brightest sky: its two frames are kept to look at.
    const bool kept = sky.effect == 3;
    effects.bg->sprite.name = "background-" + std::to_string(sky.picture);
    for (size_t i = 0; i < effects.effectBG.size(); ++i)
      effects.effectBG[i]->SetActive(static_cast<int>(i) == sky.effect);
    scene().settings().SetInt(game::option_key::kHighContrast, 0);
    for (const auto& [kind, ratio] : LowestRatios(kept ? "contrast-plain.png" : "")) KeepLowest(plain, kind, ratio);
    scene().settings().SetInt(game::option_key::kHighContrast, 1);
    const Lowest found = LowestRatios(kept ? "contrast-high.png" : "");
    ASSERT_EQ(found.size(), 4u) << name << ": faces, edge marks, diamonds and the figure are all in view";
    for (const auto& [kind, ratio] : found) {
      EXPECT_GE(ratio, 3.0) << kind << " on " << name;
      KeepLowest(high, kind, ratio);
    }
  }
  for (const auto& [kind, ratio] : high) {
    std::cout << std::fixed << std::setprecision(1) << kind << ": at least " << ratio << ":1 with high contrast, "
              << plain.at(kind) << ":1 without\n";
  }
}

}  // namespace
