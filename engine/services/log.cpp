#include "engine/services/log.h"

#include <fstream>
#include <iostream>

namespace engine {

namespace {

struct LogState {
  std::ofstream file;
  bool echoInfo = true;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  if (s.capture) {
    s.capture->_lines.push_back({level, std::string(line)});
    return;
  }
  std::string text = Prefix(level);
  text.append(line);
  text.push_back('\n');
  if (level != LogLevel::Info || s.echoInfo) std::clog.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (s.file.is_open()) {
    s.file << text;
    // Errors are the lines one wants to read after a crash.
    if (level == LogLevel::Error) s.file.flush();
  }
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  s.file.close();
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

LogCapture::LogCapture() : _outer(State().capture) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = _outer; }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : _lines) out.push_back(l.text);
  return out;
}

}  // namespace engine
