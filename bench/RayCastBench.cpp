// Our ray casts against Box2D's on the same track: two lanes of 15 columns, the top lane hanging
// under a half-turn parent as in the game.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace {

using engine::Vector2;

constexpr int kColumns = 15;
constexpr std::array<int, kColumns> kBottomLevels = {0, 1, 2, 2, 3, 1, 0, 4, 3, 2, 1, 1, 4, 0, 2};
constexpr std::array<int, kColumns> kTopLevels = {2, 0, 1, 3, 3, 4, 2, 0, 1, 4, 2, 3, 0, 1, 1};
constexpr Vector2 kBoxSize{2.1f, 5.11f};
constexpr int kWallLayer = 8;
constexpr uint32_t kWallMask = 1u << kWallLayer;

float ColumnX(int column) { return static_cast<float>(column) * 2.269f - 6.63f; }
float BottomY(int level) { return static_cast<float>(level) * 0.61f - 6.18f - 2.555f; }
float TopY(int level) { return 6.18f - static_cast<float>(level) * 0.61f + 2.555f; }

struct Ray {
  Vector2 origin;
  Vector2 direction;  // unit length
  float length;
};

// The figure's ground checks along the track in both lanes, then misses: down the gaps between
// columns, past both ends, between the lanes, and one too short to reach the ground.
std::vector<Ray> TrackRays() {
  std::vector<Ray> rays;
  for (int i = 0; i < 32; ++i) {
    const float x = -7.5f + static_cast<float>(i) * 1.07f;
    rays.push_back({{x, 0.0f}, {0.0f, -1.0f}, 20.0f});
    rays.push_back({{x, 0.0f}, {0.0f, 1.0f}, 20.0f});
  }
  for (int column = 0; column < 4; ++column) {
    rays.push_back({{ColumnX(column) + 2.269f * 0.5f, 0.0f}, {0.0f, -1.0f}, 20.0f});
  }
  rays.push_back({{30.0f, 0.0f}, {0.0f, -1.0f}, 20.0f});
  rays.push_back({{-10.0f, 0.0f}, {0.0f, 1.0f}, 20.0f});
  rays.push_back({{-8.0f, 0.0f}, {1.0f, 0.0f}, 20.0f});
  rays.push_back({{0.0f, 0.0f}, {0.0f, -1.0f}, 1.0f});
  return rays;
}

class OurTrack {
 public:
  OurTrack() {
    engine::GameObject& bottom = scene_.CreateObject("BottomLane");
    engine::GameObject& top = scene_.CreateObject("TopLane");
    top.transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    for (int column = 0; column < kColumns; ++column) {
      AddBox(bottom, ColumnX(column), BottomY(kBottomLevels[static_cast<size_t>(column)]));
      // Laid out like a bottom-lane box; the parent's half turn mirrors it into place.
      AddBox(top, ColumnX(column), BottomY(kTopLevels[static_cast<size_t>(column)]));
    }
    scene_.Awaken();
  }
  engine::RaycastHit2D Cast(const Ray& ray) {
    return scene_.physics().Raycast(ray.origin, ray.direction, ray.length, kWallMask);
  }
  // Moves the box of one column in the bottom lane, as a height move or a recycled square does.
  void Move(int column, float y) {
    auto& lane = *scene_.Find("BottomLane");
    engine::Transform& box = lane.transform().GetChild(column);
    box.SetLocalPosition({box.localPosition.x, y, 0.0f});
  }

 private:
  void AddBox(engine::GameObject& lane, float x, float y) {
    engine::GameObject& box = scene_.CreateObject("Column", &lane.transform());
    box.layer = kWallLayer;
    box.transform().SetLocalPosition({x, y, 0.0f});
    box.AddComponent<engine::BoxCollider2D>().SetSize(kBoxSize);
  }

  engine::Scene scene_;
};

class ClosestHit final : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* /*fixture*/, const b2Vec2& /*point*/, const b2Vec2& /*normal*/,
                      float fraction) override {
    hit = true;
    closest = fraction;
    return fraction;  // only nearer fixtures from here on
  }
  bool hit = false;
  float closest = 1.0f;
};

class Box2DTrack {
 public:
  Box2DTrack() : world_(b2Vec2(0.0f, 0.0f)) {
    for (int column = 0; column < kColumns; ++column) {
      AddBox(ColumnX(column), BottomY(kBottomLevels[static_cast<size_t>(column)]));
      AddBox(ColumnX(column), TopY(kTopLevels[static_cast<size_t>(column)]));
    }
  }
  // The distance to the nearest box, or a negative one for a miss.
  float Cast(const Ray& ray) const {
    ClosestHit closest;
    const b2Vec2 from(ray.origin.x, ray.origin.y);
    const b2Vec2 to(ray.origin.x + ray.direction.x * ray.length, ray.origin.y + ray.direction.y * ray.length);
    world_.RayCast(&closest, from, to);
    return closest.hit ? closest.closest * ray.length : -1.0f;
  }
  // A moved square has to be told to Box2D, which then updates its tree.
  void Move(int column, float y) {
    b2Body* body = bodies_[static_cast<size_t>(column) * 2];
    body->SetTransform(b2Vec2(body->GetPosition().x, y), 0.0f);
  }

 private:
  void AddBox(float x, float y) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2PolygonShape shape;
    shape.SetAsBox(kBoxSize.x * 0.5f, kBoxSize.y * 0.5f);
    bodies_.push_back(world_.CreateBody(&def));
    bodies_.back()->CreateFixture(&shape, 0.0f);
  }

  b2World world_;
  std::vector<b2Body*> bodies_;
};

// Both engines must see the same hits, or the comparison means nothing.
std::string Disagreement(OurTrack& ours, const Box2DTrack& theirs, const std::vector<Ray>& rays) {
  for (size_t i = 0; i < rays.size(); ++i) {
    const engine::RaycastHit2D hit = ours.Cast(rays[i]);
    const float box2dDistance = theirs.Cast(rays[i]);
    const float ourDistance = hit ? hit.distance : -1.0f;
    if (std::abs(ourDistance - box2dDistance) > 1e-3f) {
      return "ray " + std::to_string(i) + ": ours " + std::to_string(ourDistance) + ", Box2D " +
             std::to_string(box2dDistance);
    }
  }
  return {};
}

int Hits(OurTrack& track, const std::vector<Ray>& rays) {
  int hits = 0;
  for (const Ray& ray : rays) hits += track.Cast(ray) ? 1 : 0;
  return hits;
}

void BM_RayCast_Ours(benchmark::State& state) {
  OurTrack track;
  const std::vector<Ray> rays = TrackRays();
  if (const std::string problem = Disagreement(track, Box2DTrack(), rays); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    for (const Ray& ray : rays) benchmark::DoNotOptimize(track.Cast(ray));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
  state.counters["hits_of_" + std::to_string(rays.size())] = Hits(track, rays);
}
BENCHMARK(BM_RayCast_Ours);

void BM_RayCast_Box2D(benchmark::State& state) {
  const Box2DTrack track;
  const std::vector<Ray> rays = TrackRays();
  for (auto _ : state) {
    for (const Ray& ray : rays) benchmark::DoNotOptimize(track.Cast(ray));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
  int hits = 0;
  for (const Ray& ray : rays) hits += track.Cast(ray) >= 0.0f ? 1 : 0;
  state.counters["hits_of_" + std::to_string(rays.size())] = hits;
}
BENCHMARK(BM_RayCast_Box2D);

// What the game asks of physics in one frame of play: a square or two move (a height move, a
// recycled square) and the figure casts its few rays (ground check, far and rear rays, the wall
// generator's look below and above). Box2D has to be kept in step with every moved square.
template <class Track>
void PlayFrames(benchmark::State& state, Track& track) {
  const std::vector<Ray> rays = TrackRays();
  int frame = 0;
  for (auto _ : state) {
    const int column = frame % kColumns;
    track.Move(column, BottomY((frame / kColumns) % 5));
    track.Move((column + 7) % kColumns, BottomY((frame / 3) % 5));
    for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(track.Cast(rays[static_cast<size_t>((frame + i * 13) % 64)]));
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PlayFrame_Ours(benchmark::State& state) {
  OurTrack track;
  PlayFrames(state, track);
}
BENCHMARK(BM_PlayFrame_Ours);

void BM_PlayFrame_Box2D(benchmark::State& state) {
  Box2DTrack track;
  PlayFrames(state, track);
}
BENCHMARK(BM_PlayFrame_Box2D);

}  // namespace
