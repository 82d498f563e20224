#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/MainScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIController.hpp"
#include "support/SceneTest.hpp"

namespace track_testing {

// The main scene's track with its two pooled lanes of 15 squares, on from the start so its first
// frame lays out a run. The figure's own controller and motor, the effects, the in-run display and
// the camera's follow are switched off, so only the track acts; the tests stand the figure where
// they want it.
class TrackTest : public testing_support::SceneTest {
 protected:
  static constexpr int kLanes = 2;
  static constexpr int kSquares = 15;

  TrackTest() {
    track->SetActive(true);
    figure->SetActive(true);
    player->SetEnabled(false);
    // The controller is off, so the track is given the ray command it would take on its first frame.
    player->buttonDown = figure->GetComponent<game::MoveDown>();
    gameManager->playerMotor->SetEnabled(false);
    effects->SetEnabled(false);
    main.uiController->SetEnabled(false);
    main.camera->GetComponent<game::CameraController>()->SetEnabled(false);
    main.camera->transform().SetLocalPosition({5.0f, 5.0f, -3.0f});
  }

  engine::Transform& Lane(int lane) const { return *map->maps[lane]; }
  engine::Transform& Square(int lane, int child) const { return Lane(lane).GetChild(child); }
  static engine::GameObject& Diamond(const engine::Transform& square) {
    return square.GetChild(square.childCount() - 1).gameObject();
  }
  static engine::GameObject& Mark(const engine::Transform& square, game::SquarePart mark) {
    return square.GetChild(static_cast<int>(mark)).gameObject();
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
    EXPECT_EQ(square.GetChild(static_cast<int>(game::SquarePart::Selection)).gameObject().activeSelf(), selected);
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

  content::MainScene main = content::BuildMainScene(*scene);
  engine::GameObject* track = main.track;
  engine::GameObject* figure = main.player;
  game::PlayerController* player = main.playerController;
  game::GameManager* gameManager = main.gameManager;
  game::EffectManager* effects = main.effectManager;
  engine::GameObject* newBestSound = &scene->FindFirstComponent<game::AudioManager>()->audioSources[6]->gameObject();
  game::CreateMap* map = main.createMap;
};

}  // namespace track_testing
