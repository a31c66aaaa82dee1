/*
 * Builds one scrolling shop tab: a list with a two-column grid of upgrade entries and a scrollbar
 * at its right. AddShopTab puts a NarrowLayout on the tab before it adds entries, because each
 * entry and its buy button look for that component among their parents and register their narrow
 * places with it. Widgets are first built in their wide places, which the layout records. The
 * caller gets plain pointers to the parts in a ShopTabView and adds the shop's own components.
 */
#include "game/scenes/shop_tab.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/scenes/icons.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/ui_parts.h"
#include "game/shops/session_shop_item.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Both widths are taken off the list, 36 units in all, so that the bar never covers an entry.
constexpr float kScrollbarWidth = 30.f;
constexpr float kScrollbarGap = 6.f;

// The text starts empty; the entry's SessionShopItem receives the label.
engine::Text& AddLeftLabel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                           engine::Vec4 color) {
  engine::Text& label = AddLabel(parent, name, "", position, size, fontSize);
  label.SetAlignment(engine::TextAlignment::Left);
  label.SetColor(color);
  return label;
}

// The price sits on the button beside the mark of the currency it is paid in, room for four
// digits right of the mark.
engine::Button& AddBuyButton(GameObject& entry, const std::string& kind, bool isMainMenu, engine::Text*& price) {
  // The button is 130 wide, so it reaches 65 to each side. The mark spans -63 to -33 and the price
  // -31 to 63, which fills it with 2 units between them; a wider mark or price needs a wider
  // button.
  GameObject& o = AddRect(entry, "BuyButton " + kind, {170.f, 0.f}, {130.f, 100.f});
  auto& image = o.AddComponent<engine::Image>();
  image.SetColor(isMainMenu ? Rgb(0.6f, 0.4f, 0.06f) : Rgb(0.3f, 0.42f, 0.58f));
  image.SetSprite("panel");
  auto& button = o.AddComponent<engine::Button>();
  auto& mark = AddRect(o, "Currency", {-48.f, 0.f}, {30.f, 30.f}).AddComponent<engine::Image>();
  mark.SetSprite(isMainMenu ? "coin circle" : "ingot");
  if (isMainMenu) mark.SetShape(engine::PictureShape::Ellipse);
  mark.SetColor(isMainMenu ? Rgb(1.f, 0.86f, 0.3f) : Rgb(0.82f, 0.86f, 0.92f));
  mark.SetRaycastTarget(false);
  price = &AddLabel(o, "Price", "", {16.f, 0.f}, {94.f, 60.f}, 34.f);
  // Found only if the entry already hangs under a tab with a NarrowLayout; without one the button
  // keeps its wide place on every screen.
  if (auto* narrow = entry.GetComponentInParent<NarrowLayout>()) {
    // On a narrow screen the button moves under the title: its top is at -26 + 33 = 7, where the
    // title's box ends (33 - 26 = 7). Its left edge at 239 leaves the value, which ends at 200,
    // clear.
    narrow->Place(o, {359.f, -26.f}, {240.f, 66.f});
    narrow->Place(mark.GetGameObject(), {-88.f, 0.f}, {30.f, 30.f});
    narrow->Place(price->GetGameObject(), {20.f, 0.f}, {180.f, 60.f});
    narrow->Letters(*price, kNarrowLetters);
  }
  return button;
}

}  // namespace

// An index outside the catalogue's groups gives an empty list, and so a tab without entries. The
// check comes before the cast, so only a valid group reaches the catalogue.
std::vector<std::string> GroupTypes(const SaveSystem::UpgradeCatalogue& upgrades, int group) {
  if (group < 0 || group >= static_cast<int>(SaveSystem::kUpgradeGroupCount)) return {};
  return upgrades.Group(static_cast<SaveSystem::UpgradeGroup>(group));
}

// The content must already be attached to its tab, or the entry finds no NarrowLayout and gets no
// narrow arrangement. The position given is zero because the grid places its cells.
GameObject& AddShopEntry(GameObject& content, const std::string& id, bool isMainMenu) {
  const std::string& kind = id;
  GameObject& entry = AddRect(content, "ShopItem " + kind, {0.f, 0.f}, kShopEntrySize);
  auto& back = entry.AddComponent<engine::Image>();
  back.SetColor(Rgb(0.15f, 0.18f, 0.26f, 0.96f));
  back.SetSprite("panel");
  back.SetRaycastTarget(false);
  engine::Image& icon = AddIcon(entry, kind, {-186.f, 0.f}, 96.f);
  UI::SessionShop::SessionShopItem::Setup setup;
  setup.id = id;
  setup.title = &AddLeftLabel(entry, "Title", {-17.f, 22.f}, {218.f, 70.f}, 29.f, Rgb(1.f, 1.f, 1.f));
  setup.value = &AddLeftLabel(entry, "Value", {-17.f, -33.f}, {218.f, 48.f}, 41.f, Rgb(1.f, 0.87f, 0.45f));
  // AddBuyButton also writes setup.price, through its reference parameter, so the narrow block
  // below can count on all four widgets being set.
  setup.buyButton = &AddBuyButton(entry, kind, isMainMenu, setup.price);
  if (auto* narrow = content.GetComponentInParent<NarrowLayout>()) {
    narrow->Place(icon.GetGameObject(), {-430.f, 0.f}, {96.f, 96.f});
    narrow->Place(setup.title->GetGameObject(), {53.f, 33.f}, {851.f, 52.f});
    narrow->Letters(*setup.title, kNarrowLetters);
    // Only the place changes for the value; its letters stay at 41 on both arrangements.
    narrow->Place(setup.value->GetGameObject(), {-86.f, -30.f}, {572.f, 52.f});
  }
  setup.isMainMenu = isMainMenu;
  entry.AddComponent<UI::SessionShop::SessionShopItem>().Configure(setup);
  return entry;
}

ShopTabView AddShopTab(GameObject& parent, const std::string& name, Vec2 size, const std::vector<std::string>& ids,
                       bool isMainMenu) {
  ShopTabView view;
  GameObject& tab = AddRect(parent, name, {0.f, 0.f}, size);
  view.tab = &tab;
  // Must be there before the first entry is added, since entries register with it while they are
  // built.
  view.narrow = &tab.AddComponent<NarrowLayout>();
  const float listWidth = size.x - kScrollbarWidth - kScrollbarGap;
  // Moving the list left by half of the 36 units frees them all on the right. For a tab 1036 wide,
  // the list is 1000 wide around -18 and ends at 482; the bar, 30 wide around 503, starts at 488,
  // which leaves the gap of 6.
  GameObject& list = AddRect(tab, "List", {-(kScrollbarWidth + kScrollbarGap) * 0.5f, 0.f}, {listWidth, size.y});
  auto& scroll = list.AddComponent<engine::ScrollRect>();
  GameObject& content = AddRect(list, "Content", {0.f, 0.f}, {listWidth, size.y});
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  grid.SetColumns(2);
  grid.SetCellSize(kShopEntrySize);
  grid.SetSpacing({kShopEntrySpacing, kShopEntrySpacing});
  // Half of what two entries and the gap between them leave over, used on both sides to centre the
  // columns. Zero is still accepted; a negative value means the entries would not fit, and the
  // build stops.
  const float sideRoom = (listWidth - 2.f * kShopEntrySize.x - kShopEntrySpacing) * 0.5f;
  if (sideRoom < 0.f) throw std::logic_error(name + ": too narrow for two entries a row");
  grid.SetPadding({sideRoom, sideRoom, 0.f, 0.f});
  grid.SetFitContent(true);
  // Comes after the columns and cell size are set, because Grid records the current ones as the
  // wide arrangement: two columns wide, one narrow.
  view.narrow->Grid(grid, 1, kNarrowShopEntrySize);
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  view.content = &content;

  GameObject& bar = AddRect(tab, "Scrollbar", {(size.x - kScrollbarWidth) * 0.5f, 0.f}, {kScrollbarWidth, size.y});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.SetAxis(engine::UiAxis::Vertical);
  scrollbar.SetValueWithoutNotify(1.f);
  scroll.SetVerticalScrollbar(&scrollbar);
  view.scrollbar = &scrollbar;

  // The entries keep the order of ids, so view.entries[i] shows ids[i].
  for (const std::string& id : ids) view.entries.push_back(&AddShopEntry(content, id, isMainMenu));
  return view;
}

}  // namespace Scenes
