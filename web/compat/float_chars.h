#pragma once
// Floating-point to_chars and from_chars on top of the C library, for a standard library that
// lacks them (libc++ 13, as in Debian's emscripten). Same text as the standard's: the shortest
// that reads back exactly (fixed or scientific, whichever is shorter, fixed on a tie), printf's
// for a given precision; parsing is locale-free like the standard's. Builds anywhere, so the
// native tests hold it to the native library's results.
#include <charconv>

namespace spirehold_compat {

std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);

std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace spirehold_compat

// libc++ 13 (Debian's emscripten) has none of them; the fallbacks stand in.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* f, char* l, float v) { return spirehold_compat::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return spirehold_compat::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) { return spirehold_compat::ToChars(f, l, v, fmt); }
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) { return spirehold_compat::ToChars(f, l, v, fmt); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt, int precision) {
  return spirehold_compat::ToChars(f, l, v, fmt, precision);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt, int precision) {
  return spirehold_compat::ToChars(f, l, v, fmt, precision);
}
inline from_chars_result from_chars(const char* f, const char* l, float& v, chars_format fmt = chars_format::general) {
  return spirehold_compat::FromChars(f, l, v, fmt);
}
inline from_chars_result from_chars(const char* f, const char* l, double& v, chars_format fmt = chars_format::general) {
  return spirehold_compat::FromChars(f, l, v, fmt);
}
}  // namespace std
#endif
