#pragma once
// In the browser, reported events go to the console, one JSON line each, as the desktop's
// analytics file holds them.
#include <emscripten/emscripten.h>

#include "engine/services/analytics.h"

namespace web {

class ConsoleAnalyticsSink final : public engine::AnalyticsSink {
 public:
  void Send(const engine::AnalyticsEvent& event) override {
    emscripten_console_log(("analytics " + engine::AnalyticsLine(event)).c_str());
  }
};

}  // namespace web
