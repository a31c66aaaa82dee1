/*
 * Creates the save system and player record over the world's key-value store and binds them by
 * reference, while this component keeps ownership. Loading finishes before InstallBindings
 * returns, ahead of whatever later asks the container for the record.
 */
#include "game/startup/main_menu_installer.h"

#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"

namespace Installer {

MainMenuInstaller::MainMenuInstaller(std::shared_ptr<const SaveSystem::Kinds> kinds) : _kinds(std::move(kinds)) {}
// Defined here because the header only forward-declares the types its unique_ptrs must delete.
MainMenuInstaller::~MainMenuInstaller() = default;

void MainMenuInstaller::InstallBindings(engine::Container& container) {
  engine::KeyValueStore& store = engine::Prefs(GetWorld());
  _saveSystem = std::make_unique<SaveSystem::SaveSystem>(store);
  _playerData = std::make_unique<SaveSystem::PlayerData>(_kinds, store);
  container.Bind<SaveSystem::SaveSystem>(*_saveSystem);
  container.Bind<SaveSystem::PlayerData>(*_playerData);
  _playerData->LoadGlobalData();
}

}  // namespace Installer
