#pragma once
// The scenes by build index and name: the registry builds them under these, and the screens
// that load a scene ask for them without knowing its builder.
namespace Scenes {

inline constexpr int kMainMenuIndex = 0;
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr int kGameSceneIndex = 1;

}  // namespace Scenes
