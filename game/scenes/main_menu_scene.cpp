/*
 * Assembles the main menu's object tree and wires its widgets to the components that run it.
 * BuildMainMenuScene adds the installer, then the play screen, the store and skills panels, the
 * tab bar, the coins, the settings popup and the save notice. The helpers return pointers to the
 * buttons, toggles and fingers they make. These are handed to the controllers on the
 * MainMenuControls object at the end, once the widgets exist. The popup and the save notice have
 * canvases of their own, numbered above the main one.
 */
#include "game/scenes/main_menu_scene.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_widgets.h"
#include "game/scenes/narrow_layout.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/skills_shop_panel.h"
#include "game/scenes/store_builder.h"
#include "game/scenes/ui_parts.h"
#include "game/startup/analytics_initializer.h"
#include "game/startup/main_menu_installer.h"
#include "game/ui/coins_indicator.h"
#include "game/ui/main_menu.h"
#include "game/ui/main_menu_settings.h"
#include "game/ui/main_menu_tutorial.h"
#include "game/ui/save_failure_notice.h"
#include "game/ui/save_failure_reload.h"
#include "game/common/sound_names.h"
#include "game/scenes/game_sounds.h"
#include "game/ui/scene_sounds.h"
#include "game/ui/sound_settings.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

// Height shared by the coins plate and the Settings button; the save notice is placed 170 below
// it, at 690.
constexpr float kTopRow = 860.f;
constexpr float kNavbarY = -860.f;
// Distance of the outer tabs from the middle one. Tabs are 320 wide, so 345 leaves a gap of 25.
// PlayTabFinger uses the same value to stay over its tab.
constexpr float kTabX = 345.f;
const Vec4 kPlate = Rgb(0.08f, 0.1f, 0.16f, 0.85f);

GameObject& FullScreen(GameObject& parent, const std::string& name, Vec4 color) {
  GameObject& o = AddRect(parent, name, {0.f, 0.f}, {0.f, 0.f});
  // Anchors at opposite corners with a zero size make the rectangle follow its parent's size
  // exactly.
  o.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  o.AddComponent<engine::Image>().SetColor(color);
  return o;
}

engine::Image& AddPlate(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Vec4 color) {
  auto& image = AddRect(parent, name, position, size).AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetSprite("panel");
  return image;
}

// A hidden arrow just above what it points at; the guide shows it.
GameObject& AddFinger(GameObject& parent, const std::string& name, Vec2 target, float targetHeight) {
  // Half the target's height reaches its top edge, and 70 more clears the arrow's own half height
  // of 60 by 10. For Start, at -200 and 150 tall, the finger's centre is -200 + 75 + 70 = -55.
  GameObject& finger = AddRect(parent, name, {target.x, target.y + targetHeight * 0.5f + 70.f}, {140.f, 120.f});
  engine::Text& arrow = AddLabel(finger, "Arrow", "\u25BC", {0.f, 0.f}, {140.f, 120.f}, 120.f);
  arrow.SetColor(Rgb(1.f, 0.85f, 0.2f));
  finger.SetActive(false);
  return finger;
}

// Beside the store's first buy button, pointing at it; it takes no presses itself.
GameObject* AddBuyFinger(engine::Scene& scene) {
  // Found by name, so the store panel must be built first. Without such a button there is no
  // finger, and the guide is handed null.
  GameObject* buy = scene.Find("BuyButton Damage");
  if (!buy) return nullptr;
  GameObject& finger = AddRect(*buy, "BuyFinger", {-98.f, 0.f}, {64.f, 80.f});
  engine::Text& arrow = AddLabel(finger, "Arrow", "\u25B6", {0.f, 0.f}, {64.f, 80.f}, 60.f);
  arrow.SetColor(Rgb(1.f, 0.85f, 0.2f));
  arrow.SetRaycastTarget(false);
  arrow.SetOutlined(true);
  finger.SetActive(false);
  // A finger added after the panel was laid out has to register its narrow placement itself: there
  // it sits at -153 instead of -98.
  if (auto* narrow = buy->GetComponentInParent<NarrowLayout>()) narrow->Place(finger, {-153.f, 0.f}, {64.f, 80.f});
  return &finger;
}

void AddCoins(GameObject& canvas) {
  GameObject& plate = AddPlate(canvas, "CoinsPlate", {-255.f, kTopRow}, {470.f, 120.f}, kPlate).GetGameObject();
  auto& coin = AddRect(plate, "Icon", {-170.f, 0.f}, {84.f, 84.f}).AddComponent<engine::Image>();
  coin.SetSprite("coin circle");
  coin.SetShape(engine::PictureShape::Ellipse);
  coin.SetColor(Rgb(1.f, 0.8f, 0.18f));
  engine::Text& value = AddLabel(plate, "Value", "", {50.f, 0.f}, {350.f, 110.f}, 80.f);
  value.SetAlignment(engine::TextAlignment::Left);
  // The label starts empty and is handed to the indicator, which is an object of its own beside
  // the plate.
  plate.GetScene().CreateObject("CoinsIndicator", &canvas.GetTransform()).AddComponent<CoinsIndicator>().Configure(value);
}

// Over every panel, below the coins: shown only while the store refuses writes.
void AddSaveNotice(engine::Scene& scene) {
  // 15 puts this canvas above the settings popup's 10.
  GameObject& canvas = AddCanvas(scene, "SaveNoticeCanvas", 15);
  engine::Image& plate = AddPlate(canvas, "SaveNotice", {0.f, kTopRow - 170.f}, {1020.f, 190.f}, Rgb(0.3f, 0.05f, 0.05f, 0.92f));
  engine::Text& text = AddLabel(plate.GetGameObject(), "Text", "", {0.f, 0.f}, {980.f, 170.f}, 34.f);
  text.SetColor(Rgb(1.f, 0.85f, 0.8f));
  plate.GetGameObject().SetActive(false);
  // The component sits on the canvas and not on the plate, so it stays active while the plate is
  // hidden.
  canvas.AddComponent<SaveFailureNotice>().Configure(text, &plate.GetGameObject(), "Your progress could NOT be saved:");
  canvas.AddComponent<SaveFailureReload>();
}

// Pointers into the scene, which owns the objects; the struct only carries them to the
// controllers.
struct Tabs {
  GameObject* navbar;
  engine::Button* play;
  engine::Button* store;
  engine::Button* skills;
};

Tabs AddNavbar(GameObject& canvas) {
  GameObject& navbar = AddPlate(canvas, "Navbar", {0.f, kNavbarY}, {1080.f, 200.f}, kPlate).GetGameObject();
  const Vec2 size{320.f, 150.f};
  // The order must follow the fields of Tabs: play, store and skills are all Button pointers, so a
  // swap would still compile. Braces also evaluate left to right, which fixes the order of
  // creation.
  return {&navbar, &AddMenuButton(navbar, "PlayTab", "Play", {-kTabX, 0.f}, size, kTabColor),
          &AddMenuButton(navbar, "StoreTab", "Store", {0.f, 0.f}, size, kTabColor),
          &AddMenuButton(navbar, "SkillsTab", "Skills", {kTabX, 0.f}, size, kTabColor)};
}

// A labelled row; the box on its left is the toggle, drawn with its check by the frontend. A
// press anywhere on the row reaches the toggle, through a clear area over the whole row.
engine::Toggle& AddToggle(GameObject& panel, const std::string& name, const std::string& label, float y,
                          engine::ToggleGroup* group) {
  const Vec2 rowSize{640.f, 120.f};
  const float boxX = -240.f;
  auto& row = AddPlate(panel, name + "Row", {0.f, y}, rowSize, Rgb(0.18f, 0.22f, 0.32f));
  // The plate and the label let presses through, so neither takes them in place of the clear area.
  row.SetRaycastTarget(false);
  GameObject& box = AddRect(row.GetGameObject(), name, {boxX, 0.f}, {100.f, 100.f});
  auto& toggle = box.AddComponent<engine::Toggle>();
  // The two frame rate toggles share a group so that they exclude each other; a null group leaves
  // a toggle independent.
  if (group) toggle.SetGroup(group);
  engine::Text& text = AddLabel(row.GetGameObject(), "Label", label, {70.f, 0.f}, {440.f, 100.f}, 56.f);
  text.SetAlignment(engine::TextAlignment::Left);
  text.SetRaycastTarget(false);
  // The area is a child of the box, whose centre lies 240 left of the row's. Moving it by +240
  // brings it back to the row's centre, where rowSize covers the row exactly.
  AddRect(box, "RowArea", {-boxX, 0.f}, rowSize).AddComponent<engine::Image>().SetColor(Rgb(0.f, 0.f, 0.f, 0.f));
  return toggle;
}

// The sound and music toggles are drawn in this panel but belong to SoundSettings, so they are
// returned through `sound` while the rest go into the result.
MainMenuSettings::Widgets AddSettings(engine::Scene& scene, GameObject& canvas, SoundSettings::Widgets& sound) {
  MainMenuSettings::Widgets w;
  w.openSettingsButton = &AddMenuButton(canvas, "SettingsButton", "Settings", {300.f, kTopRow}, {380.f, 120.f}, kTabColor);
  GameObject& overlay = AddCanvas(scene, "SettingsCanvas", 10);
  GameObject& popup = FullScreen(overlay, "SettingsPopup", Rgb(0.f, 0.f, 0.f, 0.6f));
  GameObject& panel = AddPlate(popup, "SettingsPanel", {0.f, 0.f}, {800.f, 1080.f}, Rgb(0.1f, 0.12f, 0.19f, 1.f)).GetGameObject();
  AddLabel(panel, "Title", "Settings", {0.f, 440.f}, {700.f, 100.f}, 72.f);
  auto& group = panel.AddComponent<engine::ToggleGroup>();
  // Rows are 120 tall and 130 apart, leaving 10 between them. The step from 170 to 20 is 150,
  // which sets the frame rate pair apart.
  w.fps60Toggle = &AddToggle(panel, "Fps60Toggle", "60 FPS", 300.f, &group);
  w.fps30Toggle = &AddToggle(panel, "Fps30Toggle", "30 FPS", 170.f, &group);
  w.shadowsToggle = &AddToggle(panel, "ShadowsToggle", "Shadows", 20.f, nullptr);
  sound.soundToggle = &AddToggle(panel, "SoundToggle", "Sound", -110.f, nullptr);
  sound.musicToggle = &AddToggle(panel, "MusicToggle", "Music", -240.f, nullptr);
  w.closeButton = &AddMenuButton(panel, "CloseSettingsButton", "Close", {0.f, -420.f}, {400.f, 130.f}, kEquipColor);
  // Escape is bound to the play tab as well, so a change to this key has to consider both.
  w.closeButton->GetGameObject().AddComponent<engine::KeyShortcut>(std::initializer_list<engine::Key>{engine::Key::Escape});
  w.settingsPopup = &popup;
  // Hidden only at the end; the pointers collected above stay usable while the popup is inactive.
  popup.SetActive(false);
  return w;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene, const MainMenuData& data, std::shared_ptr<const SaveSystem::Kinds> kinds) {
  // `kinds` is copied, not moved, because its upgrades and skills are read below; it must not be
  // null.
  scene.CreateObject("MainMenuInstaller").AddComponent<Installer::MainMenuInstaller>(kinds);
  scene.CreateObject("SocialNetwork").AddComponent<AnalyticsInitializer>();
  GameObject& canvas = AddCanvas(scene, "MainMenu", 0);
  FullScreen(canvas, "Backdrop", Rgb(0.16f, 0.3f, 0.22f));
  AddLabel(canvas, "Title", "Spirehold", {0.f, 480.f}, {900.f, 220.f}, 130.f);
  // Shared by the button and its finger, so moving Start moves both. The finger's 150 stands for
  // the button's height and must be kept in step by hand.
  const Vec2 startAt{0.f, -200.f};
  engine::Button& start = AddButton(canvas, "StartButton", "Start", startAt, Rgb(0.68f, 0.38f, 0.06f));
  GameObject& startFinger = AddFinger(canvas, "PlayButtonFinger", startAt, 150.f);

  // Built before the controls, which take references to both panels, and before AddBuyFinger,
  // which searches for a button.
  MenuShop::Store& store = BuildStorePanel(canvas, data.store, kinds->upgrades);
  SkillsShop::SkillsShop& skills = BuildSkillsShopPanel(canvas, data.skillsShop, kinds->skills);
  const Tabs tabs = AddNavbar(canvas);
  // Esc goes back to the play screen from the store or the skills shop.
  tabs.play->GetGameObject().AddComponent<engine::KeyShortcut>(std::initializer_list<engine::Key>{engine::Key::Escape});
  // The tab bar is centred on x 0, so the tabs' offsets inside it serve as canvas positions too;
  // 150 is the tabs' height.
  GameObject& storeFinger = AddFinger(canvas, "StoreFinger", {0.f, kNavbarY}, 150.f);
  GameObject& playTabFinger = AddFinger(canvas, "PlayTabFinger", {-kTabX, kNavbarY}, 150.f);
  AddCoins(canvas);
  SoundSettings::Widgets sound;
  const MainMenuSettings::Widgets settings = AddSettings(scene, canvas, sound);
  AddSaveNotice(scene);

  GameObject& menu = scene.CreateObject("MainMenuControls");
  menu.AddComponent<MainMenu>().Configure({&start, tabs.play, &store, &skills, tabs.store, tabs.skills});
  menu.AddComponent<MainMenuSettings>().Configure(settings);
  menu.AddComponent<SoundSettings>().Configure(sound);
  // A world without an audio service gets neither component.
  if (scene.GetWorld().Has<engine::Audio>()) {
    menu.AddComponent<SceneSounds>();
    menu.AddComponent<SceneMusic>().Configure(Sounds::kMenuMusic);
  }
  // The last entry may be null, when the store has no Damage button to point at.
  menu.AddComponent<MainMenuTutorial>().Configure(
      {tabs.navbar, &startFinger, &storeFinger, tabs.store, &playTabFinger, tabs.play, AddBuyFinger(scene)});
  // Called last, when all the widgets above are in the scene.
  KeepWholeLayout(scene);
}

}  // namespace Scenes
