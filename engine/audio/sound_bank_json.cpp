/*
 * Turns a JSON document of sounds into a SoundBank, or throws at the first field it cannot accept.
 * LoadSoundBank loads the file and passes it to ReadSoundBank, which builds each sound with
 * ReadSound and each of its layers with ReadLayer. The root, each sound and each layer are checked
 * for unknown keys before their fields are read, and optional fields take a default when absent.
 * The bank is returned only once complete, so a caller never gets half of one.
 */
#include "engine/audio/sound_bank_json.h"

#include <cmath>

namespace engine {

namespace {

// A sound longer than this is a slip of the data (a decay of 40 instead of 0.4), and would
// hold memory and a voice for nothing.
constexpr float kMaxLength = 30.f;

float InRange(const JsonReader& r, std::string_view key, float fallback, float lo, float hi) {
  if (!r.Has(key)) return fallback;
  const JsonReader v = r.At(key);
  const float x = v.AsFloat();
  // Written as a negated "inside" test so that a NaN, which fails both comparisons, is refused as
  // well.
  if (!(x >= lo && x <= hi)) v.Fail("a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return x;
}

// Matches the exact, case-sensitive name and collects the quoted choices on the way, for the error
// if none fits. Fail has to throw here, since no value is returned after it.
template <class E>
E OneOf(const JsonReader& r, std::string_view key, E fallback, std::initializer_list<std::pair<const char*, E>> names) {
  if (!r.Has(key)) return fallback;
  const JsonReader v = r.At(key);
  const std::string s = v.AsString();
  std::string list;
  for (const auto& [name, value] : names) {
    if (s == name) return value;
    list += list.empty() ? "" : ", ";
    list += std::string("\"") + name + "\"";
  }
  v.Fail("one of " + list);
}

// The list must hold each key the caller reads: a field added to a reader but not to its list
// makes any file that uses it fail.
void RejectUnknown(const JsonReader& r, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : r.Value().items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) throw JsonError(r.Path() + "." + key + ": not a known field (a misspelling would be silently ignored)");
  }
}

SoundLayer ReadLayer(const JsonReader& r) {
  r.ExpectObject();
  RejectUnknown(r, {"wave", "startHz", "endHz", "gain", "delay", "attack", "decay", "sustain", "hold", "release",
                    "lowpassHz", "duty", "vibratoDepth", "vibratoHz"});
  SoundLayer l;
  l.wave = OneOf(r, "wave", Waveform::Sine,
                 {{"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"square", Waveform::Square},
                  {"saw", Waveform::Saw}, {"noise", Waveform::Noise}});
  l.startHz = InRange(r, "startHz", 440.f, 1.f, 22050.f);
  // Defaults to the start, so startHz must be read first: a layer with only "startHz": 880 runs
  // from 880 to 880, and RenderLayer then sees a ratio of 1 and skips the sweep.
  l.endHz = InRange(r, "endHz", l.startHz, 1.f, 22050.f);
  l.gain = InRange(r, "gain", 1.f, 0.f, 4.f);
  l.delay = InRange(r, "delay", 0.f, 0.f, kMaxLength);
  l.attack = InRange(r, "attack", 0.005f, 0.f, kMaxLength);
  l.decay = InRange(r, "decay", 0.1f, 0.f, kMaxLength);
  l.sustain = InRange(r, "sustain", 0.f, 0.f, 1.f);
  l.hold = InRange(r, "hold", 0.f, 0.f, kMaxLength);
  l.release = InRange(r, "release", 0.f, 0.f, kMaxLength);
  l.lowpassHz = InRange(r, "lowpassHz", 0.f, 0.f, 22050.f);
  l.duty = InRange(r, "duty", 0.5f, 0.05f, 0.95f);
  l.vibratoDepth = InRange(r, "vibratoDepth", 0.f, 0.f, 12.f);
  l.vibratoHz = InRange(r, "vibratoHz", 0.f, 0.f, 100.f);
  // Each time may reach 30 on its own, so the layer as a whole needs this check: a delay of 20 and
  // a hold of 20 both pass above.
  if (l.Length() > kMaxLength)
    r.Fail("a layer of at most " + std::to_string(static_cast<int>(kMaxLength)) + " seconds in all");
  return l;
}

SoundDef ReadSound(const std::string& name, const JsonReader& r) {
  r.ExpectObject();
  RejectUnknown(r, {"bus", "volume", "limit", "window", "pitchVariation", "volumeVariation", "priority", "loop",
                    "length", "layers"});
  SoundDef def;
  def.name = name;
  SoundRules& rules = def.rules;
  rules.bus = OneOf(r, "bus", SoundBus::Effects,
                    {{"effects", SoundBus::Effects}, {"interface", SoundBus::Interface}, {"music", SoundBus::Music}});
  rules.volume = InRange(r, "volume", 1.f, 0.f, 1.f);
  // When absent, the default that SoundRules itself holds stays; the same goes for priority below.
  if (r.Has("limit")) {
    const JsonReader v = r.At("limit");
    rules.limit = v.AsInt();
    if (rules.limit < 1 || rules.limit > 64) v.Fail("a whole number from 1 to 64");
  }
  rules.window = InRange(r, "window", 0.1f, 0.f, 10.f);
  rules.pitchVariation = InRange(r, "pitchVariation", 0.f, 0.f, 12.f);
  rules.volumeVariation = InRange(r, "volumeVariation", 0.f, 0.f, 1.f);
  if (r.Has("priority")) {
    const JsonReader v = r.At("priority");
    rules.priority = v.AsInt();
    if (rules.priority < 0 || rules.priority > 10) v.Fail("a whole number from 0 to 10");
  }
  rules.loop = r.Has("loop") && r.Bool("loop");
  if (r.Has("length")) {
    if (!rules.loop) r.At("length").Fail("only for a loop (\"loop\": true)");
    // The lower bound keeps a given length above zero, which Synthesize would take as no loop.
    def.length = InRange(r, "length", 0.f, 0.5f, kMaxLength);
  }
  const std::vector<JsonReader> layers = r.Array("layers");
  if (layers.empty()) r.At("layers").Fail("at least one layer");
  for (const JsonReader& layer : layers) def.layers.push_back(ReadLayer(layer));
  return def;
}

}  // namespace

SoundBank ReadSoundBank(const Json& json, const std::string& source) {
  const JsonReader root(json, source);
  root.ExpectObject();
  RejectUnknown(root, {"voices", "sounds"});
  SoundBank bank;
  if (root.Has("voices")) {
    const JsonReader v = root.At("voices");
    bank.voices = v.AsInt();
    if (bank.voices < 1 || bank.voices > 64) v.Fail("a whole number from 1 to 64");
  }
  const JsonReader sounds = root.At("sounds");
  sounds.ExpectObject();
  for (const auto& [name, value] : sounds.Value().items())
    bank.sounds.push_back(ReadSound(name, JsonReader(value, sounds.Path() + "." + name)));
  return bank;
}

SoundBank LoadSoundBank(const std::string& path) {
  // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the name;
  // "data/sounds.json" gives "sounds.json".
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return ReadSoundBank(LoadJsonFile(path), name);
}

}  // namespace engine
