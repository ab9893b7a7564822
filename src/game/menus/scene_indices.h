#pragma once
// The build list as the menus see it.

namespace game {

inline constexpr int kMenuScene = 0;   // "MainMenu"
inline constexpr int kLevelScene = 1;  // "Level", every mission

}  // namespace game
