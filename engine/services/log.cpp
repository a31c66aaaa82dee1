/*
 * Sends each line to the innermost capture or, without one, to stderr and an optional file.
 * Everything shares the one LogState behind State(). Captures form a stack linked through _outer,
 * so they must be destroyed in reverse order of creation.
 */
#include "engine/services/log.h"

#include <fstream>
#include <iostream>

namespace engine {

namespace {

struct LogState {
  std::ofstream file;
  bool echoInfo = true;
  LogLevel level = LogLevel::Info;
  LogCapture* capture = nullptr;
};

LogState& State() {
  // Built on first use, so logging works even during static initialisation.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  // Comes before the level check, so a capture also sees lines below the level; the file gets none
  // of them.
  if (s.capture) {
    s.capture->_lines.push_back({level, std::string(line)});
    return;
  }
  if (level < LogLevel::Warning && level < s.level) return;
  std::string text = Prefix(level);
  text.append(line);
  text.push_back('\n');
  // Turning the echo off silences debug lines here as well as info.
  if (level >= LogLevel::Warning || s.echoInfo) std::clog.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (s.file.is_open()) {
    s.file << text;
    // Errors are the lines one wants to read after a crash.
    if (level == LogLevel::Error) s.file.flush();
  }
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  s.file.close();
  // Closing a stream that has no open file sets its fail bit; this resets it before the new
  // attempt. The previous file stays closed even if opening fails.
  s.file.clear();
  s.file.open(path, std::ios::app);
  if (!s.file) {
    std::clog << "error: cannot open the log file " << path << '\n';
    return false;
  }
  return true;
}

void Log::CloseFile() { State().file.close(); }

void Log::SetEchoInfo(bool echo) { State().echoInfo = echo; }

void Log::SetLevel(LogLevel level) { State().level = level; }

LogLevel Log::Level() { return State().level; }

// On false, level keeps its old value; "error" is not accepted.
bool Log::ParseLevel(std::string_view text, LogLevel& level) {
  if (text == "debug") level = LogLevel::Debug;
  else if (text == "info") level = LogLevel::Info;
  else if (text == "warning") level = LogLevel::Warning;
  else return false;
  return true;
}

LogCapture::LogCapture() : _outer(State().capture) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = _outer; }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : _lines) out.push_back(l.text);
  return out;
}

}  // namespace engine
