#pragma once
// JSON of plain records over nlohmann::ordered_json (keys stay in the order they are set).
//
// Writing: store floats with FloatJson(v) so the text holds the shortest form that reads back
// to the same float (0.1f is written 0.1, not 0.10000000149011612).
//
//   Json j;
//   j["StartValue"] = FloatJson(1.55f);
//   std::string text = j.dump();
//
// Reading: JsonReader walks a value and throws JsonError naming the field's path and what was
// expected, e.g. `damageUpgrades.upgrades[2].Level: expected a whole number, found a string`.
//
//   JsonReader r(ParseJson(text, "globalUpgradesData"), "globalUpgradesData");
//   float v = r.Float("StartValue");
//   for (const JsonReader& u : r.Array("upgrades")) u.Int("Level");
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A float as a JSON number that reads back (through JsonReader::Float) to exactly `value`.
// Infinities are written as the largest float of their sign; NaN has no JSON form and becomes
// null, which the reader rejects.
Json FloatJson(float value);

// Parses `text`; JsonError "<source>: <field>: not valid JSON: ..." when it is not, naming the
// field where the text broke (none when it broke at the top level).
Json ParseJson(std::string_view text, const std::string& source);
// Reads and parses a file; JsonError naming the file when it is missing or not valid JSON.
Json LoadJsonFile(const std::string& path);

class JsonReader {
 public:
  // `path` names the value in messages (a file name, a key, or empty).
  explicit JsonReader(const Json& value, std::string path = "");

  const Json& Value() const { return *_value; }
  const std::string& Path() const { return _path; }
  bool Has(std::string_view key) const;

  // The member `key` of this object (JsonError when this is not an object or `key` is absent).
  JsonReader At(std::string_view key) const;
  float Float(std::string_view key) const { return At(key).AsFloat(); }
  std::int32_t Int(std::string_view key) const { return At(key).AsInt(); }
  std::int64_t Int64(std::string_view key) const { return At(key).AsInt64(); }
  bool Bool(std::string_view key) const { return At(key).AsBool(); }
  std::string String(std::string_view key) const { return At(key).AsString(); }
  std::vector<JsonReader> Array(std::string_view key) const { return At(key).AsArray(); }

  // Any number that fits a float (integers too).
  float AsFloat() const;
  // Whole numbers only (3.0 and 3.5 are rejected), within the type's range.
  std::int32_t AsInt() const;
  std::int64_t AsInt64() const;
  bool AsBool() const;
  std::string AsString() const;
  std::vector<JsonReader> AsArray() const;
  // JsonError unless this is an object.
  const JsonReader& ExpectObject() const;

  [[noreturn]] void Fail(const std::string& expected) const;

 private:
  const Json* _value;
  std::string _path;
};

}  // namespace engine
