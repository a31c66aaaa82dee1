// Keys on the real scenes go through the same widgets a press uses: Esc, Space and P pause and
// resume, + and - set the speed, 1 to 4 fire the skills shown left to right, and a greyed or
// covered widget refuses its key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/text.h"
#include "game/abilities/skill_button.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/main_menu_world.h"
#include "game/tower/tower.h"

namespace {

using engine::Key;
using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;

struct Play {
  explicit Play(const std::function<void(PlayerData&)>& edit = {}) {
    w.Store(0.f, edit);
    w.world.Scenes().LoadSceneNow(Scenes::kGameSceneIndex);
    w.Pointer().SetScreenSize({540.f, 960.f});
    w.Step();
  }
  bool Key(engine::Key key) { return w.Pointer().PressKey(key); }
  bool Paused() const { return w.Find("SettingsPopup")->ActiveSelf(); }
  float TimeScale() const { return w.world.GetTime().TimeScale(); }
  std::string Speed() const { return w.Find("SpeedLabel")->GetComponent<engine::Text>()->GetText(); }
  MainMenuWorld w;
};

TEST(Keyboard, EscSpaceAndPPauseAndResumeThePlay) {
  for (engine::Key key : {Key::Escape, Key::Space, Key::P}) {
    Play p;
    ASSERT_TRUE(p.Key(key));
    EXPECT_TRUE(p.Paused());
    EXPECT_FLOAT_EQ(p.TimeScale(), 0.f);
    ASSERT_TRUE(p.Key(key)) << "the same key resumes";
    EXPECT_FALSE(p.Paused());
    EXPECT_FLOAT_EQ(p.TimeScale(), 1.f);
  }
  // Esc closes the leave confirmation too, back into the play.
  Play p;
  ASSERT_TRUE(p.Key(Key::Escape));
  ASSERT_TRUE(p.w.Press("LeaveButton"));
  ASSERT_TRUE(p.w.Find("LeavePopup")->ActiveSelf());
  ASSERT_TRUE(p.Key(Key::Escape));
  EXPECT_FALSE(p.w.Find("LeavePopup")->ActiveSelf());
  EXPECT_FALSE(p.Paused());
}

TEST(Keyboard, PlusAndMinusSetTheSpeedAndAreRefusedAtTheLimitsAndUnderThePause) {
  Play p;
  EXPECT_FALSE(p.Key(Key::Minus)) << "normal speed is the floor: the button is greyed";
  ASSERT_TRUE(p.Key(Key::Plus));
  ASSERT_TRUE(p.Key(Key::Plus));
  EXPECT_EQ(p.Speed(), "x2.0");
  EXPECT_FALSE(p.Key(Key::Plus)) << "at the maximum";
  ASSERT_TRUE(p.Key(Key::Space));
  EXPECT_FALSE(p.Key(Key::Minus)) << "covered by the pause popup";
  EXPECT_EQ(p.Speed(), "x2.0");
  ASSERT_TRUE(p.Key(Key::Space));
  ASSERT_TRUE(p.Key(Key::Minus));
  EXPECT_FLOAT_EQ(p.TimeScale(), 1.5f);
}

// Shield and Luckiness equipped: keys 1 and 2 are theirs, in the order shown; 3 and 4 are no
// one's. A skill's button still recharging is greyed and refuses its key.
TEST(Keyboard, DigitsFireTheSkillsShownLeftToRight) {
  const struct {
    engine::Key key;
    const char* fires;  // null: no skill has that key
  } cases[] = {{Key::Digit1, "SkillButton Shield"}, {Key::Digit2, "SkillButton Luckiness"}, {Key::Digit3, nullptr},
               {Key::Digit4, nullptr}};
  for (const auto& c : cases) {
    Play p([](PlayerData& d) {
      d.AddSkillSlot();
      for (auto* s : {&d.skills->Get("shield"), &d.skills->Get("luckiness")}) {
        s->Level = 1;
        d.EquipSkill(*s);
      }
    });
    std::vector<std::string> fired;
    for (const char* name : {"SkillButton RapidFire", "SkillButton Shield", "SkillButton FastRegeneration", "SkillButton Luckiness"})
      p.w.Find(name)->GetComponent<engine::Button>()->OnClick.Add([&fired, name] { fired.push_back(name); });
    p.w.Step();
    EXPECT_FALSE(p.Key(c.key)) << "still recharging: greyed";
    // Recharged and with mana to spare, as after a while of play.
    for (SkillButton* button : p.w.Scene().FindComponents<SkillButton>()) button->SetReadiness(1.f);
    p.w.Scene().FindComponent<Tower::Tower>()->SetMana(1000.f);
    EXPECT_EQ(p.Key(c.key), c.fires != nullptr);
    EXPECT_EQ(fired, c.fires ? std::vector<std::string>{c.fires} : std::vector<std::string>{});
  }
}

TEST(Keyboard, EscClosesTheMainMenusSettingsAndGoesBackFromTheStore) {
  MainMenuWorld w;
  w.Store(50.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  ASSERT_TRUE(w.Press("SettingsButton"));
  ASSERT_TRUE(w.Find("SettingsPopup")->ActiveSelf());
  ASSERT_TRUE(w.Pointer().PressKey(Key::Escape));
  EXPECT_FALSE(w.Find("SettingsPopup")->ActiveSelf());
  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  const float open = w.Find("StorePanel")->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  ASSERT_TRUE(w.Pointer().PressKey(Key::Escape));
  w.Step(30);
  EXPECT_NE(w.Find("StorePanel")->GetComponent<engine::RectTransform>()->AnchoredPosition().y, open) << "the store closed";
}

}  // namespace
