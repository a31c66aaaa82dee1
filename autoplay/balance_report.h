#pragma once
// The balance report of a simulation: how careers of autoplayed plays progress, as a
// self-contained HTML page (inline SVG, no network) and the raw rows as CSV.
#include <iosfwd>
#include <string>
#include <vector>

#include "autoplay/play_record.h"

namespace autoplay {

struct SimulationInfo {
  int careers = 0;
  int plays = 0;
  unsigned long long seed = 0;
  int jobs = 0;
  double wallSeconds = 0.0;
};

// One line of the goals table: what was measured and whether it meets the goal.
struct GoalCheck {
  std::string goal;
  std::string measured;
  bool met = false;
};

std::vector<GoalCheck> CheckBalanceGoals(const std::vector<PlayRecord>& records, int plays);

void WriteReportHtml(std::ostream& out, const std::vector<PlayRecord>& records, const SimulationInfo& info);
void WriteRecordsCsv(std::ostream& out, const std::vector<PlayRecord>& records);

// The middle value and the quartiles of `values` (linear interpolation); zeros for none.
struct Spread {
  double q25 = 0, median = 0, q75 = 0;
};
Spread SpreadOf(std::vector<double> values);

}  // namespace autoplay
