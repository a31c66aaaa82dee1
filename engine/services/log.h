#pragma once
// The diagnostic log, for developers (the player never sees it). Lines go to stderr and, once a
// file is opened, to that file too. Main thread only, like everything else.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  // Developer lines of the play ("Ricochet!", "target: ..."): many per second in a long fight.
  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Appends to `path` from now on; false (and a line on stderr) when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Info lines on stderr can be turned off (a long headless play logs a lot); warnings,
  // errors and the file are not affected.
  static void SetEchoInfo(bool echo);
  // Lines below `level` are dropped (Info by default: no debug lines). Warnings and errors
  // are always written, whatever the level.
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // "debug", "info", "warning": the values of --log-level; nothing for another text.
  static bool ParseLevel(std::string_view text, LogLevel& level);
};

// Collects the lines written while it lives (innermost capture wins), whatever the level, and
// keeps them off stderr. For tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  std::vector<std::string> Texts() const;
  void Clear() { _lines.clear(); }

 private:
  friend class Log;
  std::vector<Line> _lines;
  LogCapture* _outer;
};

}  // namespace engine
