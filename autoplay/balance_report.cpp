/*
 * Turns the records of simulated plays into balance goals, each met or missed, and an HTML page
 * with plots. WriteReportHtml splits the records by profile, has CheckBalanceGoals judge them,
 * then writes the goal table, the comparison plots and a section per profile. Underneath, records
 * are grouped by play number, to compare careers at the same point, or by career, to follow one in
 * play order. Most figures are medians from SpreadOf. The groups hold pointers into the caller's
 * record vector, which must stay alive and unchanged while they are used.
 */
#include "autoplay/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

#include "autoplay/svg_plot.h"

namespace autoplay {

namespace {

using Plays = std::vector<const PlayRecord*>;

// Purchases are named "<kind>:<what>", e.g. "skill:RapidFire", "row:Damage", "upgrade:Damage".
std::string KindOf(const std::string& item) { return item.substr(0, item.find(':')); }
// An item without a colon, such as "slot", is both its own kind and its own name.
std::string WhatOf(const std::string& item) {
  const std::size_t colon = item.find(':');
  return colon == std::string::npos ? item : item.substr(colon + 1);
}
// Bought in the main menu, with coins (in-game purchases are paid in ingots and last one play).
bool InMenu(const std::string& item) { return KindOf(item) != "ingame"; }

// Groups across careers, so each list holds up to one record per career for that play number. A
// play nobody reached has no entry, so no list is empty.
std::map<int, Plays> ByPlay(const Plays& records) {
  std::map<int, Plays> plays;
  for (const PlayRecord* r : records) plays[r->play].push_back(r);
  return plays;
}

// Expects the records of a single profile: the key is the career number alone, so careers of two
// profiles with the same number would be merged. The sort matters, because the stall, cadence and
// spending figures below read neighbouring plays as consecutive.
std::map<int, Plays> ByCareer(const Plays& records) {
  std::map<int, Plays> careers;
  for (const PlayRecord* r : records) careers[r->career].push_back(r);
  for (auto& [career, list] : careers) std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->play < b->play; });
  return careers;
}

// Names asked for are returned as they are, in their order and even without records; otherwise
// profiles come in order of first appearance, which also fixes their order in the report.
std::vector<std::string> ProfilesOf(const std::vector<PlayRecord>& records, const std::vector<std::string>& asked) {
  if (!asked.empty()) return asked;
  std::vector<std::string> found;
  for (const PlayRecord& r : records)
    if (std::find(found.begin(), found.end(), r.profile) == found.end()) found.push_back(r.profile);
  return found;
}

// The pointers refer to elements of `records`, so that vector must outlive the result and must not
// grow meanwhile.
Plays OfProfile(const std::vector<PlayRecord>& records, const std::string& profile) {
  Plays plays;
  for (const PlayRecord& r : records)
    if (r.profile == profile) plays.push_back(&r);
  return plays;
}

template <class Field>
Spread SpreadAt(const Plays& plays, Field field) {
  std::vector<double> values;
  for (const PlayRecord* r : plays) values.push_back(field(*r));
  return SpreadOf(values);
}

// A play nobody reached gives 0, so a goal that needs a rise to that play is missed rather than
// skipped.
double MedianBestAt(const std::map<int, Plays>& byPlay, int play) {
  auto it = byPlay.find(play);
  return it == byPlay.end() ? 0.0 : SpreadAt(it->second, [](const PlayRecord& r) { return r.bestWave; }).median;
}

// The values pass through C varargs, so their types must match the format exactly and a
// std::string cannot be passed. Text beyond 255 characters is cut off, and a literal percent sign
// is written as %%.
std::string Fmt(const char* format, auto... values) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

// Plays in a row whose best stayed where it was, before `before`.
int LongestStall(const Plays& career, int before) {
  int longest = 0, run = 0, best = 0;
  for (const PlayRecord* r : career) {
    if (r->play >= before) break;
    // Play 1 has nothing to improve on and never counts. Bests of 5, 5, 7, 7, 7 give runs of 0, 1,
    // 0, 1, 2, so the longest stall is 2.
    run = r->play > 1 && r->bestWave <= best ? run + 1 : 0;
    best = std::max(best, r->bestWave);
    longest = std::max(longest, run);
  }
  return longest;
}

// The longest run of plays without a new best that starts before `hours` of game time.
int LongestStallWithin(const Plays& career, double hours) {
  int longest = 0, run = 0, best = 0;
  double seconds = 0;
  for (const PlayRecord* r : career) {
    // Tested before this play's time is added, so it is the start of the play that counts. A stall
    // already under way is followed past the limit until a new best ends it; otherwise a long wall
    // that began just inside would be cut short.
    const bool started = seconds < hours * 3600.0 || run > 0;
    seconds += r->gameSeconds;
    if (!started) break;
    run = r->play > 1 && r->bestWave <= best ? run + 1 : 0;
    best = std::max(best, r->bestWave);
    longest = std::max(longest, run);
  }
  return longest;
}

int MenuPurchases(const PlayRecord& r) {
  return static_cast<int>(std::count_if(r.bought.begin(), r.bought.end(), InMenu));
}

// Game minutes played between menu purchases: at each visit that buys, the minutes since the last
// such visit over what it bought. A visit right after a play left on purpose is folded into the
// next one that buys: the leave is the player's whim, and its few minutes over the leftover coins'
// purchases would read as a flood. A career's wait that never ends in a purchase counts at its last
// play once it spans two plays or more: one play without a purchase is a restart from the game-over
// screen, which never passes the menu, and its minutes over no purchase would read as a drought.
// Median across careers, by play.
std::map<int, double> Cadence(const std::map<int, Plays>& byCareer) {
  std::map<int, std::vector<double>> perPlay;
  for (const auto& [career, list] : byCareer) {
    double waited = 0;
    int bought = 0, spanned = 0;
    // Starts at the second record because a wait needs a play before it. A record's purchases were
    // made in the menu before that play, so the minutes of the play before it are added first.
    // With plays of 6 and 4 minutes and then three purchases before the third, the value at play 3
    // is 10 / 3, about 3.3 minutes.
    for (std::size_t i = 1; i < list.size(); ++i) {
      waited += list[i - 1]->gameSeconds / 60.0;
      const int here = MenuPurchases(*list[i]);
      bought += here, ++spanned;
      // `bought` includes `here`, so the divisor is at least 1. When the play before was left,
      // nothing is reset: minutes and purchases both carry over to the next visit.
      if (here > 0 && list[i - 1]->result != "leave") {
        perPlay[list[i]->play].push_back(waited / bought);
        waited = 0, bought = 0, spanned = 0;
      } else if (i + 1 == list.size() && spanned > 1) {
        perPlay[list[i]->play].push_back(bought > 0 ? waited / bought : waited);
      }
    }
  }
  std::map<int, double> medians;
  for (const auto& [play, values] : perPlay) medians[play] = SpreadOf(values).median;
  return medians;
}

// Ten colours; callers that count through profiles or tabs take the index modulo 10, so an
// eleventh line reuses the first colour.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};

// Takes one profile's records and leaves the profile name for the caller to fill in. Goals that
// need more plays or data than there are get left out instead of being reported as missed.
std::vector<GoalCheck> ProfileGoals(const Plays& records, int plays) {
  std::vector<GoalCheck> checks;
  const auto byPlay = ByPlay(records);
  const auto byCareer = ByCareer(records);

  if (auto first = byPlay.find(1); first != byPlay.end()) {
    int lo = 1 << 30, hi = 0;
    std::map<int, int> at;
    for (const PlayRecord* r : first->second) lo = std::min(lo, r->wave), hi = std::max(hi, r->wave), ++at[r->wave];
    int most = 0, mostAt = 0;
    // The map runs in rising wave order and the comparison is strict, so on a tie the lowest wave
    // is named. If 4 of 8 first plays end at wave 5, its share is 50 % and the goal is missed.
    for (const auto& [wave, n] : at)
      if (n > most) most = n, mostAt = wave;
    const double share = 100.0 * most / static_cast<double>(first->second.size());
    checks.push_back({"the first play ends between wave 3 and wave 12, no wave ending more than 40 % of them",
                      Fmt("waves %d to %d; wave %d ends %.0f %%", lo, hi, mostAt, share), lo >= 3 && hi <= 12 && share <= 40.0});
  }
  // From 11 plays on, `late` is above 10; with fewer, it would not be a later play than 10 and the
  // second rise could not be shown.
  if (plays > 10) {
    const int late = std::min(plays, 40);
    const double at3 = MedianBestAt(byPlay, 3), at10 = MedianBestAt(byPlay, 10), atLate = MedianBestAt(byPlay, late);
    checks.push_back({"the median best wave rises: play 10 above play 3, play " + std::to_string(late) + " above play 10",
                      Fmt("%.1f, %.1f, %.1f", at3, at10, atLate), at10 > at3 && atLate > at10});
  }
  if (plays >= 20) {
    // The tail: still rising over the last two fifths of the careers (plays 60 to 100 of 100), up
    // to the last play at least half the careers reached (a career may stop at its frame cap).
    int last = 0;
    // Plays come in rising order, so the highest one that qualifies remains. With 9 careers a play
    // needs 5 records, since 5 * 2 reaches 9 and 4 * 2 does not.
    for (const auto& [play, list] : byPlay)
      if (list.size() * 2 >= byCareer.size() && play <= plays) last = play;
    // Integer arithmetic: 100 plays give 60, and 33 give 19. The goal also demands that `last` is
    // the final play, so careers that mostly stop early miss it even when the median rose.
    const int from = plays * 3 / 5;
    const double a = MedianBestAt(byPlay, from), b = MedianBestAt(byPlay, last);
    checks.push_back({"the median best still rises from play " + std::to_string(from) + " to play " + std::to_string(plays),
                      last < plays ? Fmt("%.1f to %.1f (play %d: the last most careers reached)", a, b, last) : Fmt("%.1f to %.1f", a, b),
                      last == plays && b > a});
  }

  int worstStall = 0, wall = 0;
  for (const auto& [career, list] : byCareer)
    worstStall = std::max(worstStall, LongestStall(list, 30)), wall = std::max(wall, LongestStallWithin(list, 20.0));
  checks.push_back({"no career goes 8 plays in a row without a new best before play 30",
                    Fmt("longest stall %d plays", worstStall), worstStall < 8});
  checks.push_back({"no wall: no career goes 30 plays without a new best within 20 game hours",
                    Fmt("longest run %d plays", wall), wall < 30});

  // The large start value lets the first play that qualifies replace it; fewestAt staying 0 means
  // none did, and the goal is then left out.
  int fewest = 1 << 30, fewestAt = 0;
  // Plays that most careers left rather than lost say nothing about where the tower falls.
  for (const auto& [play, list] : byPlay) {
    std::set<int> waves;
    std::size_t losses = 0;
    for (const PlayRecord* r : list)
      if (r->result == "lose") waves.insert(r->wave), ++losses;
    // With fewer than three losses a play could not show three different waves, so it would miss
    // the goal whatever the balance.
    if (losses >= 3 && static_cast<int>(waves.size()) < fewest) fewest = static_cast<int>(waves.size()), fewestAt = play;
  }
  if (fewestAt)
    checks.push_back({"the deaths of each play spread over at least 3 waves across careers",
                      Fmt("fewest: %d waves (play %d)", fewest, fewestAt), fewest >= 3});

  // Kept as doubles so the share below is a true fraction; integer division would give 0 for any
  // share under one.
  double losses = 0, onBoss = 0;
  for (const PlayRecord* r : records)
    if (r->result == "lose") ++losses, onBoss += r->wave % kWavesPerCycle == 0 ? 1 : 0;
  if (losses > 0)
    checks.push_back({"at most 30 % of the deaths fall on boss waves", Fmt("%.0f %% of %.0f", 100.0 * onBoss / losses, losses),
                      onBoss / losses <= 0.30});

  const auto cadence = Cadence(byCareer);
  std::vector<double> early;
  for (const auto& [play, minutes] : cadence)
    if (play <= 40) early.push_back(minutes);
  // With one or two values the range says little about the spread. With a median of 6 minutes, the
  // values must all lie between 2 and 18.
  if (early.size() >= 3) {
    const double median = SpreadOf(early).median;
    const auto [lo, hi] = std::minmax_element(early.begin(), early.end());
    checks.push_back({"the seesaw: game minutes per menu purchase within 3x of their median over the first 40 plays",
                      Fmt("median %.1f min, range %.1f to %.1f", median, *lo, *hi), *lo >= median / 3.0 && *hi <= median * 3.0});
  }

  // Sets pooled over all careers: four careers that each buy a different skill meet the skill part
  // together.
  std::set<std::string> skills, rows;
  for (const PlayRecord* r : records)
    if (r->play <= 40)
      for (const std::string& item : r->bought) {
        if (KindOf(item) == "skill") skills.insert(WhatOf(item));
        if (KindOf(item) == "row") rows.insert(WhatOf(item));
      }
  checks.push_back({"all four skills and rows of all three tabs bought in some career within 40 plays",
                    Fmt("%zu skills, rows of %zu tabs", skills.size(), rows.size()), skills.size() >= 4 && rows.size() >= 3});
  return checks;
}

}  // namespace

// Quartiles by linear interpolation between sorted neighbours. For 1, 2, 4, 8 the median sits at
// position 1.5 and is 3; the lower quartile at 0.75 is 1.75 and the upper at 2.25 is 5. The vector
// is taken by value, so sorting leaves the caller's order alone.
Spread SpreadOf(std::vector<double> values) {
  // Without this return, size() - 1 would wrap around to a huge number.
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    const double pos = q * static_cast<double>(values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(pos);
    // The clamp keeps a single value from reading past the end; all three results are then that
    // value.
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
  };
  return {at(0.25), at(0.5), at(0.75)};
}

// Runs the goals for each profile on its own records, then compares the profiles with each other.
// The profile name is stamped on each check here, and WriteGoals uses it to choose the column.
std::vector<GoalCheck> CheckBalanceGoals(const std::vector<PlayRecord>& records, int plays,
                                         const std::vector<std::string>& profiles) {
  std::vector<GoalCheck> checks;
  const std::vector<std::string> names = ProfilesOf(records, profiles);
  std::map<std::string, double> at40;
  // In runs shorter than 40 plays the last planned play stands in, and at40 then holds the medians
  // of that play.
  const int late = std::min(plays, 40);
  for (const std::string& profile : names) {
    const Plays mine = OfProfile(records, profile);
    for (GoalCheck& c : ProfileGoals(mine, plays)) {
      c.profile = profile;
      checks.push_back(std::move(c));
    }
    at40[profile] = MedianBestAt(ByPlay(mine), late);
  }
  // A single profile would only be compared with itself. With a best median of 20, each profile
  // needs at least 15.
  if (names.size() > 1) {
    double best = 0;
    for (const auto& [profile, wave] : at40) best = std::max(best, wave);
    for (const std::string& profile : names)
      checks.push_back({"the median best at play " + std::to_string(late) + " within 25 % of the best profile's",
                        Fmt("%.1f against %.1f", at40[profile], best), at40[profile] >= 0.75 * best, profile});
  }
  return checks;
}

GoalCheck CheckMarginalValues(const MarginalStudy& study) {
  std::string shortOnes;
  int below = 0;
  // An upgrade falls short only when it misses both limits; either gain alone is enough. Coin gain
  // is a fraction, so 0.10 is 10 %. The post-increment leaves out the comma before the first name.
  for (const MarginalValue& m : study.values)
    if (m.waveGain < 2.0 && m.coinGain < 0.10) shortOnes += (below++ ? ", " : "") + m.upgrade;
  return {Fmt("every store upgrade worth at least +2 waves or +10 %% coins for %.0f coins after play %d", study.budget, study.atPlay),
          below ? Fmt("%d short: ", below) + shortOnes : std::string("none short"), below == 0, "all"};
}

namespace {

void WriteMarginal(std::ostream& out, const MarginalStudy& study) {
  out << "<h2>What " << Fmt("%.0f", study.budget) << " coins are worth in each upgrade</h2>\n<p>Method: the first " << study.records
      << " careers of the first profile are played again to play " << study.atPlay
      << "; each record is copied once per upgrade and given the levels of that upgrade the budget buys at the record's "
         "prices (from its current level, up to its cap), and once left unchanged. Each copy then plays "
      << study.plays << " plays on the same seeds as the unchanged one, in play as the shipped plan plays, with nothing "
         "bought in the menu. Waves: the mean wave reached, less the unchanged records'. Coins: the coins earned in those "
         "plays over the unchanged records'. A handful of records and plays: differences of a wave or two are noise.</p>\n"
         "<table><tr><th>upgrade</th><th>levels bought</th><th>waves gained</th><th>coins gained</th></tr>\n";
  for (const MarginalValue& m : study.values) {
    // The same limits as in CheckMarginalValues; change them together, or the table's colours will
    // contradict the goal. The colour sits on the coins cell but judges the whole row, so a small
    // coin gain shows as met when the waves suffice.
    const bool worth = m.waveGain >= 2.0 || m.coinGain >= 0.10;
    out << "<tr><td>" << HtmlEscape(m.upgrade) << "</td><td>" << Fmt("%.1f", m.levels) << "</td><td>" << Fmt("%+.1f", m.waveGain)
        << "</td><td class=\"" << (worth ? "met" : "missed") << "\">" << Fmt("%+.0f %%", 100.0 * m.coinGain) << "</td></tr>\n";
  }
  out << "</table>\n";
}

// One row a goal, one column a profile: a designer reads across to compare the profiles.
void WriteGoals(std::ostream& out, const std::vector<GoalCheck>& checks) {
  // Rows are matched by the exact goal text, so profiles share a row only if their wording is
  // identical. Anything measured belongs in `measured`; a number that differs by profile inside
  // the goal text would split the row.
  std::vector<std::string> goals, profiles;
  std::map<std::pair<std::string, std::string>, const GoalCheck*> cell;
  for (const GoalCheck& c : checks) {
    if (std::find(goals.begin(), goals.end(), c.goal) == goals.end()) goals.push_back(c.goal);
    if (std::find(profiles.begin(), profiles.end(), c.profile) == profiles.end()) profiles.push_back(c.profile);
    cell[{c.goal, c.profile}] = &c;
  }
  out << "<table class=\"goals\"><tr><th>goal</th>";
  for (const std::string& p : profiles) out << "<th>" << HtmlEscape(p) << "</th>";
  out << "</tr>\n";
  for (const std::string& g : goals) {
    out << "<tr><td>" << HtmlEscape(g) << "</td>";
    for (const std::string& p : profiles) {
      auto it = cell.find({g, p});
      // Some profiles lack a goal, as when it was left out for want of data or belongs to the
      // "all" column; their cell stays blank.
      if (it == cell.end()) {
        out << "<td></td>";
        continue;
      }
      const GoalCheck& c = *it->second;
      out << "<td class=\"" << (c.met ? "met\">met: " : "missed\">missed: ") << HtmlEscape(c.measured) << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</table>\n";
}

// Median best wave per play of each profile on one plot, each profile in its colour in `colours`.
void AddBestLines(SvgPlot& plot, const std::vector<PlayRecord>& records, const std::vector<std::string>& names,
                  const std::vector<std::string>& colours) {
  for (const std::string& profile : names) {
    std::vector<XY> line;
    for (const auto& [play, list] : ByPlay(OfProfile(records, profile)))
      line.push_back({static_cast<double>(play), SpreadAt(list, [](const PlayRecord& r) { return r.bestWave; }).median});
    auto at = std::find(colours.begin(), colours.end(), profile);
    // A profile missing from `colours` gets a shade after all of the listed ones: with 3 colours
    // and index 1 in `names`, shade 4. The pointer difference gives that index, so the loop must
    // keep iterating by reference.
    const std::size_t shade = at == colours.end() ? colours.size() + (&profile - names.data()) : at - colours.begin();
    plot.AddLine(line, kPalette[shade % 10], profile);
  }
}

// Writes the plots and bars of one profile. It first gathers all series, by play or by career, and
// only then writes the page section, so the order of the computations does not fix the order on
// the page.
void WriteProfile(std::ostream& out, const Plays& records, const SimulationInfo& info) {
  const auto byPlay = ByPlay(records);
  const auto byCareer = ByCareer(records);

  SvgPlot waves("Best wave, and the wave of lost plays, per play (median, quartiles shaded)", "play", "wave");
  SvgPlot minutes("Game minutes per play (median, quartiles shaded)", "play", "game minutes");
  SvgPlot coins("Coins earned in each play and spent in the menu before it (median)", "play", "coins");
  std::vector<XY> bestMid, bestLo, bestHi, lostMid, lostLo, lostHi, minMid, minLo, minHi, earned, spent;
  for (const auto& [play, list] : byPlay) {
    const double x = play;
    const Spread best = SpreadAt(list, [](const PlayRecord& r) { return r.bestWave; });
    Plays lost;
    for (const PlayRecord* r : list)
      if (r->result == "lose") lost.push_back(r);
    const Spread time = SpreadAt(list, [](const PlayRecord& r) { return r.gameSeconds / 60.0; });
    bestMid.push_back({x, best.median}), bestLo.push_back({x, best.q25}), bestHi.push_back({x, best.q75});
    // A play number that no career lost adds no point to the lost series; an empty spread would
    // draw a false wave there.
    if (!lost.empty()) {
      const Spread reached = SpreadAt(lost, [](const PlayRecord& r) { return r.wave; });
      lostMid.push_back({x, reached.median}), lostLo.push_back({x, reached.q25}), lostHi.push_back({x, reached.q75});
    }
    minMid.push_back({x, time.median}), minLo.push_back({x, time.q25}), minHi.push_back({x, time.q75});
    earned.push_back({x, SpreadAt(list, [](const PlayRecord& r) { return std::max(0.0, r.coinsAtEnd - r.coinsAtStart); }).median});
  }
  // Spending is not recorded, so it is derived from the gap between two plays: a play ending with
  // 500 coins and the next starting with 120 means 380 spent. Play 1 has no play before it and
  // gets no value.
  std::map<int, std::vector<double>> spentBy;
  for (const auto& [career, list] : byCareer)
    for (std::size_t i = 1; i < list.size(); ++i) spentBy[list[i]->play].push_back(list[i - 1]->coinsAtEnd - list[i]->coinsAtStart);
  for (const auto& [play, values] : spentBy) spent.push_back({static_cast<double>(play), SpreadOf(values).median});
  waves.AddBand(bestLo, bestHi, kPalette[0]);
  waves.AddBand(lostLo, lostHi, kPalette[1]);
  waves.AddLine(bestMid, kPalette[0], "best wave");
  waves.AddLine(lostMid, kPalette[1], "wave of lost plays");
  minutes.AddBand(minLo, minHi, kPalette[4]);
  minutes.AddLine(minMid, kPalette[4], "minutes");
  coins.AddLine(earned, kPalette[2], "earned in the play");
  coins.AddLine(spent, kPalette[3], "spent in the menu");

  // Best wave against game hours: each career's best at whole half hours, median across careers.
  SvgPlot hours("Best wave per game hour (median across careers, quartiles shaded)", "game hours", "best wave");
  std::map<int, std::vector<double>> atHalfHour;
  for (const auto& [career, list] : byCareer) {
    double seconds = 0;
    std::size_t i = 0;
    // Each mark takes in the plays that had ended by then. Plays of 1000, 1000 and 3000 seconds
    // with bests 4, 6 and 9 give 4 at 1800 seconds, 6 at 3600 and 9 at 5400.
    for (int half = 1;; ++half) {
      int best = -1;
      while (i < list.size() && seconds + list[i]->gameSeconds <= half * 1800.0) seconds += list[i]->gameSeconds, best = list[i++]->bestWave;
      if (i >= list.size() && best < 0) break;
      // No play ended in this half hour, so the earlier best still holds. Before the first play
      // has ended there is none, and nothing is stored.
      if (best < 0 && i > 0) best = list[i - 1]->bestWave;
      if (best >= 0) atHalfHour[half].push_back(best);
      // A finished career stops contributing here, so later marks are medians of the careers still
      // going.
      if (i >= list.size()) break;
    }
  }
  std::vector<XY> hMid, hLo, hHi;
  for (const auto& [half, values] : atHalfHour) {
    if (values.size() * 2 < byCareer.size()) continue;  // fewer than half the careers got this far
    const Spread s = SpreadOf(values);
    hMid.push_back({half / 2.0, s.median}), hLo.push_back({half / 2.0, s.q25}), hHi.push_back({half / 2.0, s.q75});
  }
  hours.AddBand(hLo, hHi, kPalette[0]);
  hours.AddLine(hMid, kPalette[0], "best wave");

  SvgPlot cadence("Game minutes per menu purchase (median; band: the seesaw limits)", "play",
                  "minutes per purchase");
  const auto perPlay = Cadence(byCareer);
  std::vector<XY> cad, bandLo, bandHi;
  // The band uses the same first 40 plays and the same factor of 3 as the seesaw goal, so the plot
  // and the goal table agree.
  std::vector<double> early;
  for (const auto& [play, m] : perPlay) {
    cad.push_back({static_cast<double>(play), m});
    if (play <= 40) early.push_back(m);
  }
  const double mid = SpreadOf(early).median;
  for (const XY& p : cad) bandLo.push_back({p.x, mid / 3.0}), bandHi.push_back({p.x, mid * 3.0});
  cadence.AddBand(bandLo, bandHi, kPalette[2]);
  cadence.AddLine(cad, kPalette[2], "minutes per purchase");

  // Store levels by tab: menu upgrade purchases so far, median across careers.
  SvgPlot levels("Store levels bought by the end of each play, by tab (median across careers)", "play", "levels");
  std::set<std::string> tabs;
  for (const auto& [kind, tab] : info.tabOf) tabs.insert(tab);
  // Without a tab map, every upgrade is counted under one line called "store", the same fallback
  // name the count below uses.
  if (tabs.empty()) tabs.insert("store");
  int shade = 0;
  for (const std::string& tab : tabs) {
    std::map<int, std::vector<double>> totals;
    for (const auto& [career, list] : byCareer) {
      // Not reset between plays, so each total covers all the upgrades bought up to and including
      // that play's visit.
      double count = 0;
      for (const PlayRecord* r : list) {
        for (const std::string& item : r->bought) {
          if (KindOf(item) != "upgrade") continue;
          auto it = info.tabOf.find(WhatOf(item));
          count += (it == info.tabOf.end() ? "store" : it->second) == tab ? 1 : 0;
        }
        totals[r->play].push_back(count);
      }
    }
    std::vector<XY> line;
    for (const auto& [play, counts] : totals) line.push_back({static_cast<double>(play), SpreadOf(counts).median});
    levels.AddLine(line, kPalette[shade++ % 10], tab);
  }

  std::map<std::string, double> killers, firstPlayDeaths, cycle, careersBuying;
  double losses = 0, boss = 0;
  for (const PlayRecord* r : records) {
    if (r->result == "lose") {
      killers[r->killer.empty() ? "(unknown)" : r->killer] += 1;
      // Maps a wave to its place in the cycle, from 1: with cycles of five, wave 7 is place 2 and
      // wave 10 is place 5, the boss. The label spells out the 5, so it must change along with
      // kWavesPerCycle.
      cycle["wave " + std::to_string((r->wave - 1) % kWavesPerCycle + 1) + " of 5" + (r->wave % kWavesPerCycle == 0 ? " (boss)" : "")] += 1;
      ++losses, boss += r->wave % kWavesPerCycle == 0;
    }
    // The leading zero keeps the map's text order the same as the wave order: "wave 09" sorts
    // before "wave 10". First plays that were left are counted too.
    if (r->play == 1) firstPlayDeaths["wave " + Fmt("%02d", r->wave)] += 1;
  }
  std::set<std::string> everBought;
  for (const auto& [career, list] : byCareer) {
    // A set per career, so an item bought many times adds one career to its bar and not one per
    // purchase.
    std::set<std::string> items;
    for (const PlayRecord* r : list)
      for (const std::string& item : r->bought)
        if (InMenu(item)) items.insert(item), everBought.insert(WhatOf(item));
    for (const std::string& item : items) careersBuying[item] += 1;
  }
  std::vector<std::string> never;
  // info.items is looked up by the bare name, which is why everBought was filled without the kind.
  for (const std::string& item : info.items)
    if (!everBought.count(item)) never.push_back(item);
  auto bars = [](const std::map<std::string, double>& m) { return std::vector<std::pair<std::string, double>>(m.begin(), m.end()); };

  out << "<h3>Progress</h3>\n" << waves.Render() << hours.Render() << minutes.Render() << coins.Render();
  out << "<h3>Purchases</h3>\n" << cadence.Render() << levels.Render()
      << SvgBars("Careers that bought each item in the menu at least once", bars(careersBuying), kPalette[2], "careers");
  out << "<p>Never bought in the menu in any career (" << never.size() << "): ";
  for (std::size_t i = 0; i < never.size(); ++i) out << (i ? ", " : "") << HtmlEscape(never[i]);
  out << (never.empty() ? "none" : "") << ".</p>\n";
  out << "<h3>Deaths</h3>\n<p>" << Fmt("%.0f", boss) << " of " << Fmt("%.0f", losses) << " lost plays ended on a boss wave.</p>\n"
      << SvgBars("Where in the five-wave cycle lost plays end", bars(cycle), kPalette[1], "plays")
      << SvgBars("What struck the tower last (lost plays)", bars(killers), kPalette[1], "plays")
      << SvgBars("Where the first play ended", bars(firstPlayDeaths), kPalette[3], "careers");
}

}  // namespace

// Writes the page from top to bottom: run summary, goals, profile comparison, the optional
// marginal and compared parts, then one section per profile. `records` and `compared` are only
// read.
void WriteReportHtml(std::ostream& out, const std::vector<PlayRecord>& records, const SimulationInfo& info,
                     const std::vector<PlayRecord>& compared) {
  const std::vector<std::string> names = ProfilesOf(records, info.profiles);
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Spirehold balance report</title>\n"
         "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:1340px}"
         "svg.plot{background:#fafafa;border:1px solid #ddd;margin:6px;font-size:11px}"
         "svg .title{font-size:14px;font-weight:bold}svg .grid{stroke:#e4e4e4}svg .axis{stroke:#888}"
         "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}"
         ".met{color:#1a7f37}.missed{color:#c62828;font-weight:bold}table.goals td{font-size:13px;vertical-align:top}"
         "table.goals td.missed{font-weight:normal;background:#fdecea}table.goals td.met{background:#eaf6ec}</style></head><body>\n";
  out << "<h1>Spirehold balance report</h1>\n<p>" << info.careers << " careers of " << info.plays
      << " plays from a fresh record for each of " << names.size() << " profiles (the same seeds for each), seed " << info.seed
      << ", " << records.size() << " plays recorded, " << info.jobs << " processes, " << Fmt("%.1f", info.wallSeconds)
      << " s of wall time.</p>\n";
  out << "<h2>Goals</h2>\n";
  std::vector<GoalCheck> goals = CheckBalanceGoals(records, info.plays, names);
  // The study covers no single profile, so its check is added after the others and gets a column
  // of its own. Without study values, neither this goal nor its table appears.
  if (!info.marginal.values.empty()) goals.push_back(CheckMarginalValues(info.marginal));
  WriteGoals(out, goals);
  out << "<p>A boss wave ends each cycle of five. Cadence: at each menu visit that buys, the game minutes played since "
         "the last visit that bought, over the number of purchases (a wait of two plays or more that never ends counts at "
         "the career's last play; a restart from the game-over screen passes no menu and is no visit; "
         "a visit after a play left on purpose is counted with the next one that buys); "
         "in-game purchases, paid in ingots, are left out of every menu series. The wave of a play left on purpose is "
         "left out of the lost plays' series.</p>\n";
  SvgPlot all("Median best wave per play, by profile", "play", "best wave");
  AddBestLines(all, records, names, names);
  out << all.Render();
  if (!compared.empty()) {
    // Beside it, on its own axes and in the same colour for the same profile.
    SvgPlot before("Median best wave per play, by profile: the compared run", "play", "best wave");
    // The compared run's profiles are taken from its own records, while `names` still sets the
    // colours, so a profile found only there gets a shade after those of this run.
    AddBestLines(before, compared, ProfilesOf(compared, {}), names);
    out << before.Render();
  }
  if (!info.marginal.values.empty()) WriteMarginal(out, info.marginal);
  if (!compared.empty()) {
    out << "<h2>Compared with " << HtmlEscape(info.compareLabel) << "</h2>\n";
    // `info` describes this run only, so the compared run's length is taken from its highest play
    // number; this decides which goals apply to it.
    int plays = 0;
    for (const PlayRecord& r : compared) plays = std::max(plays, r.play);
    WriteGoals(out, CheckBalanceGoals(compared, plays));
  }
  for (const std::string& profile : names) {
    out << "<h2>Profile " << HtmlEscape(profile) << "</h2>\n";
    WriteProfile(out, OfProfile(records, profile), info);
  }
  out << "<p>Raw data: the CSV file beside this page.</p>\n</body></html>\n";
}

}  // namespace autoplay
