/*
 * Plays the game scene in a window of 540 by 960 and judges what the player sees by the colours of
 * the drawn pixels. Each test builds its own GameScreen, steps its world in fixed frames of 1/60 s
 * where it needs something to happen, draws, and samples around projected world points or UI
 * rectangles. Sampling reads the last drawn frame, so a change in the world counts only after the
 * next Draw. Thresholds are mostly set against a reference taken from the same picture or an
 * earlier one.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/services/visual.h"
#include "game/combat/arrow.h"
#include "game/tower/tower.h"
#include "game/ui/coin_flight.h"
#include "engine/ui/rect_transform.h"
#include "game_screen.h"

namespace {

using render_test::Distance;
using render_test::GameScreen;
using render_test::Pixel;

// Returns the first active arrow of that exact name that is still more than 4 units from its aim
// point, or null. The squared length is compared with 16: an offset of (3, 0, 3) gives 18 and
// passes, while (4, 0, 0) gives 16 and does not.
Arrow* ArrowInFlight(engine::Scene& scene) {
  for (Arrow* a : scene.FindComponents<Arrow>()) {
    const engine::GameObject& o = a->GetGameObject();
    if (!o.ActiveInHierarchy() || o.Name() != "Arrow(Clone)") continue;
    const engine::Vec3 left = a->AimPoint() - a->GetTransform().Position();
    if (glm::dot(left, left) > 16.f) return a;
  }
  return nullptr;
}

// Averages the square around a point by using CountAround as a visitor: the predicate adds up the
// channels and accepts each pixel. Pixels off the screen are skipped and n is the divisor, so at
// least one pixel of the square has to be on the screen.
Pixel MeanAround(const GameScreen& screen, engine::Vec2 at, int radius) {
  int r = 0, g = 0, b = 0, n = 0;
  screen.CountAround(at, radius, [&](Pixel p) {
    r += p.r, g += p.g, b += p.b, ++n;
    return true;
  });
  return {r / n, g / n, b / n};
}

TEST(GameFeel, AnArrowInFlightStandsOutFromEveryBiomesGround) {
  GameScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  Arrow* arrow = nullptr;
  // At most 900 steps of 1/60 s, which is 15 seconds; the loop stops on the first step that yields
  // an arrow.
  for (int frame = 0; frame < 900 && !arrow; ++frame) {
    screen.world.Step(1.f / 60.f);
    arrow = ArrowInFlight(*screen.scene);
  }
  ASSERT_NE(arrow, nullptr) << "no shot within 15 seconds";
  engine::GameObject* ground = screen.scene->Find("Ground Meadow");
  ASSERT_NE(ground, nullptr);
  engine::Visual* surface = ground->GetComponentInChildren<engine::Visual>();
  ASSERT_NE(surface, nullptr);
  // The biomes' grounds as the scene data gives them: meadow, desert, tundra.
  const engine::Vec4 grounds[] = {{0.42f, 0.66f, 0.34f, 1.f}, {0.86f, 0.74f, 0.48f, 1.f}, {0.85f, 0.9f, 0.95f, 1.f}};
  int biome = 0;
  for (const engine::Vec4& color : grounds) {
    // The world is not stepped between colours, so the same arrow hangs at the same place over
    // each ground.
    surface->SetColor(color);
    screen.Draw("arrow_ground" + std::to_string(biome++));
    const engine::Vec3 at = arrow->GetTransform().Position();
    const Pixel floor = screen.At(screen.Width() / 2, screen.Height() * 2 / 3);
    // Radius 8 covers 17 by 17, or 289 pixels, of which at least 8 must lie further than 120 from
    // the ground's colour.
    const int standing = screen.CountAround(screen.PixelOf(at), 8, [&](Pixel p) { return Distance(p, floor) > 120.f; });
    EXPECT_GE(standing, 8) << "ground " << floor.r << "," << floor.g << "," << floor.b;
  }
}

TEST(GameFeel, TheRangeCircleShowsAtItsSizeFromTheFirstFrame) {
  GameScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  screen.Draw("first_frame");
  // On the white line of a 13-unit circle, both sides of the tower.
  for (float x : {-12.75f, 12.75f}) {
    // The darkest channel of the mean has to pass 190, so a strongly tinted ground fails even when
    // it is bright.
    const Pixel p = MeanAround(screen, screen.PixelOf({x, 0.05f, 0.f}), 1);
    EXPECT_GT(std::min({p.r, p.g, p.b}), 190) << x;
  }
}

TEST(GameFeel, TheCoinsOfAKillFlyFromItIntoTheCoinsCounter) {
  GameScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  auto* flight = screen.scene->FindComponent<CoinFlight>();
  ASSERT_NE(flight, nullptr) << "the game screen has no coin flight";
  int frame = 0;
  while (flight->InFlight() == 0 && frame++ < 900) screen.world.Step(1.f / 60.f);
  ASSERT_GT(flight->InFlight(), 0) << "no kill within 15 seconds";
  // A third of a second lets the coins leave the kill, yet they must still be over 100 units from
  // the counter below.
  screen.world.StepFrames(20, 1.f / 60.f);
  screen.Draw("coins_flying");
  // Gold discs on their way, clear of the counter.
  const engine::Vec2 counter = flight->CounterPoint();
  int coins = 0;
  for (engine::RectTransform* r : screen.scene->FindComponents<engine::RectTransform>()) {
    if (r->GetGameObject().Name() != "FlyingCoin") continue;
    // The size given here must equal the GameScreen's, because the middle of the rectangle is then
    // used as a pixel position.
    const engine::Rect rect = r->ScreenRect({540.f, 960.f});
    const engine::Vec2 middle(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    const int gold = screen.CountAround(middle, 6, [](Pixel p) { return p.r > 230 && p.g > 170 && p.g < 235 && p.b < 90; });
    EXPECT_GT(gold, 60) << "a coin is not drawn where it flies";
    EXPECT_GT(glm::distance(r->AnchoredPosition(), counter), 100.f);
    ++coins;
  }
  EXPECT_EQ(coins, flight->InFlight());
}

TEST(GameFeel, TheTowerFlashesWhenStruckAndThenLooksAsBefore) {
  GameScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  auto* tower = screen.scene->FindComponent<Tower::Tower>();
  ASSERT_NE(tower, nullptr);
  const engine::Vec3 wall = tower->GetTransform().Position() + engine::Vec3(0.f, 3.f, 0.f);
  screen.Draw("tower_before");
  const Pixel before = MeanAround(screen, screen.PixelOf(wall), 4);
  tower->TakeDamage(1.f);
  screen.world.StepFrames(3, 1.f / 60.f);
  screen.Draw("tower_struck");
  const Pixel struck = MeanAround(screen, screen.PixelOf(wall), 4);
  // Red minus green measures the tint and not the brightness: if it was 2 before the hit, it must
  // be above 32 now.
  EXPECT_GT(struck.r - struck.g, before.r - before.g + 30);
  // With the 3 frames above, this is 48 frames or 0.8 s after the hit.
  screen.world.StepFrames(45, 1.f / 60.f);
  screen.Draw("tower_after");
  const Pixel after = MeanAround(screen, screen.PixelOf(wall), 4);
  EXPECT_LT(Distance(after, before), 6.f);
}

}  // namespace

namespace {

TEST(GameFeel, AMobBehindTheTowerShowsThroughIt) {
  GameScreen screen(540, 960);
  ASSERT_TRUE(screen.Ready());
  engine::Scene& scene = *screen.scene;
  engine::GameObject* grunt = scene.Find("grunt");
  ASSERT_NE(grunt, nullptr);
  // The camera looks north (+z): a mob north of the tower stands behind it.
  const engine::Vec3 behind(0.f, 0.f, 3.5f);
  scene.Instantiate(*grunt, behind, engine::QuatIdentity());
  screen.world.Step(1.f / 60.f);
  screen.Draw("mob_behind_tower");
  // Both samples are taken at the same height, 1.3 units apart, so the difference in red comes
  // from the mob and not from the wall.
  const Pixel hidden = MeanAround(screen, screen.PixelOf(behind + engine::Vec3(0.f, 1.2f, 0.f)), 3);
  // A bare stretch of the same wall, away from where the mob stands behind it.
  const Pixel wall = MeanAround(screen, screen.PixelOf(behind + engine::Vec3(1.3f, 1.2f, 0.f)), 3);
  EXPECT_LT(wall.r - wall.g, 15) << "the wall itself is grey";
  EXPECT_GT(hidden.r - hidden.g, wall.r - wall.g + 25) << "the red grunt shows through the grey wall";
}

}  // namespace
