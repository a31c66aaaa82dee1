#pragma once
// What a fixed budget of coins is worth in each store upgrade, measured on mid-career records: each
// sampled record gets the budget's worth of levels of one upgrade and plays on with the menu left
// alone, beside the same record unchanged on the same seeds.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/balance_report.h"
#include "game/progression/kinds.h"

struct MarginalOptions {
  std::string executable;
  std::string gameData;            // empty: the binary's own
  std::shared_ptr<const SaveSystem::Kinds> kinds;  // those of gameData
  std::string profile;             // the careers that are sampled play by it
  std::vector<unsigned long long> seeds;  // one per sampled career, as its career was seeded
  int atPlay = 20;                 // the records are taken after this many plays
  int plays = 2;                   // plays each changed record goes on for
  float budget = 1500.f;
  int jobs = 1;
  std::string scratch;             // a folder to work in
};

// Empty with a message on stderr when a run failed.
std::vector<autoplay::MarginalValue> MeasureMarginalValues(const MarginalOptions& o);
