// What the mix of the shipped game holds, written as --audio-out writes it: one chunk of samples
// per frame step.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"
#include "game/abilities/tower_skills.h"
#include "game/enemies/mob.h"
#include "game/enemies/mob_sounds.h"
#include "game/progression/player_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_data.h"
#include "game/scenes/game_sounds.h"
#include "game/scenes/icons.h"
#include "game/scenes/main_menu_data.h"
#include "game/scenes/main_menu_scene.h"
#include "game/scenes/scene_registry.h"
#include "game/session/headless_play.h"
#include "game/session/session.h"
#include "game/common/sound_names.h"
#include "game/tower/tower.h"
#include "game/ui/scene_sounds.h"
#include "game/ui/sound_settings.h"
#include "tests/shipped_kinds.h"

namespace {

// Steps the shipped scenes a frame at a time with the mixer's output captured, then checks both
// the samples and the mixer's counters. SoundWorld owns the world, its in-memory preferences and
// the recorded chunks; a test stores a player record first, loads a scene, steps the world or
// presses buttons, and reads the results. Chunks pile up in step order, so the size of the list
// before a step is the index of the chunk that step will write. Peak, RmsDb and Joined turn chunks
// into levels, while Started and Refused give running totals that tests compare with an earlier
// reading.
constexpr float kSoundFrame = 1.f / 60.f;
// The division leaves no remainder, so each step yields the same number of samples and a test can
// demand this exact size of each chunk.
constexpr std::size_t kFrameSamples = 735;  // 44100 / 60

// Copies each span into a list it does not own. The list must outlive the recorder, which the
// audio service holds through a unique_ptr.
class Recorder : public engine::AudioOutput {
 public:
  explicit Recorder(std::vector<std::vector<float>>& chunks) : _chunks(&chunks) {}
  void Write(std::span<const float> samples) override { _chunks->emplace_back(samples.begin(), samples.end()); }

 private:
  std::vector<std::vector<float>>* _chunks;
};

// Largest distance from zero, so a swing to -0.3 counts as 0.3. An empty chunk gives 0, and a
// result of exactly 0 means that each sample is zero.
float Peak(const std::vector<float>& chunk) {
  float peak = 0.f;
  for (float s : chunk) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The shipped game with its shipped sounds; `audible`, when given, leaves only those sounds
// at their volume (the rest still play, in silence), so a chunk's sound can be told apart.
class SoundWorld {
 public:
  // An empty `audible` set mutes nothing. With `withSound` false the constructor stops after the
  // preferences and analytics, `audio` stays null, and Started and Refused must not be called.
  explicit SoundWorld(std::set<std::string> audible = {}, bool withSound = true) {
    // A fresh memory store gives each SoundWorld a new player and keeps one test's saved switches
    // and upgrades out of the next.
    engine::SetPrefs(world, std::make_unique<engine::MemoryStore>());
    engine::RecordAnalytics(world);
    if (!withSound) return;
    engine::SoundBank bank = Scenes::LoadGameSounds(SPIREHOLD_DATA_DIR "/sounds.json", ShippedKinds()->skills);
    // Muting by volume instead of removing the sound keeps its starts, limits and use of voices as
    // in the full game, so the sounds left audible are chosen under the same conditions.
    if (!audible.empty())
      for (engine::SoundDef& def : bank.sounds)
        if (!audible.contains(def.name)) def.rules.volume = 0.f;
    audio = &world.Provide(std::make_unique<engine::Audio>(engine::Audio::kSampleRate, bank.voices));
    audio->Load(bank.sounds);
    audio->AddOutput(std::make_unique<Recorder>(chunks));
    // Ties the mixer to the world's steps: from here on each Step adds one chunk to `chunks`, even
    // while the game is paused.
    audio->FollowFrames(world);
  }

  // Writes the upgrades to the preferences, not to a running scene, so it must be called before
  // the game scene is loaded.
  void Fighter() {
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(world));
    saved.GetUpgrade("AttackSpeed").Level = 32;     // 10 shots a second
    saved.GetUpgrade("RicochetChance").Level = 25;  // 0.5
    saved.GetUpgrade("RicochetRange").Level = 30;   // 10
    saved.SaveGlobalData();
  }

  // Seeds before loading, so random draws made while the scene is built also repeat from run to
  // run. A second load in the same world reseeds too.
  engine::Scene& Load(int buildIndex, std::uint64_t seed = 1) {
    world.Get<engine::Random>().Seed(seed);
    // Registration and icons are done once per world; the tests that go from the menu to the game
    // call Load twice and must not register the scenes again.
    if (!world.Scenes().HasScene("Game")) {
      Scenes::RegisterGameScenes(world.Scenes(), Scenes::RequireGameSceneData(SPIREHOLD_DATA_DIR "/game_scene.json"),
                                 Scenes::RequireMainMenuData(SPIREHOLD_DATA_DIR "/main_menu.json"));
      Scenes::LoadIcons(world, SPIREHOLD_DATA_DIR "/icons.json", *ShippedKinds());
    }
    return world.Scenes().LoadSceneNow(buildIndex);
  }
  engine::Scene& LoadGame(std::uint64_t seed) { return Load(Scenes::kGameSceneIndex, seed); }

  // 300 tough mobs inside the range of a tower that shoots ten arrows a second, half of them
  // bouncing through the crowd, and cannot be hurt.
  void Crowd(engine::Scene& scene, int count) {
    // With the session disabled its waves do not add to the crowd, so the number of mobs stays
    // what the test asked for.
    scene.FindComponent<Session>()->SetEnabled(false);
    auto& tower = *scene.FindComponent<Tower::Tower>();
    tower.GetComponent<Tower::TowerSkills>()->takeDamageMultiplier = 0.f;
    // The scene's own "grunt" and "archer" objects serve as templates; even indices copy the first
    // and odd ones the second.
    Mob::Mob* kinds[] = {scene.Find("grunt")->GetComponent<Mob::Mob>(), scene.Find("archer")->GetComponent<Mob::Mob>()};
    for (int i = 0; i < count; ++i) {
      // Steps of 12 degrees, with the radius running from 3 to 12. Mob 7 stands at 84 degrees, 10
      // units out. The angle repeats every 30 mobs and the radius every 10, so 300 mobs stand ten
      // deep on 30 spots.
      const float a = glm::radians(360.f * static_cast<float>(i) / 30.f);
      const float r = 3.f + static_cast<float>(i % 10);
      Mob::Mob& mob = scene.Instantiate(*kinds[i % 2], engine::Vec3(r * std::cos(a), 0.f, r * std::sin(a)),
                                        engine::QuatIdentity());
      mob.Init(tower);
      // A million times the health keeps the mobs alive under fire, so the hits go on for the
      // whole test.
      mob.MultiplyHealth(1e6f);
    }
  }

  // Total starts since the mixer was made. Find's result is dereferenced unchecked, so the name
  // must be one the bank loaded.
  std::uint64_t Started(const char* name) const { return audio->GetMixer().Started(*audio->GetMixer().Find(name)); }
  std::uint64_t Refused(const char* name) const { return audio->GetMixer().Refused(*audio->GetMixer().Find(name)); }

  // Declared before `world` so that it is destroyed after it: the recorder inside the world's
  // audio points at this list.
  std::vector<std::vector<float>> chunks;
  engine::World world;
  engine::Audio* audio = nullptr;
};

TEST(GameSound, AKillIsHeardInTheFrameOfTheKillAndNothingBeforeTheFirstSoundsLikeOne) {
  SoundWorld w({Sounds::kKill});
  engine::Scene& scene = w.LoadGame(5);
  const auto& tower = *scene.FindComponent<Tower::Tower>();
  std::vector<std::size_t> killFrames;
  for (int frame = 0; frame < 60 * 30 && killFrames.size() < 4; ++frame) {
    const int before = tower.mobsKilled;
    w.world.Step(kSoundFrame);
    // The step has just added its chunk, so the last index is the frame of the kill. Two kills in
    // one frame would still make one entry.
    if (tower.mobsKilled > before) killFrames.push_back(w.chunks.size() - 1);
  }
  ASSERT_EQ(killFrames.size(), 4u);
  for (std::size_t i = 0; i < w.chunks.size(); ++i) {
    EXPECT_EQ(w.chunks[i].size(), kFrameSamples);
    const bool killed = std::find(killFrames.begin(), killFrames.end(), i) != killFrames.end();
    if (killed) {
      EXPECT_GT(Peak(w.chunks[i]), 0.01f) << "the kill of frame " << i << " is not heard in it";
    } else if (i < killFrames[0]) {
      EXPECT_EQ(Peak(w.chunks[i]), 0.f) << "frame " << i;
    }
  }
  EXPECT_EQ(w.Started(Sounds::kKill), 4u);
}

TEST(GameSound, AThreeHundredMobFightKeepsEachSoundToItsLimitAndTheMixUnderFullScale) {
  engine::LogCapture quiet;
  SoundWorld w;
  w.Fighter();
  engine::Scene& scene = w.LoadGame(3);
  w.world.Step(kSoundFrame);
  w.Crowd(scene, 300);
  // Running total of hit starts after each frame; the difference of two entries is the number of
  // starts between them.
  std::vector<std::uint64_t> hits;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    w.world.Step(kSoundFrame);
    hits.push_back(w.Started(Sounds::kHit));
    quiet.Clear();
  }
  // No run of frames as long as the hit's window holds more starts than its limit.
  engine::SoundRules rules;
  for (const engine::SoundDef& def : Scenes::LoadGameSounds(SPIREHOLD_DATA_DIR "/sounds.json", ShippedKinds()->skills).sounds)
    if (def.name == Sounds::kHit) rules = def.rules;
  // The window in whole frames, rounded up. Taking off 0.001 stops float error from adding a
  // frame: a ratio of 3.0000002 gives 3, while a true 3.4 still gives 4.
  const auto frames = static_cast<std::size_t>(std::ceil(rules.window / kSoundFrame - 1e-3f));
  ASSERT_GE(frames, 2u);
  // With 3 frames and i = 10, hits[10] - hits[7] counts the starts of frames 8, 9 and 10.
  for (std::size_t i = frames; i < hits.size(); ++i)
    EXPECT_LE(hits[i] - hits[i - frames], static_cast<std::uint64_t>(rules.limit)) << "frames " << i - frames + 1 << "-" << i;
  EXPECT_GT(w.Refused(Sounds::kHit), 100u);  // the crowd asked for far more
  EXPECT_GT(w.Started(Sounds::kCriticalHit), 0u);
  EXPECT_LE(w.audio->GetMixer().ActiveVoices(), w.audio->GetMixer().VoiceCount());
  float peak = 0.f;
  double energy = 0.0;
  std::size_t samples = 0;
  for (const auto& chunk : w.chunks) {
    peak = std::max(peak, Peak(chunk));
    // Summed in double because some 177,000 small squares are added, and a float total would lose
    // precision as it grew.
    for (float s : chunk) energy += static_cast<double>(s) * s;
    samples += chunk.size();
  }
  EXPECT_LE(peak, engine::Mixer::kCeiling);  // a 16-bit file of it holds no clipped sample
  EXPECT_GT(std::sqrt(energy / static_cast<double>(samples)), 0.01);  // and it is heard
}

TEST(GameSound, APauseSilencesTheFightAtOnceAndResumingBringsItBack) {
  // The presses themselves are left out: only the world's sounds are listened to.
  std::set<std::string> world(Sounds::kAll.begin(), Sounds::kAll.end());
  for (const SaveSystem::SkillDefinition& skill : ShippedKinds()->skills.Rows()) world.insert(skill.sound);
  world.erase(Sounds::kPress);
  world.erase(Sounds::kPurchase);
  world.erase(Sounds::kRefused);
  world.erase(Sounds::kPlayMusic);  // ducked, not silenced
  SoundWorld w(world);
  engine::Scene& scene = w.LoadGame(5);
  w.world.StepFrames(60 * 8, kSoundFrame);
  float before = 0.f;
  // The last 120 chunks are the final two seconds before the pause. Without a sound there, the
  // silence checked later would prove nothing.
  for (std::size_t i = w.chunks.size() - 120; i < w.chunks.size(); ++i) before = std::max(before, Peak(w.chunks[i]));
  ASSERT_GT(before, 0.01f);  // the fight was heard
  // Paused in the frame an arrow leaves: its sound has most of its length still to play.
  const std::uint64_t shots = w.Started(Sounds::kBowRelease);
  for (int frame = 0; frame < 600 && w.Started(Sounds::kBowRelease) == shots; ++frame) w.world.Step(kSoundFrame);
  ASSERT_GT(w.Started(Sounds::kBowRelease), shots);
  auto& pointer = scene.Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.ClickByName("PauseButton"));
  // Index of the first chunk mixed after the press, since the click itself steps nothing.
  const std::size_t paused = w.chunks.size();
  w.world.StepFrames(60 * 2, kSoundFrame);
  // The frame of the pause fades within 5 ms; every paused frame after it is silent.
  const std::vector<float>& first = w.chunks[paused];
  // 5 ms at 44100 Hz is 220.5 samples, rounded up to 221. The remaining 514 samples of the chunk
  // must be exactly zero.
  EXPECT_EQ(Peak(std::vector<float>(first.begin() + 221, first.end())), 0.f);
  for (std::size_t i = paused + 1; i < w.chunks.size(); ++i) ASSERT_EQ(Peak(w.chunks[i]), 0.f) << "frame " << i;
  ASSERT_TRUE(pointer.ClickByName("ResumeButton"));
  const std::size_t resumed = w.chunks.size();
  w.world.StepFrames(60 * 3, kSoundFrame);
  float after = 0.f;
  for (std::size_t i = resumed; i < w.chunks.size(); ++i) after = std::max(after, Peak(w.chunks[i]));
  EXPECT_GT(after, 0.01f);
}

TEST(GameSound, EachEventOfAPlayStartsItsOwnSound) {
  SoundWorld w;
  {
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(w.world));
    for (auto* skill : {&saved.skills->Get("rapidFire"), &saved.skills->Get("shield"), &saved.skills->Get("fastRegeneration"),
                        &saved.skills->Get("luckiness")}) {
      skill->Level = 1;
      // The first skill takes the slot a new record already has; each of the other three needs one
      // added before it can be equipped.
      if (skill != &saved.skills->Get("rapidFire")) saved.AddSkillSlot();
      saved.EquipSkill(*skill);
    }
    saved.SaveGlobalData();
  }
  engine::Scene& scene = w.LoadGame(5);
  w.world.StepFrames(60 * 21, kSoundFrame);  // the first kills, and the skills' first recharge
  for (const char* name : {Sounds::kWaveStart, Sounds::kBowRelease, Sounds::kKill, Sounds::kCoins, Sounds::kIngots})
    EXPECT_GT(w.Started(name), 0u) << name;
  EXPECT_EQ(w.Started(Sounds::kGameOver), 0u);
  auto& tower = *scene.FindComponent<Tower::Tower>();
  auto& pointer = scene.Get<engine::UiPointer>();
  const std::pair<const char*, const char*> skills[] = {{"SkillButton RapidFire", "skillRapidFire"},
                                                        {"SkillButton Shield", "skillShield"},
                                                        {"SkillButton FastRegeneration", "skillFastRegeneration"},
                                                        {"SkillButton Luckiness", "skillLuckiness"}};
  for (const auto& [button, sound] : skills) {
    // Mana is refilled before each press so that the cost of the skills already fired cannot make
    // the next button refuse.
    tower.SetMana(tower.MaxMana());
    ASSERT_TRUE(pointer.ClickByName(button)) << button;
    EXPECT_EQ(w.Started(sound), 1u) << sound;
  }
  w.world.StepFrames(60 * 12, kSoundFrame);  // the shield's end
  // A first wave's mobs fall to one arrow; a boss in range takes hits it lives through.
  scene.Instantiate(*scene.Find("ogre")->GetComponent<Mob::Mob>(), {0.f, 0.f, -10.f}, engine::QuatIdentity()).Init(tower);
  // Read with no step in between, so the arrival has to sound during the spawn and Init
  // themselves.
  EXPECT_EQ(w.Started(Sounds::kBossArrives), 1u);
  for (int frame = 0; frame < 60 * 15 && w.Started(Sounds::kHit) == 0; ++frame) w.world.Step(kSoundFrame);
  EXPECT_GT(w.Started(Sounds::kHit), 0u);
  const std::uint64_t struck = w.Started(Sounds::kTowerStruck);
  // Sized to bring the tower to a fifth of its health: with a maximum of 100 and 90 left, it deals
  // 70 and 20 remain.
  tower.TakeDamage(tower.Health() - tower.MaxHealth() * 0.2f);
  w.world.Step(kSoundFrame);
  EXPECT_GT(w.Started(Sounds::kTowerStruck), struck);
  EXPECT_EQ(w.Started(Sounds::kLowHealth), 1u);
  tower.TakeDamage(1e9f);
  EXPECT_EQ(w.Started(Sounds::kGameOver), 1u);
}

TEST(GameSound, AStorePurchaseSoundsOverItsPress) {
  SoundWorld w;
  {
    SaveSystem::PlayerData saved(ShippedKinds(), engine::Prefs(w.world));
    saved.money = 1000.f;
    saved.SaveGlobalData();
  }
  engine::Scene& menu = w.Load(Scenes::kMainMenuIndex);
  w.world.Step(kSoundFrame);
  auto& pointer = menu.Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.ClickByName("StoreTab"));
  w.world.StepFrames(60, kSoundFrame);
  ASSERT_TRUE(pointer.ClickByName("BuyButton Damage"));
  EXPECT_EQ(w.Started(Sounds::kPurchase), 1u);
  // One press for the tab and one for the buy button: the purchase sound is added to the press
  // sound and does not replace it.
  EXPECT_EQ(w.Started(Sounds::kPress), 2u);
}

TEST(GameSound, PressesSoundAndAGreyedButtonSoundsRefused) {
  SoundWorld w;
  engine::Scene& scene = w.LoadGame(5);
  w.world.Step(kSoundFrame);
  auto& pointer = scene.Get<engine::UiPointer>();
  // A fresh player has no ingots: the shop's buy button is greyed out.
  ASSERT_TRUE(pointer.ClickByName("ShopDamageTab"));
  // A refused click returns false and still makes a sound, which is why only the tab's click
  // counts as a press below.
  EXPECT_FALSE(pointer.ClickByName("BuyButton Damage"));
  w.world.Step(kSoundFrame);
  EXPECT_EQ(w.Started(Sounds::kPress), 1u);
  EXPECT_EQ(w.Started(Sounds::kRefused), 1u);
  EXPECT_EQ(w.Started(Sounds::kPurchase), 0u);
}

TEST(GameSound, AWorldWithoutSoundHasNoListenersAndPlaysTheSameGame) {
  // Plays the same seed and returns the printed report. Listeners are counted here because the
  // scene goes away with `w` on return.
  auto play = [](bool withSound, std::size_t& listeners) {
    SoundWorld w({}, withSound);
    engine::Scene& scene = w.LoadGame(11);
    std::ostringstream out;
    HeadlessPlay(w.world, out, 2).Run();
    listeners = scene.FindComponents<SceneSounds>().size() + scene.FindComponents<Mob::MobSounds>().size();
    return out.str();
  };
  std::size_t silent = 0, heard = 0;
  const std::string without = play(false, silent);
  const std::string with = play(true, heard);
  EXPECT_EQ(silent, 0u);
  EXPECT_GT(heard, 0u);
  // Sound code that drew from the game's random numbers or altered its state would shift the play
  // and show up as a different report.
  EXPECT_EQ(with, without);
}

TEST(SoundSwitches, AreOnForAFreshInstallPersistUnderTheirOwnKeysAndReachTheMixer) {
  SoundWorld w;
  engine::Scene* menu = &w.Load(Scenes::kMainMenuIndex);
  w.world.Step(kSoundFrame);
  const std::string record = engine::Prefs(w.world).GetString("globalUpgradesData");
  // Looks up the active scene on each call, so the same helper serves the menu and, after the
  // switch, the pause popup.
  auto toggle = [&](const char* name) { return w.world.ActiveScene()->Find(name)->GetComponent<engine::Toggle>(); };
  ASSERT_TRUE(menu->Get<engine::UiPointer>().ClickByName("SettingsButton"));
  EXPECT_TRUE(toggle("SoundToggle")->IsOn());
  EXPECT_TRUE(toggle("MusicToggle")->IsOn());
  ASSERT_TRUE(menu->Get<engine::UiPointer>().ClickByName("SoundToggle"));
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(engine::Prefs(w.world).GetInt(SoundSettings::kSoundKey, -1), 0);
  EXPECT_EQ(w.audio->GetMixer().BusVolume(engine::SoundBus::Effects), 0.f);
  EXPECT_EQ(w.audio->GetMixer().BusVolume(engine::SoundBus::Interface), 0.f);
  EXPECT_EQ(w.audio->GetMixer().BusVolume(engine::SoundBus::Music), 0.f);  // sound off: the bed too
  // The player record keeps its stored form.
  EXPECT_EQ(engine::Prefs(w.world).GetString("globalUpgradesData"), record);

  // The pause menu of a play shows the stored switches and changes them too.
  engine::Scene& game = w.Load(Scenes::kGameSceneIndex);
  w.world.Step(kSoundFrame);
  ASSERT_TRUE(game.Get<engine::UiPointer>().ClickByName("PauseButton"));
  EXPECT_FALSE(toggle("SoundToggle")->IsOn());
  EXPECT_TRUE(toggle("MusicToggle")->IsOn());
  ASSERT_TRUE(game.Get<engine::UiPointer>().ClickByName("MusicToggle"));
  ASSERT_TRUE(game.Get<engine::UiPointer>().ClickByName("SoundToggle"));
  EXPECT_EQ(engine::Prefs(w.world).GetInt(SoundSettings::kMusicKey, -1), 0);
  EXPECT_EQ(engine::Prefs(w.world).GetInt(SoundSettings::kSoundKey, -1), 1);

  // A later start applies what was stored.
  w.world.Scenes().UnloadActive();
  // Only the returned service is read from here on, not `w.audio`. The stored values differ, sound
  // on and music off, so silent music beside full effects shows that both switches were read.
  engine::Audio& audio = Scenes::StartSound(w.world, SPIREHOLD_DATA_DIR, false);
  EXPECT_EQ(audio.GetMixer().BusVolume(engine::SoundBus::Effects), 1.f);
  EXPECT_EQ(audio.GetMixer().BusVolume(engine::SoundBus::Music), 0.f);
}

// Mean square in decibels: a steady 0.1 gives 0.01, or -20 dB. The added 1e-20 keeps the logarithm
// finite, so pure silence reads -200 dB. `from` must be less than the sample count, or the mean
// has nothing to divide by.
float RmsDb(const std::vector<float>& samples, std::size_t from = 0) {
  double sum = 0.0;
  for (std::size_t i = from; i < samples.size(); ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(10.0 * std::log10(sum / static_cast<double>(samples.size() - from) + 1e-20));
}

// Flattens the chunks from index `from` to the end, so a level can be taken over just the frames
// stepped since that index was noted.
std::vector<float> Joined(const std::vector<std::vector<float>>& chunks, std::size_t from) {
  std::vector<float> all;
  for (std::size_t i = from; i < chunks.size(); ++i) all.insert(all.end(), chunks[i].begin(), chunks[i].end());
  return all;
}

TEST(GameMusic, EachBedIsAShortQuietLoopThatJoinsWithoutAClick) {
  const engine::SoundBank bank = Scenes::LoadGameSounds(SPIREHOLD_DATA_DIR "/sounds.json", ShippedKinds()->skills);
  for (const char* name : {Sounds::kMenuMusic, Sounds::kPlayMusic}) {
    SCOPED_TRACE(name);
    const auto def = std::find_if(bank.sounds.begin(), bank.sounds.end(),
                                  [&](const engine::SoundDef& d) { return d.name == name; });
    ASSERT_NE(def, bank.sounds.end());
    EXPECT_EQ(def->rules.bus, engine::SoundBus::Music);
    ASSERT_TRUE(def->rules.loop);
    EXPECT_GE(def->length, 8.f);
    EXPECT_LE(def->length, 16.f);
    std::vector<float> bed = engine::Synthesize(def->layers, engine::Audio::kSampleRate, 1, def->length);
    // Scaled by the rule's volume so that the levels below are those of the bed as the mix uses
    // it.
    for (float& x : bed) x *= def->rules.volume;
    // Around the join the music moves by small steps; the join itself must be one of them.
    constexpr std::size_t kNear = 441;  // 10 ms
    float near = 0.f;
    // Finds the largest step between neighbouring samples, scanning the first and last 10 ms
    // together.
    for (std::size_t i = 1; i < kNear; ++i)
      near = std::max({near, std::fabs(bed[i] - bed[i - 1]), std::fabs(bed[bed.size() - i] - bed[bed.size() - i - 1])});
    // A loop goes from the last sample straight to the first, so their difference is the join's
    // step. If the largest nearby step is 0.002, up to 0.00301 passes.
    EXPECT_LE(std::fabs(bed.front() - bed.back()), 1.5f * near + 1e-5f);
    EXPECT_GT(std::fabs(bed.front()), 1e-3f);  // a note is ringing across it: the wrap is what joins it
    // Well under the effects (a fight's mix is near -16 dBFS RMS), and heard.
    float peak = 0.f;
    for (float x : bed) peak = std::max(peak, std::fabs(x));
    EXPECT_LT(peak, 0.12f);
    EXPECT_GT(RmsDb(bed), -40.f);
    EXPECT_LT(RmsDb(bed), -30.f);
  }
}

TEST(GameMusic, EachSceneHasItsBedAndTheMusicAndSoundSwitchesSilenceIt) {
  SoundWorld w({Sounds::kMenuMusic, Sounds::kPlayMusic});
  engine::Mixer& mixer = w.audio->GetMixer();
  const engine::SoundId menuBed = *mixer.Find(Sounds::kMenuMusic), playBed = *mixer.Find(Sounds::kPlayMusic);
  // Measures only the frames it steps itself, so each reading is free of what was heard before the
  // last press.
  auto heard = [&](int frames) {
    const std::size_t from = w.chunks.size();
    w.world.StepFrames(frames, kSoundFrame);
    return RmsDb(Joined(w.chunks, from));
  };
  // A frame past the glide: from then on, every sample is silent.
  auto silent = [&] {
    w.world.StepFrames(13, kSoundFrame);
    const std::size_t from = w.chunks.size();
    w.world.StepFrames(30, kSoundFrame);
    float peak = 0.f;
    for (float x : Joined(w.chunks, from)) peak = std::max(peak, std::fabs(x));
    return peak == 0.f;
  };
  engine::Scene& menu = w.Load(Scenes::kMainMenuIndex);
  EXPECT_GT(heard(60), -45.f);
  EXPECT_EQ(mixer.ActiveVoices(menuBed), 1);
  auto& pointer = menu.Get<engine::UiPointer>();
  ASSERT_TRUE(pointer.ClickByName("SettingsButton"));
  ASSERT_TRUE(pointer.ClickByName("MusicToggle"));
  EXPECT_TRUE(silent());
  ASSERT_TRUE(pointer.ClickByName("MusicToggle"));
  EXPECT_GT(heard(30), -45.f);
  ASSERT_TRUE(pointer.ClickByName("SoundToggle"));
  EXPECT_TRUE(silent());
  ASSERT_TRUE(pointer.ClickByName("SoundToggle"));
  EXPECT_GT(heard(30), -45.f);

  // The play has its own bed; the menu's has stopped. Paused, it is ducked, not stopped.
  engine::Scene& game = w.LoadGame(3);
  w.world.StepFrames(60, kSoundFrame);  // risen in
  const float playing = heard(60);
  EXPECT_GT(playing, -45.f);
  EXPECT_EQ(mixer.ActiveVoices(menuBed), 0);
  EXPECT_EQ(mixer.ActiveVoices(playBed), 1);
  ASSERT_TRUE(game.Get<engine::UiPointer>().ClickByName("PauseButton"));
  w.world.StepFrames(15, kSoundFrame);
  // A gain factor shifts the level by 20 log10 of it; 0.5, for example, would be about 6 dB down.
  // The 3 dB of slack is there because the two seconds compared are different stretches of the
  // bed.
  EXPECT_NEAR(heard(60), playing + 20.f * std::log10(engine::Mixer::kDuck), 3.f);
  ASSERT_TRUE(game.Get<engine::UiPointer>().ClickByName("MusicToggle"));
  EXPECT_TRUE(silent());
}

TEST(SoundData, TheShippedSoundsHoldEverySoundTheGamePlaysAndAMissingOneIsNamed) {
  const engine::SoundBank bank = Scenes::LoadGameSounds(SPIREHOLD_DATA_DIR "/sounds.json", ShippedKinds()->skills);
  // At least as many, not equal, because the bank also holds the sounds named by the skills' rows.
  EXPECT_GE(bank.sounds.size(), Sounds::kAll.size());
  // One of the fixed list, and one a skill's row names.
  for (const std::string missing : {"kill", "skillShield"}) {
    const std::string path = ::testing::TempDir() + "sounds_without_" + missing + ".json";
    {
      engine::Json j = engine::LoadJsonFile(SPIREHOLD_DATA_DIR "/sounds.json");
      // Removing one entry from the shipped data leaves the rest valid, so the missing sound is
      // the one thing the loader can object to.
      j["sounds"].erase(missing);
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the loader opens it.
      std::ofstream(path) << j.dump();
    }
    try {
      Scenes::LoadGameSounds(path, ShippedKinds()->skills);
      // Reached only when the load succeeds, which means the gap went unnoticed.
      ADD_FAILURE() << missing;
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find("sounds.json: sounds." + missing + ": missing"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
