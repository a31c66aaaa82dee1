/*
 * Checks the tweens that drive widget properties over time. A call such as TweenAnchorX,
 * TweenSlider or TweenAlpha starts the motion, and stepping the world in frames of 0.1 seconds
 * carries it on, so the frame counts decide which tweens have ended. End values are compared
 * exactly, because a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text3d.h"
#include "engine/ui/ui_tweens.h"
#include "ui_world.h"

namespace {

using engine::Ease;
using engine::RectTransform;
using engine::Vec2;

TEST_F(UiWorld, AnchorTweensMoveOneCoordinateEach) {
  auto& panel = *Element("panel", {0.f, 3000.f}, {100.f, 100.f}).GetComponent<RectTransform>();
  engine::TweenAnchorY(panel, 0.f, 0.3f);
  engine::TweenAnchorX(panel, -140.f, 0.15f).SetEase(Ease::InQuad);
  Frames(2);
  EXPECT_EQ(panel.AnchoredPosition().x, -140.f);
  EXPECT_GT(panel.AnchoredPosition().y, 0.f);
  Frames(1);
  EXPECT_EQ(panel.AnchoredPosition(), Vec2(-140.f, 0.f));
  engine::TweenAnchor(panel, {5.f, 6.f}, 0.1f);
  Frames(1);
  EXPECT_EQ(panel.AnchoredPosition(), Vec2(5.f, 6.f));
}

TEST_F(UiWorld, OverlappingSliderTweensEndAtTheLatestTarget) {
  auto& bar = Element("wave", {0.f, 0.f}, {10.f, 10.f}).AddComponent<engine::Slider>();
  engine::TweenSlider(bar, 0.4f, 0.5f);
  Frames(1);
  // Begins at 0.1 seconds and is due at 0.6, after the first one's 0.5. Ten more frames carry the
  // test past both, so 0.2 must be what remains.
  engine::TweenSlider(bar, 0.2f, 0.5f);  // a newer count before the first tween ended
  Frames(10);
  EXPECT_EQ(bar.Value(), 0.2f);
}

TEST_F(UiWorld, AlphaFadesReachEveryKindOfWidget) {
  auto& text = Element("t", {0.f, 0.f}, {1.f, 1.f}).AddComponent<engine::Text>();
  // The colour tag gives the run its own colour, so the check on the run shows that the fade also
  // reaches colours set by markup.
  text.SetText("<color=red>-5</color>");
  auto& image = Element("i", {0.f, 0.f}, {1.f, 1.f}).AddComponent<engine::Image>();
  auto& world3d = scene->CreateObject("damage");
  auto& mesh = world3d.AddComponent<engine::Text3D>();
  mesh.SetText("-6");
  // Shares its object with the 3D text, so both fades have to run side by side on one object.
  auto& icon = world3d.AddComponent<engine::SpriteRenderer>();
  engine::TweenAlpha(text, 0.f, 1.f).SetEase(Ease::InExpo);
  engine::TweenAlpha(image, 0.5f, 1.f);
  engine::TweenAlpha(mesh, 0.f, 1.f).SetEase(Ease::InExpo);
  engine::TweenAlpha(icon, 0.f, 1.f).SetEase(Ease::InExpo);
  Frames(5);
  // InExpo at half time is 2 to the power of -5, about 0.03, which leaves an alpha near 0.97.
  EXPECT_GT(mesh.Alpha(), 0.9f) << "InExpo keeps it nearly opaque half-way";
  Frames(5);
  EXPECT_EQ(text.Alpha(), 0.f);
  EXPECT_EQ(text.Runs().at(0).color.a, 0.f);
  EXPECT_EQ(image.Alpha(), 0.5f);
  EXPECT_EQ(mesh.Runs().at(0).color.a, 0.f);
  EXPECT_EQ(icon.Alpha(), 0.f);
}

TEST_F(UiWorld, WidgetTweenEndsWithItsWidget) {
  auto& o = Element("bar", {0.f, 0.f}, {1.f, 1.f});
  auto& bar = o.AddComponent<engine::Slider>();
  bool completed = false;
  engine::TweenSlider(bar, 1.f, 0.5f).OnComplete([&] { completed = true; });
  Frames(1);
  // Destroyed at 0.1 of 0.5 seconds. The following second is long enough for the tween to have
  // finished, so the missing callback and the zero count show that it was dropped and did not run
  // to its end.
  scene->Destroy(o);
  Frames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(scene->Get<engine::Tweens>().ActiveCount(), 0u);
}

}  // namespace
