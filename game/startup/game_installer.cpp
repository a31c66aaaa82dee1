/*
 * Creates the save system and player data, binds them and the scene's objects into the container,
 * then loads the session data. Configure must have supplied the scene references first, since a
 * missing one stops the installation with an exception.
 */
#include "game/startup/game_installer.h"

#include <stdexcept>
#include <string>

#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "engine/services/virtual_camera.h"
#include "game/progression/player_data.h"
#include "game/progression/save_system.h"
#include "game/session/session.h"
#include "game/combat/arrow.h"
#include "game/tower/damage_text.h"
#include "game/tower/tower.h"

namespace Installer {

namespace {
template <class T>
T& Required(const engine::Ref<T>& ref, const char* field) {
  // The message names the field, so a reference left out of the scene shows up here by name
  // instead of as a null access later.
  if (!ref) throw std::logic_error(std::string("GameInstaller: ") + field + " is not set");
  return *ref;
}
}  // namespace

GameInstaller::GameInstaller(std::shared_ptr<const SaveSystem::Kinds> kinds) : _kinds(std::move(kinds)) {}
GameInstaller::~GameInstaller() = default;

void GameInstaller::Configure(const Setup& setup) {
  _tower = setup.tower;
  _session = setup.session;
  _arrowTemplate = setup.arrowTemplate;
  _damageTextTemplate = setup.damageTextTemplate;
  _camera = setup.camera;
}

void GameInstaller::InstallBindings(engine::Container& container) {
  engine::KeyValueStore& store = engine::Prefs(GetWorld());
  // Both objects work on the same store and are held by the installer; the container is handed
  // references, so the installer must outlive their users.
  _saveSystem = std::make_unique<SaveSystem::SaveSystem>(store);
  _playerData = std::make_unique<SaveSystem::PlayerData>(_kinds, store);
  container.Bind<SaveSystem::SaveSystem>(*_saveSystem);
  container.Bind<SaveSystem::PlayerData>(*_playerData);
  container.Bind<Tower::Tower>(Required(_tower, "_tower"));
  container.Bind<Arrow>(Required(_arrowTemplate, "_arrowTemplate"));
  container.Bind<DamageText>(Required(_damageTextTemplate, "_damageTextTemplate"));
  container.Bind<Session>(Required(_session, "_session"));
  container.Bind<engine::VirtualCamera>(Required(_camera, "_camera"));
  // After every check: a scene that cannot be put together reads nothing.
  _playerData->LoadSessionData();
}

}  // namespace Installer
