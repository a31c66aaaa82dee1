/*
 * Builds a small playable session in code and gives tests the means to drive and inspect it. The
 * constructor prepares the random seed, prefs and analytics, then loads the game scene, which
 * calls Build to turn the SceneSpec into a tower, waves and an installer. Tests then step frames,
 * kill mobs or win waves, and read the recorded events through Events, Str and Int. The services
 * have to be in place before the scene loads.
 */
#include "session_fixture.h"

#include <stdexcept>

#include "engine/services/display_settings.h"
#include "tests/shipped_kinds.h"

namespace session_test {

SessionWorld::SessionWorld(SceneSpec setup, std::unique_ptr<engine::KeyValueStore> store)
    : _setup(std::move(setup)) {
  world.Get<engine::Random>().Seed(11);
  // A test may hand in its own store, for example one already filled. Without one it starts from
  // an empty memory store.
  engine::SetPrefs(world, store ? std::move(store) : std::make_unique<engine::MemoryStore>());
  sink = &engine::RecordAnalytics(world);
  world.Scenes().Register(0, "MainMenu", [](engine::Scene&) {});
  // The recipe captures this and runs at every load of scene 1, so the SessionWorld must stay
  // where it is, and Build must leave _setup intact for the next load.
  world.Scenes().Register(1, "Game", [this](engine::Scene& s) { Build(s); });
  world.Scenes().LoadSceneNow(1);
}

void SessionWorld::Build(engine::Scene& s) {
  using engine::GameObject;
  GameObject& cameraObject = s.CreateObject("camera");
  auto& camera = cameraObject.AddComponent<engine::VirtualCamera>();
  cameraObject.AddComponent<engine::CameraImpulseSource>();
  GameObject& arrow = s.CreateTemplate("arrow", [](GameObject& o) { o.AddComponent<Arrow>(); });
  GameObject& damageText = s.CreateTemplate("damageText", [](GameObject& o) { o.AddComponent<DamageText>(); });
  // The inner lambda copies the health, because the recipe outlives this call's argument.
  auto mobRecipe = [](float health) {
    return [health](GameObject& o) {
      Mob::Mob::Config config;
      config.maxHealth = health;
      o.AddComponent<Mob::Mob>().Configure(config);
    };
  };
  auto* grunt = s.CreateTemplate("grunt", mobRecipe(10.f)).GetComponent<Mob::Mob>();
  auto* boss = s.CreateTemplate("boss", mobRecipe(50.f)).GetComponent<Mob::Mob>();

  GameObject& area = s.CreateObject("spawningAndTower");
  // The tower and the session are children of this object, so they take on the scene's placement
  // with it.
  area.GetTransform().SetPosition(_setup.scenePlacement);
  GameObject& towerObject = s.CreateObject("tower", &area.GetTransform());
  auto& tower = towerObject.AddComponent<Tower::Tower>();
  towerObject.AddComponent<Tower::TowerSkills>();
  GameObject& sessionObject = s.CreateObject("session", &area.GetTransform());
  auto& session = sessionObject.AddComponent<Session>();

  GameObject& gameover = s.CreateObject("gameover");
  auto& restart = s.CreateObject("restart", &gameover.GetTransform()).AddComponent<engine::Button>();
  auto& menu = s.CreateObject("mainMenu", &gameover.GetTransform()).AddComponent<engine::Button>();
  auto& stats = s.CreateObject("stats", &gameover.GetTransform()).AddComponent<engine::Text>();
  gameover.SetActive(false);

  Session::Setup setup;
  setup.tower = &tower;
  setup.repeatingStartIndex = _setup.repeatingStartIndex;
  setup.waveMultiplications = _setup.steps;
  for (std::size_t i = 0; i < _setup.biomeZeroPoints.size(); ++i) {
    GameObject& zero = s.CreateObject("zero" + std::to_string(i));
    zero.GetTransform().SetPosition(_setup.biomeZeroPoints[i]);
    GameObject& cam = s.CreateObject("cam" + std::to_string(i));
    // Each biome's camera point stands 30 above its zero point and 20 back along z: a zero point
    // at (100, 0, 0) gives (100, 30, -20).
    cam.GetTransform().SetPosition(_setup.biomeZeroPoints[i] + engine::Vec3(0.f, 30.f, -20.f));
    setup.biomes.push_back({&cam, &zero});
  }
  setup.vcam = &cameraObject;
  setup.gameover = &gameover;
  setup.restartButton = &restart;
  setup.mainMenuButton = &menu;
  setup.stats = &stats;
  setup.spawningAndTower = &area;
  session.Configure(setup);
  for (const WaveSpec& w : _setup.waves) {
    auto wave = std::make_unique<Wave>();
    wave->mobs.emplace_back(grunt, w.count);
    wave->isBossWave = w.boss;
    // Every wave gets the boss template, and isBossWave tells which are boss waves.
    wave->boss = boss;
    wave->waveSpeed = w.speed;
    session.waves.push_back(std::move(wave));
  }

  // Extras run once the session has its setup and waves, but before the installer exists, so a
  // test can still change either.
  if (_setup.extras) _setup.extras(s, session);
  // The installer comes last because it is handed pointers to the objects built above.
  s.CreateObject("installer").AddComponent<Installer::GameInstaller>(ShippedKinds()).Configure(
      {&tower, &session, arrow.GetComponent<Arrow>(), damageText.GetComponent<DamageText>(), &camera});
}

// The condition is tested before each step and once more after the last, so with maxFrames at 0 it
// is still checked once and no frame runs.
bool SessionWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

std::vector<Mob::Mob*> SessionWorld::Living() const {
  std::vector<Mob::Mob*> living;
  for (Mob::Mob* mob : Scene().FindComponents<Mob::Mob>())
    if (mob->IsAlive()) living.push_back(mob);
  return living;
}

void SessionWorld::KillLiving() {
  // Living returns its own list, so a death that changes the scene does not disturb this loop.
  for (Mob::Mob* mob : Living()) mob->Die();
}

void SessionWorld::WinWaves(int waves) {
  // The target is fixed before any kill: from index 0, winning 5 waves means reaching index 5.
  // Mobs can appear over several frames, so each check first kills those alive by then.
  const int target = GetSession().AbsoluteWaveIndex() + waves;
  const bool won = StepUntil([&] {
    KillLiving();
    return GetSession().AbsoluteWaveIndex() >= target;
  });
  // Throwing ends the test here, instead of letting it go on with fewer waves won than it asked
  // for.
  if (!won) throw std::runtime_error("the waves were never won");
}

std::vector<engine::AnalyticsEvent> SessionWorld::Events(const std::string& name) const {
  std::vector<engine::AnalyticsEvent> out;
  for (const auto& e : sink->Events())
    if (e.name == name) out.push_back(e);
  return out;
}

namespace {
// The result refers into the event's own parameters, so the event must outlive it. A missing key
// throws with the key and event named.
const engine::AnalyticsValue& Param(const engine::AnalyticsEvent& e, const std::string& key) {
  for (const auto& [k, v] : e.params)
    if (k == key) return v;
  throw std::out_of_range("no parameter " + key + " in " + e.name);
}
}  // namespace

std::string Str(const engine::AnalyticsEvent& e, const std::string& key) {
  // std::get throws when the parameter holds another type, so reading a value also checks its
  // type.
  return std::get<std::string>(Param(e, key));
}

// Only a parameter stored as a 32-bit integer can be read here.
int Int(const engine::AnalyticsEvent& e, const std::string& key) {
  return std::get<std::int32_t>(Param(e, key));
}

}  // namespace session_test
