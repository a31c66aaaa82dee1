/*
 * Draws a label over a near-white emissive plane and counts the dark pixels of the frame, once at
 * full alpha and once at alpha zero. The first count proves that the shadow is there, the second
 * that it fades too.
 */
#include "engine/ui/text3d.h"
#include "render_fixture.h"

namespace {

using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;
using render_test::Rgb;

// A white number over snow-white ground reads only through its dark drop shadow.
TEST_F(RenderFixture, FloatingNumbersCarryADarkShadowThatFadesWithThem) {
  engine::Text3D* number = nullptr;
  Load([&number](Scene& s) {
    AddCamera(s);
    AddShape(s, Visual::Shape::Plane, Vec4(0.95f, 0.95f, 0.97f, 1.f), Vec3(0.f), Vec3(40.f, 1.f, 40.f))
        .SetEmissive(true);
    auto& o = s.CreateObject("number");
    o.GetTransform().SetPosition({0.f, 1.f, 0.f});
    number = &o.AddComponent<engine::Text3D>();
    number->SetText("-88");
    number->SetFontSize(2.f);
  });
  auto dark = [this] {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb c = At(x, y);
        // All three channels must be below 120, so the ground colour, 0.95 or about 242 of 255,
        // stays out of the count.
        n += c.r < 120 && c.g < 120 && c.b < 120 ? 1 : 0;
      }
    return n;
  };
  Draw(false);
  const int shadowed = dark();
  EXPECT_GT(shadowed, 30);
  number->SetAlpha(0.f);
  Draw(false);
  EXPECT_EQ(dark(), 0) << "a faded number leaves no shadow behind";
}

}  // namespace
