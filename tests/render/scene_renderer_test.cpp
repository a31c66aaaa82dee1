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

}  // namespace
