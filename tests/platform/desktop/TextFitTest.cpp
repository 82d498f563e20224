#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DrawnScene.hpp"
#include "content/Words.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/CameraController.hpp"
#include "game/ui/PlayerOptions.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIOptions.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/render/Canvas.hpp"
#include "platform/desktop/render/TextCache.hpp"
#include "platform/desktop/render/TextFit.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using content::Language;

const engine::Screen kScreens[] = {{540, 960}, {1080, 1920}, {390, 844}};
const Language kLanguages[] = {Language::English, Language::Spanish, Language::German};

std::string NameOf(Language language) { return std::string(content::kLanguageCodes[static_cast<size_t>(language)]); }

// A box's text: its key and what fills its blanks.
struct Said {
  std::string key;
  std::vector<std::string> args;
};

// Every screen drawn in every language at a phone's and a desktop's sizes, with an advertisement
// ready so the second-chance offer shows too: each text, and each other text its box can hold,
// keeps inside its box.
class TextFitTest : public testing_support::MainSceneTest,
                    public ::testing::WithParamInterface<std::tuple<Language, engine::Screen>> {
 protected:
  TextFitTest() : MainSceneTest({.loadSeconds = 0.1f, .showSeconds = 0.5f}) {}

  void SetUp() override {
    const auto& [language, screen] = GetParam();
    scene->settings().SetInt(game::option_key::kLanguage, static_cast<int32_t>(language) + 1);
    scene->screen() = screen;
    main.camera->GetComponent<game::CameraController>()->MultipleResolution();
    if (!output.Start(screen.width, screen.height)) GTEST_SKIP() << output.error();
    renderer = std::make_unique<desktop::SceneRenderer>(output.renderer(), testing_support::kFontFile);
    for (const engine::Text* line : main.deathLines) {
      Alternatives(line, {{"lesson.gap", {}}, {"lesson.higher", {}}, {"lesson.lower", {}}});
    }
    std::vector<Said> next{{"card.top-rank", {}}};
    for (const char* rank :
         {"rank.iron", "rank.bronze", "rank.silver", "rank.gold", "rank.emerald", "rank.sapphire", "rank.amethyst"}) {
      next.push_back({"card.next-rank", {rank, "105"}});
    }
    Alternatives(main.uiFinish->nextRankText.Get(), next);
    Alternatives(main.uiFinish->highScoreText.Get(), {{"card.new-best", {"9999"}}, {"card.best", {"9999"}}});
    std::vector<Said> languages;
    for (int32_t i = 0; i <= game::PlayerOptions::kLanguages; ++i)
      languages.push_back({"language." + std::to_string(i), {}});
    Alternatives(main.uiOptions->languageText.Get(), languages);
  }

  void Alternatives(const engine::Text* text, std::vector<Said> said) { alternatives[text] = std::move(said); }

  engine::Picture Render(const std::string& pngName = {}) {
    return testing_support::DrawScene(*renderer, *scene, main, {}, pngName);
  }
  // The screen as this language shows it in the desktop's window, kept beside the test binary to
  // look at (once a language: writing the larger pictures costs more than their walk).
  void Keep(const std::string& screen) {
    const engine::Screen shape = std::get<1>(GetParam());
    if (shape.width != kScreens[0].width || shape.height != kScreens[0].height) return;
    Render("words-" + screen + "-" + NameOf(std::get<0>(GetParam())) + "-" + std::to_string(shape.width) + "x" +
           std::to_string(shape.height) + ".png");
  }

  // Each label and captioned control of the screen drawn alone, with every other text of the screen
  // taken away: what it draws lies inside the control, clear of its edges.
  void WalkScreen(const char* screen, engine::GameObject& root) {
    std::vector<std::pair<engine::Text*, Said>> texts;
    const auto gather = [&](const auto& self, engine::GameObject& object) -> void {
      if (!object.activeSelf()) return;
      auto* text = object.GetComponent<engine::Text>();
      if (text && object.GetComponent<engine::RectLayout>() && text->enabled() && !text->text.empty() &&
          text != main.countdownText) {
        texts.emplace_back(text, Said{text->text, text->args});
        text->text.clear();
      }
      for (int i = 0; i < object.transform().childCount(); ++i) self(self, object.transform().GetChild(i).gameObject());
    };
    gather(gather, root);
    const engine::Picture bare = Render();
    int checked = 0;
    for (auto& [text, was] : texts) {
      const auto other = alternatives.find(text);
      for (const Said& said : other == alternatives.end() ? std::vector<Said>{was} : other->second) {
        std::tie(text->text, text->args) = std::tie(said.key, said.args);
        const std::optional<engine::Rect> ink = testing_support::ChangedArea(Render(), bare);
        text->text.clear();
        // A text the screen does not show (an owned character's price) has nothing to keep inside.
        if (!ink) continue;
        ++checked;
        const engine::GameObject& object = text->gameObject();
        ExpectInside(*ink, object.GetComponent<engine::RectLayout>()->ScreenRect(scene->screen()),
                     object.GetComponent<engine::Button>() != nullptr,
                     std::string(screen) + ": " + said.key + " (" + object.name + ")");
      }
    }
    for (auto& [text, was] : texts) std::tie(text->text, text->args) = std::tie(was.key, was.args);
    EXPECT_GT(checked, 0) << screen;
  }

  // A button's sides are round: its text keeps a fifth of its height clear of them.
  static void ExpectInside(const engine::Rect& ink, const engine::Rect& box, bool button, const std::string& what) {
    // The margin is 5% of the shorter side and at least one pixel. A button of 200 x 60 keeps 3
    // pixels above and below its text and 60 * 0.2 = 12 at either side.
    const float margin = std::max(1.0f, std::min(box.width, box.height) * 0.05f);
    const float side = button ? std::max(margin, box.height * 0.2f) : margin;
    EXPECT_GE(ink.x, box.x + side) << what;
    EXPECT_LE(ink.x + ink.width, box.x + box.width - side) << what;
    EXPECT_GE(ink.y, box.y + margin) << what;
    EXPECT_LE(ink.y + ink.height, box.y + box.height - margin) << what;
  }

  testing_support::OffscreenRenderer output;
  std::unique_ptr<desktop::SceneRenderer> renderer;
  std::map<const engine::Text*, std::vector<Said>> alternatives;
};

TEST_P(TextFitTest, EveryScreensTextStaysInsideItsBox) {
  Frames(40);
  Keep("title");
  WalkScreen("title", *main.ui);
  Press(*main.optionsButton);
  Frames(2);
  Keep("settings");
  WalkScreen("settings", *main.uiOptions->panel);
  Press(*main.optionsBackButton);
  Press(*main.shopButton);
  Frames(20);
  WalkScreen("shop", main.uiShop->gameObject());
  Press(*main.shopCloseButton);
  Press(*main.playButton);
  ASSERT_TRUE(RunUntil([&] { return main.tutorialStartButton->IsInteractable(); }, 120));
  WalkScreen("tutorial", *main.uiStart->tutorial);
  Press(*main.tutorialStartButton);
  ASSERT_TRUE(RunUntil(
      [&] {
        return main.declineSecondChanceButton->IsInteractable() &&
               main.declineSecondChanceButton->gameObject().activeInHierarchy();
      },
      60 * 60));
  Frames(40);
  WalkScreen("second chance", *main.uiFinish->secondChange);
  Press(*main.declineSecondChanceButton);
  ASSERT_TRUE(RunUntil([&] { return main.restartButton->IsInteractable(); }, 60 * 10));
  Frames(60);
  Keep("game-over");
  WalkScreen("game over", *main.ui);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kScreens)),
                         [](const auto& shape) {
                           const engine::Screen screen = std::get<1>(shape.param);
                           return NameOf(std::get<0>(shape.param)) + "_" + std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height);
                         });

// Every word of the catalogue, in every language, set in the narrowest lines the overlay gives its
// words (a hint under a card, the note along the title's foot) at each screen size: a line too
// long for its box is made smaller, never left over the edge. The screens' own boxes are walked above.
TEST(CatalogueTest, EveryStringOfEveryLanguageKeepsInsideTheOverlaysLines) {
  testing_support::OffscreenRenderer output;
  if (!output.Start(1080, 1920)) GTEST_SKIP() << output.error();
  desktop::render::TextCache text(output.renderer(), testing_support::kFontFile);
  desktop::render::Canvas canvas(output.renderer());
  const engine::Rect kBoxes[] = {{0, 0, 800, 50}, {0, 0, 600, 52}};
  for (const engine::Screen& screen : kScreens) {
    // As the 9:16 frame is fitted into the screen.
    const float scale =
        std::min(static_cast<float>(screen.width) / 1080.0f, static_cast<float>(screen.height) / 1920.0f);
    for (const engine::Rect& reference : kBoxes) {
      const engine::Rect box{20, 20, reference.width * scale, reference.height * scale};
      for (const content::Entry& entry : content::Catalogue()) {
        // The phone page's own words are the browser's to wrap.
        if (entry.key.starts_with("page.")) continue;
        for (const Language language : kLanguages) {
          const std::string words(entry.words[static_cast<size_t>(language)]);
          ASSERT_FALSE(words.empty()) << entry.key << " in " << NameOf(language);
          const engine::Rect ink = text.Draw(canvas, words, box, box.height * 0.6f, engine::Color::white);
          const std::string what = std::string(entry.key) + " in " + NameOf(language) + " at " +
                                   std::to_string(screen.width) + "x" + std::to_string(screen.height);
          EXPECT_GT(ink.width, 0.0f) << what;
          EXPECT_TRUE(testing_support::Within(ink, box)) << what;
        }
      }
      text.EndFrame();
    }
  }
}

}  // namespace
