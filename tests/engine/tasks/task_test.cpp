/*
 * Drives coroutine tasks by stepping a world by hand and reads their progress from a string log.
 * The fixture loads a scene with one Sequencer and takes one step so that it has started; a test
 * then starts its tasks, advances in frames of 0.1 s and compares the log. Several tests stop one
 * frame short of the moment a wait ends and then take that frame, so both an early and a late
 * resume fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using engine::Task;

struct Sequencer : engine::Component {
  std::vector<std::string> log;
  double Now() const { return GetWorld().GetTime().GameTime(); }

  // The first entry is logged inside StartTask itself, the second on the tenth 0.1 s step and the
  // third on the eleventh, as NextFrame costs a step of its own.
  Task Waits() {
    log.push_back("begin");
    co_await engine::WaitSeconds(1.f);
    log.push_back("after 1s");
    co_await engine::NextFrame();
    log.push_back("next frame");
  }
  Task DisablesItself() {
    log.push_back("run");
    co_await engine::NextFrame();
    // Disabling ends the sequence only when it next suspends, so the following line still runs and
    // the one after the co_await does not.
    SetEnabled(false);
    log.push_back("still safe until suspension");
    co_await engine::NextFrame();
    log.push_back("never");
  }
  Task Child() {
    co_await engine::WaitSeconds(0.5f);
    log.push_back("child done");
  }
  Task Parent() {
    co_await Child();
    log.push_back("parent resumed");
  }
  bool flag = false;
  Task Until() {
    co_await engine::WaitUntil([this] { return flag; });
    log.push_back("condition met");
  }
};

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Scenes().Register(0, "T", [](engine::Scene& s) { s.CreateObject("o").AddComponent<Sequencer>(); });
    seq = world.Scenes().LoadSceneNow(0).Find("o")->GetComponent<Sequencer>();
    world.Step(kDt);  // starts
  }
  static constexpr float kDt = 0.1f;
  engine::World world;
  // Owned by the scene's object, so it dangles once that object is destroyed or the scene
  // unloaded; from then on tests use only the world, handles or locals.
  Sequencer* seq = nullptr;
};

TEST_F(TaskTest, StartingRunsToTheFirstWaitAndWaitsCountGameTime) {
  seq->StartTask(seq->Waits());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"begin"}));
  world.StepFrames(9, kDt);  // 0.9 s
  EXPECT_EQ(seq->log.size(), 1u);
  world.Step(kDt);
  EXPECT_EQ(seq->log.back(), "after 1s");
  world.Step(kDt);
  EXPECT_EQ(seq->log.back(), "next frame");
}

TEST_F(TaskTest, PauseStopsWaitsAndDoubleSpeedHalvesThem) {
  seq->StartTask(seq->Waits());
  world.GetTime().SetTimeScale(0.f);
  world.StepFrames(50, kDt);
  EXPECT_EQ(seq->log.size(), 1u);
  world.GetTime().SetTimeScale(2.f);
  // At double speed a 0.1 s step adds 0.2 s; had the paused frames counted, the wait would already
  // be over here.
  world.StepFrames(4, kDt);  // 0.8 s of game time
  EXPECT_EQ(seq->log.size(), 1u);
  world.Step(kDt);  // 1.0 s
  EXPECT_EQ(seq->log.back(), "after 1s");
}

TEST_F(TaskTest, SequenceThatDisablesItsOwnerEndsAtItsNextSuspension) {
  seq->StartTask(seq->DisablesItself());
  world.StepFrames(5, kDt);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"run", "still safe until suspension"}));
  EXPECT_EQ(seq->GetScene().Tasks().RunningCount(), 0u);
  // Re-enabling does not revive the ended sequence.
  seq->SetEnabled(true);
  world.StepFrames(3, kDt);
  EXPECT_EQ(seq->log.size(), 2u);
}

TEST_F(TaskTest, DisablingAndDestroyingEndSequences) {
  seq->StartTask(seq->Waits());
  seq->SetEnabled(false);
  world.StepFrames(20, kDt);
  EXPECT_EQ(seq->log.size(), 1u);
  seq->SetEnabled(true);
  seq->StartTask(seq->Waits());
  seq->GetScene().Destroy(seq->GetGameObject());
  world.StepFrames(20, kDt);  // must not resume into a destroyed component
  EXPECT_EQ(world.ActiveScene()->Find("o"), nullptr);
}

TEST_F(TaskTest, AwaitedSubSequenceRunsInline) {
  seq->StartTask(seq->Parent());
  // 0.4 s leaves the child's 0.5 s wait open; the fifth step ends it and resumes the parent within
  // that same step.
  world.StepFrames(4, kDt);
  EXPECT_TRUE(seq->log.empty());
  world.Step(kDt);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(TaskTest, WaitUntilPassesAtOnceWhenItsConditionHoldsElseTestsFromTheNextFrame) {
  seq->flag = true;
  seq->StartTask(seq->Until());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"condition met"}));

  seq->log.clear();
  seq->flag = false;
  seq->StartTask(seq->Until());
  // StartTask has already tested the condition once as false, so this change is noticed only in
  // the next step.
  seq->flag = true;
  EXPECT_TRUE(seq->log.empty());
  world.Step(kDt);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"condition met"}));
}

TEST_F(TaskTest, StopHandleEndsOneSequence) {
  auto handle = seq->StartTask(seq->Waits());
  seq->StartTask(seq->Child());
  EXPECT_TRUE(handle.Running());
  handle.Stop();
  EXPECT_FALSE(handle.Running());
  // 1.2 s is past both waits, so a stopped sequence that was still alive would have logged its
  // second entry.
  world.StepFrames(12, kDt);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"begin", "child done"}));
}

// A handle may be kept longer than its sequence, its scheduler and its scene: it then reads as
// ended and stopping it does nothing (under ASan, a handle that held on would be a use-after-free).
TEST_F(TaskTest, AHandleOutlivingItsSequenceAndSceneIsHarmless) {
  auto ended = seq->StartTask(seq->Child());
  auto unloaded = seq->StartTask(seq->Waits());
  // 0.7 s lies between the child's 0.5 s and the other task's 1 s, which gives one ended and one
  // running handle.
  world.StepFrames(7, kDt);  // the child ends and the scheduler drops it
  EXPECT_FALSE(ended.Running());
  ended.Stop();
  EXPECT_TRUE(unloaded.Running());
  world.Scenes().UnloadActive();
  EXPECT_FALSE(unloaded.Running());
  unloaded.Stop();
  EXPECT_FALSE(engine::TaskHandle().Running());
}

TEST_F(TaskTest, DelayedCallsSurviveDisableButNotDestruction) {
  int calls = 0;
  seq->Invoke([&] { ++calls; }, 0.25f);
  // The 0.25 s delay falls between the second frame (0.2 s) and the third (0.3 s), so the call is
  // due on the third.
  seq->SetEnabled(false);
  world.StepFrames(2, kDt);
  EXPECT_EQ(calls, 0);
  world.Step(kDt);
  EXPECT_EQ(calls, 1);
  seq->Invoke([&] { ++calls; }, 0.3f);
  seq->GetScene().Destroy(seq->GetGameObject());
  world.StepFrames(5, kDt);
  EXPECT_EQ(calls, 1);
}

}  // namespace
