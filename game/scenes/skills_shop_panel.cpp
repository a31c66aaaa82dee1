/*
 * Builds the skills panel of the main menu as a tree of widgets and connects each part to the shop
 * component it belongs to. BuildSkillsShopPanel adds the title, then the slot row from AddSlots,
 * then the scrolling list from AddInventory, which calls AddCell once per skill type in the
 * catalogue. Widgets are made first and handed over through Configure, so a cell builds its two
 * views before the InventoryItem that receives them. Positions count from the parent's centre,
 * while slots and cells are given zero and left to their layout group.
 */
#include "game/scenes/skills_shop_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/progression/player_data.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_widgets.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/ui_parts.h"
#include "game/shops/buy_skill.h"
#include "game/shops/equiped_skills_view.h"
#include "game/shops/inventory_item.h"
#include "game/shops/skill_slot.h"
#include "game/shops/skills_shop.h"
#include "game/shops/skills_shop_item.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using SkillType = SaveSystem::PlayerData::SkillType;

constexpr Vec2 kPanelSize{1040.f, 1500.f};
// Three cells with two gaps of 20 take 3 * 370 + 40 = 1150 units, which just fits the list's
// height of 440 + 720 = 1160.
constexpr Vec2 kCellSize{960.f, 370.f};
constexpr float kSlotSide = 150.f;
// The slot row spans 470 to 640 and the panel ends at -750, so the list keeps 30 units clear of
// both.
constexpr float kListTop = 440.f;
constexpr float kListBottom = -720.f;


GameObject& Rect(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  return AddRect(parent, name, position, size);
}

engine::Text& LeftLabel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float font) {
  engine::Text& label = AddLabel(parent, name, "", position, size, font);
  label.SetAlignment(engine::TextAlignment::Left);
  return label;
}

// Name, figures and icon: what both views of a cell show on their left.
struct CellText {
  // The labels belong to the view's objects. They start empty, and the view passes them on to its
  // own component together with the skill type.
  engine::Text* title;
  engine::Text* description;
};

CellText AddCellText(GameObject& view, const std::string& icon) {
  AddSkillIcon(view, icon, {-395.f, 10.f}, 140.f);
  // Descriptions in letters of 12 CSS pixels on a phone 320 pixels wide.
  engine::Text& title = LeftLabel(view, "Title", {-50.f, kCellSize.y * 0.5f - 50.f}, {540.f, 64.f}, 44.f);
  // Title and description share a left edge: -50 - 270 and -40 - 280 both give -320. The
  // description ends at 240, five units short of the buttons, which span 245 to 475 in both views.
  engine::Text& description = LeftLabel(view, "Description", {-40.f, -35.f}, {560.f, 270.f}, 41.f);
  return {&title, &description};
}

SkillsShop::BuySkill& AddBuyView(GameObject& cell, SkillType type, const std::string& icon) {
  GameObject& view = Rect(cell, "BuyView", {0.f, 0.f}, kCellSize);
  CellText text = AddCellText(view, icon);
  engine::Text& cost = AddCoinPrice(view, "Cost", {360.f, 75.f});
  engine::Button& buy = AddMenuButton(view, "BuySkillButton " + icon, "Buy", {360.f, -50.f}, {230.f, 110.f}, kBuyColor);
  // The component sits on the view itself, above the widgets it is configured with, so they live
  // in one subtree.
  auto& buySkill = view.AddComponent<SkillsShop::BuySkill>();
  buySkill.Configure(*text.title, *text.description, cost, buy, type);
  return buySkill;
}

GameObject& AddBoughtView(GameObject& cell, SkillType type, const std::string& icon) {
  GameObject& view = Rect(cell, "BoughtView", {0.f, 0.f}, kCellSize);
  CellText text = AddCellText(view, icon);
  SkillsShop::SkillsShopItem::Widgets w;
  w.title = text.title;
  w.description = text.description;
  w.cost = &AddCoinPrice(view, "Cost", {360.f, 100.f});
  w.upgradeButton = &AddMenuButton(view, "UpgradeSkillButton " + icon, "Upgrade", {360.f, 10.f}, {230.f, 90.f}, kBuyColor);
  w.equipButton = &AddMenuButton(view, "EquipSkillButton " + icon, "Equip", {360.f, -95.f}, {230.f, 90.f}, kEquipColor);
  // The caption is looked up by name and dereferenced at once, so the button made by AddMenuButton
  // must keep a child called "Label". The item needs the text itself as well as the button.
  w.equipButtonText = w.equipButton->GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>();
  view.AddComponent<SkillsShop::SkillsShopItem>().Configure(w, type);
  return view;
}

void AddCell(GameObject& list, SkillType type, const std::string& icon) {
  GameObject& cell = Rect(list, "SkillCell " + icon, {0.f, 0.f}, kCellSize);
  auto& plate = cell.AddComponent<engine::Image>();
  plate.SetColor(Rgb(0.13f, 0.16f, 0.24f, 0.95f));
  plate.SetSprite("panel");
  // Both views fill the whole cell at the same spot and neither is switched off here;
  // InventoryItem is given the two of them and the skill type.
  SkillsShop::BuySkill& buy = AddBuyView(cell, type, icon);
  GameObject& bought = AddBoughtView(cell, type, icon);
  cell.AddComponent<SkillsShop::InventoryItem>().Configure(bought, buy, type);
}

void AddInventory(GameObject& panel, const SaveSystem::SkillCatalogue& skills) {
  const float height = kListTop - kListBottom;
  GameObject& viewport = Rect(panel, "SkillsList", {-20.f, (kListTop + kListBottom) * 0.5f}, {kCellSize.x, height});
  // Starts with no height and grows with its cells: four of them need 4 * 370 + 3 * 20 = 1540
  // units, more than the 1160 the viewport shows, hence the scrolling.
  GameObject& content = Rect(viewport, "Content", {0.f, 0.f}, {kCellSize.x, 0.f});
  auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
  column.SetSpacing(20.f);
  column.SetFitContent(true);
  for (SkillType type : SaveSystem::PlayerData::SkillTypes(skills)) AddCell(content, type, IconName(skills, type));
  // The list is shifted 20 to the left and ends at 460; the bar, centred at 478 and 30 wide,
  // starts at 463, so the two don't overlap.
  GameObject& bar = Rect(panel, "SkillsScrollbar", {kCellSize.x * 0.5f - 2.f, (kListTop + kListBottom) * 0.5f}, {30.f, height});
  bar.AddComponent<engine::Image>().SetColor(Rgb(0.3f, 0.34f, 0.45f));
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  // Set while no scroll view is attached yet, and without a notification.
  scrollbar.SetValueWithoutNotify(1.f);
  auto& view = viewport.AddComponent<engine::ScrollRect>();
  view.SetContent(content.GetComponent<engine::RectTransform>());
  view.SetVerticalScrollbar(&scrollbar);
}

void AddSlots(GameObject& panel, const SkillsShopData& data, const SaveSystem::SkillCatalogue& skills) {
  GameObject& row = Rect(panel, "EquippedSkills", {0.f, 555.f}, {kCellSize.x, 170.f});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(24.f);
  layout.SetAlign(engine::LayoutAlign::Center);
  layout.SetPadding({10.f, 0.f, 10.f, 0.f});
  SkillsShop::EquipedSkillsView::Setup setup;
  // Types and sprites are pushed in pairs, so the same index in both lists means the same skill.
  for (SkillType type : SaveSystem::PlayerData::SkillTypes(skills)) {
    setup.skillTypes.push_back(type);
    setup.skillSprites.push_back(SkillSprite(IconName(skills, type)));
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& slot = Rect(row, "SkillSlot " + std::to_string(i + 1), {0.f, 0.f}, {kSlotSide, kSlotSide});
    auto& icon = slot.AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    auto& component = slot.AddComponent<SkillsShop::SkillSlot>();
    // The caption covers the whole slot and lies over the icon, which takes no raycasts.
    engine::Text& caption = AddLabel(slot, "Caption", "", {0.f, 0.f}, {kSlotSide, kSlotSide}, 38.f);
    caption.SetColor(Rgb(0.1f, 0.1f, 0.12f));
    component.Configure(icon, &caption, EmptySlotSprite());
    setup.skillSlots.push_back(&component);
  }
  // The price sits under the button, not on it, so its red stays red while the button greys out.
  GameObject& offer = Rect(row, "BuySlot", {0.f, 0.f}, {300.f, kSlotSide});
  setup.buySkillButton = &AddMenuButton(offer, "BuySlotButton", "+ Slot", {0.f, 30.f}, {300.f, 90.f}, kBuyColor);
  setup.costText = &AddCoinPrice(offer, "Cost", {0.f, -45.f});
  // AddCoinPrice returns only the text, so the plate is reached as the text's direct parent.
  // Another object put between them would change what the view gets as its plate.
  setup.costPlate = &setup.costText->GetTransform().Parent()->GetGameObject();
  setup.slotCosts = data.slotCosts;
  row.AddComponent<SkillsShop::EquipedSkillsView>().Configure(setup);
}

}  // namespace

// The panel starts at its closed position, and the shop gets the same value with the open one, so
// the first state agrees with what the component knows. The returned reference is to a component
// on the panel and lasts no longer than it.
SkillsShop::SkillsShop& BuildSkillsShopPanel(GameObject& canvas, const SkillsShopData& data,
                                             const SaveSystem::SkillCatalogue& skills) {
  GameObject& panel = Rect(canvas, "SkillsPanel", {0.f, data.closedPosition}, kPanelSize);
  auto& plate = panel.AddComponent<engine::Image>();
  plate.SetColor(Rgb(0.07f, 0.09f, 0.14f));
  plate.SetSprite("panel");
  AddLabel(panel, "Title", "Skills", {0.f, 680.f}, {900.f, 100.f}, 70.f);
  AddSlots(panel, data, skills);
  AddInventory(panel, skills);
  auto& shop = panel.AddComponent<SkillsShop::SkillsShop>();
  shop.Configure(*panel.GetComponent<engine::RectTransform>(), data.openPosition, data.closedPosition);
  return shop;
}

}  // namespace Scenes
