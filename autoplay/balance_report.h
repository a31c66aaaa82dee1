#pragma once
// The balance report of a simulation: how careers of autoplayed plays progress, profile by
// profile, as a self-contained HTML page (inline SVG, no network) and the raw rows as CSV.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "autoplay/play_record.h"

namespace autoplay {

// A budget of coins put into one upgrade on sampled mid-career records, against the same records
// unchanged: the mean wave reached and the coins earned over the plays that follow.
struct MarginalValue {
  std::string upgrade;
  double levels = 0;        // levels the budget bought, mean over the records
  double waveGain = 0;      // mean wave reached, less the unchanged records'
  double coinGain = 0;      // coins earned over the unchanged records', less 1
};

struct MarginalStudy {
  float budget = 0;
  int records = 0;          // sampled careers
  int atPlay = 0;           // taken after this many plays
  int plays = 0;            // plays after the change
  std::vector<MarginalValue> values;
};

struct SimulationInfo {
  int careers = 0;  // per profile
  int plays = 0;
  unsigned long long seed = 0;
  int jobs = 0;
  double wallSeconds = 0.0;
  std::vector<std::string> profiles = {};  // in the order asked for; empty: the records' own
  std::string compareLabel = {};           // where the compared plays came from
  std::map<std::string, std::string> tabOf = {};  // upgrade kind -> its store tab
  std::vector<std::string> items = {};     // every upgrade and skill a player could buy
  MarginalStudy marginal = {};             // no values: not measured
};

// One line of the goals table: what was measured and whether it meets the goal.
struct GoalCheck {
  std::string goal;
  std::string measured;
  bool met = false;
  std::string profile = {};  // the profile it was measured on
};

// The goals for each profile of the records (all of them when `profiles` is empty).
std::vector<GoalCheck> CheckBalanceGoals(const std::vector<PlayRecord>& records, int plays,
                                         const std::vector<std::string>& profiles = {});

// Every upgrade worth at least +2 waves or +10 % coins for the budget, or named as short.
GoalCheck CheckMarginalValues(const MarginalStudy& study);

void WriteReportHtml(std::ostream& out, const std::vector<PlayRecord>& records, const SimulationInfo& info,
                     const std::vector<PlayRecord>& compared = {});

// The middle value and the quartiles of `values` (linear interpolation); zeros for none.
struct Spread {
  double q25 = 0, median = 0, q75 = 0;
};
Spread SpreadOf(std::vector<double> values);

// Waves in a cycle of five end in a boss wave.
inline constexpr int kWavesPerCycle = 5;

}  // namespace autoplay
