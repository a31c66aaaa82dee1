/*
 * Gives a test a small skills shop whose widgets it can press and read through plain pointers
 * instead of searching by name. Load registers Build and runs it, and Build adds the record's
 * bindings first, then the four cells and the slots row, filling the pointers as it goes. Those
 * pointers are null until Load has run, so a test writes its starting record to the store, calls
 * Load, and only then uses cells, slots or clicks.
 */
#pragma once
// A scene with the skills shop's views wired to bare widgets: one inventory cell per skill
// (buy view and bought view) and the equipped-slots row with four slots. A loader constructs
// first and loads the stored record, as the store panel does in the main menu.
#include <array>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/shops/buy_skill.h"
#include "game/shops/equiped_skills_view.h"
#include "game/shops/inventory_item.h"
#include "game/shops/skill_slot.h"
#include "game/shops/skills_shop_item.h"
#include "tests/shipped_kinds.h"

namespace skills_shop_test {

using SaveSystem::PlayerData;
using SkillType = PlayerData::SkillType;
inline constexpr float kFrame = 1.f / 60.f;
// Price of the next slot, indexed by the number already owned: a player with 1 slot pays 200 for
// the second.
inline const std::vector<int> kSlotCosts = {0, 200, 400, 800, 1600};

// Binds the record and loads it, as the main menu's composition root does.
struct Bindings : engine::Component {
  // Build sets this after AddComponent has returned, and InstallBindings dereferences it, so the
  // bindings must not be installed any earlier.
  PlayerData* data = nullptr;
  void InstallBindings(engine::Container& c) {
    c.Bind(*data);
    data->LoadGlobalData();
  }
};

// Pointers into one cell's two views. The scene owns the objects, so none of these may be used
// after it is unloaded.
struct Cell {
  SkillsShop::InventoryItem* item = nullptr;
  engine::GameObject* boughtView = nullptr;
  engine::GameObject* buyView = nullptr;
  engine::Text* buyTitle = nullptr;
  engine::Text* buyDescription = nullptr;
  engine::Text* buyCost = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::Text* cost = nullptr;
  engine::Text* equipLabel = nullptr;
  engine::GameObject* upgradeButton = nullptr;
  engine::GameObject* equipButton = nullptr;
};

class SkillsShopWorld {
 public:
  // This store is the world's own. The record does not save here but in the store member, which is
  // the one tests write to and read back.
  SkillsShopWorld() { engine::SetPrefs(world, std::make_unique<engine::MemoryStore>()); }

  // Called once per test, after the starting record is stored. The frame stepped at the end lets
  // the components run before the first check.
  void Load() {
    world.Scenes().Register(0, "Skills", [this](engine::Scene& s) { Build(s); });
    scene = &world.Scenes().LoadSceneNow(0);
    Step();
  }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

  PlayerData& Record() const { return scene->GetContainer().Resolve<PlayerData>(); }
  // The enum value is the array index, so it has to lie between 0 and 3.
  Cell& CellOf(SkillType t) { return cells[static_cast<std::size_t>(t)]; }
  bool Click(engine::GameObject* o) { return scene->Get<engine::UiPointer>().Click(*o); }
  // The object must carry a Button; there is no null check.
  static bool Interactable(engine::GameObject* o) { return o->GetComponent<engine::Button>()->Interactable(); }
  // The sprite name each shown slot holds, "-" for a hidden one.
  std::string Slots() const {
    std::string out;
    // Slots are joined by single spaces in row order, for example "shield rapid - -" for two
    // filled slots and two not yet bought. A shown slot without a skill reads "empty".
    for (engine::Image* icon : slotIcons) out += (out.empty() ? "" : " ") + (icon->GetGameObject().ActiveInHierarchy() ? icon->Sprite() : "-");
    return out;
  }

  // The record outlives the world: components read it while the scene unloads.
  engine::MemoryStore store;  // where the record saves
  // Declared after the store it is built on, since members are constructed in the order of
  // declaration.
  PlayerData data{ShippedKinds(), store};
  engine::World world;
  engine::Scene* scene = nullptr;
  std::array<Cell, 4> cells;
  std::array<engine::Image*, 4> slotIcons{};
  engine::GameObject* buySlotButton = nullptr;
  engine::Text* slotCost = nullptr;

 private:
  static engine::Text& Label(engine::GameObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform()).AddComponent<engine::Text>();
  }
  static engine::Button& ButtonIn(engine::GameObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform()).AddComponent<engine::Button>();
  }

  // Builds both views under one root. InventoryItem comes last because its Configure takes the two
  // finished views, between which the cell switches.
  void BuildCell(engine::Scene& s, SkillType type) {
    Cell& c = CellOf(type);
    engine::GameObject& root = s.CreateObject("Cell");
    c.buyView = &s.CreateObject("BuyView", &root.GetTransform());
    c.buyTitle = &Label(*c.buyView, "Title");
    c.buyDescription = &Label(*c.buyView, "Description");
    c.buyCost = &Label(*c.buyView, "Cost");
    engine::Button& buy = ButtonIn(*c.buyView, "BuyButton");
    c.buyButton = &buy.GetGameObject();
    auto& buySkill = c.buyView->AddComponent<SkillsShop::BuySkill>();
    buySkill.Configure(*c.buyTitle, *c.buyDescription, *c.buyCost, buy, type);

    c.boughtView = &s.CreateObject("BoughtView", &root.GetTransform());
    SkillsShop::SkillsShopItem::Widgets w;
    // Each label goes to the widget set handed to the component and to the Cell the test reads, so
    // both see the same object.
    w.title = c.title = &Label(*c.boughtView, "Title");
    w.description = c.description = &Label(*c.boughtView, "Description");
    w.cost = c.cost = &Label(*c.boughtView, "Cost");
    w.upgradeButton = &ButtonIn(*c.boughtView, "UpgradeButton");
    w.equipButton = &ButtonIn(*c.boughtView, "EquipButton");
    w.equipButtonText = c.equipLabel = &Label(w.equipButton->GetGameObject(), "Label");
    c.upgradeButton = &w.upgradeButton->GetGameObject();
    c.equipButton = &w.equipButton->GetGameObject();
    c.boughtView->AddComponent<SkillsShop::SkillsShopItem>().Configure(w, type);

    c.item = &root.AddComponent<SkillsShop::InventoryItem>();
    c.item->Configure(*c.boughtView, buySkill, type);
  }

  void BuildSlots(engine::Scene& s) {
    engine::GameObject& row = s.CreateObject("Slots");
    SkillsShop::EquipedSkillsView::Setup setup;
    const char* names[] = {"rapid", "shield", "regen", "luck"};
    for (int i = 0; i < 4; ++i) {
      // Types and sprites are added in step, so entry i of one list belongs to entry i of the
      // other; the names must follow the order of the enum.
      setup.skillTypes.push_back(static_cast<SkillType>(i));
      setup.skillSprites.push_back({names[i], engine::Vec4(1.f), names[i]});
      engine::GameObject& slot = s.CreateObject("Slot", &row.GetTransform());
      slotIcons[static_cast<std::size_t>(i)] = &slot.AddComponent<engine::Image>();
      auto& component = slot.AddComponent<SkillsShop::SkillSlot>();
      // The sprite of a free slot, named so that Slots prints "empty" for it.
      component.Configure(*slotIcons[static_cast<std::size_t>(i)], nullptr, {"empty", engine::Vec4(1.f), ""});
      setup.skillSlots.push_back(&component);
    }
    engine::Button& buy = ButtonIn(row, "BuySlotButton");
    buySlotButton = &buy.GetGameObject();
    setup.buySkillButton = &buy;
    setup.costText = slotCost = &Label(buy.GetGameObject(), "Cost");
    setup.slotCosts = kSlotCosts;
    row.AddComponent<SkillsShop::EquipedSkillsView>().Configure(setup);
  }

  void Build(engine::Scene& s) {
    auto& bindings = s.CreateObject("root").AddComponent<Bindings>();
    bindings.data = &data;
    for (int i = 0; i < 4; ++i) BuildCell(s, static_cast<SkillType>(i));
    BuildSlots(s);
  }
};

}  // namespace skills_shop_test
