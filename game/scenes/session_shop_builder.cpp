#include "game/scenes/session_shop_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/icons.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/shop_tab.h"
#include "game/scenes/ui_parts.h"
#include "game/shops/locked_rows_note.h"
#include "game/shops/session_shop.h"
#include "game/shops/session_shop_tab.h"
#include "game/shops/store_rows.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Canvas units from the bottom edge of the screen: the tab bar, the panel above it when open
// (its top clear of the skill bar's titles above that), and the panel's top at the bottom edge
// when closed.
constexpr float kTabBarY = 80.f;
constexpr Vec2 kTabSize{330.f, 100.f};
constexpr float kTabSpacing = 350.f;
constexpr Vec2 kPanelSize{1060.f, 268.f};
constexpr float kPanelOpen = kTabBarY + kTabSize.y * 0.5f + kPanelSize.y;
constexpr float kPanelClosed = 0.f;
static_assert(kTabBarY - ScreenLayout::kCanvasHeight * 0.5f == ScreenLayout::kShopTabsY);
static_assert(kPanelOpen - ScreenLayout::kCanvasHeight * 0.5f == ScreenLayout::kShopPanelTop);
// The highlight hides behind the current tab's button while closed and rises above it when open.
constexpr float kSelectorOpen = 14.f;
constexpr float kSelectorClosed = 0.f;

struct Group {
  const char* name;
  const char* tabName;
  const char* icon;
  Vec4 color;
  MenuShop::StoreRows::RowType rowType;
};

const Group kGroups[] = {
    {"Damage", "ShopDamageTab", "Damage", Rgb(0.55f, 0.17f, 0.13f), MenuShop::StoreRows::RowType::Damage},
    {"Defence", "ShopDefenceTab", "Health", Rgb(0.15f, 0.3f, 0.56f), MenuShop::StoreRows::RowType::Defence},
    {"Income", "ShopIncomeTab", "CoinsForKill", Rgb(0.13f, 0.42f, 0.24f), MenuShop::StoreRows::RowType::Income},
};

GameObject& AddBottomRect(GameObject& parent, const std::string& name, float y, Vec2 size, Vec2 pivot) {
  GameObject& o = AddRect(parent, name, {0.f, y}, size);
  auto* rect = o.GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  rect->SetPivot(pivot);
  return o;
}

engine::Button& AddTabButton(GameObject& bar, const Group& group, float x) {
  GameObject& o = AddRect(bar, group.tabName, {x, 0.f}, kTabSize);
  auto& image = o.AddComponent<engine::Image>();
  image.SetColor(group.color);
  image.SetSprite("panel");
  auto& button = o.AddComponent<engine::Button>();
  AddIcon(o, group.icon, {-110.f, 0.f}, 80.f);
  engine::Text& label = AddLabel(o, "Label", group.name, {45.f, 0.f}, {220.f, 100.f}, 46.f);
  label.SetAlignment(engine::TextAlignment::Center);
  return button;
}

// A cell after the unlocked rows: more of the group is sold in the main-menu store.
GameObject& AddLockedRowsNote(GameObject& content, const Group& group) {
  GameObject& note = AddRect(content, std::string("LockedRowsNote ") + group.name, {0.f, 0.f}, kShopEntrySize);
  auto& back = note.AddComponent<engine::Image>();
  back.SetColor(Rgb(0.11f, 0.13f, 0.19f));
  back.SetSprite("panel");
  back.SetRaycastTarget(false);
  engine::Text& text = AddLabel(note, "Text", "More upgrades: unlock rows in the store", {0.f, 0.f}, {440.f, 100.f}, 30.f);
  text.SetColor(Rgb(0.75f, 0.78f, 0.85f));
  if (auto* narrow = content.GetComponentInParent<NarrowLayout>()) {
    narrow->Place(text.GetGameObject(), {0.f, 0.f}, {940.f, 110.f});
    narrow->Letters(text, kNarrowLetters);
  }
  return note;
}

// A tab of the panel: the group's entries, with the rows the player has unlocked showing.
ShopTabView AddTab(GameObject& panel, const Group& group, int index, const SaveSystem::UpgradeCatalogue& upgrades) {
  const Vec2 size{kPanelSize.x - 24.f, kPanelSize.y - 12.f};
  ShopTabView view = AddShopTab(panel, std::string(group.name) + "Tab", size, GroupTypes(upgrades, index), false);
  view.tab->AddComponent<UI::SessionShop::SessionShopTab>().Configure(view.entries);
  MenuShop::StoreRows::Setup rows;
  rows.rows = view.entries;
  rows.rowType = group.rowType;
  rows.canBuy = false;
  view.tab->AddComponent<MenuShop::StoreRows>().Configure(rows);
  view.tab->AddComponent<UI::SessionShop::LockedRowsNote>().Configure(AddLockedRowsNote(*view.content, group), group.rowType);
  return view;
}

}  // namespace

SessionShopParts BuildSessionShop(engine::Scene& scene, const SaveSystem::UpgradeCatalogue& upgrades) {
  GameObject& canvas = AddCanvas(scene, "SessionShop", 1);
  // The panel first, so that it slides out from behind the tab bar.
  GameObject& panel = AddBottomRect(canvas, "ShopPanel", kPanelClosed, kPanelSize, {0.5f, 1.f});
  auto& back = panel.AddComponent<engine::Image>();
  back.SetColor(Rgb(0.07f, 0.09f, 0.14f));
  back.SetSprite("panel");
  GameObject& bar = AddBottomRect(canvas, "ShopTabs", kTabBarY, {kTabSpacing * 2.f + kTabSize.x, kTabSize.y}, {0.5f, 0.5f});
  GameObject& selector = AddRect(bar, "ShopTabSelector", {kSelectorClosed, 0.f}, kTabSize);
  auto& glow = selector.AddComponent<engine::Image>();
  glow.SetColor(Rgb(1.f, 0.82f, 0.3f));
  glow.SetSprite("panel");
  glow.SetRaycastTarget(false);

  SessionShopParts parts;
  UI::SessionShop::SessionShop::Setup setup;
  setup.anchor = panel.GetComponent<engine::RectTransform>();
  setup.closedPosition = kPanelClosed;
  setup.openPosition = kPanelOpen;
  setup.selector = selector.GetComponent<engine::RectTransform>();
  setup.selectorOpenPosition = kSelectorOpen;
  setup.selectorClosedPosition = kSelectorClosed;
  engine::Button** buttons[] = {&parts.damageButton, &parts.defenceButton, &parts.incomeButton};
  GameObject** tabs[] = {&setup.damageTab, &setup.defenceTab, &setup.incomeTab};
  engine::Scrollbar** scrollbars[] = {&setup.damageScrollbar, &setup.defenceScrollbar, &setup.incomeScrollbar};
  for (int i = 0; i < 3; ++i) {
    const ShopTabView view = AddTab(panel, kGroups[i], i, upgrades);
    *tabs[i] = view.tab;
    // Until a tab button is pressed the shop is closed on its damage tab.
    view.tab->SetActive(i == 0);
    *scrollbars[i] = view.scrollbar;
    *buttons[i] = &AddTabButton(bar, kGroups[i], kTabSpacing * static_cast<float>(i - 1));
  }
  setup.damageButton = parts.damageButton;
  setup.defenceButton = parts.defenceButton;
  setup.incomeButton = parts.incomeButton;
  parts.shop = &canvas.AddComponent<UI::SessionShop::SessionShop>();
  parts.shop->Configure(setup);
  return parts;
}

}  // namespace Scenes
