#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "support/SceneTest.hpp"

namespace track_testing {

// A track with its two pooled lanes of 15 squares, a figure whose rays find the squares, and the
// managers a run start touches. The figure's own controller, motor and the effects are switched
// off, so only the track acts; the tests stand the figure where they want it.
class TrackTest : public testing_support::SceneTest {
 protected:
  static constexpr int kWallLayer = 8;
  static constexpr int kLanes = 2;
  static constexpr int kSquares = 15;

  TrackTest() {
    scene->layers().Set("Wall", kWallLayer);
    auto& camera = scene->CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform().localPosition = {5.0f, 5.0f, -3.0f};

    auto& audio = scene->CreateObject("AudioManager").AddComponent<game::AudioManager>();
    for (int i = 0; i < 10; ++i) {
      auto& sound = scene->CreateObject("sound " + std::to_string(i), &audio.transform());
      audio.audioSources.emplace_back(&sound.AddComponent<engine::AudioSource>());
    }
    newBestSound = &audio.audioSources[6]->gameObject();

    figure = &scene->CreateObject("Player");
    player = &figure->AddComponent<game::PlayerController>();
    player->SetEnabled(false);
    player->buttonDown = &figure->AddComponent<game::MoveDown>();
    auto& motor = figure->AddComponent<game::PlayerMotor>();
    motor.SetEnabled(false);
    player->body = &scene->CreateObject("body", &figure->transform()).transform();
    player->raycastPos = &scene->CreateObject("raycastPos", &figure->transform()).transform();

    gameManager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
    gameManager->playerMotor = &motor;

    effects = &scene->CreateObject("EffectManager").AddComponent<game::EffectManager>();
    effects->SetEnabled(false);
    effects->newHighScore = &scene->CreateObject("new best", &effects->transform());

    auto& track = scene->CreateObject("Map");
    map = &track.AddComponent<game::CreateMap>();
    map->playerController = player;
    map->effectManager = effects;
    auto& pool = scene->CreateObject("ObjectPool").AddComponent<game::ObjectPool>();
    for (int lane = 0; lane < kLanes; ++lane) {
      map->maps[lane] = &scene->CreateObject(lane == 0 ? "bottom lane" : "top lane", &track.transform()).transform();
      pool.pools.push_back({lane == 0 ? "SquareBot" : "SquareTop", kSquares, &SquareTemplate(lane), map->maps[lane]});
    }
  }

  // A square as the track expects it: face, an unused child, two edge marks, the selection
  // effect, a decoration and the diamond last.
  engine::GameObject& SquareTemplate(int lane) {
    auto& square = scene->CreateObject(lane == 0 ? "SquareBot" : "SquareTop");
    square.tag = lane == 0 ? "WallBot" : "WallTop";
    square.layer = kWallLayer;
    square.AddComponent<engine::BoxCollider2D>().size = {2.0f, 0.5f};
    auto& face = scene->CreateObject("face", &square.transform());
    face.AddComponent<engine::SpriteRenderer>();
    face.AddComponent<engine::SpriteEffect>().effect = game::CreateMap::kRainbowPlasma;
    face.AddComponent<engine::SpriteEffect>().effect = game::CreateMap::kLightning;
    for (const char* name : {"shadow", "mark next", "mark previous", "selection", "sparkle", "diamond"}) {
      scene->CreateObject(name, &square.transform());
    }
    square.transform().GetChild(6).gameObject().tag = "Coin";
    square.SetActive(false);
    return square;
  }

  engine::Transform& Lane(int lane) const { return *map->maps[lane]; }
  engine::Transform& Square(int lane, int child) const { return Lane(lane).GetChild(child); }
  static engine::GameObject& Diamond(const engine::Transform& square) {
    return square.GetChild(square.childCount() - 1).gameObject();
  }
  static engine::GameObject& Mark(const engine::Transform& square, int mark) {
    return square.GetChild(mark).gameObject();
  }

  // The square of a lane standing in `column`, if any.
  engine::Transform* SquareAt(int lane, int column) const {
    for (int i = 0; i < Lane(lane).childCount(); ++i) {
      if (Square(lane, i).position().x == map->ColumnX(column)) return &Square(lane, i);
    }
    return nullptr;
  }
  // Height level from a square's y, counted from the lane's outer edge.
  int LevelOf(int lane, const engine::Transform& square) const {
    const float y = square.position().y;
    return static_cast<int>(std::lround(lane == 0 ? (y + 6.18f) / 0.61f : (6.18f - y) / 0.61f));
  }

  static bool EffectOn(const engine::Transform& square, const char* effect) {
    for (const auto& component : square.GetChild(0).gameObject().components()) {
      auto* shader = dynamic_cast<engine::SpriteEffect*>(component.get());
      if (shader && shader->effect == effect) return shader->enabled();
    }
    ADD_FAILURE() << "no effect " << effect;
    return false;
  }
  static engine::Color FaceColor(const engine::Transform& square) {
    return square.GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>()->color;
  }
  // Selected: yellow face with lightning, selection effect on; otherwise white with rainbow plasma.
  static bool IsSelected(const engine::Transform& square) {
    const bool selected = FaceColor(square) == game::CreateMap::kSelectedColor;
    EXPECT_EQ(EffectOn(square, game::CreateMap::kLightning), selected);
    EXPECT_EQ(EffectOn(square, game::CreateMap::kRainbowPlasma), !selected);
    EXPECT_EQ(square.GetChild(game::CreateMap::kSelection).gameObject().activeSelf(), selected);
    if (!selected) {
      EXPECT_EQ(FaceColor(square), game::CreateMap::kDeselectedColor);
    }
    return selected;
  }

  // Puts the figure over `column` on the lane that has a square there, bottom first.
  void StandOn(int column) {
    const engine::Transform* bottom = SquareAt(0, column);
    const bool onBottom = bottom && bottom->gameObject().activeSelf();
    figure->transform().SetPosition({map->ColumnX(column), onBottom ? -2.405f : 2.405f, 0.0f});
    figure->transform().SetEulerAngles({onBottom ? 0.0f : 180.0f, 0.0f, 0.0f});
  }
  // One frame of the wall generator with the figure over `column`.
  void ReachColumn(int column) {
    StandOn(column);
    map->CreateNewWall();
  }

  engine::GameObject* figure = nullptr;
  game::PlayerController* player = nullptr;
  game::GameManager* gameManager = nullptr;
  game::EffectManager* effects = nullptr;
  engine::GameObject* newBestSound = nullptr;
  game::CreateMap* map = nullptr;
};

}  // namespace track_testing
