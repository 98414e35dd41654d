#pragma once

#include <string_view>

namespace content {

// The build scenes that are no level scenes.
inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kMetaHouseScene = "MetaHouse";
inline constexpr std::string_view kEnergyGameScenes[] = {"Cup Game", "Plank", "Car Game",
                                                         "Crossy Road"};

// The first scene: the studio logo, then the saved level's scene (or the meta house). It also
// starts the publisher service layer.
void BuildSplashScene();
// A level scene's shell: the game loop, the sound table, localization, the HUD's settings panel,
// the character's progress, the board, the HUD with its offers and panels, and the beg cameras.
// The chapter scenes build on it with the beggar, the cards and the chapter; alone it is a level
// whose chapter is not built yet.
void BuildLevelPlaceholderScene();
// The main camera and a game loop that loads no level: the shell of a scene that is no level
// scene (an energy game, or one not built yet).
void AddSceneShell();
// A scene that is loaded by name but not built yet (the meta house, the energy games): only the
// game loop, with automatic level loading off.
void BuildNotYetBuiltScene();

// An energy game that is not built yet: the shell and one button that goes back to the level, so
// that the energy panel's choice never leaves the player stuck.
void BuildEnergyGameNotBuiltScene();

// Registers the sprites the shell's scenes show.
void RegisterShellSprites();

}  // namespace content
