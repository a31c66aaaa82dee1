#pragma once
// Stand-in for the analytics service's SDK. Reported events wait in a buffer; FlushBuffer hands
// them, in order, to the sink. The file sink appends one JSON line per event:
//   {"event": "level_start", "params": {"level_number": 1, "level_name": "001_wave"}}
// (parameters in the order given, ": " and ", " between parts, strings JSON-escaped).
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int32_t>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
};

// The line an event is written as (without the newline).
std::string AnalyticsLine(const AnalyticsEvent& event);

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// Appends to a .jsonl file; each line is on disk when Send returns.
class FileAnalyticsSink final : public AnalyticsSink {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened.
  explicit FileAnalyticsSink(const std::string& path);
  void Send(const AnalyticsEvent& event) override;

 private:
  std::string _path;
  std::ofstream _out;
};

// Keeps what it receives, for tests.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void Send(const AnalyticsEvent& event) override { _events.push_back(event); }
  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  std::vector<std::string> Lines() const;
  void Clear() { _events.clear(); }

 private:
  std::vector<AnalyticsEvent> _events;
};

class Analytics {
 public:
  Analytics() = default;
  // Whatever is still buffered goes to the sink.
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void ReportEvent(std::string name, AnalyticsParams params);
  void FlushBuffer();

  // Without a sink, flushed events are dropped.
  void SetSink(std::unique_ptr<AnalyticsSink> sink) { _sink = std::move(sink); }
  AnalyticsSink* Sink() const { return _sink.get(); }
  std::size_t Buffered() const { return _buffer.size(); }

 private:
  std::vector<AnalyticsEvent> _buffer;
  std::unique_ptr<AnalyticsSink> _sink;
};

class World;

// Installs a recording sink on the world's analytics and returns it (tests).
RecordingAnalyticsSink& RecordAnalytics(World& world);

}  // namespace engine
