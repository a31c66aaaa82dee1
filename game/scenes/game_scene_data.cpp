/*
 * Turns the game scene's JSON text into one checked GameSceneData, or into an error message naming
 * the field at fault. Control runs from RequireGameSceneData through LoadGameSceneData and
 * ParseGameSceneData to ReadScene, which reads section by section. The readers carry a path such
 * as session.waves[2] beside the JSON value, so a thrown engine::JsonError can tell where it
 * arose. Parsing and loading turn that throw into a result without data, and RequireGameSceneData
 * turns such a result back into a throw. Mob templates have to be read before the session, because
 * waves refer to them by name.
 */
#include "game/scenes/game_scene_data.h"

#include "game/scenes/mob_templates.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/storage/json.h"

namespace Scenes {

namespace {

// Types, ranges of numbers and the text's syntax follow engine::JsonReader's rules; this file
// adds the optional fields with their defaults and the ranges that keep a play finite.
using Json = engine::Json;
using engine::JsonReader;

// Being noreturn lets callers such as ReadKind end on a call to it without a return value. A tower
// height of 0 ends up as "tower.height: expected a number from 0.1 to 100 (found 0)"; the file
// name is put in front later, by ParseGameSceneData.
[[noreturn]] void Fail(const std::string& field, const std::string& expected) {
  throw engine::JsonError(field + ": expected " + expected);
}

// An empty path stands for the top level, so Join("", "mobs") gives "mobs" with no leading dot,
// while Join("tower", "height") gives "tower.height".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// Positions count from 0 as in the JSON array: the third wave is "session.waves[2]".
std::string Index(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

// Returns a reference into the parsed document, so the result may be used only while the root
// value lives. The object check comes first because the lookup by key needs an object.
const Json& Member(const Json& object, const std::string& key, const std::string& path) {
  JsonReader(object, path.empty() ? "(top level)" : path).ExpectObject();
  auto it = object.find(key);
  if (it == object.end()) Fail(Join(path, key), "a value (the field is missing)");
  return *it;
}

// A section or entry of the wrong type (`"tower": "x"`) is refused, not read as all defaults.
const Json* Optional(const Json& object, const std::string& key, const std::string& path) {
  // Null is returned for an absent key only. A key that holds a JSON null counts as present, so
  // its value goes on to the typed reader and the fallback is not used.
  JsonReader(object, path.empty() ? "(top level)" : path).ExpectObject();
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

float ToFloat(const Json& value, const std::string& field) { return JsonReader(value, field).AsFloat(); }

// The fallback comes back as it is, without a range check; callers that need one run Require on
// the result, whichever way it was obtained.
float ReadFloat(const Json& object, const std::string& key, const std::string& path, float fallback) {
  const Json* v = Optional(object, key, path);
  return v ? ToFloat(*v, Join(path, key)) : fallback;
}

float ReadRequiredFloat(const Json& object, const std::string& key, const std::string& path) {
  return ToFloat(Member(object, key, path), Join(path, key));
}

int ToInt(const Json& value, const std::string& field) { return JsonReader(value, field).AsInt(); }

int ReadInt(const Json& object, const std::string& key, const std::string& path, int fallback) {
  const Json* v = Optional(object, key, path);
  return v ? ToInt(*v, Join(path, key)) : fallback;
}

bool ReadBool(const Json& object, const std::string& key, const std::string& path, bool fallback) {
  const Json* v = Optional(object, key, path);
  return v ? JsonReader(*v, Join(path, key)).AsBool() : fallback;
}

std::string ReadString(const Json& object, const std::string& key, const std::string& path) {
  return JsonReader(Member(object, key, path), Join(path, key)).AsString();
}

const Json& ReadArray(const Json& object, const std::string& key, const std::string& path) {
  const Json& v = Member(object, key, path);
  if (!v.is_array()) JsonReader(v, Join(path, key)).Fail("an array");
  return v;
}

// The whole vector is replaced or none of it: a list of the wrong length is refused, not filled up
// from the fallback. A wrong element is named by position, as in "camera.position[1]".
template <int N>
glm::vec<N, float> ReadVector(const Json& object, const std::string& key, const std::string& path,
                              glm::vec<N, float> fallback) {
  const Json* v = Optional(object, key, path);
  if (!v) return fallback;
  const std::string field = Join(path, key);
  if (!v->is_array() || v->size() != N) Fail(field, "an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) out[i] = ToFloat((*v)[static_cast<std::size_t>(i)], Index(field, static_cast<std::size_t>(i)));
  return out;
}

// Formats numbers for messages. Whole values print in full, so 1e9 reads 1000000000 and not 1e+09.
// Others use %g, whose six digits hide float rounding: the float nearest 0.05 shows as 0.05. The
// 1e15 limit keeps the full form to 15 digits and a sign, well within the buffer.
std::string Shown(double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, value == std::floor(value) && std::fabs(value) < 1e15 ? "%.0f" : "%g", value);
  return buf;
}

// The accepted ranges (data/README.md lists them): wide enough for any balance worth trying,
// narrow enough that every play still ends and no sum of rewards overflows.
struct Range {
  // The high end is always part of the range; only the low end can be left out, through
  // lowIncluded.
  double low, high;
  bool lowIncluded = true;
};
// Despite its constant-like name this is a function: it builds the range that leaves out 0 and
// includes the given high end.
constexpr Range kAboveZero(double high) { return {0.0, high, false}; }

// One row of the range tables in ReadMob and ReadStep. It holds a copy of the value, so a row has
// to be built after its field has been read.
struct Bounded {
  float value;
  const char* key;
  Range range;
};

// Both bounds are narrowed to float before comparing. The float nearest 0.01 is about
// 0.0099999998, so against the double 0.01 a file that gives exactly the lowest allowed
// attackSpeed would be refused. The test is written as what passes, which means a NaN fails both
// comparisons and is refused as well.
void Require(float value, Range range, const std::string& field) {
  // Compared as the floats they are read into: 0.01 in the file is the float nearest 0.01.
  const float low = static_cast<float>(range.low), high = static_cast<float>(range.high);
  const bool aboveLow = range.lowIncluded ? value >= low : value > low;
  if (aboveLow && value <= high) return;
  Fail(field, (range.lowIncluded ? "a number from " + Shown(range.low) : "a number above " + Shown(range.low)) +
                  " to " + Shown(range.high) + " (found " + Shown(value) + ")");
}

// Applies one range to each component separately, so the message points at the component, as in
// "camera.lookAt[2]".
template <int N>
void RequireEach(const glm::vec<N, float>& v, Range range, const std::string& field) {
  for (int i = 0; i < N; ++i) Require(v[i], range, Index(field, static_cast<std::size_t>(i)));
}

// Colour channels run from 0 to 1, not from 0 to 255; alpha is held to the same range.
constexpr Range kColour{0.0, 1.0};
constexpr Range kPosition{-100000.0, 100000.0};

// Checks the kind against the MobKinds table, so a row added there is accepted and listed here
// with no change to this function. The message quotes the known ids, separated by commas, followed
// by the one found.
std::string ReadKind(const Json& object, const std::string& path) {
  const std::string kind = ReadString(object, "kind", path);
  if (FindMobKind(kind)) return kind;
  std::string names;
  for (const MobKindRow& row : MobKinds()) names += (names.empty() ? "\"" : ", \"") + std::string(row.id) + "\"";
  Fail(Join(path, "kind"), "one of " + names + " (found \"" + kind + "\")");
}

// The name is the template's key under "mobs", the one that waves use to refer to it. Kind,
// maxHealth, damage, attackSpeed and speed must be given; the other fields may be left out.
MobData ReadMob(const std::string& name, const Json& object, const std::string& path) {
  MobData mob;
  mob.name = name;
  mob.kind = ReadKind(object, path);
  ::Mob::Mob::Config& stats = mob.stats;
  stats.maxHealth = ReadRequiredFloat(object, "maxHealth", path);
  stats.damage = ReadRequiredFloat(object, "damage", path);
  stats.attackSpeed = ReadRequiredFloat(object, "attackSpeed", path);
  stats.speed = ReadRequiredFloat(object, "speed", path);
  // The fallback is the field's own current value, so the defaults live in the config type and are
  // not repeated here. They pass through the range table below like values from the file.
  stats.ingotReward = ReadFloat(object, "ingotReward", path, stats.ingotReward);
  stats.coinReward = ReadFloat(object, "coinReward", path, stats.coinReward);
  stats.walkDistanceInAnimation = ReadFloat(object, "walkDistanceInAnimation", path, stats.walkDistanceInAnimation);
  mob.scale = ReadFloat(object, "scale", path, mob.scale);
  mob.color = ReadVector<4>(object, "color", path, mob.color);
  // A mob too slow to arrive or to strike makes a play that never ends.
  for (const Bounded& b : {Bounded{stats.maxHealth, "maxHealth", kAboveZero(1e9)},
                                   {stats.damage, "damage", kAboveZero(1e9)},
                                   {stats.attackSpeed, "attackSpeed", Range{0.01, 100.0}},
                                   {stats.speed, "speed", Range{0.1, 100.0}},
                                   {stats.ingotReward, "ingotReward", Range{0.0, 1e6}},
                                   {stats.coinReward, "coinReward", Range{0.0, 1e6}},
                                   {stats.walkDistanceInAnimation, "walkDistanceInAnimation", Range{0.01, 100.0}},
                                   {mob.scale, "scale", Range{0.1, 10.0}}})
    Require(b.value, b.range, Join(path, b.key));
  RequireEach(mob.color, kColour, Join(path, "color"));
  return mob;
}

// The object test comes before the loop because it.key() is meaningful only for objects. With at
// least one template required, waves have something to name.
std::vector<MobData> ReadMobs(const Json& root) {
  const Json& mobs = Member(root, "mobs", "");
  if (!mobs.is_object() || mobs.empty()) Fail("mobs", "an object naming at least one mob template");
  std::vector<MobData> out;
  for (auto it = mobs.begin(); it != mobs.end(); ++it) out.push_back(ReadMob(it.key(), it.value(), "mobs." + it.key()));
  return out;
}

// Catches a misspelt template name while loading, with the field that holds it, so later lookups
// by a wave's names can rely on finding a template.
void RequireMob(const GameSceneData& data, const std::string& name, const std::string& field) {
  if (!data.FindMob(name)) Fail(field, "the name of a template under \"mobs\" (found \"" + name + "\")");
}

// Needs data.mobs to be filled already, since group and boss names are looked up there.
WaveData ReadWave(const GameSceneData& data, const Json& object, const std::string& path) {
  WaveData wave;
  const Json& groups = ReadArray(object, "mobs", path);
  if (groups.empty()) Fail(Join(path, "mobs"), "at least one group");
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string gpath = Index(Join(path, "mobs"), i);
    // Braced initialisers are evaluated left to right, so "mob" is read before "count" and a group
    // lacking both is reported for "mob".
    GroupData group{ReadString(groups[i], "mob", gpath), ToInt(Member(groups[i], "count", gpath), Join(gpath, "count"))};
    RequireMob(data, group.mob, Join(gpath, "mob"));
    if (group.count < 1 || group.count > 10000) Fail(Join(gpath, "count"), "a count from 1 to 10000");
    wave.mobs.push_back(group);
  }
  // A missing isBossWave means an ordinary wave. In that case a "boss" field is neither read nor
  // checked, and wave.boss keeps its default.
  wave.isBossWave = ReadBool(object, "isBossWave", path, false);
  if (wave.isBossWave) {
    // Tested ahead of ReadString so that the message explains that the boss is needed because of
    // isBossWave, rather than only saying that a field is missing.
    if (!Optional(object, "boss", path)) Fail(Join(path, "boss"), "a boss template in a boss wave");
    wave.boss = ReadString(object, "boss", path);
    RequireMob(data, wave.boss, Join(path, "boss"));
  }
  wave.waveSpeed = ReadRequiredFloat(object, "waveSpeed", path);
  Require(wave.waveSpeed, {0.1, 100.0}, Join(path, "waveSpeed"));
  return wave;
}

// All fields are optional and fall back to the defaults of WaveMultiplications, so a step need
// list only what it changes. Checks within one step are made here; the order between steps is
// checked in ReadSteps.
Session::WaveMultiplications ReadStep(const Json& object, const std::string& path) {
  Session::WaveMultiplications step;
  step.startWaveIndex = ReadInt(object, "startWaveIndex", path, step.startWaveIndex);
  step.isIncremental = ReadBool(object, "isIncremental", path, step.isIncremental);
  step.damage = ReadFloat(object, "damage", path, step.damage);
  step.health = ReadFloat(object, "health", path, step.health);
  step.ingotsReward = ReadFloat(object, "ingotsReward", path, step.ingotsReward);
  step.speed = ReadFloat(object, "speed", path, step.speed);
  step.waveSpeed = ReadFloat(object, "waveSpeed", path, step.waveSpeed);
  step.damagePerWave = ReadFloat(object, "damagePerWave", path, step.damagePerWave);
  step.healthPerWave = ReadFloat(object, "healthPerWave", path, step.healthPerWave);
  step.ingotsPerWave = ReadFloat(object, "ingotsPerWave", path, step.ingotsPerWave);
  step.speedPerWave = ReadFloat(object, "speedPerWave", path, step.speedPerWave);
  step.waveSpeedPerWave = ReadFloat(object, "waveSpeedPerWave", path, step.waveSpeedPerWave);
  if (step.startWaveIndex < 0) Fail(Join(path, "startWaveIndex"), "a wave index of at least 0");
  // Factors of 0 freeze or erase the mobs; per-wave amounts only add, since the last step goes
  // on for ever and a negative one would reach 0 in the end.
  for (const Bounded& b : {Bounded{step.health, "health", kAboveZero(1e12)},
                                   {step.damage, "damage", kAboveZero(1e12)},
                                   {step.speed, "speed", Range{0.1, 100.0}},
                                   {step.waveSpeed, "waveSpeed", Range{0.1, 100.0}},
                                   {step.ingotsReward, "ingotsReward", Range{0.0, 1e6}},
                                   {step.healthPerWave, "healthPerWave", Range{0.0, 1e12}},
                                   {step.damagePerWave, "damagePerWave", Range{0.0, 1e12}},
                                   {step.speedPerWave, "speedPerWave", Range{0.0, 10.0}},
                                   {step.waveSpeedPerWave, "waveSpeedPerWave", Range{0.0, 10.0}},
                                   {step.ingotsPerWave, "ingotsPerWave", Range{0.0, 1e6}}})
    Require(b.value, b.range, Join(path, b.key));
  return step;
}

// A missing list gives no steps and is not an error, unlike the biomes and waves.
std::vector<Session::WaveMultiplications> ReadSteps(const Json& session, const std::string& path) {
  std::vector<Session::WaveMultiplications> steps;
  const Json* list = Optional(session, "waveMultiplications", path);
  if (!list) return steps;
  const std::string lpath = Join(path, "waveMultiplications");
  if (!list->is_array()) Fail(lpath, "an array");
  for (std::size_t i = 0; i < list->size(); ++i) {
    steps.push_back(ReadStep((*list)[i], Index(lpath, i)));
    // Each step is compared with the one before it, which is enough to prove the whole list
    // ascending. Equal indices pass: 0, 5, 5 is accepted, while 0, 5, 3 fails at the third step
    // with "at least 5". The first step has no predecessor, hence i > 0.
    if (i > 0 && steps[i].startWaveIndex < steps[i - 1].startWaveIndex)
      Fail(Join(Index(lpath, i), "startWaveIndex"),
           "steps in ascending order (at least " + std::to_string(steps[i - 1].startWaveIndex) + ")");
  }
  return steps;
}

// The list and each name are required; camera, zero point and ground colour fall back to
// BiomeData's defaults. The ranges are checked after reading, so defaults are covered too.
std::vector<BiomeData> ReadBiomes(const Json& session, const std::string& path) {
  const Json& list = ReadArray(session, "biomes", path);
  if (list.empty()) Fail(Join(path, "biomes"), "at least one biome");
  std::vector<BiomeData> biomes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string bpath = Index(Join(path, "biomes"), i);
    BiomeData biome;
    biome.name = ReadString(list[i], "name", bpath);
    biome.virtualCamera = ReadVector<3>(list[i], "virtualCamera", bpath, biome.virtualCamera);
    biome.zeroPoint = ReadVector<3>(list[i], "zeroPoint", bpath, biome.zeroPoint);
    biome.groundColor = ReadVector<4>(list[i], "groundColor", bpath, biome.groundColor);
    RequireEach(biome.virtualCamera, kPosition, Join(bpath, "virtualCamera"));
    RequireEach(biome.zeroPoint, kPosition, Join(bpath, "zeroPoint"));
    RequireEach(biome.groundColor, kColour, Join(bpath, "groundColor"));
    biomes.push_back(biome);
  }
  return biomes;
}

// The data passed in is only consulted for its mob templates; the session is built separately and
// returned for the caller to store.
SessionData ReadSession(const GameSceneData& data, const Json& root) {
  const std::string path = "session";
  const Json& session = Member(root, path, "");
  SessionData out;
  out.spawningRadius = ReadFloat(session, "spawningRadius", path, out.spawningRadius);
  Require(out.spawningRadius, {1.0, 1000.0}, Join(path, "spawningRadius"));
  out.waveMultiplications = ReadSteps(session, path);
  out.biomes = ReadBiomes(session, path);
  const Json& waves = ReadArray(session, "waves", path);
  if (waves.empty()) Fail(Join(path, "waves"), "at least one wave");
  for (std::size_t i = 0; i < waves.size(); ++i) out.waves.push_back(ReadWave(data, waves[i], Index(Join(path, "waves"), i)));
  // Read after the waves because its range depends on their number: with 3 waves, 0 to 2 are
  // accepted. The earlier refusal of an empty list keeps size() - 1 in the message from wrapping
  // round. The size is cast to int so that the comparison stays signed.
  out.repeatingStartIndex = ToInt(Member(session, "repeatingStartIndex", path), Join(path, "repeatingStartIndex"));
  if (out.repeatingStartIndex < 0 || out.repeatingStartIndex >= static_cast<int>(out.waves.size()))
    Fail(Join(path, "repeatingStartIndex"),
         "a wave position from 0 to " + std::to_string(out.waves.size() - 1));
  return out;
}

GameSceneData ReadScene(const Json& root) {
  JsonReader(root, "(top level)").ExpectObject();
  GameSceneData data;
  // Tower, camera and arrow are optional sections. When one is absent its members keep the
  // defaults of GameSceneData, and the range checks inside the block are not run.
  if (const Json* tower = Optional(root, "tower", "")) {
    data.tower.bodyRadius = ReadFloat(*tower, "bodyRadius", "tower", data.tower.bodyRadius);
    data.tower.height = ReadFloat(*tower, "height", "tower", data.tower.height);
    data.tower.rangeRadius = ReadFloat(*tower, "rangeRadius", "tower", data.tower.rangeRadius);
    Require(data.tower.bodyRadius, {0.1, 50.0}, "tower.bodyRadius");
    Require(data.tower.height, {0.1, 100.0}, "tower.height");
    Require(data.tower.rangeRadius, {0.5, 500.0}, "tower.rangeRadius");
  }
  if (const Json* camera = Optional(root, "camera", "")) {
    data.camera.position = ReadVector<3>(*camera, "position", "camera", data.camera.position);
    data.camera.lookAt = ReadVector<3>(*camera, "lookAt", "camera", data.camera.lookAt);
    data.camera.orthographicSize = ReadFloat(*camera, "orthographicSize", "camera", data.camera.orthographicSize);
    RequireEach(data.camera.position, kPosition, "camera.position");
    RequireEach(data.camera.lookAt, kPosition, "camera.lookAt");
    Require(data.camera.orthographicSize, {1.0, 1000.0}, "camera.orthographicSize");
  }
  if (const Json* arrow = Optional(root, "arrow", "")) {
    data.arrowSpeed = ReadFloat(*arrow, "speed", "arrow", data.arrowSpeed);
    Require(data.arrowSpeed, {1.0, 10000.0}, "arrow.speed");
  }
  // Must come before ReadSession, which checks the waves' mob and boss names against data.mobs;
  // with the order reversed, the first name looked up would be refused as unknown.
  data.mobs = ReadMobs(root);
  data.session = ReadSession(data, root);
  return data;
}

}  // namespace

// Linear search; the first match wins and an unknown name gives null. The pointer refers to an
// element of mobs, so it is valid only while that vector is unchanged.
const MobData* GameSceneData::FindMob(const std::string& name) const {
  for (const MobData& mob : mobs)
    if (mob.name == name) return &mob;
  return nullptr;
}

// Fills either data or error, never both. It works on text alone and does not load the kinds;
// LoadGameSceneData adds those.
GameSceneDataResult ParseGameSceneData(const std::string& text, const std::string& fileName) {
  GameSceneDataResult result;
  Json root;
  try {
    // Kept in its own try block because ParseJson is handed the file name, so its message is
    // passed on as it stands. Errors from ReadScene know only the field path and get the file name
    // put in front.
    root = engine::ParseJson(text, fileName);
  } catch (const engine::JsonError& e) {
    result.error = e.what();
    return result;
  }
  try {
    result.data = ReadScene(root);
  } catch (const engine::JsonError& e) {
    result.error = fileName + ": " + e.what();
  } catch (const Json::exception& e) {
    // A reading this file's checks did not foresee: still a message, never an abort.
    result.error = fileName + ": unusable data (" + std::string(e.what()) + ")";
  }
  return result;
}

// A file that cannot be opened is reported through the result, like bad content, so callers have
// one way of failing to handle for both.
GameSceneDataResult LoadGameSceneData(const std::string& path) {
  // Binary mode passes the file's bytes to the parser as they are, with no translation of line
  // endings.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, path + ": cannot be opened (expected the game scene's data file)"};
  std::ostringstream text;
  text << in.rdbuf();
  GameSceneDataResult result = ParseGameSceneData(text.str(), path);
  if (!result.data) return result;
  try {
    // The kinds are looked for in the scene file's own directory: a path of "data/scene.json"
    // gives "data", and a bare file name gives an empty string. This runs only once the scene
    // itself has been accepted.
    result.data->kinds = SaveSystem::LoadKinds(std::filesystem::path(path).parent_path().string());
  } catch (const engine::JsonError& e) {
    // The scene data already read is dropped here, so a caller never receives a scene whose kinds
    // failed to load.
    return {std::nullopt, e.what()};
  }
  return result;
}

// For callers that cannot go on without the data. The error is thrown unchanged, as it already
// carries its message. The scene is moved into a shared const object, so its holders share one
// copy that they cannot alter through the pointer.
std::shared_ptr<const GameSceneData> RequireGameSceneData(const std::string& path) {
  GameSceneDataResult loaded = LoadGameSceneData(path);
  if (!loaded.data) throw engine::JsonError(loaded.error);
  return std::make_shared<const GameSceneData>(std::move(*loaded.data));
}

}  // namespace Scenes
