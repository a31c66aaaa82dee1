#include "engine/storage/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/math/float_chars.h"

namespace engine {

namespace {

std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "the integer " + v.dump();
    case Json::value_t::number_float: return "the number " + v.dump();
    default: return "a value of another kind";
  }
}

// Follows the parser through the text, so an error in the middle of it (a number beyond a
// double's range, a bad byte) can name the field where it happened.
class ParsePosition {
 public:
  bool Follow(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: _frames.push_back({false, "", 0}); break;
      case Json::parse_event_t::array_start: _frames.push_back({true, "", 0}); break;
      case Json::parse_event_t::key:
        if (!_frames.empty()) _frames.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!_frames.empty()) _frames.pop_back();
        ElementDone();
        break;
      case Json::parse_event_t::value: ElementDone(); break;
    }
    return true;
  }

  // Empty at the top level.
  std::string Field() const {
    std::string path;
    for (const Frame& f : _frames) {
      if (f.isArray)
        path += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty())
        path += (path.empty() ? "" : ".") + f.key;
    }
    return path;
  }

 private:
  struct Frame {
    bool isArray;
    std::string key;
    std::size_t index;
  };
  void ElementDone() {
    if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
  }
  std::vector<Frame> _frames;
};

}  // namespace

Json FloatJson(float value) {
  if (std::isnan(value)) return nullptr;
  // An infinity (coins that overflowed in a play of a hand-edited record) has no JSON form; as
  // null the whole record would read as damaged and every coin in it be set aside.
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
  // The shortest decimal of the float, held as the double nearest to it. Reading goes through
  // a double too, so check the way back and fall back to the float's exact value in the rare
  // case where double rounding would land on a neighbour.
  char buf[32];
  const auto result = ToChars(buf, buf + sizeof buf, value);
  // from_chars, not strtod: the text must not depend on the player's numeric locale.
  double shortest = 0.0;
  FromChars(buf, result.ptr, shortest);
  if (static_cast<float>(shortest) == value) return shortest;
  return static_cast<double>(value);
}

Json ParseJson(std::string_view text, const std::string& source) {
  ParsePosition position;
  try {
    return Json::parse(text.begin(), text.end(), [&position](int, Json::parse_event_t event, Json& parsed) {
      return position.Follow(event, parsed);
    });
  } catch (const Json::exception& e) {
    // Not only syntax: a number beyond a double's range (1e400) is an out_of_range error.
    const std::string field = position.Field();
    throw JsonError(source + ": " + (field.empty() ? "" : field + ": ") + "not valid JSON: " + e.what());
  }
}

Json LoadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw JsonError(path + ": cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseJson(text, path);
}

JsonReader::JsonReader(const Json& value, std::string path) : _value(&value), _path(std::move(path)) {}

void JsonReader::Fail(const std::string& expected) const {
  throw JsonError((_path.empty() ? std::string("value") : _path) + ": expected " + expected + ", found " +
                  Describe(*_value));
}

const JsonReader& JsonReader::ExpectObject() const {
  if (!_value->is_object()) Fail("an object");
  return *this;
}

bool JsonReader::Has(std::string_view key) const {
  return _value->is_object() && _value->contains(key);
}

JsonReader JsonReader::At(std::string_view key) const {
  ExpectObject();
  std::string path = _path.empty() ? std::string(key) : _path + "." + std::string(key);
  auto it = _value->find(key);
  if (it == _value->end()) throw JsonError(path + ": missing");
  return JsonReader(*it, std::move(path));
}

float JsonReader::AsFloat() const {
  if (!_value->is_number()) Fail("a number");
  const double d = _value->get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Halfway between the largest float and 2^128: anything below still rounds to the largest.
  constexpr double kRoundsToMax = 3.4028235677973366e38;
  if (std::fabs(d) > kMax) {
    if (std::fabs(d) >= kRoundsToMax) Fail("a number within the range of a float");
    return std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d > 0 ? 1 : -1));
  }
  return static_cast<float>(d);
}

std::int64_t JsonReader::AsInt64() const {
  if (_value->is_number_unsigned()) {
    const auto u = _value->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Fail("a 64-bit whole number");
    return static_cast<std::int64_t>(u);
  }
  if (!_value->is_number_integer()) Fail("a whole number");
  return _value->get<std::int64_t>();
}

std::int32_t JsonReader::AsInt() const {
  if (!_value->is_number_integer()) Fail("a whole number");
  // Unsigned first: above a signed 64-bit integer the reading would wrap round to a negative one.
  if (_value->is_number_unsigned() &&
      _value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    Fail("a 32-bit whole number");
  const std::int64_t v = AsInt64();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    Fail("a 32-bit whole number");
  return static_cast<std::int32_t>(v);
}

bool JsonReader::AsBool() const {
  if (!_value->is_boolean()) Fail("a boolean (true or false)");
  return _value->get<bool>();
}

std::string JsonReader::AsString() const {
  if (!_value->is_string()) Fail("a string");
  return _value->get<std::string>();
}

std::vector<JsonReader> JsonReader::AsArray() const {
  if (!_value->is_array()) Fail("an array");
  std::vector<JsonReader> out;
  out.reserve(_value->size());
  for (std::size_t i = 0; i < _value->size(); ++i)
    out.emplace_back((*_value)[i], _path + "[" + std::to_string(i) + "]");
  return out;
}

}  // namespace engine
