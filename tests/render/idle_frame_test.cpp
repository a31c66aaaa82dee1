// A frame that would show exactly what the last drawn one shows is not drawn again; any change
// to what is seen (a shape, a label, the camera, the settings, the window's contents) is.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/particle_effect.h"
#include "engine/services/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace {

using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using engine::Visual;
using render_test::RenderFixture;

struct IdleFrame : RenderFixture {
  Visual* box = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* camera = nullptr;

  void SetUp() override {
    RenderFixture::SetUp();
    Load([this](Scene& s) {
      AddCamera(s);
      camera = s.Find("vcam");
      box = &AddShape(s, Visual::Shape::Box, Vec4(1.f, 0.f, 0.f, 1.f), {0.f, 0.5f, 0.f});
      auto& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::RectTransform>();
      canvas.AddComponent<engine::Canvas>().SetReferenceResolution({kWidth, kHeight});
      auto& o = s.CreateObject("Label", &canvas.GetTransform());
      o.AddComponent<engine::RectTransform>().SetSizeDelta({160.f, 40.f});
      label = &o.AddComponent<engine::Text>();
      label->SetText("Wave 1");
    });
  }
  bool Drawn(bool shadows = false) { return frontend->DrawFrame(*world.ActiveScene(), {shadows}); }
};

TEST_F(IdleFrame, OnlyAFrameThatShowsSomethingNewIsDrawn) {
  ASSERT_TRUE(Drawn());
  const std::vector<std::uint8_t> first = frontend->ReadPixels();
  EXPECT_FALSE(Drawn()) << "nothing changed";
  world.Step(1.f / 60.f);
  EXPECT_FALSE(Drawn()) << "a step that moves nothing";
  EXPECT_EQ(frontend->ReadPixels(), first) << "the frame drawn last still stands";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a shape's colour", [&] { box->SetColor({0.f, 0.f, 1.f, 1.f}); }},
      {"a shape moving", [&] { box->GetTransform().SetPosition({0.5f, 0.5f, 0.f}); }},
      {"a label's text", [&] { label->SetText("Wave 2"); }},
      {"a label's colour", [&] { label->SetColor({1.f, 1.f, 1.f, 1.f}); }},
      {"the camera", [&] { camera->GetTransform().SetPosition({0.f, 20.f, -19.f}); }},
      {"the label hidden", [&] { label->SetEnabled(false); }},
      {"the window's contents lost", [&] { frontend->Invalidate(); }},
  };
  for (const Change& c : changes) {
    c.make();
    EXPECT_TRUE(Drawn()) << c.what;
    EXPECT_FALSE(Drawn()) << c.what << ", a second time";
  }
  EXPECT_TRUE(Drawn(true)) << "shadows switched on";
  EXPECT_FALSE(Drawn(true));
}

TEST_F(IdleFrame, LiveParticlesAreDrawnEveryFrameTheyMove) {
  auto& fx = world.ActiveScene()->CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  ASSERT_TRUE(Drawn());
  fx.Play();
  world.Step(1.f / 60.f);
  EXPECT_TRUE(Drawn());
  world.Step(1.f / 60.f);
  EXPECT_TRUE(Drawn()) << "still moving";
  fx.Stop();
  EXPECT_TRUE(Drawn()) << "gone";
  EXPECT_FALSE(Drawn());
}

// The screen's interface is drawn into a layer of its own and laid over each frame; it is drawn
// again only when it changed, and laid over it blends as a direct drawing would.
TEST_F(IdleFrame, TheScreenInterfaceIsRedrawnOnlyWhenItChangesAndBlendsAsDrawnDirectly) {
  auto& o = world.ActiveScene()->CreateObject("Veil", &label->GetTransform().Parent()->GetGameObject().GetTransform());
  o.AddComponent<engine::RectTransform>().SetSizeDelta({4.f * kWidth, 4.f * kHeight});
  auto& veil = o.AddComponent<engine::Image>();
  const Vec4 blue{0.f, 0.f, 1.f, 0.5f};
  veil.SetColor(blue);
  veil.SetEnabled(false);
  // The field alone, then under the veil: the veil is laid over the red box, then the green one.
  auto boxAt = [&] {
    pixels = frontend->ReadPixels();
    return AtWorld({0.f, 0.5f, 0.f});
  };
  ASSERT_TRUE(Drawn());
  const render_test::Rgb red = boxAt();
  veil.SetEnabled(true);
  ASSERT_TRUE(Drawn());
  EXPECT_TRUE(frontend->ScreenInterfaceRedrawn()) << "the veil appeared";
  const render_test::Rgb redVeiled = boxAt();
  box->SetColor({0.f, 1.f, 0.f, 1.f});
  ASSERT_TRUE(Drawn());
  EXPECT_FALSE(frontend->ScreenInterfaceRedrawn()) << "only the field changed";
  const render_test::Rgb greenVeiled = boxAt();
  veil.SetEnabled(false);
  ASSERT_TRUE(Drawn());
  EXPECT_TRUE(frontend->ScreenInterfaceRedrawn()) << "the veil went away";
  const render_test::Rgb green = boxAt();
  auto blend = [](int field, float veil) { return 0.5f * static_cast<float>(field) + 0.5f * 255.f * veil; };
  for (const auto& [under, over] : {std::pair{red, redVeiled}, std::pair{green, greenVeiled}}) {
    EXPECT_NEAR(over.r, blend(under.r, blue.r), 3.f);
    EXPECT_NEAR(over.g, blend(under.g, blue.g), 3.f);
    EXPECT_NEAR(over.b, blend(under.b, blue.b), 3.f);
  }
  EXPECT_GT(green.g, 100) << "the box did turn green";

  // A change in the interface while the field moves is drawn at once.
  veil.SetEnabled(true);
  ASSERT_TRUE(Drawn());
  veil.SetColor({1.f, 1.f, 1.f, 0.5f});
  box->SetColor({1.f, 0.f, 0.f, 1.f});
  ASSERT_TRUE(Drawn());
  EXPECT_TRUE(frontend->ScreenInterfaceRedrawn()) << "the veil turned white";
  EXPECT_NEAR(boxAt().g, blend(red.g, 1.f), 3.f);
}

}  // namespace
