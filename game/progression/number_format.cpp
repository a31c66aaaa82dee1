/*
 * Turns numbers into text by way of one decimal form. A float or an integer becomes a Decimal,
 * RoundDigits cuts it to the wanted places, and Render adds zeros, sign and separator; General
 * leaves this path for its exponent notation. Format fills the {index:pattern} items of a text by
 * handing each to its argument's Render. No state is kept here, but the separator comes from the C
 * locale at the time of the call.
 */
#include "game/progression/number_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/math/float_chars.h"

namespace {

// |value| = 0.digits × 10^pointPos; digits has no leading zeros (empty for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  // May be negative: 12.5 is "125" with 2, and 0.05 is "5" with -1.
  int pointPos = 0;
};

void StripLeadingZeros(Decimal& d) {
  std::size_t n = 0;
  while (n < d.digits.size() && d.digits[n] == '0') ++n;
  d.digits.erase(0, n);
  // Dropping a zero from the front must move the point as well, or the value would grow tenfold.
  d.pointPos -= static_cast<int>(n);
}

// Parses to_chars' scientific form "d.ddde+XX" (or "de+XX").
Decimal FromScientific(const char* first, const char* last, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  int exponent = 0;
  if (p != last) {
    ++p;
    // from_chars accepts a minus but no plus, so the plus is skipped by hand.
    if (p != last && *p == '+') ++p;
    std::from_chars(p, last, exponent);
  }
  // The scientific form has one digit before the point and Decimal has none, hence the one more.
  d.pointPos = exponent + 1;
  StripLeadingZeros(d);
  return d;
}

Decimal SevenDigits(float magnitude, bool negative) {
  char buf[32];
  // Six places after the first digit make seven significant digits, which hide the binary tail of
  // a float: 0.1 reads as 0.1000000.
  auto r = engine::ToChars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 6);
  return FromScientific(buf, r.ptr, negative);
}

Decimal Shortest(float magnitude, bool negative) {
  char buf[32];
  // Without a precision, to_chars gives the fewest digits that read back as the same float.
  auto r = engine::ToChars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  return FromScientific(buf, r.ptr, negative);
}

// A float's binary value always has a finite decimal expansion: 149 places hold all of it.
Decimal Exact(float magnitude, bool negative) {
  // The largest float has 39 integer digits; with the point and 149 places that is 189 characters.
  char buf[256];
  auto r = engine::ToChars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 149);
  Decimal d;
  d.negative = negative;
  for (const char* p = buf; p != r.ptr; ++p) {
    if (*p == '.') d.pointPos = static_cast<int>(d.digits.size());
    else d.digits.push_back(*p);
  }
  StripLeadingZeros(d);
  return d;
}

Decimal FromFloat(float value, int decimals) {
  const bool negative = std::signbit(value);
  const float magnitude = std::fabs(value);
  Decimal d = SevenDigits(magnitude, negative);
  // Seven digits leave 7 - pointPos of them after the point. 1234.5 has pointPos 4, so up to 3
  // decimals come from the seven digits and more need Exact; 16777216 has pointPos 8 and needs
  // Exact even for none.
  if (d.digits.empty() || decimals <= 7 - d.pointPos) return d;
  return Exact(magnitude, negative);
}

Decimal FromInteger(std::int64_t value) {
  // Negated as unsigned, since the lowest int64 has no positive counterpart.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  Decimal d;
  d.negative = value < 0;
  d.digits = std::to_string(magnitude);
  d.pointPos = static_cast<int>(d.digits.size());
  StripLeadingZeros(d);
  return d;
}

// The digits kept at `decimals` places, rounded half away from zero; returns the integer count.
int RoundDigits(const Decimal& d, int decimals, std::string& kept) {
  const int keep = d.pointPos + decimals;
  // The first digit lies at least one place past the last kept one, so the value is under half a
  // unit and rounds to zero; Render fills in the zeros.
  if (keep < 0) {
    kept.clear();
    return -decimals;
  }
  const auto k = static_cast<std::size_t>(keep);
  kept = d.digits.substr(0, std::min(k, d.digits.size()));
  kept.resize(k, '0');
  int integers = d.pointPos;
  if (k < d.digits.size() && d.digits[k] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    // The carry ran through all the kept digits: 9.96 at one place keeps "99", turns it to "00"
    // and then "100" with two integer digits, giving 10.0.
    if (i == 0) {
      kept.insert(kept.begin(), '1');
      ++integers;
    } else {
      ++kept[i - 1];
    }
  }
  return integers;
}

std::string Render(const Decimal& d, int decimals, int minIntegerDigits) {
  std::string kept;
  int integers = RoundDigits(d, decimals, kept);
  if (integers < 0) {
    // The point lies left of the kept digits: 0.05 at two places keeps "5" with -1, and one zero
    // makes the fraction "05".
    kept.insert(0, static_cast<std::size_t>(-integers), '0');
    integers = 0;
  }
  std::string whole = kept.substr(0, static_cast<std::size_t>(integers));
  const std::string fraction = kept.substr(static_cast<std::size_t>(integers));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() < static_cast<std::size_t>(minIntegerDigits))
    whole.insert(0, static_cast<std::size_t>(minIntegerDigits) - whole.size(), '0');
  std::string out;
  // A result that shows as zero carries no sign.
  if (d.negative && kept.find_first_not_of('0') != std::string::npos) out.push_back('-');
  out += whole;
  if (decimals > 0) out += NumberFormat::DecimalSeparator() + fraction;
  return out;
}

struct CustomPattern {
  int minIntegerDigits = 0;
  int decimals = 0;
};

CustomPattern ParsePattern(std::string_view pattern) {
  CustomPattern s;
  std::size_t i = 0;
  while (i < pattern.size() && pattern[i] == '0') ++i, ++s.minIntegerDigits;
  if (i < pattern.size() && pattern[i] == '.') {
    ++i;
    while (i < pattern.size() && pattern[i] == '0') ++i, ++s.decimals;
    // A point with no zero after it is refused: the index is put past the end so that the check
    // below fails.
    if (s.decimals == 0) i = pattern.size() + 1;
  }
  if (s.minIntegerDigits == 0 || i != pattern.size())
    throw std::invalid_argument("unsupported number format \"" + std::string(pattern) + "\"");
  return s;
}

std::string NonFinite(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string NumberFormat::DecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv == nullptr || conv->decimal_point == nullptr || *conv->decimal_point == '\0') return ".";
  return conv->decimal_point;
}

std::string NumberFormat::Fixed(float value, int decimals, int minIntegerDigits) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Render(FromFloat(value, decimals), decimals, minIntegerDigits);
}

std::string NumberFormat::Custom(float value, std::string_view pattern) {
  const CustomPattern s = ParsePattern(pattern);
  return Fixed(value, s.decimals, s.minIntegerDigits);
}

std::string NumberFormat::Custom(std::int64_t value, std::string_view pattern) {
  // The integer overload never passes through a float, so large values keep all their digits.
  const CustomPattern s = ParsePattern(pattern);
  return Render(FromInteger(value), s.decimals, s.minIntegerDigits);
}

std::string NumberFormat::Abbreviated(double value, std::string_view pattern, double from) {
  static constexpr const char* kSuffixes[] = {"K", "M", "B", "T"};
  // A threshold below 1000 counts as 1000, as there is no suffix for less.
  if (!std::isfinite(value) || std::fabs(value) < std::max(from, 1000.0)) return Custom(static_cast<float>(value), pattern);
  const double magnitude = std::fabs(value);
  int tier = 0;
  double scaled = magnitude / 1e3;
  // Stops at the last suffix, so 5e15 becomes 5000T.
  while (tier < 3 && scaled >= 1000.0) {
    scaled /= 1000.0;
    ++tier;
  }
  // Three significant digits; a rounding up to 1000 moves on to the next suffix.
  int decimals = scaled < 10.0 ? 2 : scaled < 100.0 ? 1 : 0;
  const double step = std::pow(10.0, -decimals);
  double rounded = std::round(scaled / step) * step;
  // 999999 scales to 999.999, rounds to 1000 and becomes 1.00M; at T there is no further suffix
  // and 1000T stays.
  if (rounded >= 1000.0 && tier < 3) {
    ++tier;
    rounded = 1.0;
    decimals = 2;
  } else if (rounded >= std::pow(10.0, 3 - decimals) && decimals > 0) {
    // Rounding gained an integer digit, so a decimal goes to keep three: 9996 scales to 9.996,
    // rounds to 10 and shows as 10.0K.
    --decimals;
  }
  std::string text = Fixed(static_cast<float>(value < 0 ? -rounded : rounded), decimals);
  text.append(kSuffixes[tier]);
  return text;
}

std::string NumberFormat::General(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  Decimal d = Shortest(std::fabs(value), std::signbit(value));
  const int exponent = d.pointPos - 1;
  const std::string sign = d.negative ? "-" : "";
  // Magnitudes from 0.00001 to below 1e15 are written out; 1e15 gives 1E+15.
  if (exponent >= -5 && exponent < 15) {
    // Just enough places for the digits there are: 12.5 needs 3 - 2 = 1, and 1200, held as "12"
    // with pointPos 4, needs none.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.pointPos);
    return Render(d, decimals, 1);
  }
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa += DecimalSeparator() + d.digits.substr(1);
  const std::string e = std::to_string(std::abs(exponent));
  return sign + mantissa + (exponent < 0 ? "E-" : "E+") + (e.size() < 2 ? "0" : "") + e;
}

int NumberFormat::RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const float r = std::nearbyint(value);
  // The largest int is no exact float, so the test is against 2^31, the first value too big. The
  // lowest int is exact, so the test below lets it through.
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

std::string NumberFormat::Arg::Render(std::string_view pattern) const {
  if (auto* f = std::get_if<float>(&_value)) return pattern.empty() ? General(*f) : Custom(*f, pattern);
  if (auto* i = std::get_if<std::int64_t>(&_value))
    return pattern.empty() ? std::to_string(*i) : Custom(*i, pattern);
  // From here the value is a bool or a string, neither of which takes a pattern.
  if (!pattern.empty())
    throw std::invalid_argument("format \"" + std::string(pattern) + "\" applied to a non-number");
  if (auto* b = std::get_if<bool>(&_value)) return *b ? "True" : "False";
  return std::get<std::string>(_value);
}

std::string NumberFormat::Format(std::string_view pattern, std::initializer_list<Arg> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      ++i;
      continue;
    }
    if (c == '}') throw std::invalid_argument("unmatched } in \"" + std::string(pattern) + "\"");
    if (c != '{') {
      out += c;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("unmatched { in \"" + std::string(pattern) + "\"");
    const std::string_view item = pattern.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const std::string_view index = item.substr(0, colon);
    std::size_t n = 0;
    auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
    // The whole index must be digits: "1x", a space or an empty item is refused, as is an index
    // past the arguments.
    if (ec != std::errc() || end != index.data() + index.size() || index.empty() || n >= args.size())
      throw std::invalid_argument("bad argument index in \"" + std::string(pattern) + "\"");
    const std::string_view look = colon == std::string_view::npos ? "" : item.substr(colon + 1);
    out += (args.begin() + n)->Render(look);
    // The loop's own step then moves past the closing brace.
    i = close;
  }
  return out;
}
