#include <array>
#include <string>

#include "content/SceneParts.hpp"
#include "content/ScreenTimings.hpp"
#include "content/UiParts.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/util/Callback.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerInputHandle.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/ShareManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/DurationDeactive.hpp"
#include "game/ui/DeathLesson.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/ScreenStates.hpp"
#include "game/ui/SecondChanceOffer.hpp"
#include "game/ui/SlotShop.hpp"
#include "game/ui/TutorialCard.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"

namespace content {
namespace {

using Click = engine::Callback<>;

// The user-interface animator's states; the ones that hand over to the game carry its calls.
void UiStates(engine::Animator& animator, game::UIStart& start, game::UIFinish& finish,
              engine::GameObject& finishPanel) {
  namespace state = game::screen_state;
  // The event times tie game calls to the picture: the tutorial's call comes at 0.5 s and the new
  // life at 3 s, both the very end of their states, while the game-over panel comes on at 0 so the
  // whole state is seen. The calls hold references, so the start and finish components and the
  // panel must live as long as the animator. States given no layer share the default one.
  animator.states = {
      {.name = state::kStartGameUI,
       .length = kStartGameUILength,
       .layer = state::kStartGameUILayer,
       .events = {{.time = kStartGameUILength,
                   .name = "InteractableTutorialBT",
                   .call = [&start] { start.InteractableTutorialBT(); }}}},
      {.name = state::kGo, .length = kGoLength, .layer = state::kGoLayer},
      {.name = state::kTrash, .length = kTrashLength, .layer = state::kTrashLayer},
      {.name = state::kSecondChange, .length = kSecondChangeLength},
      // No operation shows the game-over panel: this state brings it in.
      {.name = state::kFinishGameUI,
       .length = kFinishGameUILength,
       .events = {{.time = 0.0f, .name = "ShowFinishGame", .call = [&finishPanel] { finishPanel.SetActive(true); }}}},
      {.name = state::kFinishGameReverseUI, .length = kFinishGameReverseUILength},
      {.name = state::kStartTitle, .length = kStartTitleLength},
      {.name = state::kCountdown,
       .length = kCountdownLength,
       .layer = state::kCountdownLayer,
       .events = {{.time = kCountdownLength, .name = "StartNewLife", .call = [&finish] { finish.StartNewLife(); }}}},
      {.name = state::kRankUp, .length = kRankUpLength, .layer = 4},
      {.name = state::kHighScore, .length = kHighScoreLength, .layer = 5},
  };
}

// A character's place in the table is its slot number and also picks its sprite: entry 3 is drawn
// as "character-3". Moving an entry therefore gives its price and trail colours to another figure.
struct Character {
  int32_t price;
  engine::Color trailFrom;
  engine::Color trailTo;
};

// Rising prices; slot 0 is owned from the start.
constexpr std::array<Character, 8> kCharacters{{
    {0, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.1f, 1.0f}},
    {50, {0.3f, 0.8f, 1.0f, 1.0f}, {0.1f, 0.3f, 1.0f, 1.0f}},
    {100, {0.5f, 1.0f, 0.4f, 1.0f}, {0.1f, 0.6f, 0.2f, 1.0f}},
    {200, {1.0f, 0.4f, 0.8f, 1.0f}, {0.6f, 0.1f, 0.9f, 1.0f}},
    {350, {1.0f, 1.0f, 1.0f, 1.0f}, {0.6f, 0.8f, 1.0f, 1.0f}},
    {500, {1.0f, 0.3f, 0.3f, 1.0f}, {1.0f, 0.8f, 0.1f, 1.0f}},
    {750, {0.2f, 1.0f, 0.9f, 1.0f}, {0.9f, 1.0f, 0.3f, 1.0f}},
    {1000, {0.9f, 0.9f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
}};

void BuildShop(engine::Scene& scene, engine::GameObject& ui, MainScene& out) {
  auto& shopPanel = Panel(scene, ui, "Shop", false);  // its first frame comes when first opened
  auto& shop = shopPanel.AddComponent<game::UIShop>();
  out.uiShop = &shop;
  // Drawn over the whole title: a press between the cards stays in the shop.
  out.pressCatchers.push_back(&ButtonAt(scene, shopPanel, "Backdrop", {0, 0, 1080, 1920}, ""));
  shop.countBuyedText = &Label(scene, shopPanel, "Owned", {550, 225, 380, 130}, "");
  auto& slots = Child(scene, shopPanel, "Characters");
  shop.allCharacters = &slots.transform();
  for (size_t i = 0; i < kCharacters.size(); ++i) {
    const Rect cell{140.0f + static_cast<float>(i % 2) * 420.0f, 380.0f + static_cast<float>(i / 2) * 300.0f, 380, 260};
    auto& slotObject = Child(scene, slots, "Slot " + std::to_string(i));
    auto& slot = slotObject.AddComponent<game::SlotShop>();
    slot.price = kCharacters[i].price;
    slot.isBuyed = i == 0;
    slot.playerBehind = {kCharacters[i].trailFrom, kCharacters[i].trailTo};
    slot.body = {"character-" + std::to_string(i), engine::Vector2{0.8f, 0.9f}};

    // Child 0 is the press control, child 1 the two views: the price, then the owned view with its toggle.
    auto& press = ButtonAt(scene, slotObject, "Press", cell, "");
    press.onClick.Add(Click::Of(shop, &game::UIShop::Buy));
    out.shopSlotButtons.push_back(&press);
    auto& views = Child(scene, slotObject, "Views");
    out.shopPriceTexts.push_back(
        &Label(scene, views, "Price", {cell.x, cell.y + 180, cell.width, 70}, std::to_string(slot.price)));
    auto& owned = Placed(scene, views, "Owned", {cell.x, cell.y + 180, cell.width, 70});
    owned.SetActive(false);
    auto& chosen = owned.AddComponent<engine::Toggle>();
    chosen.interactable = false;  // shows the choice; the press control makes it
    slot.buyed = &chosen;
  }
  out.shopCloseButton = &ButtonAt(scene, shopPanel, "Close", {390, 1620, 300, 140}, "shop.back");
  out.shopCloseButton->onClick.Add(Click::Lambda([&shopPanel] { shopPanel.SetActive(false); }));
}

// The name selects the hand picture; the gesture and the effect are the words shown under it.
struct Lesson {
  const char* name;
  const char* gesture;
  const char* effect;
};

// The three gestures of a run, in the order a player meets them.
constexpr std::array<Lesson, 3> kLessons{{
    {"lesson-step-up", "tutorial.swipe-left", "tutorial.step-up"},
    {"lesson-step-down", "tutorial.swipe-right", "tutorial.step-down"},
    {"lesson-jump", "tutorial.tap", "tutorial.jump"},
}};

// Below the lanes and their run-up, where the thumb is: a hand showing each gesture over its words while the player
// is new to them, a one-line reminder once all three have been used.
void BuildLessons(engine::Scene& scene, engine::GameObject& tutorial, MainScene& out) {
  auto& card = tutorial.AddComponent<game::TutorialCard>();
  auto& lessons = Placed(scene, tutorial, "Lessons", {60, 1400, 960, 370});
  for (size_t i = 0; i < kLessons.size(); ++i) {
    const float x = 75.0f + static_cast<float>(i) * 310.0f;
    Picture(scene, lessons, "Hand", {x, 1410, 310, 185}, kLessons[i].name);
    Label(scene, lessons, "Gesture", {x, 1598, 310, 80}, kLessons[i].gesture).color = {1.0f, 0.84f, 0.42f, 1.0f};
    Label(scene, lessons, "Effect", {x, 1678, 310, 80}, kLessons[i].effect);
  }
  out.tutorialHintText = &Label(scene, tutorial, "Reminder", {190, 1440, 700, 100}, "tutorial.reminder");
  card.lessons = &lessons;
  card.reminder = &out.tutorialHintText->gameObject();
}

// Why the life ended, on a card: the lesson's glove and one line beside it.
void BuildDeathLesson(engine::Scene& scene, engine::GameObject& card, Rect rect, MainScene& out) {
  auto& why = Placed(scene, card, "Why", rect);
  auto& lesson = why.AddComponent<game::DeathLesson>();
  lesson.playerController = out.playerController;
  lesson.glove = &Picture(scene, why, "Glove", {rect.x, rect.y - 10, rect.height * 1.2f, rect.height + 20}, "");
  const float text = rect.height * 1.3f;
  lesson.line = &Label(scene, why, "Line", {rect.x + text, rect.y, rect.width - text, rect.height}, "");
  out.deathLines.push_back(lesson.line.Get());
}

}  // namespace

void BuildScreens(engine::Scene& scene, MainScene& out) {
  auto& ui = scene.CreateObject("UI");
  out.ui = &ui;
  auto& start = ui.AddComponent<game::UIStart>();
  auto& finish = ui.AddComponent<game::UIFinish>();
  auto& controller = ui.AddComponent<game::UIController>();
  auto& animator = ui.AddComponent<engine::Animator>();
  out.uiStart = &start;
  out.uiFinish = &finish;
  out.uiController = &controller;
  out.uiAnimator = &animator;

  auto& title = Panel(scene, ui, "StartGame", true);
  out.titleText = &Label(scene, title, "Title", {90, 300, 900, 200}, "title.name");
  finish.countDiamondStart = &Label(scene, title, "Diamonds", {640, 80, 380, 100}, "0");
  // The worn character waits between the title and the play control.
  Picture(scene, title, "WornCharacter", {400, 660, 280, 360}, "worn-character");
  out.playButton = &ButtonAt(scene, title, "Play", {290, 1060, 500, 220}, "title.play");
  out.shopButton = &ButtonAt(scene, title, "ShopButton", {390, 1300, 300, 150}, "title.shop");
  out.soundToggle = &ToggleAt(scene, title, "Sound", {90, 1540, 180, 180});
  out.soundToggle->SetIsOn(true);
  out.leaderboardButton = &ButtonAt(scene, title, "Leaderboard", {330, 1540, 180, 180}, "title.top");
  out.rateButton = &ButtonAt(scene, title, "Rate", {570, 1540, 180, 180}, "title.rate");
  out.shareButton = &ButtonAt(scene, title, "Share", {810, 1540, 180, 180}, "title.share");
  // A short screen's finger-sized SHOP and round buttons, each row a little lower, clear of PLAY.
  OnWideScreens(*out.shopButton, {390, 1300, 300, 220});
  const std::array<engine::Component*, 4> row{out.soundToggle, out.leaderboardButton, out.rateButton, out.shareButton};
  for (size_t i = 0; i < row.size(); ++i)
    OnWideScreens(*row[i], {70.0f + static_cast<float>(i) * 240.0f, 1580, 220, 220});

  auto& score = Placed(scene, ui, "Score", {390, 110, 300, 160});
  auto& scoreText = score.AddComponent<engine::Text>();
  scoreText.SetEnabled(false);  // shown while a run is on

  auto& tutorial = Panel(scene, ui, "Tutorial", false);
  BuildLessons(scene, tutorial, out);
  // Between the lanes, right of the run-up, so neither the figure nor its first squares are hidden.
  out.tutorialStartButton = &ButtonAt(scene, tutorial, "StartRun", {330, 1010, 420, 180}, "tutorial.go");
  out.tutorialStartButton->interactable = false;  // until the start animation has played

  // The offer's controls sit in the lower third of its card, out of the middle of the play area
  // where a jump's tap lands.
  auto& offer = Panel(scene, ui, "SecondChange", false);
  auto& offerGuard = offer.AddComponent<game::SecondChanceOffer>();
  BuildDeathLesson(scene, offer, {150, 620, 620, 90}, out);
  out.secondChanceOfferText = &Label(scene, offer, "Offer", {140, 720, 800, 150}, "offer.question");
  // In the card's corner, so the figure stays in sight through the middle of the card.
  Picture(scene, offer, "Ring", {790, 610, 150, 150}, "offer-ring");
  // Below the figure's place on the bottom lane, so it stays in sight as it falls.
  out.acceptSecondChanceButton = &ButtonAt(scene, offer, "Accept", {150, 1290, 420, 160}, "offer.accept");
  out.declineSecondChanceButton = &ButtonAt(scene, offer, "Decline", {600, 1290, 330, 160}, "offer.decline");
  offerGuard.accept = out.acceptSecondChanceButton;
  offerGuard.decline = out.declineSecondChanceButton;
  out.secondChanceOffer = &offerGuard;

  // From the top: why the run ended (for a new player), the medal, its name and the next one, the
  // score and the best, the diamonds, then the ways on.
  auto& gameOver = Panel(scene, ui, "FinishGame", false);
  BuildDeathLesson(scene, gameOver, {150, 395, 780, 80}, out);
  finish.rank = &Picture(scene, gameOver, "Rank", {430, 480, 220, 220}, "rank-0");
  finish.nextRankText = &Label(scene, gameOver, "NextRank", {160, 770, 760, 56}, "");
  finish.miniBestRank = {&Picture(scene, gameOver, "BestRank", {415, 845, 56, 56}, "rank-0"),
                         &Picture(scene, title, "TitleBestRank", {90, 80, 120, 120}, "rank-0")};
  finish.highScoreText = &Label(scene, gameOver, "Best", {410, 840, 260, 170}, "");
  finish.countDiamondFinish = &Label(scene, gameOver, "Diamonds", {190, 1020, 340, 90}, "");
  finish.countDiamondPlus = &Label(scene, gameOver, "DiamondsPlus", {550, 1020, 340, 90}, "");
  out.restartButton = &ButtonAt(scene, gameOver, "Restart", {240, 1100, 600, 200}, "card.restart");
  out.restartButton->interactable = false;
  out.homeButton = &ButtonAt(scene, gameOver, "Home", {150, 1330, 240, 150}, "card.home");
  out.homeButton->interactable = false;
  out.gameOverShareButton = &ButtonAt(scene, gameOver, "ShareRun", {420, 1330, 240, 150}, "card.share");
  out.gameOverBoardButton = &ButtonAt(scene, gameOver, "Board", {690, 1330, 240, 150}, "card.top");
  // A short screen's finger-sized controls need more room: the row moves down a little.
  OnWideScreens(*out.restartButton, {240, 1080, 600, 220});
  const std::array<engine::Component*, 3> ways{out.homeButton, out.gameOverShareButton, out.gameOverBoardButton};
  for (size_t i = 0; i < ways.size(); ++i) {
    OnWideScreens(*ways[i], {150.0f + static_cast<float>(i) * 270.0f, 1320, 240, 220});
  }
  finish.restartBT = out.restartButton;
  finish.homeBT = out.homeButton;
  for (int i = 0; i < 7; ++i) finish.ranksType.push_back({"rank-" + std::to_string(i), std::nullopt});
  finish.finishGame = &gameOver;
  finish.secondChange = &offer;

  auto& countdown = Panel(scene, ui, "ThreeToOne", false);
  out.countdownText = &Label(scene, countdown, "Count", {390, 760, 300, 300}, "3 2 1");

  controller.scoreText = &scoreText;
  controller.leftControlIcon = &Picture(scene, ui, "LeftIcon", {40, 1770, 120, 120}, "icon-bottom").gameObject();
  controller.rightControlIcon = &Picture(scene, ui, "RightIcon", {920, 1770, 120, 120}, "icon-top").gameObject();

  start.startGame = &title;
  start.score = &score;
  start.tutorial = &tutorial;
  start.map = out.track;
  start.soundToggle = out.soundToggle;
  start.player = out.player;
  start.playerInputUI = &out.swipeRight->transform().parent()->gameObject();
  UiStates(animator, start, finish, gameOver);

  auto& effects = scene.CreateObject("EffectManager").AddComponent<game::EffectManager>();
  out.effectManager = &effects;
  auto& banner = Panel(scene, ui, "NewHighScore", false);
  out.newBestText = &Label(scene, banner, "Text", {240, 270, 600, 110}, "run.new-best");
  effects.newHighScore = &banner;
  auto& levelBurst = Panel(scene, ui, "UpperTen", false);
  levelBurst.AddComponent<engine::ParticleSystem>().playOnAwake = true;
  effects.upperTen = &levelBurst;
  auto& emojis = Child(scene, ui, "Emojis");
  // In the top corner, clear of the score and of the new-best banner under it.
  constexpr Rect kEmojiRect{830, 50, 180, 180};
  std::vector<engine::Ref<engine::GameObject>> emojiDie;
  for (int i = 0; i < 7; ++i) {
    // Emojis show for a moment, then step aside by themselves.
    auto& cool = Picture(scene, emojis, "EmojiCool" + std::to_string(i), kEmojiRect, "emoji-cool-" + std::to_string(i));
    cool.gameObject().AddComponent<game::DurationDeactive>().timeDeactive = 2.0f;
    cool.gameObject().SetActive(false);
    effects.emojiCool.emplace_back(&cool.gameObject());
    auto& dead = Picture(scene, emojis, "EmojiDie" + std::to_string(i), kEmojiRect, "emoji-die-" + std::to_string(i));
    dead.gameObject().AddComponent<game::DurationDeactive>().timeDeactive = 2.0f;
    dead.gameObject().SetActive(false);
    emojiDie.emplace_back(&dead.gameObject());
  }
  out.playerController->emojiDie = emojiDie;

  auto& background = scene.CreateObject("Background", &out.camera->transform());
  background.transform().SetLocalPosition({0.0f, 0.0f, 20.0f});
  auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>();
  backgroundSprite.sortingOrder = -100;
  effects.bg = &backgroundSprite;
  for (int i = 0; i < 5; ++i) effects.bgColors.push_back({"background-" + std::to_string(i), std::nullopt});
  for (int i = 0; i < 4; ++i) {
    auto& effect = Child(scene, background, "BackgroundEffect" + std::to_string(i));
    effect.AddComponent<engine::ParticleSystem>().playOnAwake = true;
    effect.SetActive(false);
    effects.effectBG[static_cast<size_t>(i)] = &effect;
  }
  effects.uiAnim = &animator;

  out.playerController->threeToOne = &countdown;
  out.playerController->tutorial = &tutorial;
  BuildShop(scene, ui, out);
}

}  // namespace content
