#include <gtest/gtest.h>

#include <sstream>

#include "autoplay/balance_report.h"
#include "engine/storage/json.h"

namespace autoplay {
namespace {

// Careers whose best wave climbs by one every play from `firstWave`, each dying at its best.
std::vector<PlayRecord> Climbing(int careers, int plays, int firstWave) {
  std::vector<PlayRecord> records;
  for (int c = 1; c <= careers; ++c)
    for (int p = 1; p <= plays; ++p) {
      PlayRecord r;
      r.career = c, r.play = p, r.wave = firstWave + p - 1 + c % 3, r.bestWave = r.wave;
      r.result = "lose", r.killer = "grunt", r.gameSeconds = 60;
      if (c == 1 && p == 5) r.bought = {"skill:RapidFire", "skill:Shield", "skill:FastRegeneration", "skill:Luckiness",
                                        "row:Damage", "row:Defence", "row:Income"};
      records.push_back(r);
    }
  return records;
}

GoalCheck Goal(const std::vector<GoalCheck>& checks, const std::string& start) {
  for (const GoalCheck& c : checks)
    if (c.goal.rfind(start, 0) == 0) return c;
  throw std::runtime_error("no goal " + start);
}

TEST(BalanceGoals, ClimbingCareersMeetEveryGoal) {
  for (const GoalCheck& c : CheckBalanceGoals(Climbing(5, 40, 4), 40)) EXPECT_TRUE(c.met) << c.goal << ": " << c.measured;
}

TEST(BalanceGoals, EachGoalIsMissedByTheCareersThatBreakIt) {
  auto shortFirst = Climbing(5, 40, 4);
  shortFirst[0].wave = 2;
  EXPECT_FALSE(Goal(CheckBalanceGoals(shortFirst, 40), "the first play").met);

  auto stalled = Climbing(5, 40, 4);
  for (PlayRecord& r : stalled)
    if (r.career == 2 && r.play >= 10 && r.play < 18) r.bestWave = stalled[40 + 8].bestWave;  // plays 10-17 stuck
  const GoalCheck stall = Goal(CheckBalanceGoals(stalled, 40), "no career");
  EXPECT_FALSE(stall.met) << stall.measured;
  EXPECT_EQ(stall.measured, "longest stall 8 plays");

  auto cliff = Climbing(5, 40, 4);
  for (PlayRecord& r : cliff)
    if (r.play == 7) r.wave = 9;
  EXPECT_FALSE(Goal(CheckBalanceGoals(cliff, 40), "the deaths").met);

  auto flat = Climbing(5, 40, 4);
  for (PlayRecord& r : flat) r.bestWave = 6;
  EXPECT_FALSE(Goal(CheckBalanceGoals(flat, 40), "the median best").met);

  auto noSkills = Climbing(5, 40, 4);
  noSkills[4].bought.resize(3);
  EXPECT_FALSE(Goal(CheckBalanceGoals(noSkills, 40), "all four skills").met);
}

TEST(BalanceReport, SpreadInterpolatesQuartiles) {
  struct Case {
    std::vector<double> values;
    double q25, median, q75;
  };
  for (const Case& c : std::vector<Case>{{{}, 0, 0, 0}, {{7}, 7, 7, 7}, {{4, 1, 3, 2}, 1.75, 2.5, 3.25},
                                         {{1, 2, 3, 4, 5}, 2, 3, 4}}) {
    const Spread s = SpreadOf(c.values);
    EXPECT_DOUBLE_EQ(s.q25, c.q25);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.q75, c.q75);
  }
}

TEST(BalanceReport, PageHoldsASectionPerProfileWithOnePointPerPlayAndNoScript) {
  auto records = Climbing(3, 4, 4);
  for (PlayRecord r : Climbing(3, 4, 6)) records.push_back((r.profile = "damage-first", r));
  for (PlayRecord& r : records)
    if (r.profile.empty()) r.profile = "shipped";
  records[1].result = "leave";  // a play left on purpose is not a lost one
  std::ostringstream html;
  SimulationInfo info{3, 4, 1, 2, 1.5};
  info.profiles = {"shipped", "damage-first"};
  WriteReportHtml(html, records, info);
  const std::string page = html.str();
  EXPECT_NE(page.find("<h2>Profile shipped</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h2>Profile damage-first</h2>"), std::string::npos);
  // Shipped: 4 best-wave points and 3 of lost plays; damage-first: 4 and 4; by profile: 2 x 4.
  EXPECT_NE(page.find("data-points=\"7\""), std::string::npos);
  EXPECT_NE(page.find("data-points=\"8\""), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://", page.find("<body")), page.find("http://www.w3.org/2000/svg", page.find("<body")));
  EXPECT_EQ(page.find("Compared with"), std::string::npos);

  // A former run beside it: its own plot of the same profiles and its goals.
  std::ostringstream both;
  info.compareLabel = "old.csv";
  WriteReportHtml(both, records, info, Climbing(3, 4, 4));
  EXPECT_NE(both.str().find("<h2>Compared with old.csv</h2>"), std::string::npos);
  EXPECT_NE(both.str().find("the compared run"), std::string::npos);
}

TEST(BalanceGoals, BossDeathsSeesawAndProfilesAreCheckedForEachProfile) {
  auto records = Climbing(5, 40, 4);
  for (PlayRecord& r : records) {
    r.profile = "a", r.bought.push_back("upgrade:Damage");
    // Left on purpose at play 12 of each career after 10 s: its visit counts with the next one.
    if (r.play == 12) r.result = "leave", r.gameSeconds = 10;
  }
  for (PlayRecord r : Climbing(5, 40, 4)) {
    r.profile = "b", r.bestWave /= 2;  // far behind a at play 40
    if (r.wave % kWavesPerCycle != 0) r.wave = r.wave / kWavesPerCycle * kWavesPerCycle + kWavesPerCycle;  // dies on bosses
    if (r.play < 20) r.bought.push_back("upgrade:Damage");  // then buys nothing: minutes per purchase jump
    records.push_back(r);
  }
  const auto checks = CheckBalanceGoals(records, 40, {"a", "b"});
  auto of = [&](const std::string& profile, const std::string& start) {
    for (const GoalCheck& c : checks)
      if (c.profile == profile && c.goal.rfind(start, 0) == 0) return c;
    throw std::runtime_error("no goal " + start + " for " + profile);
  };
  EXPECT_TRUE(of("a", "at most 30 %").met) << of("a", "at most 30 %").measured;
  EXPECT_FALSE(of("b", "at most 30 %").met);
  EXPECT_TRUE(of("a", "the seesaw").met) << of("a", "the seesaw").measured;
  EXPECT_FALSE(of("b", "the seesaw").met) << of("b", "the seesaw").measured;
  EXPECT_TRUE(of("a", "the median best at play 40").met);
  EXPECT_FALSE(of("b", "the median best at play 40").met);
}

// Ten purchases a minute-long play; every 4th game over restarts at once, so that play (the
// career's last among them) passes no menu; play 10 is left after 10 s and the visit after it
// spends the leftover on one purchase. A steady cadence, however the restarts fall.
TEST(BalanceGoals, ARestartIsNoDroughtAndALeaveFoldsIntoTheNextBuyingVisit) {
  auto records = Climbing(5, 40, 4);
  for (PlayRecord& r : records) {
    r.bought.assign(r.play % 4 == 0 ? 0 : r.play == 11 ? 1 : 10, "upgrade:Damage");
    if (r.play == 10) r.result = "leave", r.gameSeconds = 10;
  }
  const GoalCheck steady = Goal(CheckBalanceGoals(records, 40), "the seesaw");
  EXPECT_TRUE(steady.met) << steady.measured;

  // The same careers stop buying after play 30: ten plays of waiting are a drought.
  for (PlayRecord& r : records)
    if (r.play > 30) r.bought.clear();
  const GoalCheck stopped = Goal(CheckBalanceGoals(records, 40), "the seesaw");
  EXPECT_FALSE(stopped.met) << stopped.measured;
}

TEST(BalanceGoals, AnUpgradeIsWorthItsBudgetByWavesOrByCoins) {
  MarginalStudy study{1500.f, 4, 20, 2, {{"Damage", 9, 2.0, 0.0}, {"CoinsForWave", 9, 0.0, 0.10}, {"Throwback", 9, 1.9, 0.09},
                                         {"Ricochet", 9, 0.5, -0.2}}};
  GoalCheck g = CheckMarginalValues(study);
  EXPECT_FALSE(g.met);
  EXPECT_EQ(g.measured, "2 short: Throwback, Ricochet");
  study.values.resize(2);
  EXPECT_TRUE(CheckMarginalValues(study).met);
}

TEST(PlayTable, RoundTripsThroughCsvAndNamesTheBadRow) {
  std::vector<PlayRecord> records = Climbing(2, 5, 4);
  records[4].profile = "income-first", records[4].coinsAtEnd = 123.5;
  std::stringstream csv;
  WriteRecordsCsv(csv, records);
  const auto back = ReadRecordsCsv(csv, "balance.csv");
  ASSERT_EQ(back.size(), records.size());
  EXPECT_EQ(back[4].profile, "income-first");
  EXPECT_EQ(back[4].bought, records[4].bought);
  EXPECT_DOUBLE_EQ(back[4].coinsAtEnd, 123.5);
  EXPECT_EQ(back[9].bestWave, records[9].bestWave);

  std::stringstream bad;
  WriteRecordsCsv(bad, {records[0]});
  bad << "shipped,1,x,4,4,0,0,60,lose,grunt,\"\"\n";
  try {
    ReadRecordsCsv(bad, "balance.csv");
    FAIL() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("balance.csv:3"), std::string::npos) << e.what();
  }
}

TEST(CareerLog, RoundTripsAndNamesTheBadLine) {
  const PlayRecord r = Climbing(1, 5, 4)[4];
  std::istringstream in(ToJsonLine(r) + "\n\n" + ToJsonLine(r) + "\n");
  const auto back = ReadCareerLog(in, "career.jsonl");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].bought, r.bought);
  EXPECT_EQ(back[1].wave, r.wave);
  EXPECT_EQ(back[1].killer, "grunt");

  std::istringstream bad(ToJsonLine(r) + "\n{\"career\": 1}\n");
  try {
    ReadCareerLog(bad, "career.jsonl");
    FAIL() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("career.jsonl:2"), std::string::npos) << e.what();
  }
}

// A full disk or a kill mid-write cuts the last line short: the plays before it still count.
TEST(CareerLog, ACutLastLineIsNamedAndThePlaysBeforeItAreKept) {
  const std::string line = ToJsonLine(Climbing(1, 5, 4)[4]);
  for (const std::size_t keep : {std::size_t{1}, line.size() / 2, line.size() - 1}) {
    std::istringstream in(line + "\n" + line + "\n" + line.substr(0, keep));
    std::string cut;
    const auto back = ReadCareerLog(in, "career.jsonl", &cut);
    EXPECT_EQ(back.size(), 2u) << keep;
    EXPECT_NE(cut.find("career.jsonl:3"), std::string::npos) << cut;
  }
  // A whole log has nothing cut.
  std::istringstream whole(line + "\n" + line);
  std::string cut;
  EXPECT_EQ(ReadCareerLog(whole, "career.jsonl", &cut).size(), 2u);
  EXPECT_EQ(cut, "");
  // A bad line that was written to its end is no cut: still an error.
  for (const std::string& text : {line + "\n{\"career\": 1}\n", line + "\n{\"car\n" + line + "\n"}) {
    std::istringstream bad(text);
    EXPECT_THROW(ReadCareerLog(bad, "career.jsonl", &cut), engine::JsonError) << text;
  }
}

}  // namespace
}  // namespace autoplay
