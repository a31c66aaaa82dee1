/*
 * Builds the main menu's store panel: a title, three tab buttons with a highlight behind them, and
 * one list of upgrades per group. For each group BuildStorePanel calls AddTab, which gets the
 * entries from AddShopTab, appends the unlock box and puts a StoreRows on the tab with the prices
 * and names of the rows. The widgets collected on the way fill one setup, and the Store on the
 * panel is configured with it last, once every field of the loop is set.
 */
#include "game/scenes/store_builder.h"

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
#include "game/scenes/shop_tab.h"
#include "game/scenes/store_data.h"
#include "game/scenes/ui_parts.h"
#include "game/shops/store.h"
#include "game/shops/store_rows.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using RowType = MenuShop::StoreRows::RowType;

// Canvas units in the panel: the title, the tab row under it and the lists below.
constexpr Vec2 kPanelSize{1040.f, 1500.f};
// Vertical bands from the panel's centre: the tabs span 510 to 620 and the lists 490 to -730,
// which leaves 20 units between them and 20 above the panel's lower edge.
constexpr float kTitleY = 680.f;
constexpr float kTabRowY = 565.f;
constexpr Vec2 kTabSize{320.f, 110.f};
constexpr float kTabSpacing = 340.f;
constexpr float kListTop = 490.f;
constexpr float kListBottom = -730.f;
// The highlight hides behind the current tab's button while closed and rises above it when open.
constexpr float kSelectorOpen = 14.f;
constexpr float kSelectorClosed = 0.f;

// The name goes into widget names and onto the tab's label, while rowType picks the offers.
struct Group {
  const char* name;
  const char* icon;
  Vec4 color;
  RowType rowType;
};

// The order is fixed: a group's index is also the number GroupTypes takes (0 damage, 1 defence, 2
// income) and the index into the setup arrays in BuildStorePanel. Reordering only this table would
// mix one group's upgrades with another's prices.
const Group kGroups[] = {
    {"Damage", "Damage", Rgb(0.55f, 0.17f, 0.13f), RowType::Damage},
    {"Defence", "Health", Rgb(0.15f, 0.3f, 0.56f), RowType::Defence},
    {"Income", "CoinsForKill", Rgb(0.13f, 0.42f, 0.24f), RowType::Income},
};

// x is the tab's centre in the row. Inside the tab the icon ends at -63 and the label starts at
// -60, so the two don't overlap.
engine::Button& AddTabButton(GameObject& row, const Group& group, float x) {
  GameObject& o = AddRect(row, std::string("Store") + group.name + "Tab", {x, 0.f}, kTabSize);
  auto& image = o.AddComponent<engine::Image>();
  image.SetColor(group.color);
  image.SetSprite("panel");
  auto& button = o.AddComponent<engine::Button>();
  AddIcon(o, group.icon, {-105.f, 0.f}, 84.f);
  AddLabel(o, "Label", group.name, {45.f, 0.f}, {210.f, 100.f}, 46.f);
  return button;
}

// Pointers into the box's own widgets, gathered here for AddTab to pass to StoreRows.
struct UnlockBox {
  GameObject* box;
  engine::Button* button;
  engine::Text* cost;
  engine::Text* title;
};

// A cell of the list after the unlocked rows: what the next row is and its price in coins.
UnlockBox AddUnlockBox(GameObject& content, const Group& group) {
  UnlockBox u;
  u.box = &AddRect(content, std::string("UnlockBox ") + group.name, {0.f, 0.f}, kShopEntrySize);
  auto& back = u.box->AddComponent<engine::Image>();
  back.SetColor(Rgb(0.3f, 0.24f, 0.1f, 0.96f));
  back.SetSprite("panel");
  back.SetRaycastTarget(false);
  u.title = &AddLabel(*u.box, "Title", "", {-68.f, 0.f}, {280.f, 110.f}, 41.f);
  u.title->SetAlignment(engine::TextAlignment::Left);
  GameObject& button = AddRect(*u.box, std::string("UnlockRowButton ") + group.name, {160.f, 0.f}, {140.f, 100.f});
  auto& image = button.AddComponent<engine::Image>();
  image.SetColor(Rgb(0.6f, 0.4f, 0.06f));
  image.SetSprite("panel");
  u.button = &button.AddComponent<engine::Button>();
  auto& coin = AddRect(button, "Currency", {-52.f, 0.f}, {30.f, 30.f}).AddComponent<engine::Image>();
  coin.SetSprite("coin circle");
  coin.SetShape(engine::PictureShape::Ellipse);
  coin.SetColor(Rgb(1.f, 0.86f, 0.3f));
  // The coin lies on the button and must not catch the press meant for it.
  coin.SetRaycastTarget(false);
  u.cost = &AddLabel(button, "Cost", "", {16.f, 0.f}, {102.f, 60.f}, 41.f);
  // The layout sits on the tab, above the content, so it is searched for upwards; without one the
  // box keeps its normal places. The narrow ones are meant for the 978 unit wide entry: the title
  // ends at 230 and the button starts at 239.
  if (auto* narrow = content.GetComponentInParent<NarrowLayout>()) {
    narrow->Place(u.title->GetGameObject(), {-120.f, 0.f}, {700.f, 110.f});
    narrow->Place(button, {359.f, 0.f}, {240.f, 100.f});
    narrow->Place(coin.GetGameObject(), {-88.f, 0.f}, {30.f, 30.f});
    narrow->Place(u.cost->GetGameObject(), {20.f, 0.f}, {180.f, 60.f});
  }
  return u;
}

const StoreRowOffers& Offers(const StoreData& data, RowType type) {
  switch (type) {
    case RowType::Damage: return data.damage;
    case RowType::Defence: return data.defence;
    case RowType::Income: return data.income;
  }
  // Reached only by a value outside the three cases; it gives every path a reference to return.
  return data.damage;
}

ShopTabView AddTab(GameObject& lists, const Group& group, int index, const StoreData& data,
                   const SaveSystem::UpgradeCatalogue& upgrades) {
  // 1020 units wide, above the 1014 that two entries a row need.
  const Vec2 size{kPanelSize.x - 20.f, kListTop - kListBottom};
  ShopTabView view = AddShopTab(lists, std::string("Store") + group.name + "List", size, GroupTypes(upgrades, index), true);
  // Added after AddShopTab has made the entries, so it comes last in the content.
  const UnlockBox box = AddUnlockBox(*view.content, group);
  MenuShop::StoreRows::Setup rows;
  rows.rows = view.entries;
  rows.rowType = group.rowType;
  rows.canBuy = true;
  rows.buyMoreBox = box.box;
  rows.buyMoreButton = box.button;
  rows.costText = box.cost;
  rows.buyMoreTitleText = box.title;
  std::vector<std::string> names;
  // Takes the ids in the same order as the entries were requested above, so that names, prices and
  // rows can be matched by position.
  for (const std::string& id : GroupTypes(upgrades, index)) names.push_back(upgrades.Rows()[upgrades.IndexOf(id)].name);
  const StoreRowOffers offers = OffersForRows(Offers(data, group.rowType), names);
  rows.prices = offers.prices;
  rows.rowsNames = offers.names;
  view.tab->AddComponent<MenuShop::StoreRows>().Configure(rows);
  return view;
}

}  // namespace

MenuShop::Store& BuildStorePanel(GameObject& canvas, const StoreData& data,
                                 const SaveSystem::UpgradeCatalogue& upgrades) {
  GameObject& panel = AddRect(canvas, "StorePanel", {0.f, data.closedPosition}, kPanelSize);
  auto& plate = panel.AddComponent<engine::Image>();
  plate.SetColor(Rgb(0.07f, 0.09f, 0.14f));
  plate.SetSprite("panel");
  AddLabel(panel, "Title", "Store", {0.f, kTitleY}, {900.f, 100.f}, 70.f);
  GameObject& tabRow = AddRect(panel, "StoreTabs", {0.f, kTabRowY}, {kTabSpacing * 2.f + kTabSize.x, kTabSize.y});
  // Added before the tab buttons, so they are drawn over it. It has their exact size and is
  // covered when level with one; raised by 14 it shows as a strip along the top.
  GameObject& selector = AddRect(tabRow, "StoreTabSelector", {kSelectorClosed, 0.f}, kTabSize);
  auto& glow = selector.AddComponent<engine::Image>();
  glow.SetColor(Rgb(1.f, 0.82f, 0.3f));
  glow.SetSprite("panel");
  glow.SetRaycastTarget(false);
  GameObject& lists = AddRect(panel, "StoreLists", {0.f, (kListTop + kListBottom) * 0.5f},
                              {kPanelSize.x - 20.f, kListTop - kListBottom});

  MenuShop::Store::Setup setup;
  setup.anchor = panel.GetComponent<engine::RectTransform>();
  setup.closedPosition = data.closedPosition;
  setup.openPosition = data.openPosition;
  setup.selector = selector.GetComponent<engine::RectTransform>();
  setup.selectorOpenPosition = kSelectorOpen;
  setup.selectorClosedPosition = kSelectorClosed;
  // Addresses of the setup's fields, so that one loop can fill all three groups; each array keeps
  // the order of kGroups.
  engine::Button** buttons[] = {&setup.damageButton, &setup.defenceButton, &setup.incomeButton};
  GameObject** tabs[] = {&setup.damageTab, &setup.defenceTab, &setup.incomeTab};
  engine::Scrollbar** scrollbars[] = {&setup.damageScrollbar, &setup.defenceScrollbar, &setup.incomeScrollbar};
  for (int i = 0; i < 3; ++i) {
    // The tab buttons land at -340, 0 and 340, from 340 * (i - 1), with 20 units between
    // neighbours.
    const ShopTabView view = AddTab(lists, kGroups[i], i, data, upgrades);
    *tabs[i] = view.tab;
    *scrollbars[i] = view.scrollbar;
    // Until the store opens, on its damage tab, only that tab is laid out.
    view.tab->SetActive(i == 0);
    *buttons[i] = &AddTabButton(tabRow, kGroups[i], kTabSpacing * static_cast<float>(i - 1));
  }
  auto& store = panel.AddComponent<MenuShop::Store>();
  store.Configure(setup);
  return store;
}

}  // namespace Scenes
