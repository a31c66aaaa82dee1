#include "autoplay/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

#include "autoplay/svg_plot.h"

namespace autoplay {

namespace {

// Purchases are named "<kind>:<what>", e.g. "skill:RapidFire", "row:Damage", "upgrade:Damage".
std::string KindOf(const std::string& item) { return item.substr(0, item.find(':')); }
std::string WhatOf(const std::string& item) {
  const std::size_t colon = item.find(':');
  return colon == std::string::npos ? item : item.substr(colon + 1);
}

std::map<int, std::vector<const PlayRecord*>> ByPlay(const std::vector<PlayRecord>& records) {
  std::map<int, std::vector<const PlayRecord*>> plays;
  for (const PlayRecord& r : records) plays[r.play].push_back(&r);
  return plays;
}

std::map<int, std::vector<const PlayRecord*>> ByCareer(const std::vector<PlayRecord>& records) {
  std::map<int, std::vector<const PlayRecord*>> careers;
  for (const PlayRecord& r : records) careers[r.career].push_back(&r);
  for (auto& [career, list] : careers)
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->play < b->play; });
  return careers;
}

template <class Field>
Spread SpreadAt(const std::vector<const PlayRecord*>& plays, Field field) {
  std::vector<double> values;
  for (const PlayRecord* r : plays) values.push_back(field(*r));
  return SpreadOf(values);
}

double MedianBestAt(const std::map<int, std::vector<const PlayRecord*>>& byPlay, int play) {
  auto it = byPlay.find(play);
  return it == byPlay.end() ? 0.0 : SpreadAt(it->second, [](const PlayRecord& r) { return r.bestWave; }).median;
}

std::string Fmt(const char* format, auto... values) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

// Plays in a row whose best stayed where it was, before `before`.
int LongestStall(const std::vector<const PlayRecord*>& career, int before) {
  int longest = 0, run = 0, best = 0;
  for (const PlayRecord* r : career) {
    if (r->play >= before) break;
    run = r->play > 1 && r->bestWave <= best ? run + 1 : 0;
    best = std::max(best, r->bestWave);
    longest = std::max(longest, run);
  }
  return longest;
}

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

}  // namespace

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    const double pos = q * static_cast<double>(values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(pos);
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
  };
  return {at(0.25), at(0.5), at(0.75)};
}

std::vector<GoalCheck> CheckBalanceGoals(const std::vector<PlayRecord>& records, int plays) {
  std::vector<GoalCheck> checks;
  const auto byPlay = ByPlay(records);
  const auto byCareer = ByCareer(records);

  if (auto first = byPlay.find(1); first != byPlay.end()) {
    int lo = 1 << 30, hi = 0;
    for (const PlayRecord* r : first->second) lo = std::min(lo, r->wave), hi = std::max(hi, r->wave);
    checks.push_back({"the first play ends between wave 3 and wave 12", Fmt("waves %d to %d", lo, hi),
                      lo >= 3 && hi <= 12});
  }
  if (plays > 10) {
    const int late = std::min(plays, 40);
    const double at3 = MedianBestAt(byPlay, 3), at10 = MedianBestAt(byPlay, 10), atLate = MedianBestAt(byPlay, late);
    checks.push_back({"the median best wave rises: play 10 above play 3, play " + std::to_string(late) + " above play 10",
                      Fmt("%.1f, %.1f, %.1f", at3, at10, atLate), at10 > at3 && atLate > at10});
  }

  int worstStall = 0;
  for (const auto& [career, list] : byCareer) worstStall = std::max(worstStall, LongestStall(list, 30));
  checks.push_back({"no career goes 8 plays in a row without a new best before play 30",
                    Fmt("longest stall %d plays", worstStall), worstStall < 8});

  int fewest = 1 << 30, fewestAt = 0;
  // Plays that most careers left rather than lost say nothing about where the tower falls.
  for (const auto& [play, list] : byPlay) {
    std::set<int> waves;
    std::size_t losses = 0;
    for (const PlayRecord* r : list)
      if (r->result == "lose") waves.insert(r->wave), ++losses;
    if (losses >= 3 && static_cast<int>(waves.size()) < fewest) fewest = static_cast<int>(waves.size()), fewestAt = play;
  }
  if (fewestAt)
    checks.push_back({"the deaths of each play spread over at least 3 waves across careers",
                      Fmt("fewest: %d waves (play %d)", fewest, fewestAt), fewest >= 3});

  std::set<std::string> skills, rows;
  for (const PlayRecord& r : records)
    if (r.play <= 40)
      for (const std::string& item : r.bought) {
        if (KindOf(item) == "skill") skills.insert(WhatOf(item));
        if (KindOf(item) == "row") rows.insert(WhatOf(item));
      }
  checks.push_back({"all four skills and rows of all three tabs bought in some career within 40 plays",
                    Fmt("%zu skills, rows of %zu tabs", skills.size(), rows.size()), skills.size() >= 4 && rows.size() >= 3});
  return checks;
}

void WriteReportHtml(std::ostream& out, const std::vector<PlayRecord>& records, const SimulationInfo& info) {
  const auto byPlay = ByPlay(records);
  const auto byCareer = ByCareer(records);

  SvgPlot waves("Best and reached wave per play (median, quartiles shaded)", "play", "wave");
  SvgPlot coins("Coins at the start of each play (median, quartiles shaded)", "play", "coins");
  std::vector<XY> bestMid, bestLo, bestHi, reachedMid, reachedLo, reachedHi, coinsMid, coinsLo, coinsHi;
  for (const auto& [play, list] : byPlay) {
    const double x = play;
    const Spread best = SpreadAt(list, [](const PlayRecord& r) { return r.bestWave; });
    const Spread reached = SpreadAt(list, [](const PlayRecord& r) { return r.wave; });
    const Spread money = SpreadAt(list, [](const PlayRecord& r) { return r.coinsAtStart; });
    bestMid.push_back({x, best.median}), bestLo.push_back({x, best.q25}), bestHi.push_back({x, best.q75});
    reachedMid.push_back({x, reached.median}), reachedLo.push_back({x, reached.q25}), reachedHi.push_back({x, reached.q75});
    coinsMid.push_back({x, money.median}), coinsLo.push_back({x, money.q25}), coinsHi.push_back({x, money.q75});
  }
  waves.AddBand(bestLo, bestHi, kPalette[0]);
  waves.AddBand(reachedLo, reachedHi, kPalette[1]);
  waves.AddLine(bestMid, kPalette[0], "best wave");
  waves.AddLine(reachedMid, kPalette[1], "reached wave");
  coins.AddBand(coinsLo, coinsHi, kPalette[4]);
  coins.AddLine(coinsMid, kPalette[4], "coins");

  SvgPlot minutes("Game minutes played against best wave, one line per career", "game minutes", "best wave");
  for (const auto& [career, list] : byCareer) {
    std::vector<XY> line;
    double total = 0;
    for (const PlayRecord* r : list) line.push_back({total += r->gameSeconds / 60.0, static_cast<double>(r->bestWave)});
    minutes.AddLine(line, kPalette[career % 10], "career " + std::to_string(career));
  }

  // Purchases by the end of each play, by kind, median across careers.
  SvgPlot bought("Purchases made by the end of each play (median across careers)", "play", "purchases");
  std::set<std::string> kinds;
  for (const PlayRecord& r : records)
    for (const std::string& item : r.bought) kinds.insert(KindOf(item));
  int shade = 0;
  for (const std::string& kind : kinds) {
    std::map<int, std::vector<double>> totals;  // play -> each career's count so far
    for (const auto& [career, list] : byCareer) {
      double count = 0;
      for (const PlayRecord* r : list) {
        for (const std::string& item : r->bought) count += KindOf(item) == kind ? 1 : 0;
        totals[r->play].push_back(count);
      }
    }
    std::vector<XY> line;
    for (const auto& [play, counts] : totals) line.push_back({static_cast<double>(play), SpreadOf(counts).median});
    bought.AddLine(line, kPalette[(shade++ + 2) % 10], kind);
  }

  std::map<std::string, double> killers, firstPlayDeaths, careersBuying, purchases;
  for (const PlayRecord& r : records) {
    if (r.result == "lose") killers[r.killer.empty() ? "(unknown)" : r.killer] += 1;
    if (r.play == 1) firstPlayDeaths["wave " + Fmt("%02d", r.wave)] += 1;
    for (const std::string& item : r.bought) purchases[item] += 1;
  }
  for (const auto& [career, list] : byCareer) {
    std::set<std::string> items;
    for (const PlayRecord* r : list) items.insert(r->bought.begin(), r->bought.end());
    for (const std::string& item : items) careersBuying[item] += 1;
  }
  auto bars = [](const std::map<std::string, double>& m) {
    return std::vector<std::pair<std::string, double>>(m.begin(), m.end());
  };

  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Spirehold balance report</title>\n"
         "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:1340px}"
         "svg.plot{background:#fafafa;border:1px solid #ddd;margin:6px;font-size:11px}"
         "svg .title{font-size:14px;font-weight:bold}svg .grid{stroke:#e4e4e4}svg .axis{stroke:#888}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}"
         ".met{color:#1a7f37}.missed{color:#c62828;font-weight:bold}</style></head><body>\n";
  out << "<h1>Spirehold balance report</h1>\n<p>" << info.careers << " careers of " << info.plays
      << " plays from a fresh record, seed " << info.seed << ", " << records.size() << " plays recorded, "
      << info.jobs << " processes, " << Fmt("%.1f", info.wallSeconds) << " s of wall time.</p>\n";
  out << "<h2>Goals</h2>\n<table><tr><th>goal</th><th>measured</th><th></th></tr>\n";
  for (const GoalCheck& c : CheckBalanceGoals(records, info.plays))
    out << "<tr><td>" << HtmlEscape(c.goal) << "</td><td>" << HtmlEscape(c.measured) << "</td><td class=\""
        << (c.met ? "met\">met" : "missed\">missed") << "</td></tr>\n";
  out << "</table>\n<h2>Progress</h2>\n" << waves.Render() << coins.Render() << minutes.Render();
  out << "<h2>Deaths</h2>\n" << SvgBars("What struck the tower last (lost plays)", bars(killers), kPalette[1], "plays")
      << SvgBars("Where the first play ended", bars(firstPlayDeaths), kPalette[3], "careers");
  out << "<h2>Purchases</h2>\n" << bought.Render()
      << SvgBars("Careers that bought each item at least once", bars(careersBuying), kPalette[2], "careers")
      << SvgBars("Times each item was bought, all careers", bars(purchases), kPalette[0], "times");
  out << "<p>Raw data: the CSV file beside this page.</p>\n</body></html>\n";
}

void WriteRecordsCsv(std::ostream& out, const std::vector<PlayRecord>& records) {
  out << "career,play,wave,best_wave,coins_at_start,game_seconds,result,killer,bought\n";
  for (const PlayRecord& r : records) {
    std::string bought;
    for (const std::string& item : r.bought) bought += (bought.empty() ? "" : " ") + item;
    out << r.career << ',' << r.play << ',' << r.wave << ',' << r.bestWave << ',' << Fmt("%.2f", r.coinsAtStart) << ','
        << Fmt("%.2f", r.gameSeconds) << ',' << r.result << ',' << r.killer << ",\"" << bought << "\"\n";
  }
}

}  // namespace autoplay
