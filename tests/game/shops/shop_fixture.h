#pragma once
// A scene with the main menu's composition root, a loader of the record in the mode a shop
// works in, and whatever shop parts a test builds; an in-memory store underneath.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/startup/main_menu_installer.h"

namespace shops_test {

using SaveSystem::PlayerData;
inline const std::string kGlobalKey = "globalUpgradesData";

// Loads the scene's record before anything else constructs, as the store and the session do.
class RecordLoader : public engine::Component {
 public:
  static constexpr bool kConstructFirst = true;
  explicit RecordLoader(bool global) : _global(global) {}
  void Construct(PlayerData& playerData) {
    if (_global) playerData.LoadGlobalData();
    else playerData.LoadSessionData();
  }

 private:
  bool _global;
};

class ShopWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override { engine::SetPrefs(std::make_unique<engine::MemoryStore>()); }

  // A record saved as the player's with `edit` applied.
  static void StoreRecord(const std::function<void(PlayerData&)>& edit) {
    PlayerData record;
    edit(record);
    record.SaveGlobalData();
  }
  static std::string Stored() { return engine::Prefs().GetString(kGlobalKey, "<none>"); }
  // What the store holds, read into a fresh record.
  static std::unique_ptr<PlayerData> StoredRecord() {
    auto record = std::make_unique<PlayerData>();
    record->LoadGlobalData();
    return record;
  }

  // Builds the scene afresh, replacing the one a test loaded before. Without a loader, something
  // the test builds loads the record (the store does).
  engine::Scene& Load(bool global, std::function<void(engine::Scene&)> build, bool withLoader = true) {
    _global = global;
    _withLoader = withLoader;
    _build = std::move(build);
    if (!world.Scenes().HasScene("Shop"))
      world.Scenes().Register(0, "Shop", [this](engine::Scene& s) {
        s.CreateObject("MainMenuInstaller").AddComponent<Installer::MainMenuInstaller>();
        if (_withLoader) s.CreateObject("Loader").AddComponent<RecordLoader>(_global);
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
  bool _withLoader = true;
  std::function<void(engine::Scene&)> _build;
};

}  // namespace shops_test
