/*
 * Builds a small scene for tests that change the record or the tower and then look at the HUD
 * widgets. The HudWorld constructor pins the upgrade values, Load builds the scene and starts it,
 * and Step then runs whole frames. Values put in the public record before Load are already there
 * when the indicators start. The scene, tower and widget pointers stay null until Load has run,
 * and they point at objects the scene owns.
 */
#pragma once
// A scene with a player record, a camera and a bare tower (no selector, so it never shoots),
// plus one HUD of each indicator with its label and bar.
#include <memory>

#include "engine/core/engine.h"
#include "engine/services/virtual_camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/tower/tower.h"
#include "game/ui/coins_indicator.h"
#include "game/ui/health_indicator.h"
#include "game/ui/ingots_indicator.h"
#include "game/ui/mana_indicator.h"
#include "tests/shipped_kinds.h"

namespace hud_test {

inline constexpr float kFrame = 1.f / 60.f;

// InstallBindings dereferences all three pointers, so Build has to fill them in before the scene's
// bindings are installed.
struct Bindings : engine::Component {
  SaveSystem::PlayerData* data = nullptr;
  engine::VirtualCamera* camera = nullptr;
  Tower::Tower* tower = nullptr;
  void InstallBindings(engine::Container& c) {
    c.Bind(*data);
    c.Bind(*camera);
    c.Bind(*tower);
  }
};

// Pins an upgrade's value whatever its level.
inline void FixValue(SaveSystem::PlayerData::Upgrade& upgrade, float value) {
  upgrade.Level = 0;
  upgrade.StartValue = value;
  upgrade.MaxValue = value;
}

class HudWorld {
 public:
  // Health and mana maxima as given; no regeneration, so only the test changes them.
  explicit HudWorld(float maxHealth = 50.f, float maxMana = 20.f) {
    // The world's preferences get an in-memory store of their own, apart from the one the record
    // was built on.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    FixValue(data.GetUpgrade("Health"), maxHealth);
    FixValue(data.GetUpgrade("MaxMana"), maxMana);
    FixValue(data.GetUpgrade("Regeneration"), 0.f);
    FixValue(data.GetUpgrade("ManaRegeneration"), 0.f);
  }

  void Load() {
    world.Scenes().Register(1, "Hud", [this](engine::Scene& s) { Build(s); });
    scene = &world.Scenes().LoadSceneNow(1);
  }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

  // The record outlives the world: components read it while the scene unloads.
  engine::MemoryStore store;  // where the record saves
  // Built on the store above and destroyed in reverse order of declaration: the world goes first,
  // then this record, then the store.
  SaveSystem::PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  Tower::Tower* tower = nullptr;
  CoinsIndicator* coins = nullptr;
  IngotsIndicator* ingots = nullptr;
  HealthIndicator* health = nullptr;
  ManaIndicator* mana = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Text* ingotsText = nullptr;
  engine::Text* healthText = nullptr;
  engine::Slider* healthSlider = nullptr;
  engine::Slider* manaSlider = nullptr;

 private:
  // The starting text marks a label that no indicator has written yet, such as "scene health"
  // before the first health redraw.
  static engine::Text& Label(engine::Scene& s, const char* name, const char* text) {
    auto& label = s.CreateObject(name).AddComponent<engine::Text>();
    label.SetText(text);
    return label;
  }

  void Build(engine::Scene& s) {
    engine::GameObject& cam = s.CreateObject("camera");
    auto& camera = cam.AddComponent<engine::VirtualCamera>();
    cam.AddComponent<engine::CameraImpulseSource>();
    tower = &s.CreateObject("tower").AddComponent<Tower::Tower>();
    auto& bindings = s.CreateObject("root").AddComponent<Bindings>();
    bindings.data = &data;
    bindings.camera = &camera;
    bindings.tower = tower;

    coinsText = &Label(s, "coinsLabel", "scene coins");
    coins = &s.CreateObject("coins").AddComponent<CoinsIndicator>();
    coins->Configure(*coinsText);
    ingotsText = &Label(s, "ingotsLabel", "scene ingots");
    ingots = &s.CreateObject("ingots").AddComponent<IngotsIndicator>();
    ingots->Configure(*ingotsText);

    healthText = &Label(s, "healthLabel", "scene health");
    engine::GameObject& healthBar = s.CreateObject("health");
    healthSlider = &healthBar.AddComponent<engine::Slider>();
    // Half full differs from the full bar of an unhurt tower, so a test can tell whether the
    // indicator has drawn yet.
    healthSlider->SetValue(0.5f);
    health = &healthBar.AddComponent<HealthIndicator>();
    health->Configure(*healthText);
    engine::GameObject& manaBar = s.CreateObject("mana");
    manaSlider = &manaBar.AddComponent<engine::Slider>();
    manaSlider->SetValue(0.5f);
    mana = &manaBar.AddComponent<ManaIndicator>();
  }
};

}  // namespace hud_test
