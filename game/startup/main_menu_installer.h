#pragma once
#include <memory>

#include "game/progression/kinds.h"

#include "engine/core/component.h"

namespace engine {
class Container;
}
namespace SaveSystem {
class PlayerData;
class SaveSystem;
}  // namespace SaveSystem

namespace Installer {

// Composition root of the main menu: the player record, loaded here before any component of
// the scene takes its upgrades or skills, and nothing else.
class MainMenuInstaller : public engine::Component {
 public:
  explicit MainMenuInstaller(std::shared_ptr<const SaveSystem::Kinds> kinds);
  ~MainMenuInstaller() override;

  void InstallBindings(engine::Container& container);

 private:
  std::shared_ptr<const SaveSystem::Kinds> _kinds;
  std::unique_ptr<SaveSystem::SaveSystem> _saveSystem;
  std::unique_ptr<SaveSystem::PlayerData> _playerData;
};

}  // namespace Installer
