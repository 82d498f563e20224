/*
 * Assembles the scene by passing one MainScene through the builders in turn, each filling in
 * handles, then linking the parts and, for BuildMainScene, wiring the managers.
 */
#include "content/MainScene.hpp"

#include "content/SceneParts.hpp"

namespace content {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          engine::Vector3 localPosition) {
  engine::GameObject& child = scene.CreateObject(std::move(name), &parent.transform());
  // Set after the parent is given, so the position is relative to the parent.
  child.transform().SetLocalPosition(localPosition);
  return child;
}

MainScene LayOutMainScene(engine::Scene& scene, TrackSize track) {
  scene.layers().Set("Default", 0);
  scene.layers().Set("Wall", 8);
  scene.layers().Set("Player", 9);
  scene.layers().Set("Target", 10);
  scene.layers().Set("CheckMagnet", 11);

  MainScene out;
  BuildManagers(scene, out);
  BuildTrack(scene, out, track);
  BuildPlayer(scene, out);
  BuildScreens(scene, out);
  BuildOptions(scene, out);
  // Comes last because it dereferences handles that the builders above fill in.
  LinkScene(scene, out);
  return out;
}

MainScene BuildMainScene(engine::Scene& scene, TrackSize track) {
  MainScene out = LayOutMainScene(scene, track);
  WireManagers(scene, out);
  return out;
}

}  // namespace content
