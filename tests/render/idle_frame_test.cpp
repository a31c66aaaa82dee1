// A frame that would show exactly what the last drawn one shows is not drawn again; any change
// to what is seen (a shape, a label, the camera, the settings, the window's contents) is.
#include <functional>
#include <string>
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

// A scene with one of each thing the tests change: a box, a label and a camera. The pointers refer
// to objects of the loaded scene and do not own them.
struct IdleFrame : RenderFixture {
  Visual* box = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* camera = nullptr;

  void SetUp() override {
    // An override replaces the base's SetUp, so it is called by hand, and before Load.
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
  // Passes on DrawFrame's answer, true when the frame was really drawn. A drawn frame becomes the
  // one the next call is compared with, so each call counts in the order of a test.
  bool Drawn(bool shadows = false) { return frontend->DrawFrame(*world.ActiveScene(), {shadows}); }
};

TEST_F(IdleFrame, OnlyAFrameThatShowsSomethingNewIsDrawn) {
  ASSERT_TRUE(Drawn());
  const std::vector<std::uint8_t> first = frontend->ReadPixels();
  EXPECT_FALSE(Drawn()) << "nothing changed";
  world.Step(1.f / 60.f);
  EXPECT_FALSE(Drawn()) << "a step that moves nothing";
  // A skipped frame leaves the earlier pixels readable, unchanged.
  EXPECT_EQ(frontend->ReadPixels(), first) << "the frame drawn last still stands";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes pile up on one scene, so their order matters: the label is hidden only after its
  // text and colour were changed, as a change to a hidden label would show nothing new.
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
    // The first call must see the change, and the second must find it already on the screen.
    EXPECT_TRUE(Drawn()) << c.what;
    EXPECT_FALSE(Drawn()) << c.what << ", a second time";
  }
  // The scene is untouched here; only the setting differs from the frames before, which had
  // shadows off.
  EXPECT_TRUE(Drawn(true)) << "shadows switched on";
  EXPECT_FALSE(Drawn(true));
}

TEST_F(IdleFrame, LiveParticlesAreDrawnEveryFrameTheyMove) {
  auto& fx = world.ActiveScene()->CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  // Draws the effect before it plays, so that the next true comes from its particles.
  ASSERT_TRUE(Drawn());
  fx.Play();
  world.Step(1.f / 60.f);
  EXPECT_TRUE(Drawn());
  world.Step(1.f / 60.f);
  EXPECT_TRUE(Drawn()) << "still moving";
  // No step follows, so the particles' disappearance alone calls for one more frame, and after it
  // nothing is left to draw.
  fx.Stop();
  EXPECT_TRUE(Drawn()) << "gone";
  EXPECT_FALSE(Drawn());
}

}  // namespace
