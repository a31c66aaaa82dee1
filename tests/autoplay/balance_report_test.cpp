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

TEST(BalanceReport, PageHoldsOnePointPerPlayAndCareerAndNoScript) {
  const auto records = Climbing(3, 4, 4);
  std::ostringstream html;
  WriteReportHtml(html, records, {3, 4, 1, 2, 1.5});
  const std::string page = html.str();
  // Best and reached lines: 4 plays each; coins: 4; minutes: 3 careers x 4 plays.
  EXPECT_NE(page.find("data-points=\"8\""), std::string::npos);
  EXPECT_NE(page.find("data-points=\"4\""), std::string::npos);
  EXPECT_NE(page.find("data-points=\"12\""), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http://", page.find("<body")), page.find("http://www.w3.org/2000/svg", page.find("<body")));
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
