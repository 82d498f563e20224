#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/MainScene.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/MapController.hpp"
#include "game/track/SquarePart.hpp"
#include "support/SceneTest.hpp"
#include "support/TrackSquares.hpp"

namespace {

using game::CreateMap;

// The main scene's track with the squares a test lays, copies of its templates; the generator
// stays off, so only the arrangement acts.
class MapControllerTest : public testing_support::SceneTest {
 protected:
  MapControllerTest() {
    main.track->SetActive(true);
    main.createMap->SetEnabled(false);
  }

  // A square at `x` and height `level` of its lane, with both edge marks set to `marks`.
  engine::Transform& AddSquare(int lane, float x, int level, bool marks = true) {
    auto& square = scene->Instantiate(*templates[static_cast<size_t>(lane)], lanes[lane].Get());
    const float rise = static_cast<float>(level) * 0.61f;
    square.transform().SetLocalPosition({x, lane == 0 ? rise - 6.18f : 6.18f - rise, 0.0f});
    Next(square.transform()).SetActive(marks);
    Previous(square.transform()).SetActive(marks);
    return square.transform();
  }
  static engine::GameObject& Next(const engine::Transform& square) {
    return square.GetChild(static_cast<int>(game::SquarePart::MarkNext)).gameObject();
  }
  static engine::GameObject& Previous(const engine::Transform& square) {
    return square.GetChild(static_cast<int>(game::SquarePart::MarkPrevious)).gameObject();
  }

  content::MainScene main = content::BuildMainScene(*scene);
  std::array<engine::GameObject*, 2> templates = testing_support::TakeSquarePools(*scene);
  std::array<engine::Ref<engine::Transform>, 2> lanes = main.createMap->maps;
  game::MapController* controller = main.track->GetComponent<game::MapController>();
};

class EdgeMarksTest : public MapControllerTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

// Levels 1, 3, 3, 2 in x order, laid in another child order: up, level, down.
TEST_P(EdgeMarksTest, FollowTheStepsBetweenNeighboursInXOrder) {
  const auto [lane, before] = GetParam();
  engine::Transform& third = AddSquare(lane, 2.0f, 3, before);
  engine::Transform& first = AddSquare(lane, 0.0f, 1, before);
  engine::Transform& fourth = AddSquare(lane, 3.0f, 2, before);
  engine::Transform& second = AddSquare(lane, 1.0f, 3, before);
  Frames(1);

  EXPECT_TRUE(Next(first).activeSelf());
  EXPECT_FALSE(Previous(second).activeSelf());
  EXPECT_TRUE(Next(second).activeSelf());
  EXPECT_EQ(Previous(third).activeSelf(), before);  // level neighbours leave it as it was
  EXPECT_FALSE(Next(third).activeSelf());
  EXPECT_TRUE(Previous(fourth).activeSelf());
  // The ends of the lane are not touched.
  EXPECT_EQ(Previous(first).activeSelf(), before);
  EXPECT_EQ(Next(fourth).activeSelf(), before);
}

INSTANTIATE_TEST_SUITE_P(BothLanes, EdgeMarksTest,
                         testing::Combine(testing::Values(0, 1), testing::Values(true, false)), [](const auto& param) {
                           return std::string(std::get<0>(param.param) == 0 ? "Bottom" : "Top") +
                                  (std::get<1>(param.param) ? "MarksOn" : "MarksOff");
                         });

TEST_F(MapControllerTest, AGapHidesTheEdgesAroundItFromTheSecondSquareOn) {
  std::vector<engine::Transform*> bottom;
  std::vector<engine::Transform*> top;
  for (int i = 0; i < 4; ++i) {
    bottom.push_back(&AddSquare(0, static_cast<float>(i), 2));
    top.push_back(&AddSquare(1, static_cast<float>(i), 2));
  }
  bottom[2]->gameObject().SetActive(false);
  top[0]->gameObject().SetActive(false);
  Frames(1);

  EXPECT_FALSE(Next(*bottom[1]).activeSelf());
  EXPECT_FALSE(Previous(*bottom[3]).activeSelf());
  EXPECT_TRUE(Next(*bottom[2]).activeSelf());  // a gap takes part like any square
  EXPECT_TRUE(Next(*bottom[0]).activeSelf());
  // A gap in front has nothing before it to hide.
  EXPECT_TRUE(Next(*top[0]).activeSelf());
  EXPECT_TRUE(Previous(*top[1]).activeSelf());
}

TEST_F(MapControllerTest, SquaresSharingAnXEachComeOncePerSharer) {
  engine::Transform& a = AddSquare(0, 0.0f, 2);
  engine::Transform& b = AddSquare(0, 1.0f, 2);
  engine::Transform& c = AddSquare(0, 1.0f, 3);
  Frames(1);
  EXPECT_EQ(controller->mapBotSort, (std::vector<engine::Transform*>{&a, &b, &c, &b, &c}));
}

// The arrangement by its definition: for each x in sorted order, every square standing at it.
std::vector<engine::Transform*> ByDefinition(const engine::Transform& lane) {
  std::vector<float> xs;
  for (int i = 0; i < lane.childCount(); ++i) xs.push_back(lane.GetChild(i).position().x);
  std::sort(xs.begin(), xs.end());
  std::vector<engine::Transform*> sorted;
  for (const float x : xs) {
    for (int i = 0; i < lane.childCount(); ++i) {
      if (lane.GetChild(i).position().x == x) sorted.push_back(&lane.GetChild(i));
    }
  }
  return sorted;
}

// Squares hop between a few columns from frame to frame, often two or three to a column (and
// -0 beside 0); each frame's arrangement is the one the definition gives.
TEST_F(MapControllerTest, EveryFrameArrangesTheLaneAsTheDefinitionDoes) {
  std::vector<engine::Transform*> squares;
  for (int i = 0; i < 7; ++i) squares.push_back(&AddSquare(0, static_cast<float>(i), 2));
  constexpr float kColumns[] = {-0.0f, 0.0f, 2.269f, 4.538f, 4.538f, -3.0f, 9.0f};
  uint32_t roll = 12345;
  for (int frame = 0; frame < 60; ++frame) {
    for (engine::Transform* square : squares) {
      roll = roll * 1664525u + 1013904223u;
      if ((roll >> 28) < 5) square->SetLocalPosition({kColumns[(roll >> 8) % 7], square->localPosition.y, 0.0f});
    }
    Frames(1);
    ASSERT_EQ(controller->mapBotSort, ByDefinition(*lanes[0])) << "frame " << frame;
  }
}

// The marks by their definition, laid over `shown` (a mark each arrangement leaves alone keeps
// its state): along the lane in x order, each step up, down or level, then a gap behind.
void MarkByDefinition(const engine::Transform& lane, bool isBot, std::map<const engine::GameObject*, bool>& shown) {
  const std::vector<engine::Transform*> sorted = ByDefinition(lane);
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    const float a = sorted[i]->position().y;
    const float b = sorted[i + 1]->position().y;
    const float rise = isBot ? b - a : a - b;
    auto& next = shown[&game::PartOf(*sorted[i], game::SquarePart::MarkNext)];
    auto& previous = shown[&game::PartOf(*sorted[i + 1], game::SquarePart::MarkPrevious)];
    if (rise > 0.1f) next = true, previous = false;
    if (rise < -0.1f) next = false, previous = true;
    if (std::abs(rise) < 0.1f) next = true;
    if (i >= 1 && !sorted[i]->gameObject().activeSelf()) {
      shown[&game::PartOf(*sorted[i - 1], game::SquarePart::MarkNext)] = false;
      previous = false;
    }
  }
}

// Squares rise, fall, open gaps and now and then change column, mostly to the front as the track
// recycles them, at times onto another's; in both lanes, after every frame each mark shows what
// the definition gives.
TEST_F(MapControllerTest, EveryFrameMarksTheLanesAsTheDefinitionDoes) {
  std::array<std::vector<engine::Transform*>, 2> squares;
  std::map<const engine::GameObject*, bool> shown;
  for (int lane = 0; lane < 2; ++lane) {
    for (int i = 0; i < 9; ++i) {
      engine::Transform& square = AddSquare(lane, static_cast<float>(i), 2, i % 2 == 0);
      squares[static_cast<size_t>(lane)].push_back(&square);
      shown[&Next(square)] = Next(square).activeSelf();
      shown[&Previous(square)] = Previous(square).activeSelf();
    }
  }
  uint32_t roll = 987654321;
  const auto draw = [&](uint32_t range) {
    roll = roll * 1664525u + 1013904223u;
    return (roll >> 8) % range;
  };
  for (int frame = 0; frame < 400; ++frame) {
    for (int lane = 0; lane < 2; ++lane) {
      engine::Transform& square = *squares[static_cast<size_t>(lane)][draw(9)];
      const engine::Vector3 at = square.localPosition;
      switch (draw(8)) {
        case 0:
          square.gameObject().SetActive(!square.gameObject().activeSelf());
          break;
        case 1: {
          const auto& inLane = squares[static_cast<size_t>(lane)];
          float front = 0.0f;
          for (const engine::Transform* other : inLane) front = std::max(front, other->localPosition.x);
          const float x = draw(4) == 0 ? inLane[draw(9)]->localPosition.x : front + 1.0f;
          square.SetLocalPosition({x, at.y, 0.0f});
          break;
        }
        default:
          // Part of the way, a level or two, or back: every kind of step between neighbours.
          square.SetLocalPosition({at.x, at.y + (static_cast<float>(draw(5)) - 2.0f) * 0.305f, 0.0f});
      }
      MarkByDefinition(*lanes[lane], lane == 0, shown);
    }
    Frames(1);
    for (const auto& [mark, on] : shown) ASSERT_EQ(mark->activeSelf(), on) << "frame " << frame;
  }
}

}  // namespace
