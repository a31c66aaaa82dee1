#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/kinds.h"

namespace engine {
class Container;
class VirtualCamera;
}  // namespace engine
namespace SaveSystem {
class PlayerData;
class SaveSystem;
}  // namespace SaveSystem
namespace Tower {
class Tower;
}
class Arrow;
class DamageText;
class Session;

namespace Installer {

// Composition root of the game scene: the player record, loaded here for the play before any
// component takes its upgrades, and the scene's fixed objects, each the single answer for its
// type.
class GameInstaller : public engine::Component {
 public:
  struct Setup {
    Tower::Tower* tower = nullptr;
    Session* session = nullptr;
    Arrow* arrowTemplate = nullptr;
    DamageText* damageTextTemplate = nullptr;
    engine::VirtualCamera* camera = nullptr;
  };

  explicit GameInstaller(std::shared_ptr<const SaveSystem::Kinds> kinds);
  ~GameInstaller() override;

  void Configure(const Setup& setup);
  // Throws std::logic_error naming the first field the scene left unset.
  void InstallBindings(engine::Container& container);

 private:
  engine::Ref<Tower::Tower> _tower;
  engine::Ref<Session> _session;
  engine::Ref<Arrow> _arrowTemplate;
  engine::Ref<DamageText> _damageTextTemplate;
  engine::Ref<engine::VirtualCamera> _camera;
  std::shared_ptr<const SaveSystem::Kinds> _kinds;
  // Bound by reference, so they live as long as the scene does.
  std::unique_ptr<SaveSystem::SaveSystem> _saveSystem;
  std::unique_ptr<SaveSystem::PlayerData> _playerData;
};

}  // namespace Installer
