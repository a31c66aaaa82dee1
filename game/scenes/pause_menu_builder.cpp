/*
 * Builds the pause button on the HUD and, on a canvas of their own, two popups: the settings with
 * resume and main-menu buttons, and the confirmation for leaving. The build functions gather
 * pointers to the widgets in Setup structs, which BuildPauseMenu completes and hands to the
 * PauseMenu and SoundSettings components. Those two sit on the canvas and not on the popups, which
 * start inactive. Build order is also drawing order, so the leave popup is built after the
 * settings popup it covers.
 */
#include "game/ui/sound_settings.h"
#include "game/scenes/pause_menu_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/scenes/scene_looks.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/ui_parts.h"
#include "game/progression/player_data.h"
#include "game/session/session.h"
#include "game/tower/tower.h"
#include "game/ui/pause_menu.h"
#include "game/ui/save_failure_notice.h"

namespace Scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Above the HUD and the shop, below the game-over screen.
constexpr int kSortOrder = 8;
const engine::Vec4 kPanelColor = Rgb(0.1f, 0.12f, 0.2f);
const engine::Vec4 kButtonColor = Rgb(0.3f, 0.4f, 0.7f);

GameObject& AddPanel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& panel = AddRect(parent, name, position, size);
  auto& image = panel.AddComponent<engine::Image>();
  image.SetColor(kPanelColor);
  image.SetSprite("panel");
  return panel;
}

// Needs an Image on the button's own object. The sprite is the one AddPanel uses, so buttons and
// panels share their shape.
void Round(engine::Button& button) { button.GetComponent<engine::Image>()->SetSprite("panel"); }

// A check box with its label to the right; a press on the label reaches the toggle too.
engine::Toggle& AddToggle(GameObject& parent, const std::string& name, const std::string& text, Vec2 position) {
  // The box reaches 45 units each side of its centre and the label runs from 50 to 280, which
  // leaves a gap of 5. A toggle at x -300 therefore ends at -20, clear of the second column, whose
  // boxes at x 90 start at 45.
  GameObject& box = AddRect(parent, name, position, {90.f, 90.f});
  auto& toggle = box.AddComponent<engine::Toggle>();
  engine::Text& label = AddLabel(box, "Label", text, {165.f, 0.f}, {230.f, 90.f}, 52.f);
  label.SetAlignment(engine::TextAlignment::Left);
  label.SetRaycastTarget(true);
  return toggle;
}

// A dark veil over the whole screen that also keeps presses off the play beneath.
void AddShade(GameObject& popup) {
  GameObject& shade = AddRect(popup, "Shade", {0.f, 0.f}, {0.f, 0.f});
  // With the anchors at opposite corners, the zero size means no margin: the shade is as large as
  // its parent. The popup root must be stretched in the same way for the shade to cover the
  // screen.
  shade.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  shade.AddComponent<engine::Image>().SetColor({0.03f, 0.03f, 0.08f, 0.7f});
}

// Carries the results of BuildSettingsPopup, split by the component that receives them: widgets
// goes to PauseMenu and sound to SoundSettings. The pointers own nothing; the objects belong to
// the scene.
struct SettingsPopup {
  GameObject* root = nullptr;
  PauseMenu::Setup widgets;
  SoundSettings::Setup sound;
};

// Fills only the fields of widgets that live in this popup. The stats label, the confirming
// button, the speed controller and the popup roots are still to be set by the callers before
// PauseMenu is configured.
SettingsPopup BuildSettingsPopup(GameObject& canvas) {
  SettingsPopup popup;
  GameObject& root = AddRect(canvas, "SettingsPopup", {0.f, 0.f}, {0.f, 0.f});
  root.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // Added before the panel so that it lies beneath it; added later, it would darken the panel and
  // take its presses.
  AddShade(root);
  GameObject& panel = AddPanel(root, "PausePanel", {0.f, -60.f}, {900.f, 940.f});
  AddLabel(panel, "Title", "PAUSED", {0.f, 370.f}, {800.f, 120.f}, 90.f);
  AddLabel(panel, "FrameRateLabel", "Frame rate", {0.f, 250.f}, {800.f, 70.f}, 48.f);
  auto& group = panel.AddComponent<engine::ToggleGroup>();
  popup.widgets.fps60Toggle = &AddToggle(panel, "Fps60Toggle", "60 FPS", {-300.f, 160.f});
  popup.widgets.fps30Toggle = &AddToggle(panel, "Fps30Toggle", "30 FPS", {90.f, 160.f});
  // The two frame rates share a group because they are alternatives. Shadows, sound and music stay
  // outside it, so each switches on its own.
  popup.widgets.fps60Toggle->SetGroup(&group);
  popup.widgets.fps30Toggle->SetGroup(&group);
  popup.widgets.shadowsToggle = &AddToggle(panel, "ShadowsToggle", "Shadows", {-300.f, 55.f});
  popup.sound.soundToggle = &AddToggle(panel, "SoundToggle", "Sound", {90.f, 55.f});
  popup.sound.musicToggle = &AddToggle(panel, "MusicToggle", "Music", {-300.f, -50.f});
  // A page hidden mid-play saves the coins so far; if that was refused, the player hears of it
  // here, under the card.
  engine::Text& saveError = AddLabel(panel, "SaveError", "", {0.f, -530.f}, {900.f, 100.f}, 32.f);
  // The panel's lower edge is at -470 and the label, 100 high around -530, starts at -480, so the
  // message sits 10 units below the card. It is empty until there is something to tell.
  saveError.SetColor(Rgb(1.f, 0.45f, 0.4f));
  panel.AddComponent<SaveFailureNotice>().Configure({.label = &saveError, .leadIn = "The coins of this play could NOT be saved:"});
  popup.widgets.goToMainMenuButton = &AddButton(panel, "LeaveButton", "Main Menu", {0.f, -190.f}, kButtonColor);
  popup.widgets.resumeButton = &AddButton(panel, "ResumeButton", "Resume", {0.f, -360.f}, Rgb(0.16f, 0.5f, 0.22f));
  Round(*popup.widgets.goToMainMenuButton);
  Round(*popup.widgets.resumeButton);
  // The same three keys are bound to the pause button, so the key that pauses also resumes. Change
  // both lists together.
  popup.widgets.resumeButton->GetGameObject().AddComponent<engine::KeyShortcut>(
      std::initializer_list<engine::Key>{engine::Key::Escape, engine::Key::Space, engine::Key::P});
  popup.root = &root;
  return popup;
}

// Drawn over the pause popup's settings, leaving its resume button below as the way back.
GameObject& BuildLeavePopup(GameObject& canvas, PauseMenu::Setup& widgets) {
  // This popup brings no shade of its own and relies on the one in the settings popup below it.
  // Its panel spans y 410 to -330 on the canvas, which covers the Main Menu button at -60 - 190 =
  // -250, while the centre of the resume button at -60 - 360 = -420 stays uncovered.
  GameObject& root = AddRect(canvas, "LeavePopup", {0.f, 0.f}, {0.f, 0.f});
  root.GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  GameObject& panel = AddPanel(root, "LeavePanel", {0.f, 40.f}, {900.f, 740.f});
  AddLabel(panel, "Title", "Leave the play?", {0.f, 305.f}, {820.f, 90.f}, 64.f);
  // Created without text; the pointer goes out through widgets so that PauseMenu can reach the
  // label. Rich text is on so that the statistics may carry markup.
  widgets.stats = &AddLabel(panel, "Stats", "", {0.f, 80.f}, {820.f, 350.f}, 52.f);
  widgets.stats->SetRichText(true);
  AddLabel(panel, "Note", "The coins of this play are kept.", {0.f, -165.f}, {820.f, 60.f}, 41.f);
  engine::Button& yes = AddButton(panel, "LeaveYesButton", "Leave", {0.f, -280.f}, {560.f, 120.f}, Rgb(0.75f, 0.3f, 0.25f), 60.f);
  Round(yes);
  widgets.goToMainMenuPopupYesButton = &yes;
  return root;
}

}  // namespace

// The HUD must exist already, and the speed controller must outlive the menu, which gets a pointer
// to it.
void BuildPauseMenu(engine::Scene& scene, GameObject& hud, GameSpeedController& speed) {
  using namespace ScreenLayout;
  // Centred at -470 and 110 wide, the button ends at -525, 15 units inside the canvas's left edge
  // at -540.
  engine::Button& pause = AddButton(hud, "PauseButton", "II", {-470.f, kControlRowY}, {110.f, 100.f},
                                    Rgb(0.2f, 0.32f, 0.55f, 0.9f), 56.f);
  Round(pause);
  pause.GetGameObject().AddComponent<engine::KeyShortcut>(
      std::initializer_list<engine::Key>{engine::Key::Escape, engine::Key::Space, engine::Key::P});
  GameObject& canvas = AddCanvas(scene, "PauseMenuCanvas", kSortOrder);
  SettingsPopup settings = BuildSettingsPopup(canvas);
  // A copy: from here on the remaining fields go into setup, and settings.widgets is no longer
  // read. BuildLeavePopup must get this copy, or its stats label and button would not reach
  // PauseMenu.
  PauseMenu::Setup setup = settings.widgets;
  GameObject& leave = BuildLeavePopup(canvas, setup);
  setup.gameSpeedController = &speed;
  setup.openSettingsButton = &pause;
  setup.settingsPopup = settings.root;
  setup.goToMainMenuPopup = &leave;
  // Hidden only after everything inside is built; the canvas itself stays active.
  settings.root->SetActive(false);
  leave.SetActive(false);
  canvas.AddComponent<PauseMenu>().Configure(setup);
  canvas.AddComponent<SoundSettings>().Configure(settings.sound);
}

}  // namespace Scenes
