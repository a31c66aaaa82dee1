#pragma once
// Floats to text and back as std::to_chars and std::from_chars give them: the shortest text
// that reads back exactly (fixed or scientific, whichever is shorter, fixed on a tie), printf's
// for a given precision, parsing free of the locale. Call these rather than std's: the old
// libc++ of Debian's emscripten has no floating-point to_chars or from_chars, and there the
// fallbacks on the C library stand in. The fallbacks build anywhere, so the native tests hold
// them to the native library's results.
#include <charconv>

namespace engine {

namespace float_chars_fallback {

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

}  // namespace float_chars_fallback

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
using float_chars_fallback::FromChars;
using float_chars_fallback::ToChars;
#else
inline std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
inline std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
inline std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}
inline std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}
inline std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                        std::chars_format format = std::chars_format::general) {
  return std::from_chars(first, last, value, format);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                        std::chars_format format = std::chars_format::general) {
  return std::from_chars(first, last, value, format);
}
#endif

}  // namespace engine
