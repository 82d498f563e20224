/*
 * Paints the game's UI for one frame by walking the scene's object tree. Walk goes depth first: it
 * lays each object's panel motion over its parent's look, paints the panel's backdrop, then the
 * object's control, then its children, so children cover their parents. Control picks a painter by
 * the object's components, and Picture and Label then choose by sprite name and label style. The
 * run's best mark, rank banner and GO flash come after the walk and so lie on top. The canvas's
 * look and clip are shared by all of this: Walk sets the look anew for each object but leaves the
 * clip alone.
 */
#include "platform/desktop/render/UiPainter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/ScreenStates.hpp"
#include "game/ui/SecondChanceOffer.hpp"
#include "game/ui/SlotShop.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIShop.hpp"
#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/CharacterArt.hpp"
#include "platform/desktop/render/IconArt.hpp"
#include "platform/desktop/render/IdleCharacterArt.hpp"
#include "platform/desktop/render/PanelArt.hpp"
#include "platform/desktop/render/ShapeFrame.hpp"
#include "platform/desktop/render/SpriteName.hpp"
#include "platform/desktop/render/TextFit.hpp"
#include "platform/desktop/render/TrackArt.hpp"
#include "platform/desktop/render/TutorialHandArt.hpp"
#include "platform/session/SessionOptions.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

const Color kShadow = Rgb(0x0A0618, 0.55f);
const Color kGold = Rgb(0xFFD66B);
// How long the shop's need-more tag stays up after a press, its fade included.
constexpr float kShortfallSeconds = 1.6f;

Vector2 Centre(const Rect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

}  // namespace

// The initialiser of scorePop_ reads motion_, so motion_ must be declared before it in the class.
// UiMotion keeps a reference to the letterbox, so the caller's box must outlive this painter.
UiPainter::UiPainter(Canvas& canvas, ShapeCache& shapes, TextCache& text, const Wording& say, const Letterbox& box,
                     const content::MainScene& main, const platform::session::OnlineBoards& boards,
                     const RunMoments& moments, bool reducedMotion, double time)
    : canvas_(canvas),
      shapes_(shapes),
      text_(text),
      say_(say),
      box_(box),
      main_(main),
      boards_(boards),
      time_(time),
      screen_{box.outputWidth(), box.outputHeight()},
      motion_(main.uiAnimator, box),
      scorePop_(moments, motion_.Share(game::screen_state::kRankUp), reducedMotion),
      styles_(main),
      options_(canvas, shapes, text, say, main, box.scale()) {}

void UiPainter::Draw() {
  if (!main_.ui) return;
  canvas_.SetClip(&box_.frame());
  Walk(*main_.ui, Look{});
  // Walk leaves the look of the last object it painted, so it is cleared before the overlays,
  // which place themselves in the frame on their own.
  canvas_.SetLook({});
  BestMark();
  RankUp();
  GoFlash();
  canvas_.SetClip(nullptr);
}

void UiPainter::Walk(const GameObject& object, const Look& outer) {
  // An inactive object hides its whole subtree, and so does one whose combined alpha has reached
  // 0, such as the title a third of the way into its exit.
  if (!object.activeSelf()) return;
  const Look look = outer.After(PanelLook(object));
  if (look.alpha <= 0.0f) return;
  canvas_.SetLook(look);
  Backdrop(object);
  // An object without an enabled layout paints no control of its own, but its children are still
  // walked.
  if (const auto* layout = object.GetComponent<engine::RectLayout>(); layout && layout->enabled()) {
    Control(object, layout->ScreenRect(screen_));
  }
  const engine::Transform& transform = object.transform();
  for (int i = 0; i < transform.childCount(); ++i) Walk(transform.GetChild(i).gameObject(), look);
}

// Gives only the object's own motion; Walk combines it with the parent's. An object without a
// panel style counts as PanelMotion::None and adds nothing.
Look UiPainter::PanelLook(const GameObject& object) const {
  const PanelStyle* panel = styles_.Panel(object);
  switch (panel ? panel->motion : PanelMotion::None) {
    case PanelMotion::None:
      return {};
    case PanelMotion::Title:
      return motion_.Title();
    case PanelMotion::Tutorial:
      return motion_.Tutorial();
    case PanelMotion::GameOver:
      return motion_.GameOver();
    case PanelMotion::Offer:
      return motion_.Offer();
    case PanelMotion::NewBest:
      // The style's pivot is in design units and is mapped to the output here, since the look
      // scales about a point on the canvas.
      return motion_.NewBest(box_.Map(panel->pivot));
  }
  return {};
}

// What a panel's controls sit on.
void UiPainter::Backdrop(const GameObject& object) {
  const PanelStyle* panel = styles_.Panel(object);
  if (!panel) return;
  if (panel->dimsGame) {
    // A dimming panel dims the whole screen, world and all, not only the controls' frame.
    canvas_.SetClip(nullptr);
    canvas_.FillRect(box_.output(), Rgb(0x05030F, 0.6f));
    canvas_.SetClip(&box_.frame());
  }
  // True only when the panel has a wide variant, which is what makes reading panel->wide for the
  // card and the heading below valid.
  const bool wide = panel->wide && engine::RectLayout::IsWide(screen_);
  if (const auto& card = panel->card) {
    PanelArt::Card(canvas_, shapes_, box_.Map(wide ? panel->wide->card : card->rect), 60.0f * box_.scale(), card->top,
                   card->bottom);
  }
  if (const auto& heading = panel->heading) {
    text_.Draw(canvas_, say_(heading->text), TextRoom(box_.Map(wide ? panel->wide->heading : heading->rect)),
               heading->size * box_.scale(), Rgb(heading->color));
  }
  Stats(*panel);
}

void UiPainter::Stats(const PanelStyle& panel) {
  for (const Stat& stat : panel.stats) {
    const std::string value = StatText(stat.shown);
    // An empty text means the value is not to be shown; skipping here, before Caption, drops the
    // stat's heading along with it.
    if (value.empty()) continue;
    Rect rect = box_.Map(stat.rect);
    if (stat.heading) rect = Caption(stat.heading, rect);
    Color color = Rgb(0xFFFFFF);
    if (stat.shown == Shown::RankName && main_.uiFinish) {
      // The colour follows the rank badge on the finish screen, read from its sprite name as in
      // StatText, so name and badge agree. A name without an index falls back to rank 0.
      color = Rgb(IconArt::RankMetal(SpriteIndex(main_.uiFinish->rank->sprite.name, "rank-").value_or(0)));
    } else if (stat.shown == Shown::WorldRank) {
      color = kGold;
    } else if (stat.shown == Shown::Balance) {
      color = Rgb(0xCFFBFF);
    }
    Value(value, rect, rect.height * 0.6f, color, stat.shown == Shown::Balance, true);
  }
}

// Returns an empty string when the value's source is absent, and Stats then leaves the stat out.
// The world rank also needs boards that are configured and online and a rank above 0; rank 12
// reads "#12".
std::string UiPainter::StatText(Shown shown) const {
  switch (shown) {
    case Shown::Score:
      return main_.gameManager ? std::to_string(main_.gameManager->score) : std::string();
    case Shown::RankName:
      return main_.uiFinish
                 ? say_(IconArt::RankName(SpriteIndex(main_.uiFinish->rank->sprite.name, "rank-").value_or(0)))
                 : std::string();
    case Shown::WorldRank:
      return boards_.configured && boards_.online && boards_.rank > 0 ? "#" + std::to_string(boards_.rank)
                                                                      : std::string();
    case Shown::Balance:
      return main_.gameManager ? std::to_string(main_.gameManager->diamonds) : std::string();
  }
  return {};
}

// Draws the caption in the top 34% of the rect and returns the remaining 66% for the value, so
// callers must go on with the returned rect.
Rect UiPainter::Caption(std::string_view caption, const Rect& rect, float clear) {
  const Rect top{rect.x, rect.y, rect.width, rect.height * 0.34f};
  Rect room = TextRoom(top);
  // The clear distance counts from the rect's left edge, so the margin TextRoom already took is
  // subtracted: 40 wanted and 10 taken leaves 30. It comes off both sides to keep the caption
  // centred, and the cap at half the room keeps the width from going negative.
  const float side = std::clamp(clear * box_.scale() - (room.x - rect.x), 0.0f, room.width * 0.5f);
  room = {room.x + side, room.y, room.width - 2.0f * side, room.height};
  text_.Draw(canvas_, say_(caption), room, room.height, Rgb(0xB8A6FF));
  return {rect.x, top.y + top.height, rect.width, rect.height - top.height};
}

void UiPainter::Value(std::string_view text, const Rect& rect, float size, Color color, bool gem, bool shadow) {
  Rect box = TextRoom(rect);
  if (gem) {
    // The gem goes just left of the number, so the pair stays centred together.
    const float side = std::min(size * 0.8f, box.height);
    // The gem and its gap take 1.2 sides. In a box 300 wide at size 50 with text 100 wide, the
    // side is 40 and the pair 148, so the gem starts 76 in and the number 124 in.
    const float width = std::min(text_.Measure(text, size), box.width - side * 1.2f);
    const float left = box.x + (box.width - width - side * 1.2f) * 0.5f;
    TrackArt::Diamond(canvas_, shapes_, {left, box.y + (box.height - side) * 0.5f, side, side}, Color::white, time_);
    box = {left + side * 1.2f, box.y, width, box.height};
  }
  // The shadow is painted before the text and dropped by at least one pixel, so small text still
  // shows it.
  const float drop = std::max(1.0f, size * 0.05f);
  if (shadow) text_.DrawWrapped(canvas_, text, {box.x + drop, box.y + drop, box.width, box.height}, size, kShadow);
  text_.DrawWrapped(canvas_, text, box, size, color);
}

// Paints a picture that does not change with time through the shape cache. The cached copy is
// painted white and tinted as it is drawn, so one texture serves every opaque colour. The key must
// therefore name whatever else alters the picture, as "speaker-on" and "speaker-off" do; the size
// is passed beside it.
template <class Paint>
void UiPainter::Still(const std::string& key, const Rect& rect, Color tint, const Paint& paint) {
  // A translucent tint skips the cache and paints straight onto the canvas, as for the sound
  // toggle when it is not interactable.
  if (tint.a < 1.0f) return paint(canvas_, rect, tint);
  // Texture sizes are whole pixels, so 63.6 becomes 64. The texture is drawn at that same rounded
  // size and is not stretched.
  const int width = static_cast<int>(std::lround(rect.width));
  const int height = static_cast<int>(std::lround(rect.height));
  SDL_Texture* picture = shapes_.Get(key, width, height, [&](Canvas& painter) {
    paint(painter, Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, Color::white);
  });
  canvas_.DrawTexture(picture, {rect.x, rect.y, static_cast<float>(width), static_cast<float>(height)}, tint);
}

void UiPainter::Control(const GameObject& object, const Rect& rect) {
  const auto& catchers = main_.pressCatchers;
  // Press catchers take input but have no picture, so they must be left out before the button case
  // below would give them a pill.
  if (std::find(catchers.begin(), catchers.end(), object.GetComponent<engine::Button>()) != catchers.end()) return;
  // The options painter has first claim on an object; when it returns true the object is done.
  if (options_.Paint(object, rect)) return;
  // Buttons are settled before images and texts, so a button's own Text is painted once, by Pill,
  // and not again by Label.
  if (const auto* button = object.GetComponent<engine::Button>()) {
    if (styles_.IsShopSlot(object)) return ShopCard(object, rect);
    return Pill(object, rect, styles_.IsPrimary(object), button->IsInteractable());
  }
  if (const auto* toggle = object.GetComponent<engine::Toggle>()) {
    if (toggle == main_.soundToggle) {
      const float alpha = toggle->IsInteractable() ? 1.0f : 0.45f;
      const bool on = toggle->isOn();
      return Still(on ? "speaker-on" : "speaker-off", rect, WithAlpha(Color::white, alpha),
                   [&](Canvas& painter, const Rect& box, Color color) { IconArt::Speaker(painter, box, on, color); });
    }
    // The shop's choice toggles show on their cards.
    return;
  }
  // An object may carry both components; the label is painted second and lies over the picture.
  if (object.GetComponent<engine::Image>()) Picture(object, rect);
  if (object.GetComponent<engine::Text>()) Label(object, rect);
}

// The caption is the Text on the button's own object, and without an enabled one the pill stays
// blank. A button that is not interactable has its pill and its words dimmed alike, to 0.45.
void UiPainter::Pill(const GameObject& object, const Rect& rect, bool primary, bool interactable) {
  const float dim = interactable ? 1.0f : 0.45f;
  PanelArt::Button(canvas_, shapes_, rect, box_.scale(), primary ? PanelArt::Pill::Primary : PanelArt::Pill::Secondary,
                   dim);
  const Color ink = primary ? Rgb(0x2A1A3A) : Rgb(0xFFFFFF);
  const auto* caption = object.GetComponent<engine::Text>();
  if (!caption || !caption->enabled()) return;
  text_.Draw(canvas_, say_(*caption), TextRoom(rect), CaptionSize(object, rect), Faded(ink, dim));
}

// A row of round buttons sets its words at a smaller share of the button than a pill does, small
// enough for the row's longest word, so the row's words show at one size.
float UiPainter::CaptionSize(const GameObject& button, const Rect& rect) {
  const float across = styles_.RowOf(button) ? 0.17f : 0.28f;
  // The smaller limit wins: a pill of 300 by 100 gets 42 from its height, while a round button of
  // 100 by 100 in a row gets 17 from its width.
  return std::min(rect.height * 0.42f, rect.width * across);
}

void UiPainter::ShopCard(const GameObject& press, const Rect& rect) {
  // The slot sits on the parent of the pressed object and is dereferenced unchecked, so IsShopSlot
  // may accept only buttons whose parent has a SlotShop.
  const auto& slot = *press.transform().parent()->gameObject().GetComponent<game::SlotShop>();
  const bool chosen = slot.buyed && slot.buyed->isOn();
  const float radius = 36.0f * box_.scale();
  PanelArt::Card(canvas_, shapes_, rect, radius, 0x3A2F7A, 0x1E1845);
  if (chosen) canvas_.StrokeRoundedRect(rect, radius, std::max(1.0f, 8.0f * box_.scale()), kGold);
  const float height = rect.height * 0.55f;
  // The figure is centred across the card, 0.9 as wide as it is high, and starts 8% down, so it
  // ends at 63% of the card, above the price row at 69%.
  const Rect figure{rect.x + rect.width * 0.5f - height * 0.45f, rect.y + rect.height * 0.08f, height * 0.9f, height};
  const int index = SpriteIndex(slot.body.name, "character-").value_or(0);
  const Color tint = slot.isBuyed ? Color::white : Rgb(0x8C86B0, 0.8f);
  CharacterArt::DrawUpright(canvas_, shapes_, Centre(figure), {figure.width * 0.5f, figure.height * 0.5f}, index, tint,
                            time_);
  // The price row, as the card's price label lies in it.
  const Rect row{rect.x, rect.y + rect.height * 0.69f, rect.width, rect.height * 0.27f};
  // An owned card fills the price row with its tag. Otherwise the row is left to the price label,
  // which Label paints, and only a failed purchase adds anything here.
  if (slot.isBuyed) return OwnedTag(row, chosen);
  Shortfall(press, rect, slot.price);
}

void UiPainter::OwnedTag(const Rect& row, bool worn) {
  if (!worn) {
    text_.Draw(canvas_, say_("shop.owned"), TextRoom(row), row.height * 0.5f, Rgb(0xFFFFFF, 0.75f));
    return;
  }
  // The worn tag is a pill over the middle 64% of the row. The check takes its left end, and the
  // words get the room that remains.
  const Rect pill{row.x + row.width * 0.18f, row.y + row.height * 0.05f, row.width * 0.64f, row.height * 0.9f};
  canvas_.FillRoundedRect(pill, pill.height * 0.5f, Rgb(0x3DDC97), Rgb(0x1FA06A));
  const float side = pill.height * 0.8f;
  IconArt::Check(canvas_, {pill.x + pill.height * 0.3f, pill.y + pill.height * 0.1f, side, side}, Rgb(0xFFFFFF));
  text_.Draw(canvas_, say_("shop.in-use"), TextRoom({pill.x + side, pill.y, pill.width - side, pill.height}),
             pill.height * 0.5f, Rgb(0xFFFFFF));
}

// Tells the player how many diamonds are missing after pressing a card they cannot afford. Nothing
// is remembered here: the button's last pressed frame drives the whole animation, so a new press
// restarts it, and the tag goes at once if the balance reaches the price.
void UiPainter::Shortfall(const GameObject& press, const Rect& rect, int32_t price) {
  const auto* button = press.GetComponent<engine::Button>();
  const int32_t held = main_.gameManager ? main_.gameManager->diamonds : 0;
  // A pressed frame of 0 stands for a button not pressed yet. Past this line the price exceeds the
  // balance, so the difference shown is at least 1.
  if (!button || button->pressedFrame() == 0 || held >= price) return;
  // Time is counted in scene frames of fixed length, not by time_. With frames of 1/60 second the
  // tag would last 96 frames.
  const float since = static_cast<float>(press.scene().frameCount() - button->pressedFrame()) *
                      platform::session::SessionOptions::kFrameTime;
  if (since >= kShortfallSeconds) return;
  // It pops in and fades at the end, so a second press shows it afresh.
  const float pop = 1.0f + 0.15f * (1.0f - EaseOutCubic(Clamp01(since / 0.2f)));
  // Opaque until 1.2 seconds, then fading to 0 at 1.6; at 1.4 it is half gone.
  const float alpha = Clamp01((kShortfallSeconds - since) / 0.4f);
  const Rect tag{rect.x + rect.width * 0.06f, rect.y + rect.height * 0.3f, rect.width * 0.88f, rect.height * 0.3f};
  const Look before = canvas_.look();
  // Laid over the card's current look, so the tag moves and fades with its panel as well as
  // popping about its own centre.
  canvas_.SetLook(before.After(Look::ScaledAbout(Centre(tag), pop, alpha)));
  canvas_.FillRoundedRect(tag, tag.height * 0.5f, Rgb(0xFF5A6E), Rgb(0xC9304A));
  const std::string missing = std::to_string(price - held);
  text_.Draw(canvas_, say_("shop.need-more", {&missing, 1}), TextRoom(tag), tag.height * 0.5f, Rgb(0xFFFFFF));
  canvas_.SetLook(before);
}

void UiPainter::Picture(const GameObject& object, const Rect& rect) {
  const auto& image = *object.GetComponent<engine::Image>();
  if (!image.enabled()) return;
  const std::string& name = image.sprite.name;
  const bool clipped = image.fillAmount() < 1.0f;
  if (clipped) {
    // A partial fill shows the left share of the picture, wherever its panel has moved it.
    const Vector2 from = canvas_.look().Apply({rect.x, rect.y});
    const float scale = canvas_.look().scale;
    const Rect shown{from.x, from.y, rect.width * image.fillAmount() * scale, rect.height * scale};
    canvas_.SetClip(&shown);
  }
  const Color tint = image.color;
  // The sprite's name chooses the art. Pictures that hold still go through Still under that name,
  // so each rank or emoji index has its own cached texture; characters, the hand and the diamond
  // take time_ and are painted directly each frame.
  if (const auto rank = SpriteIndex(name, "rank-")) {
    Still(name, rect, tint,
          [&](Canvas& painter, const Rect& box, Color color) { IconArt::Rank(painter, box, *rank, color); });
  } else if (const auto cool = SpriteIndex(name, "emoji-cool-")) {
    Still(name, rect, tint,
          [&](Canvas& painter, const Rect& box, Color color) { IconArt::EmojiCool(painter, box, *cool, color); });
  } else if (const auto die = SpriteIndex(name, "emoji-die-")) {
    Still(name, rect, tint,
          [&](Canvas& painter, const Rect& box, Color color) { IconArt::EmojiDie(painter, box, *die, color); });
  } else if (const auto character = SpriteIndex(name, "character-")) {
    CharacterArt::DrawUpright(canvas_, shapes_, Centre(rect), {rect.width * 0.5f, rect.height * 0.5f}, *character, tint,
                              time_);
  } else if (const auto gesture = TutorialHandArt::Of(name)) {
    TutorialHandArt::Draw(canvas_, rect, *gesture, time_, tint);
  } else if (name == IdleCharacterArt::kSprite) {
    // The idle character wears the body now set in the shop, or character 0 when there is no shop,
    // no body or no index in the sprite's name.
    const auto* worn = main_.uiShop ? main_.uiShop->playerBody.Get() : nullptr;
    const int index = worn ? SpriteIndex(worn->sprite.name, "character-").value_or(0) : 0;
    IdleCharacterArt::Draw(canvas_, rect, index, tint, time_);
  } else if (name == "offer-ring") {
    OfferRing(rect);
  } else if (name == "icon-top" || name == "icon-bottom") {
    if (!RunUnderWay()) return;
    Still(name, rect, tint, [&](Canvas& painter, const Rect& box, Color color) {
      IconArt::Lane(painter, box, name == "icon-top", color);
    });
  } else if (name == "diamond") {
    TrackArt::Diamond(canvas_, shapes_, rect, tint, time_);
  } else {
    // Names that match nothing above share one key, since the fallback picture does not depend on
    // the name.
    Still("unknown", rect, tint,
          [&](Canvas& painter, const Rect& box, Color color) { IconArt::Unknown(painter, box, color); });
  }
  if (clipped) canvas_.SetClip(&box_.frame());
}

void UiPainter::Label(const GameObject& object, const Rect& rect) {
  const auto& label = *object.GetComponent<engine::Text>();
  if (!label.enabled()) return;
  // The countdown takes its digit from the animator, so the label's own text is not read.
  if (styles_.IsCountdown(object)) return Countdown(rect);
  // An owned character's card has its tag where the price was.
  if (const game::SlotShop* slot = styles_.PriceSlot(object); slot && slot->isBuyed) return;
  const LabelStyle style = styles_.Label(object);
  // The pill comes before the check for empty text, so a label styled this way keeps its pill
  // while it has no words.
  if (style.onPill) PanelArt::Button(canvas_, shapes_, rect, box_.scale(), PanelArt::Pill::Primary, 1.0f);
  if (label.text.empty()) return;
  const std::string said = say_(label);
  // A view into said, which must stay alive until the last use of text below.
  std::string_view text = said;
  Rect box = rect;
  if (style.heading) {
    box = Caption(style.heading, rect, style.headingClear);
    // The heading replaces the words in front of the value, so only what follows the last space is
    // kept: "Score 42" becomes "42". Text without a space stays whole.
    if (const size_t last = text.rfind(' '); last != text.npos) text = text.substr(last + 1);
  }
  const float size = rect.height * style.size;
  const Color color = Tinted(Rgb(style.color), label.color);
  // The run's score label is recognised by its address; every other label ends here with a plain
  // value.
  if (!main_.uiController || &label != main_.uiController->scoreText.Get()) {
    return Value(text, box, size, color, style.gem, style.shadow);
  }
  // The run's score swells and flares with its pop, which puts its +1 beside it.
  const Look rest = canvas_.look();
  canvas_.SetLook(rest.After(Look::ScaledAbout(Centre(rect), scorePop_.Scale())));
  Value(text, box, size, scorePop_.Tint(color), style.gem, style.shadow);
  canvas_.SetLook(rest);
  // Drawn after the look is restored, so the pop's extras do not swell with the number. The width
  // passed is the number's own, capped at the label's.
  scorePop_.Draw(canvas_, shapes_, text_, rect, size, std::min(text_.Measure(text, size), rect.width));
}

// The "321" label counts down by the animator: each digit pops big and settles within its second.
void UiPainter::Countdown(const Rect& rect) {
  const auto count = motion_.Countdown();
  if (!count) return;
  const float pop = 1.6f - 0.6f * EaseOutCubic(count->beat * 2.0f);
  // Full strength until 0.6 of the beat, then down to 0.4 at its end; at 0.8 it is 0.7.
  const float alpha = 1.0f - 0.6f * Clamp01((count->beat - 0.6f) / 0.4f);
  const Vector2 centre = Centre(rect);
  canvas_.SetLook(canvas_.look().After(Look::ScaledAbout(centre, pop, alpha)));
  canvas_.FillCircle(centre, rect.width * 0.45f, Rgb(0x2B2160, 0.8f), Rgb(0x2B2160, 0.0f));
  const std::string digit = std::to_string(count->digit);
  text_.Draw(canvas_, digit, {rect.x + 6.0f * box_.scale(), rect.y + 6.0f * box_.scale(), rect.width, rect.height},
             rect.height * 0.8f, kShadow);
  text_.Draw(canvas_, digit, rect, rect.height * 0.8f, Rgb(0xFFFFFF));
}

void UiPainter::OfferRing(const Rect& rect) {
  const game::SecondChanceOffer* offer = main_.secondChanceOffer;
  if (!offer) return;
  const Vector2 centre = Centre(rect);
  const float radius = std::min(rect.width, rect.height) * 0.42f;
  const float width = radius * 0.16f;
  canvas_.StrokeArc(centre, radius, width, 0.0f, kTau, Rgb(0xFFFFFF, 0.18f));
  // From the top, clockwise on screen, shrinking as the wait runs out.
  const float left = offer->waitLeft();
  // The share left sets where the arc starts while its end stays at the top: a quarter left runs
  // from 0 to a quarter turn. Nothing is drawn at 0, leaving only the faint full ring.
  if (left > 0.0f) canvas_.StrokeArc(centre, radius, width, kPi * 0.5f - left * kTau, kPi * 0.5f, kGold);
  // Rounded up, so 4.2 seconds left reads 5, and held at 1 or more so the ring does not show 0.
  const int seconds = static_cast<int>(std::ceil(game::SecondChanceOffer::kWaitSeconds - offer->shownFor()));
  text_.Draw(canvas_, std::to_string(std::max(seconds, 1)), TextRoom(rect), radius * 0.9f, Rgb(0xFFFFFF));
}

// Absent objects count as no run, so callers need no null checks. A dead or inactive player ends
// it even while isPlay is still set.
bool UiPainter::RunUnderWay() const {
  return main_.gameManager && main_.gameManager->isPlay && main_.playerController && !main_.playerController->isDead &&
         main_.player && main_.player->activeInHierarchy();
}

void UiPainter::BestMark() {
  const GameObject* banner = main_.effectManager ? main_.effectManager->newHighScore.Get() : nullptr;
  // The banner object stays active after its fade, which is how a new best is known here.
  // NewBestShown turns true just as that fade reaches 0, so the mark does not overlap the banner.
  if (!banner || !banner->activeInHierarchy() || !motion_.NewBestShown() || !RunUnderWay()) return;
  // Under the score, clear of its +1 and of the lanes.
  const Rect mark = box_.Map(Rect{470, 275, 140, 52});
  canvas_.FillRoundedRect(mark, mark.height * 0.5f, Rgb(0x8F7BFF), Rgb(0x5A45D6));
  text_.Draw(canvas_, say_("run.best-mark"), TextRoom(mark), mark.height * 0.6f, Rgb(0xFFFFFF));
}

// "GO" flashes a big GO! that grows and fades.
void UiPainter::GoFlash() {
  const auto share = motion_.Share(game::screen_state::kGo);
  // A finished state keeps a share of 1 while it is current, so without this check the method
  // would go on painting an invisible GO.
  if (!share || *share >= 1.0f) return;
  const Rect rect = box_.Map(Rect{140, 660, 800, 400});
  // Grows from 0.7 to 1.3, fastest at first, while the alpha falls: halfway through, the scale is
  // about 1.2 and the alpha about 0.35.
  canvas_.SetLook(Look::ScaledAbout(Centre(rect), 0.7f + 0.6f * EaseOutCubic(*share), std::pow(1.0f - *share, 1.5f)));
  text_.Draw(canvas_, say_("tutorial.go"), rect, rect.height * 0.75f, Rgb(0xFFD36B));
  canvas_.SetLook({});
}

// "RankUp" pulses a banner with the new rank's badge and name while the level-up burst rains confetti.
void UiPainter::RankUp() {
  const auto share = motion_.Share(game::screen_state::kRankUp);
  if (!share || *share >= 1.0f || !main_.gameManager) return;
  const float p = *share;
  const GameObject* burst = main_.effectManager ? main_.effectManager->upperTen.Get() : nullptr;
  // The confetti needs both an active burst object and a playing particle system; without them the
  // banner still shows.
  const auto* confetti = burst && burst->activeInHierarchy() ? burst->GetComponent<engine::ParticleSystem>() : nullptr;
  const Rect& frame = box_.frame();
  for (int i = 0; confetti && confetti->isPlaying() && i < scorePop_.Confetti(); ++i) {
    // Each piece's numbers come from hashes of its index, so they are the same every frame and
    // only p moves it; no particle state is kept. A piece starts in the top 30% of the frame and
    // falls 60 to 100% of its height.
    const Vector2 at{frame.x + Hash01(i, 101) * frame.width,
                     frame.y + (Hash01(i, 102) * 0.3f + p * (0.6f + 0.4f * Hash01(i, 103))) * frame.height};
    const float size = (10.0f + 10.0f * Hash01(i, 104)) * box_.scale();
    const Color color = Hsv(Hash01(i, 105), 0.6f, 1.0f, 1.0f - p);
    canvas_.FillStar(at, size, size * 0.5f, 4, p * kTau * Hash01(i, 106), color);
  }
  const Rect banner = box_.Map(Rect{240, 560, 600, 130});
  // Fades in over the first 15% and out over the last 25%; at p = 0.9 the alpha is 0.4. The scale
  // swings by up to 12% either way, twice over the state.
  const float in = Clamp01(p / 0.15f) * Clamp01((1.0f - p) / 0.25f);
  canvas_.SetLook(Look::ScaledAbout(Centre(banner), 1.0f + 0.12f * std::sin(p * kPi * 4.0f), in));
  canvas_.FillRoundedRect(banner, banner.height * 0.5f, Rgb(0x8F7BFF), Rgb(0x5A45D6));
  const float badge = banner.height * 1.1f;
  // Taken from the score as it stands, unlike Stats, which reads the finish screen's badge.
  const int rank = game::UIFinish::RankIndex(main_.gameManager->score);
  // The badge is 1.1 times the banner's height and hangs over its left end by 0.3 of its own
  // width.
  IconArt::Rank(canvas_, {banner.x - badge * 0.3f, banner.y - badge * 0.05f, badge, badge}, rank, Color::white);
  // "RANK UP!" over the name of the rank reached.
  const Rect words{banner.x + badge * 0.6f, banner.y + banner.height * 0.08f, banner.width - badge * 0.7f,
                   banner.height * 0.84f};
  text_.Draw(canvas_, say_("run.rank-up"), {words.x, words.y, words.width, words.height * 0.42f}, words.height * 0.34f,
             Rgb(0xE8E4FF));
  text_.Draw(canvas_, say_(IconArt::RankName(rank)),
             {words.x, words.y + words.height * 0.4f, words.width, words.height * 0.6f}, words.height * 0.5f, kGold);
  canvas_.SetLook({});
}

}  // namespace desktop::render
