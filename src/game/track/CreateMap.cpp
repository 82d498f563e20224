/*
 * Lays both lanes at the start of a run, then keeps the track ahead of the figure by moving the
 * oldest squares to the far end. CreateStart arms a reset that the next Update carries out, and
 * the reset lays the columns before it fills the lane lists. After that, CreateNewWall compares
 * the square below the figure with wallPoint; a new column raises score and speed and, once enough
 * are passed, recycles one square per lane. The bottom lane goes first, because the top lane's
 * step reads the shared gap count and settles the bottom level.
 */
#include "game/track/CreateMap.hpp"

#include <algorithm>

#include "engine/math/Quaternion.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Counter.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/SquarePart.hpp"
#include "game/track/TrackGeometry.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"

namespace game {
namespace {

// The first columns of a run are the same in both lanes, so every run opens the same way.
constexpr std::array<int32_t, 3> kRunUpLevels{2, 1, 2};

// Null passes through, so a ray that finds no square leaves its wallPoint entry empty.
engine::Transform* TransformOf(engine::GameObject* object) { return object ? &object->transform() : nullptr; }

}  // namespace

// Has work only in the frame after a run start is armed, and waits off the frame's steps until then.
void CreateMap::Update() {
  // The flag starts true, so the first update lays a track without a call of CreateStart.
  if (!isFirstCreate) {
    TakeEachFrameStep(false);
    return;
  }
  StartReset();
  isFirstCreate = false;
}

void CreateMap::CreateStart() {
  isFirstCreate = true;
  // Update takes itself off the frame's steps once idle, so the flag alone would go unseen.
  TakeEachFrameStep(true);
}

void CreateMap::StartReset() {
  PlayerController& player = *playerController;
  // Copied before Create, since ColumnX multiplies by xDelta: its initial zero would stack all
  // columns at one x.
  xDelta = player.xDelta;
  yDelta = player.yDelta;
  player.isDead = false;
  // AddWall appends, so without this the squares of the last run would stay in the lists.
  wallsBot.clear();
  wallsTop.clear();
  ClearChild(*maps[0]);
  ClearChild(*maps[1]);
  maps[0]->SetPosition({});
  maps[1]->SetPosition({});
  Create();

  player.transform().SetPosition(track_geometry::kFigureStart);
  player.transform().SetEulerAngles({});
  player.body->SetEulerAngles({});
  player.isSecondChance = false;
  // Seeds the comparison in CreateNewWall, which returns at once while both entries are empty. It
  // has to follow Create, which provides the children.
  wallPoint[0] = &maps[0]->GetChild(0);
  PartOf(maps[0]->GetChild(0), SquarePart::MarkPrevious).SetActive(false);
  PartOf(maps[1]->GetChild(0), SquarePart::MarkPrevious).SetActive(false);
  wallPoint[1] = &maps[1]->GetChild(0);
  // Counts the starting column, so the fifth new column brings it to 6.
  pointWallSum = 1;
  isMakeNewWall = false;

  // A scene without a main camera (a headless one) still gets its run.
  if (engine::Camera* camera = scene().mainCamera()) camera->transform().SetPosition(track_geometry::kCameraHome);
  gameManager->score = 0;
  gameManager->diamondsPlus = 0;
  AddWall();
  effectManager->scoreLevel = 15;
  effectManager->newHighScore->SetActive(false);
  audioManager->Source(SoundSource::NewBest).gameObject().SetActive(false);
}

void CreateMap::ClearChild(engine::Transform& parent) {
  // Children stay attached, switched off and back in the unselected look.
  for (int i = 0; i < parent.childCount(); ++i) {
    SetColorSquareDeselect(parent.GetChild(i));
    parent.GetChild(i).gameObject().SetActive(false);
  }
}

void CreateMap::Create() {
  for (int32_t column = 0; column < countSquare; ++column) {
    engine::Transform& bottom = LayStartSquare(column, true);
    if (column == 0) SetColorSquareSelect(bottom);  // the figure starts over it
    LayStartSquare(column, false);
  }
}

engine::Transform& CreateMap::LayStartSquare(int32_t column, bool isBot) {
  int32_t& lastValue = isBot ? lastValueBot : lastValueTop;
  const bool isRunUp = column < static_cast<int32_t>(kRunUpLevels.size());
  const int32_t level = isRunUp ? kRunUpLevels[static_cast<size_t>(column)]
                                : Level(nextSquare, lastValue, DrawIndex(Row(nextSquare, lastValue)));
  engine::GameObject& square = *objectPool->SpawnPool(isBot ? "SquareBot" : "SquareTop",
                                                      {ColumnX(column), isBot ? BottomY(level) : TopY(level), 0.0f},
                                                      engine::Quaternion::Identity());
  // A diamond left over from the last run must not show on the new track.
  engine::GameObject& diamond = PartOf(square.transform(), SquarePart::Diamond);
  diamond.SetActive(false);
  // Run-up columns get no diamond, and the short circuit spends no random draw on them.
  if (!isRunUp && ProbabilityActive(probabilityDectiveCoin)) diamond.SetActive(true);
  // Recorded for run-up columns too: column 3 draws from row 2 of nextSquare and can take any
  // level from 0 to 4.
  lastValue = level;
  return square.transform();
}

void CreateMap::SetSquareDeselectAll(engine::Transform& parent) {
  for (int i = 0; i < parent.childCount(); ++i) SetColorSquareDeselect(parent.GetChild(i));
}

// Reads back the colour that SetColorSquareSelect writes, so another writer of the face colour
// would change the answer. A face without a renderer counts as unselected.
bool CreateMap::IsSelected(const engine::Transform& square) {
  const auto* face = PartOf(square, SquarePart::Face).GetComponent<engine::SpriteRenderer>();
  return face && face->color == kSelectedColor;
}

void CreateMap::SetColorSquareSelect(engine::Transform& target) {
  SetFaceEffect(target, kRainbowPlasma, false);
  SetFaceEffect(target, kLightning, true);
  PartOf(target, SquarePart::Face).GetComponent<engine::SpriteRenderer>()->color = kSelectedColor;
  // Off and on again, so the selection effect plays from its start.
  PartOf(target, SquarePart::Selection).SetActive(false);
  PartOf(target, SquarePart::Selection).SetActive(true);
}

void CreateMap::SetColorSquareDeselect(engine::Transform& target) {
  SetFaceEffect(target, kLightning, false);
  SetFaceEffect(target, kRainbowPlasma, true);
  PartOf(target, SquarePart::Selection).SetActive(false);
  PartOf(target, SquarePart::Face).GetComponent<engine::SpriteRenderer>()->color = kDeselectedColor;
}

// Both effects are components of one type on the same face, so they are told apart by name; a name
// that matches none changes nothing.
void CreateMap::SetFaceEffect(engine::Transform& target, std::string_view effect, bool enabled) {
  for (const auto& component : PartOf(target, SquarePart::Face).components()) {
    auto* shader = engine::GameObject::KindOf<engine::SpriteEffect>(*component);
    if (shader && shader->effect == effect) shader->SetEnabled(enabled);
  }
}

void CreateMap::CreateNewWall() { CreateNewWall(playerController->buttonDown->ObjectBelow(*playerController, -1)); }

void CreateMap::CreateNewWall(engine::GameObject* below) {
  PlayerController& player = *playerController;
  if (!player.gameObject().activeInHierarchy() || player.isDead) return;
  const IPlayerCommand& rays = *player.buttonDown;
  // Over a gap the step ends here and wallPoint keeps the last column reached.
  if (!below || (!wallPoint[0] && !wallPoint[1])) return;
  if (below->layer != player.wallLayer) return;
  // Squares of one column share their x bit for bit, so a change of lane is no new column.
  const engine::Transform& reference = wallPoint[0] ? *wallPoint[0] : *wallPoint[1];
  if (reference.position().x == below->transform().position().x) return;

  // The figure may have changed lane since these were stored, so both are cleared.
  if (wallPoint[0]) SetColorSquareDeselect(*wallPoint[0]);
  if (wallPoint[1]) SetColorSquareDeselect(*wallPoint[1]);
  SetColorSquareSelect(below->transform());
  ++pointWallSum;
  gameManager->score = SaturatingAdd(gameManager->score, 1);
  // Uses the score already raised: the first new column makes it 1 and adds 0.2.
  gameManager->playerMotor->speed += SpeedIncrement(gameManager->score);

  // From the fifth column on, the squares five columns behind the figure move ahead of it.
  if (pointWallSum == 6) isMakeNewWall = true;
  if (isMakeNewWall) {
    // A gap in the previously recycled column left the count at 1. This column then stays solid in
    // both lanes, so two recycled columns in a row never both have a gap.
    const bool isActive = wallDeactive == 1;
    if (isActive) wallDeactive = 0;
    CreateNewWallBot(isActive);
    CreateNewWallTop(isActive);
  }
  // Refilled last, so the next call compares against the column just reached.
  wallPoint[0] = TransformOf(rays.ObjectBelow(player, -1));
  wallPoint[1] = TransformOf(rays.ObjectBelow(player, 1));
}

// Scores 1 to 60 add 8.2 in total; from 61 on a new column adds nothing.
float CreateMap::SpeedIncrement(int32_t score) {
  if (score <= 9) return 0.2f;
  if (score <= 19) return 0.16f;
  if (score <= 29) return 0.14f;
  if (score <= 39) return 0.12f;
  if (score <= 49) return 0.11f;
  if (score <= 60) return 0.1f;
  return 0.0f;
}

void CreateMap::CreateNewWallBot(bool isActive) {
  // Kept in a field because CreateNewWallTop needs the same index to advance lastValueBot.
  rdNextSquareBot = DrawIndex(Row(nextSquare, lastValueBot));
  engine::Transform& square = ReviveOldest(wallsBot);
  if (ProbabilityActive(probabilityDeactiveWall) && !isActive) {
    // A gap is the square switched off, not removed. It still takes its place in the lane and is
    // switched on again when it next becomes the oldest.
    square.gameObject().SetActive(false);
    ++wallDeactive;
  }
  // lastValueBot moves on in CreateNewWallTop, which may still shift this square beside a top gap.
  square.SetPosition({ColumnX(RecycleColumn()), BottomY(Level(nextSquare, lastValueBot, rdNextSquareBot)), 0.0f});
  FinishRecycled(wallsBot);
}

void CreateMap::CreateNewWallTop(bool isActive) {
  rdNextSquareTop = DrawIndex(Row(nextSquare, lastValueTop));
  engine::Transform& square = ReviveOldest(wallsTop);
  // Beside a bottom gap the top square steps at most one level, so the figure can change lanes.
  const bool besideBottomGap = wallDeactive == 1;
  // CreateNewWall cleared any older count, so 1 here means the bottom square of this same column
  // is the gap.
  const auto& table = besideBottomGap ? nextSquareDeactive : nextSquare;
  // An index fits only the row it was drawn for: row 2 has five entries in nextSquare but three in
  // nextSquareDeactive, so an old index of 4 would run past the end.
  if (besideBottomGap) rdNextSquareTop = DrawIndex(Row(nextSquareDeactive, lastValueTop));
  const int32_t column = RecycleColumn();
  lastValueTop = Level(table, lastValueTop, rdNextSquareTop);
  square.SetPosition({ColumnX(column), TopY(lastValueTop), 0.0f});

  // The count must still be 0, so a column never has a gap in both lanes.
  const bool isGap = ProbabilityActive(probabilityDeactiveWall) && wallDeactive == 0 && !isActive;
  if (isGap) {
    square.gameObject().SetActive(false);
    ++wallDeactive;
    // The bottom square of this column is placed again, at most one level from its neighbour.
    rdNextSquareBot = DrawIndex(Row(nextSquareDeactive, lastValueBot));
    // lastValueBot still holds the previous column's level here. If that is 2 and the first draw
    // gave level 0, the new draw replaces it with 1, 2 or 3.
    lastValueBot = Level(nextSquareDeactive, lastValueBot, rdNextSquareBot);
    // CreateNewWallBot has already rotated its list, so this column's bottom square is at the
    // back.
    wallsBot.back()->SetPosition({ColumnX(column), BottomY(lastValueBot), 0.0f});
  } else {
    // Same table, row and index as when the square was placed, so the stored level matches its
    // height.
    lastValueBot = Level(nextSquare, lastValueBot, rdNextSquareBot);
  }
  FinishRecycled(wallsTop);
}

engine::Transform& CreateMap::ReviveOldest(std::vector<engine::Ref<engine::Transform>>& walls) {
  engine::Transform& square = *walls.front();
  square.gameObject().SetActive(true);
  PartOf(square, SquarePart::Diamond).SetActive(false);
  return square;
}

// Works on the front square and then rotates it away, so it must be the last step for a lane; the
// next oldest square is then in front.
void CreateMap::FinishRecycled(std::vector<engine::Ref<engine::Transform>>& walls) {
  engine::Transform& square = *walls.front();
  PartOf(square, SquarePart::MarkNext).SetActive(false);
  PartOf(square, SquarePart::MarkPrevious).SetActive(false);
  if (ProbabilityActive(probabilityDectiveCoin))
    PartOf(square, SquarePart::Diamond).SetActive(true);  // hidden while a gap
  std::rotate(walls.begin(), walls.begin() + 1, walls.end());
}

// With 15 columns the first recycling happens at a count of 6 and gives 6 + 15 - 6 = 15, the
// column right after 0 to 14.
int32_t CreateMap::RecycleColumn() const { return pointWallSum + countSquare - 6; }

// Child order becomes recycling order, front first.
void CreateMap::AddWall() {
  for (int i = 0; i < maps[0]->childCount(); ++i) wallsBot.emplace_back(&maps[0]->GetChild(i));
  for (int i = 0; i < maps[1]->childCount(); ++i) wallsTop.emplace_back(&maps[1]->GetChild(i));
}

float CreateMap::ColumnX(int32_t column) const {
  return static_cast<float>(column) * xDelta + track_geometry::kFirstColumnX;
}
// TopY is the exact negative of this, so equal levels in the two lanes mirror each other about y =
// 0.
float CreateMap::BottomY(int32_t level) const {
  return static_cast<float>(level) * yDelta - track_geometry::kLaneOrigin;
}
float CreateMap::TopY(int32_t level) const { return track_geometry::kLaneOrigin - static_cast<float>(level) * yDelta; }

// A chance of 100 or more always passes, and 0 or less never does.
bool CreateMap::ProbabilityActive(int32_t probabilityDeactive) {
  return scene().random().Range(1, 100) <= probabilityDeactive;
}

int32_t CreateMap::DrawIndex(const std::vector<int32_t>& row) {
  return scene().random().Range(0, static_cast<int32_t>(row.size()) - 1);
}

// The last level is the row number, unchecked. The initial tables have five rows and hold only
// levels 0 to 4, so each level drawn is a valid row for the next draw.
const std::vector<int32_t>& CreateMap::Row(const std::vector<std::vector<int32_t>>& table, int32_t lastValue) {
  return table[static_cast<size_t>(lastValue)];
}

// The index is a position in the row, not a level: index 0 of row 3 in nextSquare gives level 4.
int32_t CreateMap::Level(const std::vector<std::vector<int32_t>>& table, int32_t lastValue, int32_t index) {
  return Row(table, lastValue)[static_cast<size_t>(index)];
}

void CreateMap::VisitRefs(engine::RefVisitor& refs) {
  refs("maps", maps);
  refs("playerController", playerController);
  refs("effectManager", effectManager);
  // Kept by the track while it runs.
  refs("wallsBot", wallsBot, engine::Wiring::Optional);
  refs("wallsTop", wallsTop, engine::Wiring::Optional);
  refs("wallPoint", wallPoint, engine::Wiring::Optional);
  refs("gameManager", gameManager);
  refs("audioManager", audioManager);
  refs("objectPool", objectPool);
}

}  // namespace game
