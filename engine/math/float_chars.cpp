/*
 * Converts floats and doubles to and from text with the C library's printf and strto functions, in
 * the shape of std::to_chars and std::from_chars. Shortest output tries growing digit counts until
 * the text parses back to the same value, then lays the digits out as fixed or scientific text.
 * Output with a given precision goes straight to printf. Reading first measures the prefix the
 * grammar allows and hands only that to the C parser. Output is built as a string and copied to
 * the caller's buffer only if it fits.
 */
#include "engine/math/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::float_chars_fallback {

namespace {

// d0.d1d2... × 10^exponent
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The unused pointer picks the overload by type. A float has to go through strtof: parsing to
// double and then narrowing would round twice and could land on a neighbouring float.
double Parse(const char* text, float*) { return std::strtof(text, nullptr); }
double Parse(const char* text, double*) { return std::strtod(text, nullptr); }

// Mantissa digits with the point after the first: "d0.d1d2..." (GCC 12 warns falsely about
// "." + std::string, hence the appends).
std::string Mantissa(const Decimal& d) {
  std::string s;
  if (d.negative) s.push_back('-');
  s.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    s.push_back('.');
    s.append(d.digits, 1, std::string::npos);
  }
  return s;
}

template <class T>
bool ReadsBack(const Decimal& d, T value) {
  std::string text = Mantissa(d);
  text.push_back('e');
  text.append(std::to_string(d.exponent));
  return static_cast<T>(Parse(text.c_str(), static_cast<T*>(nullptr))) == value;
}

// printf's "%.*e" split into sign, digits and exponent.
Decimal Rounded(double value, int digits) {
  char buf[64];
  // One digit stands before the point, hence digits - 1: 1234 at two digits prints 1.2e+03 and
  // becomes digits "12", exponent 3. The value must be finite, since in text without an 'e' the
  // exponent would be read from past the terminator; ShortestChars filters infinities and NaNs
  // first.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  Decimal d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  d.exponent = std::atoi(p + 1);
  return d;
}

// The neighbour one unit away in the last digit, or an empty digit string when there is none.
Decimal Step(Decimal d, int by) {
  // Works on the magnitude and keeps the sign, so for a negative value +1 moves away from zero.
  // Shortest passes at most 16 digits, which fit 64 bits.
  std::uint64_t n = std::stoull(d.digits);
  if (by < 0 && n == 0) return {};
  n = by > 0 ? n + 1 : n - 1;
  const std::size_t width = d.digits.size();
  std::string s = std::to_string(n);
  if (s.size() > width) {  // 99 + 1: one digit more, one decade up
    s.pop_back();
    ++d.exponent;
  } else if (s.size() < width) {  // 10 - 1: one decade down
    if (width == 1) return {};
    // The width is kept by moving to the finer decade: "10" with exponent 0 becomes "99" with
    // exponent -1, as 0.99 is the next two-digit value below 1.0.
    s.push_back('9');
    --d.exponent;
  }
  d.digits = s;
  return d;
}

template <class T>
Decimal Shortest(T value) {
  // This many digits (9 for float, 17 for double) always identify the value, so the last count
  // needs no read-back test.
  const int most = std::numeric_limits<T>::max_digits10;
  for (int n = 1; n < most; ++n) {
    Decimal d = Rounded(static_cast<double>(value), n);
    if (ReadsBack(d, value)) return d;
    // At a power of two the gap below a value is half the gap above, so the nearest decimal
    // of n digits may miss while its neighbour reads back.
    for (int by : {1, -1}) {
      Decimal near = Step(d, by);
      if (!near.digits.empty() && ReadsBack(near, value)) return near;
    }
  }
  return Rounded(static_cast<double>(value), most);
}

// The exponent belongs to the first digit, so dropping trailing zeros leaves the value alone. One
// digit stays, so that zero is still "0".
void TrimZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string Scientific(const Decimal& d) {
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return Mantissa(d).append(exp);
}

// Of the fixed texts of one length, the nearest to the value wins: a whole number is written
// out exactly rather than as its shortest digits padded with zeros.
std::string Fixed(const Decimal& d, double value) {
  std::string s = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  // True when no digit falls after the point. The buffer holds the longest double, 309 digits and
  // a sign.
  if (d.exponent >= n - 1) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  // Digits "125" with exponent -3 get two zeros after the point: 0.00125.
  if (d.exponent < 0) return s.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
  // Digits "1234" with exponent 1 split after two: 12.34.
  const auto point = static_cast<std::size_t>(d.exponent + 1);
  return s.append(d.digits, 0, point).append(".").append(d.digits, point, std::string::npos);
}

// Adds no terminator, as with std::to_chars. When the text does not fit, nothing is written and
// the end of the buffer comes back with the error.
std::to_chars_result Write(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

template <class T>
bool NotFinite(T value, std::string& text) {
  // The sign of a NaN needs signbit, because comparing a NaN with 0 is always false.
  if (std::isinf(value)) text = value < 0 ? "-inf" : "inf";
  else if (std::isnan(value)) text = std::signbit(value) ? "-nan" : "nan";
  else return false;
  return true;
}

template <class T>
std::to_chars_result ShortestChars(char* first, char* last, T value, std::chars_format format, bool plain) {
  std::string text;
  if (NotFinite(value, text)) return Write(first, last, text);
  Decimal d = Shortest(value);
  TrimZeros(d);
  if (d.digits == "0") d.exponent = 0;
  const std::string fixed = Fixed(d, static_cast<double>(value)), scientific = Scientific(d);
  // Fixed wins a tie: 10000 and 1e+04 both take five characters, so 10000 stays, while 100000
  // becomes 1e+05. The general format below keeps 100000, its exponent 5 being under 6.
  if (plain) return Write(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
  switch (format) {
    case std::chars_format::fixed: return Write(first, last, fixed);
    case std::chars_format::scientific: return Write(first, last, scientific);
    default: break;
  }
  // General: printf's %g choice at its default precision of 6, with the shortest digits.
  return Write(first, last, d.exponent < -4 || d.exponent >= 6 ? scientific : fixed);
}

template <class T>
std::to_chars_result PrecisionChars(char* first, char* last, T value, std::chars_format format, int precision) {
  std::string text;
  if (NotFinite(value, text)) return Write(first, last, text);
  if (precision < 0) precision = 6;
  const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                        : format == std::chars_format::scientific ? "%.*e"
                                                                  : "%.*g";
  // The first call only measures. The second also writes a terminator, hence the extra byte that
  // is dropped again before copying.
  const int size = std::snprintf(nullptr, 0, pattern, precision, static_cast<double>(value));
  text.resize(static_cast<std::size_t>(size) + 1);
  std::snprintf(text.data(), text.size(), pattern, precision, static_cast<double>(value));
  text.pop_back();
  return Write(first, last, text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be in lower case: setting bit 0x20 folds only the input's letters. The end is
// tested before each read, so a short input is a mismatch.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

// The length of the longest prefix the standard's grammar accepts; 0 when none.
std::size_t Accepted(const char* first, const char* last, std::chars_format format) {
  // Leading blanks and '+' are not skipped, though strtod would take both; such input gives 0.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // The longer word goes first, or "infinity" would stop after "inf".
  if (StartsWithNoCase(p, last, "infinity")) return static_cast<std::size_t>(p + 8 - first);
  if (StartsWithNoCase(p, last, "inf")) return static_cast<std::size_t>(p + 3 - first);
  if (StartsWithNoCase(p, last, "nan")) {
    // A parenthesised tail counts only when it is closed: "nan(ab" accepts just "nan".
    const char* q = p + 3;
    if (q != last && *q == '(') {
      const char* r = q + 1;
      while (r != last && (IsDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
      if (r != last && *r == ')') q = r + 1;
    }
    return static_cast<std::size_t>(q - first);
  }
  const char* digitsStart = p;
  while (p != last && IsDigit(*p)) ++p;
  bool any = p != digitsStart;
  if (p != last && *p == '.') {
    const char* q = p + 1;
    while (q != last && IsDigit(*q)) ++q;
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." does not.
    any = any || q != p + 1;
    p = q;
  }
  if (!any) return 0;
  const bool fixed = format == std::chars_format::fixed;
  const bool needsExponent = format == std::chars_format::scientific;
  // An exponent counts only with a digit in it: "1e+" is read as "1", or refused when the
  // scientific format demands an exponent. In the fixed format "1e5" stops after "1".
  if (!fixed && p != last && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* e = q;
    while (q != last && IsDigit(*q)) ++q;
    if (q != e) return static_cast<std::size_t>(q - first);
  }
  return needsExponent ? 0 : static_cast<std::size_t>(p - first);
}

template <class T>
std::from_chars_result ParseChars(const char* first, const char* last, T& value, std::chars_format format) {
  if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
  const std::size_t length = Accepted(first, last, format);
  if (length == 0) return {first, std::errc::invalid_argument};
  // The copy ends the text where the grammar does. From "0x10" only "0" is accepted, while strtod
  // on the raw input would read on and give 16.
  const std::string text(first, length);
  // The strto functions set errno on failure but do not clear it on success, so an old ERANGE
  // would be mistaken for a new one.
  errno = 0;
  const T parsed = static_cast<T>(Parse(text.c_str(), static_cast<T*>(nullptr)));
  const bool infinite = StartsWithNoCase(first + (*first == '-'), last, "inf");
  // ERANGE alone is not enough, as C libraries may also set it for subnormal results, which are
  // usable. Overflow to infinity and underflow to zero are the failures; they leave value
  // untouched and point past the number.
  if (errno == ERANGE && ((std::isinf(parsed) && !infinite) || parsed == 0)) return {first + length, std::errc::result_out_of_range};
  value = parsed;
  return {first + length, std::errc{}};
}

}  // namespace

// With plain set, the shorter layout is chosen and the format argument is not consulted.
std::to_chars_result ToChars(char* f, char* l, float v) { return ShortestChars(f, l, v, std::chars_format::general, true); }
std::to_chars_result ToChars(char* f, char* l, double v) { return ShortestChars(f, l, v, std::chars_format::general, true); }
std::to_chars_result ToChars(char* f, char* l, float v, std::chars_format fmt) { return ShortestChars(f, l, v, fmt, false); }
std::to_chars_result ToChars(char* f, char* l, double v, std::chars_format fmt) { return ShortestChars(f, l, v, fmt, false); }
std::to_chars_result ToChars(char* f, char* l, float v, std::chars_format fmt, int p) { return PrecisionChars(f, l, v, fmt, p); }
std::to_chars_result ToChars(char* f, char* l, double v, std::chars_format fmt, int p) { return PrecisionChars(f, l, v, fmt, p); }

std::from_chars_result FromChars(const char* f, const char* l, float& v, std::chars_format fmt) { return ParseChars(f, l, v, fmt); }
std::from_chars_result FromChars(const char* f, const char* l, double& v, std::chars_format fmt) { return ParseChars(f, l, v, fmt); }

}  // namespace engine::float_chars_fallback
