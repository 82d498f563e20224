/*
 * Assembles the figure with its ray markers, pickup trigger and swipe handlers, then the camera
 * that follows it. The map and game manager handles must already be in MainScene: the first is
 * copied into two components and the second is written through. In return it fills in the figure,
 * its controller, both swipe handlers and the camera, which BuildScreens dereferences or passes
 * on, so this has to run before it.
 */
#include "content/SceneParts.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/CameraController.hpp"
#include "game/player/ChangeRole.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/MoveUp.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerInputHandle.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/TrackGeometry.hpp"

namespace content {
namespace {

// The threshold is the full width of the cone, half to each side: 90 - 45 = 45 up to 90 + 45 =
// 135. 270 is the same direction as -90, which gives -135 to -45.
game::PlayerInputHandle& SwipeHandler(engine::Scene& scene, engine::GameObject& input, const char* name, float angle) {
  auto& handler = Child(scene, input, name).AddComponent<game::PlayerInputHandle>();
  handler.CheckAngle = true;
  handler.Angle = angle;
  handler.AngleThreshold = 90.0f;  // 90 takes 45..135 degrees, 270 takes -135..-45: no swipe reaches both
  return handler;
}

}  // namespace

void BuildPlayer(engine::Scene& scene, MainScene& out) {
  // The figure's pivot is at its feet, so it stands on a square's face.
  auto& player = scene.CreateObject("Player");
  player.tag = "Player";
  player.layer = scene.layers().NameToLayer("Player");
  player.transform().SetLocalPosition(game::track_geometry::kFigureStart);
  player.SetActive(false);  // brought in 0.4 s after the play control
  out.player = &player;

  auto& visual = Child(scene, player, "Visual");
  // Raised by half of the sprite's 0.9 height, to put its lower edge at the feet. The trail is a
  // sibling, so moving or turning the body leaves it in place.
  auto& body = Child(scene, visual, "Body", {0.0f, 0.45f, 0.0f});
  auto& bodySprite = body.AddComponent<engine::SpriteRenderer>();
  bodySprite.sprite = {"character-0", engine::Vector2{0.8f, 0.9f}};
  bodySprite.sortingOrder = 10;
  auto& trail = Child(scene, visual, "Trail", {-0.35f, 0.3f, 0.0f}).AddComponent<engine::ParticleSystem>();
  trail.playOnAwake = true;

  // The three markers are children of the figure and so travel with it; far and behind sit the
  // same reach to either side of this one, at the same height.
  auto& rayOrigin = Child(scene, player, "RayOrigin", {0.0f, game::track_geometry::kRayHeight, 0.0f});
  auto& rayFar =
      Child(scene, player, "RayFar", {game::track_geometry::kRayReach, game::track_geometry::kRayHeight, 0.0f});
  auto& rayBehind =
      Child(scene, player, "RayBehind", {-game::track_geometry::kRayReach, game::track_geometry::kRayHeight, 0.0f});

  auto& controller = player.AddComponent<game::PlayerController>();
  controller.raycastPos = &rayOrigin.transform();
  controller.raycastPosFar = &rayFar.transform();
  controller.raycastPosBehind = &rayBehind.transform();
  controller.body = &body.transform();
  controller.createMap = out.createMap;
  out.playerController = &controller;
  player.AddComponent<game::MoveUp>();
  player.AddComponent<game::MoveDown>();
  player.AddComponent<game::ChangeRole>().createMap = out.createMap;
  auto& motor = player.AddComponent<game::PlayerMotor>();
  out.gameManager->playerMotor = &motor;
  auto& animator = player.AddComponent<engine::Animator>();
  animator.states = {{.name = game::figure_state::kDie, .length = 0.5f},
                     {.name = game::figure_state::kPlayerAppear, .length = 0.4f},
                     {.name = game::figure_state::kChangeRole, .length = 0.25f}};
  player.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
  auto& pickup = player.AddComponent<engine::BoxCollider2D>();
  pickup.isTrigger = true;
  // Matches the body sprite: 0.8 wide, and with the offset of half its height it spans 0 to 0.9
  // above the feet.
  pickup.SetSize({0.8f, 0.9f});
  pickup.SetOffset({0.0f, 0.45f});

  // The touch handlers sit two levels below the figure, under the input object that the screens
  // switch on while the player may act.
  auto& input = Child(scene, player, "PlayerInput");
  // BuildScreens finds this object as the parent of the right swipe handler, so both handlers have
  // to stay its direct children for one switch to cover them.
  input.SetActive(false);
  out.swipeRight = &SwipeHandler(scene, input, "SwipeRight", 90.0f);
  out.swipeLeft = &SwipeHandler(scene, input, "SwipeLeft", 270.0f);

  auto& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition(game::track_geometry::kCameraHome);
  camera.AddComponent<engine::Camera>().orthographicSize = game::CameraController::kReferenceSize;
  auto& follow = camera.AddComponent<game::CameraController>();
  follow.player = &player.transform();
  follow.useMultiple = true;
  // The figure runs 2.5 left of the middle of a 8.7-wide view, leaving the next three columns in sight.
  follow.offset = 2.5f;
  out.camera = &camera;
}

}  // namespace content
