// The main menu driven only through presses on screen: buy upgrades and a row in the store, buy
// and equip skills and a slot, change a setting, start a play; then what was stored and what the
// play starts with.
#include <gtest/gtest.h>

#include "engine/services/display_settings.h"
#include "engine/ui/text.h"
#include "game/progression/storage_status.h"
#include "game/ui/sound_settings.h"
#include "game/tower/tower.h"
#include "game/scenes/main_menu_world.h"
#include "support/failing_store.h"

namespace {

using main_menu_test::MainMenuWorld;
using main_menu_test::PlayerData;
using SkillType = PlayerData::SkillType;

TEST(MainMenuThroughThePointer, PurchasesAndSettingsReachTheStoreAndTheNextPlay) {
  MainMenuWorld w;
  w.Store(1480.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();

  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  ASSERT_TRUE(w.Press("BuyButton Damage"));
  EXPECT_FALSE(w.Find("ShopItem CriticalChance")->ActiveSelf()) << "the second row is locked";
  ASSERT_TRUE(w.Press("UnlockRowButton Damage"));
  w.Step();
  ASSERT_TRUE(w.Press("BuyButton CriticalChance"));

  ASSERT_TRUE(w.Press("SkillsTab"));
  w.Step(30);
  // A skill bought while a slot is free goes into it.
  ASSERT_TRUE(w.Press("BuySkillButton RapidFire"));
  w.Step();
  ASSERT_TRUE(w.Press("BuySlotButton"));
  ASSERT_TRUE(w.Press("BuySkillButton Shield"));
  w.Step();
  ASSERT_TRUE(w.Press("UpgradeSkillButton Shield")) << "the last 100 coins are exactly its price";
  EXPECT_FALSE(w.Press("UpgradeSkillButton RapidFire"));

  ASSERT_TRUE(w.Press("PlayTab"));
  w.Step(30);
  ASSERT_TRUE(w.Press("SettingsButton"));
  ASSERT_TRUE(w.Press("Fps30Toggle"));
  ASSERT_TRUE(w.Press("CloseSettingsButton"));
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().TargetFrameRate(), 30);

  auto stored = w.Stored();
  EXPECT_FLOAT_EQ(stored->Money(), 0.f);
  EXPECT_EQ(stored->skills->Get("rapidFire").Level, 1);
  EXPECT_EQ(stored->skills->Get("shield").Level, 2);
  EXPECT_EQ(stored->skillSlotsBought, 2);
  ASSERT_EQ(stored->equippedSkills.size(), 2u);
  EXPECT_EQ(stored->equippedSkills[0]->Type, SkillType::RapidFire);
  EXPECT_EQ(stored->equippedSkills[1]->Type, SkillType::Shield);
  EXPECT_FALSE(stored->is60FPS);
  EXPECT_EQ(stored->GetUpgrade("Damage").Level, 1);
  EXPECT_EQ(stored->GetUpgrade("CriticalChance").Level, 1);
  EXPECT_EQ(stored->damageUpgradesRowsOpened, 2);

  ASSERT_TRUE(w.Press("StartButton"));
  w.Step();
  ASSERT_EQ(w.world.Scenes().ActiveBuildIndex(), 1);
  PlayerData& play = w.Record();
  EXPECT_TRUE(play.IsSkillEquipped(SkillType::RapidFire));
  EXPECT_TRUE(play.IsSkillEquipped(SkillType::Shield));
  EXPECT_EQ(play.skills->Get("shield").Level, 2);
  EXPECT_EQ(play.GetUpgrade("Damage").Level, 1) << "the upgrade bought in the menu is in force";
  EXPECT_EQ(w.world.Get<engine::DisplaySettings>().TargetFrameRate(), 30) << "the rate stays in force across scenes";
  w.Step();
  for (const char* name : {"SkillButton RapidFire", "SkillButton Shield"}) {
    engine::GameObject* button = w.Find(name);
    ASSERT_TRUE(button) << name;
    EXPECT_TRUE(button->ActiveInHierarchy()) << name << ": an equipped skill has its button in the play";
  }
  for (const char* name : {"SkillButton FastRegeneration", "SkillButton Luckiness"})
    EXPECT_FALSE(w.Find(name) && w.Find(name)->ActiveInHierarchy()) << name;
}

TEST(MainMenuThroughThePointer, TheMenuAfterAPlayShowsTheCoinsItEarned) {
  MainMenuWorld w;
  w.Store(5.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  ASSERT_TRUE(w.Press("StartButton"));
  w.Step();
  ASSERT_EQ(w.world.Scenes().ActiveBuildIndex(), 1);
  // Coins a few kills would have paid, then the tower falls.
  w.Record().SetMoney(w.Record().Money() + 77.f);
  w.Scene().FindComponent<Tower::Tower>()->TakeDamage(1e9f);
  for (int i = 0; i < 600 && !(w.Find("MainMenuButton") && w.Find("MainMenuButton")->ActiveInHierarchy()); ++i) w.Step();
  ASSERT_TRUE(w.Press("MainMenuButton"));
  w.Step();
  ASSERT_EQ(w.world.Scenes().ActiveBuildIndex(), 0);
  engine::Transform* value = w.Find("CoinsPlate")->GetTransform().Find("Value");
  EXPECT_EQ(value->GetGameObject().GetComponent<engine::Text>()->GetText(), "82");
  EXPECT_FLOAT_EQ(w.Stored()->Money(), 82.f);
}

}  // namespace

namespace {

// The disk fills up between two purchases and is freed again.
TEST(MainMenuThroughThePointer, APurchaseTheStoreRefusesIsUndoneAndSaidUntilASaveGoesThrough) {
  MainMenuWorld w;
  auto disk = std::make_unique<testing_support::FailingStore>();
  disk->full = false;
  testing_support::FailingStore& store = *disk;
  engine::SetPrefs(w.world, std::move(disk));
  w.Store(500.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.Load();
  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  EXPECT_FALSE(w.Find("SaveNotice")->ActiveSelf());

  store.full = true;
  ASSERT_TRUE(w.Press("BuyButton Damage"));
  w.Step(2);
  EXPECT_FLOAT_EQ(w.Record().Money(), 500.f) << "what was not kept does not look bought";
  EXPECT_EQ(w.Record().GetUpgrade("Damage").Level, 0);
  ASSERT_TRUE(w.Find("SaveNotice")->ActiveSelf());
  const std::string shown = w.Find("SaveNotice")->GetComponentInChildren<engine::Text>()->GetText();
  EXPECT_NE(shown.find("could NOT be saved"), std::string::npos) << shown;
  EXPECT_NE(shown.find("disk is full"), std::string::npos) << shown;
  w.Step(30);
  EXPECT_TRUE(w.Find("SaveNotice")->ActiveSelf()) << "said until a save goes through";

  store.full = false;
  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  ASSERT_TRUE(w.Press("BuyButton Damage"));
  w.Step();
  EXPECT_FALSE(w.Find("SaveNotice")->ActiveSelf());
  EXPECT_EQ(w.Stored()->GetUpgrade("Damage").Level, 1);
  EXPECT_FLOAT_EQ(w.Stored()->Money(), 490.f);
  EXPECT_FALSE(engine::Prefs(w.world).FirstWriteFailure().empty()) << "the run still ends in an error";
}

// Saves the record as the menu starts, as a guide clearing its flag would.
struct SavesAtStart : engine::Component {
  void Start() override { GetScene().GetContainer().Resolve<PlayerData>().SaveGlobalData(); }
};

// A write refused while the menu starts on a full disk must not rebuild the menu over and over.
TEST(MainMenuThroughThePointer, AWriteRefusedAsTheMenuStartsDoesNotRebuildIt) {
  MainMenuWorld w;
  auto disk = std::make_unique<testing_support::FailingStore>();
  disk->full = false;
  testing_support::FailingStore& store = *disk;
  engine::SetPrefs(w.world, std::move(disk));
  w.Store(50.f);
  store.full = true;
  w.world.Scenes().OnSceneLoaded.Add([](engine::Scene& s) { s.CreateObject("saver").AddComponent<SavesAtStart>(); });
  engine::Scene& first = w.Load();
  w.Step(5);
  EXPECT_EQ(w.world.ActiveScene(), &first);
  EXPECT_TRUE(w.Find("SaveNotice")->ActiveSelf());
}

// A browser that refused its storage at start-up: the run plays on a record in memory, and the
// main menu says so from the start, purchases or not.
TEST(MainMenuThroughThePointer, ARunThatKeepsNothingSaysSoFromTheStart) {
  MainMenuWorld w;
  w.Store(500.f, [](PlayerData& d) { d.isFirstTime = false; });
  w.world.Get<StorageStatus>().keepsNothing = true;
  w.Load();
  w.Step(2);
  ASSERT_TRUE(w.Find("SaveNotice")->ActiveSelf());
  EXPECT_EQ(w.Find("SaveNotice")->GetComponentInChildren<engine::Text>()->GetText(), StorageStatus::kText);
  ASSERT_TRUE(w.Press("StoreTab"));
  w.Step(30);
  ASSERT_TRUE(w.Press("BuyButton Damage"));
  w.Step();
  EXPECT_EQ(w.Stored()->GetUpgrade("Damage").Level, 1) << "bought for this run";
  EXPECT_TRUE(w.Find("SaveNotice")->ActiveSelf()) << "a write kept in memory does not clear it";
}


// Two games in one process, each over its own store. What a scene of one saves (the record
// through its installer, a switch through its component's world) reaches that world's store
// only, and a world that comes and goes leaves the others saving where they did.
TEST(MainMenuThroughThePointer, TwoLiveWorldsEachSaveToTheirOwnStore) {
  const std::string kRecord = "globalUpgradesData";
  auto a = std::make_unique<MainMenuWorld>();
  a->Store(500.f, [](PlayerData& d) { d.isFirstTime = false; });
  a->Load();
  MainMenuWorld b;
  b.Store(700.f, [](PlayerData& d) { d.isFirstTime = false; });
  b.Load();
  const std::string bRecord = engine::Prefs(b.world).GetString(kRecord);

  ASSERT_TRUE(a->Press("SettingsButton"));
  ASSERT_TRUE(a->Press("SoundToggle"));
  ASSERT_TRUE(a->Press("CloseSettingsButton"));
  ASSERT_TRUE(a->Press("StoreTab"));
  a->Step(30);
  ASSERT_TRUE(a->Press("BuyButton Damage"));
  EXPECT_EQ(a->Stored()->GetUpgrade("Damage").Level, 1);
  EXPECT_LT(a->Stored()->Money(), 500.f);
  EXPECT_EQ(engine::Prefs(a->world).GetInt(SoundSettings::kSoundKey, -1), 0);
  EXPECT_EQ(engine::Prefs(b.world).GetString(kRecord), bRecord);
  EXPECT_FALSE(engine::Prefs(b.world).HasKey(SoundSettings::kSoundKey));

  {
    MainMenuWorld c;
    c.Load();
  }
  a->Step();
  ASSERT_TRUE(a->Press("BuyButton Damage"));
  EXPECT_EQ(a->Stored()->GetUpgrade("Damage").Level, 2) << "the older world still saves to its own store";
  EXPECT_EQ(engine::Prefs(b.world).GetString(kRecord), bRecord);

  a.reset();
  ASSERT_TRUE(b.Press("StoreTab"));
  b.Step(30);
  ASSERT_TRUE(b.Press("BuyButton Damage"));
  EXPECT_EQ(b.Stored()->GetUpgrade("Damage").Level, 1);
  EXPECT_LT(b.Stored()->Money(), 700.f);
}

}  // namespace
