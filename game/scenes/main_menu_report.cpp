/*
 * Finds widgets by their object names and prints their labels and button states, so a renamed
 * object shows up as "?", "cannot buy" or a missing line rather than an error. DescribeMainMenu
 * calls the section writers in a fixed order, and small helpers that accept null let lookups nest
 * without checks in between. The player record supplies the skill ids and slot count to look for,
 * the bought count and the first-time flag. The store section acts on the menu, clicking tabs and
 * stepping the world, so the later sections describe the menu after those frames.
 */
#include "game/scenes/main_menu_report.h"

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/services/display_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/player_data.h"
#include "game/scenes/icons.h"

namespace Scenes {

namespace {

using engine::GameObject;
using SkillType = SaveSystem::PlayerData::SkillType;

constexpr float kFrame = 1.f / 60.f;

// Null in gives null out, so Child(Child(buy, "CostPrice"), "Cost") needs no check in the middle.
GameObject* Child(const GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->GetTransform().Find(name);
  return t ? &t->GetGameObject() : nullptr;
}

// "?" marks a missing object or one without a Text, while an empty label prints as nothing, so the
// two can be told apart.
std::string TextOf(const GameObject* o) {
  const engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "?";
}

// Asks about the whole parent chain, so a widget that is itself active under a hidden parent does
// not count.
bool Shown(const GameObject* o) { return o && o->ActiveInHierarchy(); }

// A button the player can press now.
std::string Pressable(const GameObject* o) {
  // A missing, hidden or disabled button gives the same "cannot buy".
  const engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && Shown(o) && b->Interactable() ? "can buy" : "cannot buy";
}

// A cell holds two views, BuyView and BoughtView, and at most one line is written for it. With
// neither shown, or no such cell, the skill is left out.
void DescribeSkill(const engine::Scene& scene, const std::string& name, std::ostream& out) {
  const GameObject* cell = scene.Find("SkillCell " + name);
  const GameObject* buy = Child(cell, "BuyView");
  const GameObject* bought = Child(cell, "BoughtView");
  if (Shown(buy)) {
    out << "  " << TextOf(Child(buy, "Title")) << ": not bought, price "
        << TextOf(Child(Child(buy, "CostPrice"), "Cost")) << ", " << Pressable(Child(buy, "BuySkillButton " + name))
        << '\n';
    return;
  }
  if (!Shown(bought)) return;
  const GameObject* equip = Child(bought, "EquipSkillButton " + name);
  // Looked up apart from Pressable because the wording differs; a missing button reads as
  // "disabled".
  const engine::Button* equipButton = equip ? equip->GetComponent<engine::Button>() : nullptr;
  out << "  " << TextOf(Child(bought, "Title")) << ": upgrade " << TextOf(Child(Child(bought, "CostPrice"), "Cost"))
      << ", " << Pressable(Child(bought, "UpgradeSkillButton " + name)) << "; button \""
      << TextOf(Child(equip, "Label")) << "\" " << (equipButton && equipButton->Interactable() ? "enabled" : "disabled")
      << '\n';
}

// Each tab as it shows once chosen: the entries of its unlocked rows and the unlock offer after
// them. Choosing a tab changes only which one the panel shows.
void DescribeStore(engine::World& world, engine::Scene& scene, std::ostream& out) {
  // The group is the middle of the object names: "Damage" clicks StoreDamageTab and reads
  // StoreDamageList.
  for (const char* group : {"Damage", "Defence", "Income"}) {
    scene.Get<engine::UiPointer>().ClickByName(std::string("Store") + group + "Tab");
    // The frame must pass before the list is read, so whatever reacts to the click during a step
    // has run.
    world.Step(kFrame);
    const GameObject* content = Child(Child(scene.Find(std::string("Store") + group + "List"), "List"), "Content");
    out << "store " << group << ":\n";
    // The heading is already written, so a missing list shows as a group with no entries.
    if (!content) continue;
    for (engine::Transform* t : content->GetTransform().Children()) {
      const GameObject& entry = t->GetGameObject();
      if (!entry.ActiveSelf()) continue;
      const std::string& name = entry.Name();
      // rfind at position 0 is a starts-with test. The prefix is 9 characters long, so "ShopItem
      // Damage" leaves "Damage" and the button sought is "BuyButton Damage". The unlock branch
      // cuts 10 for its longer prefix; change a prefix and its number together.
      if (name.rfind("ShopItem ", 0) == 0) {
        const GameObject* buy = Child(&entry, "BuyButton " + name.substr(9));
        const engine::Button* button = buy ? buy->GetComponent<engine::Button>() : nullptr;
        out << "  " << TextOf(Child(&entry, "Title")) << " (" << TextOf(Child(&entry, "Value")) << "): price "
            << TextOf(Child(buy, "Price")) << ", " << (button && button->Interactable() ? "can buy" : "cannot buy")
            << '\n';
      } else if (name.rfind("UnlockBox ", 0) == 0) {
        const GameObject* unlock = Child(&entry, "UnlockRowButton " + name.substr(10));
        const engine::Button* button = unlock ? unlock->GetComponent<engine::Button>() : nullptr;
        out << "  " << TextOf(Child(&entry, "Title")) << ": price " << TextOf(Child(unlock, "Cost")) << ", "
            << (button && button->Interactable() ? "can buy" : "cannot buy") << '\n';
      }
    }
  }
}

void DescribeSlots(const engine::Scene& scene, const SaveSystem::PlayerData& record, std::ostream& out) {
  const GameObject* row = scene.Find("EquippedSkills");
  out << "slots: " << record.skillSlotsBought << " of " << record.maxSkillSlots << " bought;";
  // Slot objects are numbered from 1, and all up to the maximum are tried, since the widgets
  // decide which are printed.
  for (int i = 1; i <= record.maxSkillSlots; ++i) {
    const GameObject* slot = Child(row, "SkillSlot " + std::to_string(i));
    if (!Shown(slot)) continue;
    const engine::Image* icon = slot->GetComponent<engine::Image>();
    std::string shows = "empty";
    // Works back from the drawn sprite to a skill id. A sprite that matches no skill leaves
    // "empty", and if two skills shared one, the later row would win.
    for (const SaveSystem::SkillDefinition& skill : record.Catalogues().skills.Rows())
      if (icon && icon->Sprite() == IconSprite(skill.id)) shows = skill.id;
    out << " [" << shows << "]";
  }
  const GameObject* offer = Child(row, "BuySlot");
  const GameObject* buy = Child(offer, "BuySlotButton");
  // Nothing is added about a next slot once its button is hidden.
  if (Shown(buy))
    out << "; next slot " << TextOf(Child(Child(offer, "CostPrice"), "Cost")) << ", " << Pressable(buy);
  out << '\n';
}

// A missing toggle reads as off.
bool IsOn(const engine::Scene& scene, const char* name) {
  const GameObject* o = scene.Find(name);
  const engine::Toggle* t = o ? o->GetComponent<engine::Toggle>() : nullptr;
  return t && t->IsOn();
}

void DescribeSettings(const engine::Scene& scene, std::ostream& out) {
  const engine::DisplaySettings& display = scene.GetWorld().Get<engine::DisplaySettings>();
  // Prints "no" when neither frame rate toggle is on. The values in brackets come from the display
  // service, so a toggle that disagrees with it can be seen.
  out << "settings: " << (IsOn(scene, "Fps30Toggle") ? "30" : IsOn(scene, "Fps60Toggle") ? "60" : "no") << " fps, shadows "
      << (IsOn(scene, "ShadowsToggle") ? "on" : "off") << " (frame rate " << display.TargetFrameRate()
      << ", quality level " << display.QualityLevel() << ")\n";
}

void DescribeGuide(const engine::Scene& scene, const SaveSystem::PlayerData& record, std::ostream& out) {
  out << "guide: ";
  // The first finger found visible decides the text, so this order matters if several are shown.
  if (Shown(scene.Find("PlayButtonFinger")))
    out << "new player: tab bar hidden, pointing at Start";
  else if (Shown(scene.Find("StoreFinger")))
    out << "pointing at the store tab";
  else if (Shown(scene.Find("PlayTabFinger")))
    out << "pointing at the play tab";
  else
    out << "nothing shown";
  out << (record.isFirstTime ? " (first time)" : " (first time over)") << '\n';
}

}  // namespace

void DescribeMainMenu(engine::World& world, std::ostream& out) {
  // An active scene is required, and this reference is used across the frames DescribeStore steps,
  // so that scene must stay alive through them.
  engine::Scene& scene = *world.ActiveScene();
  const SaveSystem::PlayerData& record = scene.GetContainer().Resolve<SaveSystem::PlayerData>();
  out << "main menu\n";
  out << "coins: " << TextOf(Child(scene.Find("CoinsPlate"), "Value")) << '\n';
  DescribeStore(world, scene, out);
  out << "skills:\n";
  for (const SaveSystem::SkillDefinition& skill : record.Catalogues().skills.Rows()) DescribeSkill(scene, skill.id, out);
  DescribeSlots(scene, record, out);
  DescribeSettings(scene, out);
  DescribeGuide(scene, record, out);
}

}  // namespace Scenes
