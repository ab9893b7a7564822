#pragma once
// The menu scene's panels, one builder each. Every panel is an object named
// after the MainMenue field that holds it, made under the one canvas in draw
// order: Main < Vault < LevelManager < Store < Setting < the four dialogs <
// Loading, so a panel opened later covers (and catches the taps of) the
// panels beneath it.

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class MainMenue;
}

namespace content {

struct StoreData;

void buildMainPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu);
void buildVaultPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu);
void buildLevelManagerPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu);
void buildStorePanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu, const StoreData& store);
// Stands the store's displays in the middle of its window as `camera` sees it.
void frameStoreDisplays(game::MainMenue& menu, const engine::SceneObject& camera);
void buildMenuDialogs(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu);
void buildLoadingPanel(engine::World& world, engine::SceneObject& canvas, game::MainMenue& menu);

}  // namespace content
