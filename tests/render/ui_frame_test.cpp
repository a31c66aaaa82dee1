#include <cmath>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec4;
using render_test::RenderFixture;
using render_test::Rgb;

// A screen canvas whose reference resolution is the fixture's window: one unit per pixel.
struct UiFrame : RenderFixture {
  Scene* scene = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    RenderFixture::SetUp();
    scene = &Load([](Scene&) {});
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SetReferenceResolution({kWidth, kHeight});
  }
  // `center` in canvas units from the lower-left corner.
  GameObject& Element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = scene->CreateObject(name, &(parent ? parent : canvas)->GetTransform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return o;
  }
  static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, kHeight - canvasPoint.y}; }
  // Pixels in a screen rectangle that satisfy `test`.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

bool NearWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Red(Rgb c) { return c.r > 180 && c.g < 90 && c.b < 90; }

TEST_F(UiFrame, LabelTextIsDrawnInsideItsRectangleInItsMarkupColours) {
  auto& panel = Element("Panel", {90.f, 200.f}, {160.f, 60.f});
  panel.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.2f, 1.f});
  auto& label = Element("Label", {80.f, 30.f}, {160.f, 60.f}, &panel);
  label.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  label.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, 0.f});
  auto& text = label.AddComponent<engine::Text>();
  text.SetColor({1.f, 1.f, 1.f, 1.f});
  text.SetFontSize(24.f);
  text.SetText("HI <color=#FF0000>RED</color>");
  Draw();
  // Panel spans x 10..170, screen y 90..150.
  EXPECT_GT(Count(10, 90, 170, 150, NearWhite), 20);
  EXPECT_GT(Count(10, 90, 170, 150, Red), 20);
  // Nothing of the label leaks outside the panel's rectangle.
  EXPECT_EQ(Count(0, 0, kWidth, 85, NearWhite) + Count(0, 155, kWidth, kHeight, NearWhite), 0);
  // "HI" comes before "RED": white pixels lie left of the red ones.
  int whiteRight = 0, redLeft = kWidth;
  for (int y = 90; y < 150; ++y)
    for (int x = 10; x < 170; ++x) {
      if (NearWhite(At(x, y))) whiteRight = std::max(whiteRight, x);
      if (Red(At(x, y))) redLeft = std::min(redLeft, x);
    }
  EXPECT_LT(whiteRight, redLeft);
}

TEST_F(UiFrame, PressAtAButtonsCentreClicksItAndAGreyedButtonLooksAndActsDisabled) {
  auto& live = Element("Live", {50.f, 100.f}, {60.f, 40.f});
  live.AddComponent<engine::Image>().SetColor({1.f, 0.f, 0.f, 1.f});
  auto& liveButton = live.AddComponent<engine::Button>();
  auto& dead = Element("Dead", {130.f, 100.f}, {60.f, 40.f});
  dead.AddComponent<engine::Image>().SetColor({1.f, 0.f, 0.f, 1.f});
  auto& deadButton = dead.AddComponent<engine::Button>();
  deadButton.SetInteractable(false);
  int liveClicks = 0, deadClicks = 0;
  liveButton.OnClick.Add([&] { ++liveClicks; });
  deadButton.OnClick.Add([&] { ++deadClicks; });
  Draw();

  const Vec2 liveCentre = Screen({50.f, 100.f});
  const Vec2 deadCentre = Screen({130.f, 100.f});
  Rgb red = At(static_cast<int>(liveCentre.x), static_cast<int>(liveCentre.y));
  EXPECT_TRUE(Red(red)) << red.r << "," << red.g << "," << red.b;
  Rgb grey = At(static_cast<int>(deadCentre.x), static_cast<int>(deadCentre.y));
  EXPECT_FALSE(Red(grey)) << grey.r << "," << grey.g << "," << grey.b;

  EXPECT_TRUE(frontend->Press(*scene, liveCentre));
  EXPECT_FALSE(frontend->Press(*scene, deadCentre));
  EXPECT_FALSE(frontend->Press(*scene, Screen({90.f, 250.f})));
  EXPECT_EQ(liveClicks, 1);
  EXPECT_EQ(deadClicks, 0);
}

TEST_F(UiFrame, RadialFillCoversItsShareClockwiseFromTheTop) {
  auto& dial = Element("Dial", {90.f, 160.f}, {100.f, 100.f});
  auto& img = dial.AddComponent<engine::Image>();
  img.SetColor({1.f, 0.f, 0.f, 1.f});
  img.SetFillMethod(engine::Image::FillMethod::Radial360);
  img.SetFillAmount(0.25f);
  Draw();
  // Centre at screen (90, 160): the top-right quarter is filled, the other three are not.
  EXPECT_TRUE(Red(At(115, 135)));
  EXPECT_FALSE(Red(At(115, 185)));
  EXPECT_FALSE(Red(At(65, 185)));
  EXPECT_FALSE(Red(At(65, 135)));
}

// The outline comes from the picture's shape alone: a name that sounds round draws a panel, and
// any name drawn as an ellipse leaves its corners empty.
TEST_F(UiFrame, APictureIsAnEllipseOnlyWhenItsShapeSaysSo) {
  struct Case {
    const char* sprite;
    engine::PictureShape shape;
    bool cornersFilled;
  };
  const Case cases[] = {{"coin circle", engine::PictureShape::Panel, true},
                        {"plate", engine::PictureShape::Ellipse, false},
                        {"", engine::PictureShape::Ellipse, false},
                        {"", engine::PictureShape::Panel, true}};
  for (const Case& c : cases) {
    auto& o = Element("Picture", {90.f, 160.f}, {100.f, 100.f});
    auto& img = o.AddComponent<engine::Image>();
    img.SetColor({1.f, 0.f, 0.f, 1.f});
    img.SetSprite(c.sprite);
    img.SetShape(c.shape);
    Draw();
    // Well inside a rounded panel's corner, outside the inscribed circle.
    EXPECT_EQ(Red(At(48, 118)), c.cornersFilled) << "'" << c.sprite << "'";
    EXPECT_TRUE(Red(At(90, 160))) << "'" << c.sprite << "'";
    o.SetActive(false);
  }
}

TEST_F(UiFrame, AReadOnlySliderIsABarInItsOwnColourWithoutAHandle) {
  auto& bar = Element("Bar", {90.f, 160.f}, {160.f, 20.f});
  bar.AddComponent<engine::Image>().SetColor({1.f, 0.f, 0.f, 1.f});
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetInteractable(false);
  slider.SetValue(0.25f);
  Draw();
  // The bar spans x 10..170 and screen y 150..170; a quarter of it (up to x 50) is filled.
  EXPECT_TRUE(Red(At(30, 160)));
  EXPECT_FALSE(Red(At(90, 160)));
  EXPECT_FALSE(Red(At(150, 160)));
  // No white handle at the end of the fill, nor above or below the bar.
  EXPECT_EQ(Count(0, 140, kWidth, 180, NearWhite), 0);
  EXPECT_FALSE(frontend->Press(*scene, Screen({130.f, 160.f})));
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}

// A canvas laid out for twice the window's size draws everything at half size, its text too.
TEST_F(UiFrame, LabelsScaleWithTheirCanvas) {
  canvas->GetComponent<engine::Canvas>()->SetReferenceResolution({2.f * kWidth, 2.f * kHeight});
  auto& label = Element("Label", {180.f, 320.f}, {300.f, 200.f});
  auto& text = label.AddComponent<engine::Text>();
  text.SetColor({1.f, 1.f, 1.f, 1.f});
  text.SetFontSize(80.f);
  text.SetText("H");
  Draw();
  int top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (NearWhite(At(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, top) << "the label was not drawn";
  // A capital is about three quarters of the font size: 80 canvas units are 40 pixels here.
  const int capHeight = bottom - top + 1;
  EXPECT_GT(capHeight, 22);
  EXPECT_LT(capHeight, 36);
}

// A bar on a world-space canvas centred on its object, as a boss carries one: the children are
// placed from the canvas's own corner, wherever its pivot puts that corner.
TEST_F(UiFrame, AWorldCanvasDrawsItsChildrenWhereItStands) {
  AddCamera(*scene);
  GameObject& canvasObject = scene->CreateObject("WorldCanvas");
  canvasObject.GetTransform().SetPosition({0.f, 1.f, 0.f});
  canvasObject.GetTransform().SetRotation(engine::LookRotation({0.f, -1.f, 1.f}));
  canvasObject.GetTransform().SetLocalScale(engine::Vec3(0.01f));
  canvasObject.AddComponent<engine::Canvas>().SetMode(engine::Canvas::RenderMode::WorldSpace);
  canvasObject.AddComponent<engine::RectTransform>().SetSizeDelta({400.f, 100.f});
  GameObject& fill = scene->CreateObject("Fill", &canvasObject.GetTransform());
  auto& rect = fill.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.SetSizeDelta({0.f, 0.f});
  fill.AddComponent<engine::Image>().SetColor({1.f, 0.f, 0.f, 1.f});
  Draw(false);
  const engine::Vec3 right = canvasObject.GetTransform().Right();
  const engine::Vec3 up = canvasObject.GetTransform().Up();
  const engine::Vec3 centre = canvasObject.GetTransform().Position();
  for (const engine::Vec3 inside : {centre, centre + right * 1.7f, centre - right * 1.7f, centre + up * 0.35f, centre - up * 0.35f})
    EXPECT_TRUE(Red(AtWorld(inside)));
  for (const engine::Vec3 outside : {centre + right * 2.4f, centre - right * 2.4f, centre + up * 0.8f, centre - up * 0.8f})
    EXPECT_FALSE(Red(AtWorld(outside)));
}

// A bar standing upright under a camera that looks down at 45°: left to its own rotation it is
// seen foreshortened; facing the camera it shows its whole height, turned about its centre.
TEST_F(UiFrame, AWorldCanvasFacingTheCameraIsSeenFaceOnAtAnyTilt) {
  AddCamera(*scene);
  GameObject& canvasObject = scene->CreateObject("WorldCanvas");
  canvasObject.GetTransform().SetPosition({0.f, 1.f, 0.f});
  canvasObject.GetTransform().SetLocalScale(engine::Vec3(0.01f));
  auto& bar = canvasObject.AddComponent<engine::Canvas>();
  bar.SetMode(engine::Canvas::RenderMode::WorldSpace);
  canvasObject.AddComponent<engine::RectTransform>().SetSizeDelta({400.f, 100.f});
  canvasObject.AddComponent<engine::Image>().SetColor({1.f, 0.f, 0.f, 1.f});
  const float pixelsPerUnit = static_cast<float>(kHeight) / 12.f;  // orthographic size 6
  for (const bool faces : {false, true}) {
    bar.SetFacesCamera(faces);
    Draw(false);
    const Vec2 centre = frontend->LastView().ToPixel(canvasObject.GetTransform().Position(), kWidth, kHeight);
    const int x = static_cast<int>(centre.x);
    const int tall = Count(x, 0, x + 1, kHeight, Red);
    const int wide = Count(0, static_cast<int>(centre.y), kWidth, static_cast<int>(centre.y) + 1, Red);
    const float expected = pixelsPerUnit * (faces ? 1.f : std::sqrt(0.5f));
    EXPECT_NEAR(static_cast<float>(tall), expected, 2.f) << (faces ? "facing" : "upright");
    EXPECT_NEAR(static_cast<float>(wide), 4.f * pixelsPerUnit, 2.f) << (faces ? "facing" : "upright");
    const int middle = static_cast<int>(centre.y);
    EXPECT_TRUE(Red(At(x, middle))) << "turned about its own position";
  }
}

}  // namespace
