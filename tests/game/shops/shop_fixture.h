#pragma once
// A scene with a composition root that loads the record in the mode a shop works in (the main
// menu's own, or one like the game scene's), and whatever shop parts a test builds; an
// in-memory store underneath.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/startup/main_menu_installer.h"
#include "tests/shipped_kinds.h"

namespace shops_test {

using SaveSystem::PlayerData;
inline const std::string kGlobalKey = "globalUpgradesData";

// The record of a play, bound and loaded as the game scene's composition root does.
class PlayRecord : public engine::Component {
 public:
  void InstallBindings(engine::Container& container) {
    _record = std::make_unique<PlayerData>(ShippedKinds(), engine::Prefs(GetWorld()));
    container.Bind(*_record);
    _record->LoadSessionData();
  }

 private:
  std::unique_ptr<PlayerData> _record;
};

class ShopWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override { engine::SetPrefs(world, std::make_unique<engine::MemoryStore>()); }

  // A record saved as the player's with `edit` applied.
  void StoreRecord(const std::function<void(PlayerData&)>& edit) {
    PlayerData record(ShippedKinds(), engine::Prefs(world));
    edit(record);
    record.SaveGlobalData();
  }
  std::string Stored() { return engine::Prefs(world).GetString(kGlobalKey, "<none>"); }
  // What the store holds, read into a fresh record.
  std::unique_ptr<PlayerData> StoredRecord() {
    auto record = std::make_unique<PlayerData>(ShippedKinds(), engine::Prefs(world));
    record->LoadGlobalData();
    return record;
  }

  // Builds the scene afresh, replacing the one a test loaded before.
  engine::Scene& Load(bool global, std::function<void(engine::Scene&)> build) {
    _global = global;
    _build = std::move(build);
    if (!world.Scenes().HasScene("Shop"))
      world.Scenes().Register(0, "Shop", [this](engine::Scene& s) {
        if (_global) s.CreateObject("MainMenuInstaller").AddComponent<Installer::MainMenuInstaller>(ShippedKinds());
        else s.CreateObject("PlayRecord").AddComponent<PlayRecord>();
        _build(s);
      });
    scene = &world.Scenes().LoadSceneNow(0);
    world.Step(kFrame);
    return *scene;
  }
  PlayerData& Record() const { return scene->GetContainer().Resolve<PlayerData>(); }
  bool Click(const std::string& name) const { return scene->Get<engine::UiPointer>().ClickByName(name); }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  template <class T>
  T& Find(const std::string& name) const {
    engine::GameObject* o = scene->Find(name);
    EXPECT_NE(o, nullptr) << name;
    T* t = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  template <class T>
  T& FindIn(const std::string& parent, const std::string& child) const {
    engine::GameObject* o = scene->Find(parent);
    EXPECT_NE(o, nullptr) << parent;
    for (engine::Transform* c : o->GetTransform().Children())
      if (c->GetGameObject().Name() == child)
        if (T* t = c->GetGameObject().GetComponent<T>()) return *t;
    ADD_FAILURE() << parent << " has no " << child;
    throw std::logic_error("missing child");
  }

  engine::World world;
  engine::Scene* scene = nullptr;

 private:
  bool _global = false;
  std::function<void(engine::Scene&)> _build;
};

}  // namespace shops_test
