/*
 * Lets a menu test play the part of a returning player. The constructor sets up the world without
 * loading a scene. A test can seed a record with Store, bring the menu up with Load, act through
 * Press and Step, then read the result live through Record or from the prefs through Stored. Load
 * must come before Scene, Find, Pointer, Record or Press, since they all go through the active
 * scene.
 */
#pragma once
// Both scenes registered from the shipped data over an in-memory store, the main menu loaded,
// and presses at the centre of a named widget as a finger would make them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "tests/shipped_kinds.h"

namespace main_menu_test {

using SaveSystem::PlayerData;
inline constexpr float kFrame = 1.f / 60.f;

class MainMenuWorld {
 public:
  MainMenuWorld() {
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                               Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json"));
  }

  // The record is newly built and saved without loading the earlier one first. The edit runs after
  // the money is set, so it may change that too.
  void Store(float money, const std::function<void(PlayerData&)>& edit = {}) {
    PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.money = money;
    if (edit) edit(saved);
    saved.SaveGlobalData();
  }
  // Reads the prefs into a separate object, so it shows what was saved rather than what the live
  // Record() holds.
  std::unique_ptr<PlayerData> Stored() {
    auto stored = std::make_unique<PlayerData>(ShippedKinds(), engine::Prefs(world));
    stored->LoadGlobalData();
    return stored;
  }

  engine::Scene& Load() {
    world.Scenes().LoadSceneNow(Scenes::kMainMenuName);
    Step();
    return Scene();
  }
  engine::Scene& Scene() const { return *world.ActiveScene(); }
  PlayerData& Record() const { return Scene().GetContainer().Resolve<PlayerData>(); }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

  engine::GameObject* Find(const std::string& name) const { return Scene().Find(name); }
  engine::Vec2 ScreenCentre(const std::string& name) const {
    engine::GameObject* o = Find(name);
    EXPECT_TRUE(o) << name;
    // EXPECT_TRUE does not end the function, so a missing widget still needs a point. This one
    // lies off the screen.
    if (!o) return {-1.f, -1.f};
    return o->GetComponent<engine::RectTransform>()->ScreenRect(Pointer().ScreenSize()).Center();
  }
  // A press where the widget is drawn; it must be the topmost thing there that takes presses.
  bool Press(const std::string& name) {
    const engine::Vec2 at = ScreenCentre(name);
    engine::GameObject* top = Pointer().TopmostAt(at);
    engine::GameObject* widget = Find(name);
    bool onIt = false;
    // The topmost object may be a child of the widget, such as its label, so the walk climbs the
    // parents until it meets the widget or passes the root. A missing widget never matches.
    for (engine::GameObject* o = top; o && !onIt; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
      onIt = o == widget;
    EXPECT_TRUE(onIt) << name << " is covered by " << (top ? top->Name() : "nothing");
    // A covered widget gets no press at all, so the thing above it is not set off by mistake.
    return onIt && Pointer().Press(at);
  }
  engine::UiPointer& Pointer() const { return Scene().Get<engine::UiPointer>(); }

  engine::World world;
};

}  // namespace main_menu_test
