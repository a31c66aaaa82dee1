#pragma once
// Every number the player sees goes through here, so that all labels round the same way.
//
// Display formats ("0", "0.0", "000" in "{0:0.0}s") round half away from zero. A float's tie is
// judged on its value as a 7-significant-digit decimal, the precision a float carries: seven
// steps of 0.15 on 0.5 sum to 1.54999995 and the player expects 1.6. Digits beyond those seven
// come from the exact value, so large whole amounts are not blurred. The decimal separator is
// that of the C locale's LC_NUMERIC; there is no digit grouping.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class NumberFormat {
 public:
  // One argument of Format: a number, a text or a flag (shown as True or False).
  class Arg {
   public:
    Arg(float v) : _value(v) {}
    Arg(double v) : _value(static_cast<float>(v)) {}
    template <std::integral I>
      requires(!std::same_as<I, bool>)
    Arg(I v) : _value(static_cast<std::int64_t>(v)) {}
    template <std::same_as<bool> B>
    Arg(B v) : _value(v) {}
    Arg(const char* v) : _value(std::string(v)) {}
    Arg(std::string_view v) : _value(std::string(v)) {}
    Arg(const std::string& v) : _value(v) {}

    std::string Render(std::string_view pattern) const;

   private:
    std::variant<float, std::int64_t, bool, std::string> _value;
  };

  // Composite format: "{0}", "{1:0.00}", "{{" and "}}" for braces. A pattern that names a
  // missing argument or an unknown pattern is a programming error: std::invalid_argument.
  static std::string Format(std::string_view pattern, std::initializer_list<Arg> args);

  // "0.00"-style pattern: zeros before the point are the least number of integer digits.
  static std::string Custom(float value, std::string_view pattern);
  static std::string Custom(std::int64_t value, std::string_view pattern);

  // Fixed decimals, at least minIntegerDigits before the point.
  static std::string Fixed(float value, int decimals, int minIntegerDigits = 1);

  // Below `from` the value in `pattern`; from there on three significant digits and a suffix
  // (12.3K, 456K, 4.56M, 1.20B, 3.00T), for labels too narrow for every digit.
  static std::string Abbreviated(double value, std::string_view pattern = "0", double from = 10000.0);

  // The shortest text that reads back to the same float ("100", "12.5", "1E+20").
  static std::string General(float value);

  // Nearest whole number, ties to even; saturates at the int limits, NaN gives 0.
  static int RoundToInt(float value);

  static std::string DecimalSeparator();
};
