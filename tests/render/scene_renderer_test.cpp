#include "engine/services/display_settings.h"
#include "render/run_windowed.h"
#include "render_fixture.h"

namespace {

using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;
using render_test::Rgb;

bool Reddish(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool Bluish(Rgb c) { return c.b > 150 && c.r < 80 && c.g < 120; }

TEST_F(RenderFixture, BoxesAppearWhereTheyStandInTheirColours) {
  Load([](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.3f, 0.6f, 0.3f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f));
    AddShape(s, Visual::Shape::Box, Vec4(1.f, 0.f, 0.f, 1.f), {-2.f, 0.5f, 0.f});
    AddShape(s, Visual::Shape::Box, Vec4(0.f, 0.f, 1.f, 1.f), {2.f, 0.5f, 0.f});
  });
  Draw();
  Rgb red = AtWorld({-2.f, 1.f, 0.f});
  Rgb blue = AtWorld({2.f, 1.f, 0.f});
  Rgb ground = AtWorld({0.f, 0.f, 2.5f});
  EXPECT_TRUE(Reddish(red)) << red.r << "," << red.g << "," << red.b;
  EXPECT_TRUE(Bluish(blue)) << blue.r << "," << blue.g << "," << blue.b;
  EXPECT_TRUE(ground.g > ground.r && ground.g > ground.b) << ground.r << "," << ground.g << "," << ground.b;
  // The red box stands left of the blue one on screen, as it does in the world.
  EXPECT_LT(frontend->LastView().ToPixel({-2.f, 0.5f, 0.f}, kWidth, kHeight).x, kWidth / 2.f);
}

// A red see-through mob behind a grey occluder shows through it as a pale silhouette; a small
// blue figure standing in front of the occluder is drawn over that silhouette only when marked.
TEST_F(RenderFixture, WhatStandsOverSilhouettesStaysInSightOfAMobBehindTheStone) {
  Visual* figure = nullptr;
  Load([&figure](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Box, Vec4(0.5f, 0.5f, 0.5f, 1.f), {0.f, 1.5f, 0.f}, {4.f, 3.f, 1.f}).SetOccluder(true);
    AddShape(s, Visual::Shape::Box, Vec4(1.f, 0.f, 0.f, 1.f), {0.f, 0.f, 3.f}, {3.f, 6.f, 1.f}).SetSeenThrough(true);
    figure = &AddShape(s, Visual::Shape::Box, Vec4(0.f, 0.f, 1.f, 1.f), {0.f, 1.5f, -1.f}, {0.8f, 0.8f, 0.8f});
  });
  for (const bool over : {false, true}) {
    figure->SetOverSilhouettes(over);
    Draw(false);
    const Rgb front = AtWorld({0.f, 1.5f, -1.4f});
    const Rgb stone = AtWorld({1.2f, 1.5f, -0.5f});
    EXPECT_GT(stone.r, stone.b + 40) << "the silhouette shows on the stone";
    EXPECT_EQ(Bluish(front), over) << front.r << "," << front.g << "," << front.b;
  }
}

}  // namespace

namespace {

using engine::DisplaySettings;

// A tall box with the sun behind it: the ground just beside it, away from the light, is in its
// shadow when shadows are on.
TEST_F(RenderFixture, ShadowPassRunsOnlyAtQualityLevelOneAndDarkensTheGround) {
  Load([](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.9f, 0.9f, 0.9f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f));
    AddShape(s, Visual::Shape::Box, Vec4(0.2f, 0.2f, 0.8f, 1.f), {0.f, 2.f, 0.f}, {1.f, 4.f, 1.f});
  });
  struct Case {
    int quality;
    bool shadowPass;
  } cases[] = {{0, false}, {1, true}};
  int groundLevel[2] = {0, 0};
  for (const Case& c : cases) {
    DisplaySettings display;
    display.SetQualityLevel(c.quality);
    Draw(render::FrameSettingsFrom(display).shadows);
    EXPECT_EQ(frontend->Stats().shadowPass, c.shadowPass) << "quality " << c.quality;
    // The sun stands up and to the left-south; the shadow falls right-north of the box.
    Rgb g = AtWorld({1.4f, 0.f, 1.1f});
    groundLevel[c.quality] = g.r + g.g + g.b;
  }
  EXPECT_LT(groundLevel[1], groundLevel[0] - 60) << "shadowed " << groundLevel[1] << " lit " << groundLevel[0];
}

// The shadow pass takes only casters: a box that casts none, or glows, leaves the ground lit,
// the same box casting darkens it, and the box itself is drawn either way.
TEST_F(RenderFixture, OnlyCastersShadowTheGround) {
  struct Case {
    const char* what;
    bool casts;
    bool emissive;
    bool shadowed;
  } cases[] = {{"caster", true, false, true}, {"non-caster", false, false, false}, {"emissive", true, true, false}};
  Visual* box = nullptr;
  Load([&box](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.9f, 0.9f, 0.9f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f)).SetCastsShadows(false);
    box = &AddShape(s, Visual::Shape::Box, Vec4(0.2f, 0.2f, 0.8f, 1.f), {0.f, 2.f, 0.f}, {1.f, 4.f, 1.f});
  });
  for (const Case& c : cases) {
    box->SetCastsShadows(c.casts);
    box->SetEmissive(c.emissive);
    Draw(false);
    const Rgb lit = AtWorld({1.4f, 0.f, 1.1f});
    Draw(true);
    const Rgb g = AtWorld({1.4f, 0.f, 1.1f});
    const int dark = (lit.r + lit.g + lit.b) - (g.r + g.g + g.b);
    EXPECT_EQ(dark > 60, c.shadowed) << c.what << ": " << dark;
    EXPECT_TRUE(Bluish(AtWorld({0.f, 2.f, 0.f}))) << c.what;
  }
}

TEST_F(RenderFixture, DrawCallsDoNotGrowWithTheNumberOfObjects) {
  Scene& s = Load([](Scene& built) {
    AddCamera(built, 20.f);
    AddShape(built, Visual::Shape::Box, Vec4(1.f, 0.5f, 0.2f, 1.f), Vec3(0.f));
    AddShape(built, Visual::Shape::Sphere, Vec4(0.2f, 0.5f, 1.f, 1.f), Vec3(2.f, 0.f, 0.f));
  });
  Draw();
  const int few = frontend->Stats().drawCalls;
  for (int i = 0; i < 300; ++i)
    AddShape(s, i % 2 ? Visual::Shape::Box : Visual::Shape::Sphere, Vec4(0.5f, 0.5f, 0.5f, 1.f),
             Vec3(static_cast<float>(i % 20) - 10.f, 0.f, static_cast<float>(i / 20) - 7.f));
  Draw();
  EXPECT_EQ(frontend->Stats().instances, 302u);
  EXPECT_EQ(frontend->Stats().drawCalls, few);
}

}  // namespace
