/*
 * Buffers reported events and passes them to a replaceable sink. ReportEvent only appends;
 * FlushBuffer, which the destructor also runs, sends the events in order. The file sink writes
 * each as a line from AnalyticsLine, while the recording sink keeps the events and formats them on
 * request.
 */
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace engine {

namespace {

void AppendString(std::string& out, const std::string& s) {
  // Bad UTF-8 is replaced rather than thrown on: an event is never lost for one character.
  out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string AnalyticsLine(const AnalyticsEvent& event) {
  std::string out = "{\"event\": ";
  AppendString(out, event.name);
  out += ", \"params\": {";
  bool first = true;
  // Writing the object by hand keeps the given order and repeated keys, which a default
  // nlohmann::json object would sort and merge.
  for (const auto& [key, value] : event.params) {
    if (!first) out += ", ";
    first = false;
    AppendString(out, key);
    out += ": ";
    if (const auto* s = std::get_if<std::string>(&value))
      AppendString(out, *s);
    else
      out += std::to_string(std::get<std::int32_t>(value));
  }
  out += "}}";
  return out;
}

FileAnalyticsSink::FileAnalyticsSink(const std::string& path)
    : _path(path), _out(path, std::ios::app | std::ios::binary) {
  if (!_out) throw std::runtime_error("cannot open the analytics file " + path);
}

void FileAnalyticsSink::Send(const AnalyticsEvent& event) {
  _out << AnalyticsLine(event) << '\n';
  // Flushing before the check brings buffered write errors to light now.
  _out.flush();
  if (!_out) {
    Log::Error("cannot write to the analytics file " + _path);
    // A stream left in the failed state would refuse every later event.
    _out.clear();
  }
}

std::vector<std::string> RecordingAnalyticsSink::Lines() const {
  std::vector<std::string> out;
  for (auto& e : _events) out.push_back(AnalyticsLine(e));
  return out;
}

Analytics::~Analytics() { FlushBuffer(); }

void Analytics::ReportEvent(std::string name, AnalyticsParams params) {
  _buffer.push_back({std::move(name), std::move(params)});
}

void Analytics::FlushBuffer() {
  std::vector<AnalyticsEvent> pending;
  // Emptying the buffer first means an event reported during Send waits for the next flush and
  // cannot disturb the loop.
  pending.swap(_buffer);
  if (!_sink) return;
  for (const auto& e : pending) _sink->Send(e);
}

RecordingAnalyticsSink& RecordAnalytics(World& world) {
  auto sink = std::make_unique<RecordingAnalyticsSink>();
  // Taken before the move; it stays valid until the sink is replaced or destroyed.
  RecordingAnalyticsSink& ref = *sink;
  world.Get<Analytics>().SetSink(std::move(sink));
  return ref;
}

}  // namespace engine
