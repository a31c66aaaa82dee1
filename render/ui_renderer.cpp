/*
 * Turns a scene's interface into quads and draws them. Build puts the world's texts, sprites and
 * canvases into one batch and the screen canvases into another; Submit flushes both and adds up
 * the results. Canvases of either kind go through the same recursive walk, in which an object
 * draws its own look before its children and hands its greying and clip down to them. Both batches
 * take glyph coordinates from one shared atlas, so Build starts over when the atlas resets on the
 * way.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text3d.h"
#include "engine/ui/toggle.h"

namespace render {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Mode = QuadStyle::Mode;

namespace {

const Vec4 kTrack{0.f, 0.f, 0.f, 0.35f};
const Vec4 kAccent{0.36f, 0.78f, 0.4f, 1.f};
const Vec4 kHandle{1.f, 1.f, 1.f, 1.f};

// Floating numbers get a dark rim and drop shadow so they read on pale ground (sand, snow) as
// well as on grass; both fade with the text.
constexpr float kDropShadow = 0.07f;
// Both offsets are fractions of the text size: at size 20 the shadow moves by 1.4 and the rim by
// 0.9.
constexpr float kRim = 0.045f;

std::vector<engine::TextRun> Shadowed(std::vector<engine::TextRun> runs) {
  // The colour is replaced but the alpha follows the run: 0.8 becomes 0.6.
  for (engine::TextRun& run : runs) run.color = Vec4(0.05f, 0.05f, 0.08f, run.color.a * 0.75f);
  return runs;
}

std::vector<engine::TextRun> Scaled(std::vector<engine::TextRun> runs, float scale) {
  for (engine::TextRun& run : runs) run.size *= scale;
  return runs;
}

// The rim of a label standing on the ground: the dark copies of billboards, sized by the run.
void DrawRim(const std::vector<engine::TextRun>& runs, Vec2 min, Vec2 max, engine::TextAlignment alignment, UiPainter& p) {
  if (runs.empty()) return;
  // The first run sets the offsets for the whole label, even if later runs have other sizes.
  const float h = runs.front().size;
  const std::vector<engine::TextRun> dark = Shadowed(runs);
  const Vec2 drop = Vec2(kDropShadow, kDropShadow) * h;
  // The copies get boxes of the label's own size, merely shifted, so they wrap and shrink as the
  // label does. DrawLook adds the real text afterwards, which puts it on top.
  p.Text(dark, min + drop, max + drop, alignment, false);
  for (const Vec2 side : {Vec2(-1.f, -1.f), Vec2(1.f, -1.f), Vec2(-1.f, 1.f), Vec2(1.f, 1.f)})
    p.Text(dark, min + side * kRim * h, max + side * kRim * h, alignment, false);
}

// An ellipse wins over any sprite name, and a picture without a sprite has square corners.
// Otherwise the radius is a quarter of the shorter side, up to 18: a 40 by 100 picture gets 10,
// and from 72 upwards it stays at 18.
QuadStyle SpriteStyle(engine::PictureShape shape, const std::string& sprite, Vec2 size) {
  if (shape == engine::PictureShape::Ellipse) return {Mode::Ellipse};
  if (sprite.empty()) return {Mode::Rounded, 0.f};
  return {Mode::Rounded, std::min(18.f, 0.25f * std::min(size.x, size.y))};
}

// Colours of a subtree under a widget that is not interactable are greyed.
struct Shade {
  bool greyed = false;
  Vec4 operator()(Vec4 c) const { return greyed ? UiPainter::Greyed(c) : c; }
};

// A slider that is not interactable is a read-only bar (health, mana, wave progress), drawn
// in its own colours without a handle; only buttons and toggles grey out.
bool NotInteractable(const engine::GameObject& o) {
  // A disabled button or toggle does not count, so it leaves its subtree in normal colours.
  if (auto* b = o.GetComponent<engine::Button>(); b && b->Enabled() && !b->Interactable()) return true;
  if (auto* t = o.GetComponent<engine::Toggle>(); t && t->Enabled() && !t->Interactable()) return true;
  return false;
}

// Null when there is no sprite name or no library in the world; callers then fall back to a single
// styled rectangle.
const engine::SpriteShape* LayeredSprite(const engine::Component& c, const std::string& sprite) {
  if (sprite.empty()) return nullptr;
  engine::World& world = c.GetWorld();
  return world.Has<engine::SpriteLibrary>() ? world.Get<engine::SpriteLibrary>().Find(sprite) : nullptr;
}

// A sprite made of layers, each placed in the unit square of [min, max] (y down in layout space)
// and tinted by the widget's colour.
void DrawLayers(const engine::SpriteShape& shape, Vec2 min, Vec2 max, Vec4 color, UiPainter& p, const Shade& tint) {
  using Layer = engine::SpriteLayer;
  const Vec2 size = max - min;
  for (const Layer& l : shape.layers) {
    // Layer centres count y upwards from the bottom, so y is flipped: in a box from 0 to 100, a
    // centre at 0.75 lands at 25.
    const Vec2 c{min.x + l.center.x * size.x, max.y - l.center.y * size.y};
    const Vec2 half = l.size * size * 0.5f;
    const Vec4 tinted = l.color * color;
    switch (l.shape) {
      case Layer::Shape::Rect: p.Rect(c - half, c + half, tint(tinted), {Mode::Rounded, 0.f}); break;
      case Layer::Shape::Rounded:
        p.Rect(c - half, c + half, tint(tinted), {Mode::Rounded, 0.22f * 2.f * std::min(half.x, half.y)});
        break;
      case Layer::Shape::Ellipse: p.Rect(c - half, c + half, tint(tinted), {Mode::Ellipse}); break;
      case Layer::Shape::Glyph:
        // The box reaches a full sprite width to either side and wrapping is off, so a wide glyph
        // is neither broken nor shrunk. The colour goes in ungreyed because Text applies the
        // greying itself; using tint here too would grey it twice.
        p.Text({{l.glyph, tinted, l.size.y * size.y}}, {c.x - size.x, c.y - half.y}, {c.x + size.x, c.y + half.y},
               engine::TextAlignment::Center, tint.greyed, false);
        break;
    }
  }
}

void DrawImage(const engine::Image& img, Vec2 min, Vec2 max, UiPainter& p, const Shade& tint) {
  // Layers are used only for an unfilled image. With a fill method set, even a layered sprite is
  // drawn as one plain shape that can be cut short.
  if (const engine::SpriteShape* shape = LayeredSprite(img, img.Sprite());
      shape && img.GetFillMethod() == engine::Image::FillMethod::None) {
    DrawLayers(*shape, min, max, img.Color(), p, tint);
    return;
  }
  const Vec4 color = tint(img.Color());
  // Taken from the full size, so the corner radius stays the same while the fill amount changes.
  const QuadStyle style = SpriteStyle(img.Shape(), img.Sprite(), max - min);
  const float fill = img.FillAmount();
  switch (img.GetFillMethod()) {
    case engine::Image::FillMethod::None:
      p.Rect(min, max, color, style);
      break;
    case engine::Image::FillMethod::Horizontal:
      p.Rect(min, {min.x + (max.x - min.x) * fill, max.y}, color, style);
      break;
    case engine::Image::FillMethod::Vertical:
      // Fills from the bottom, and y grows downwards, so the top edge moves: at 0.25 in a box from
      // 0 to 100, the rectangle runs from 75 to 100.
      p.Rect({min.x, max.y - (max.y - min.y) * fill}, max, color, style);
      break;
    case engine::Image::FillMethod::Radial360:
      // The quad keeps its full size; the fill amount travels in the style instead.
      p.Rect(min, max, color, {Mode::Radial, fill, 0.f, 1.f});
      break;
  }
}

void DrawSlider(const engine::Slider& s, const engine::Image* img, Vec2 min, Vec2 max, UiPainter& p, const Shade& tint) {
  const float t = s.NormalizedValue();
  const Vec2 size = max - min;
  const bool horizontal = s.Axis() == engine::UiAxis::Horizontal;
  const float thick = horizontal ? size.y : size.x;
  p.Rect(min, max, tint(kTrack), {Mode::Rounded, thick * 0.5f});
  // An image on the slider only lends its colour to the filled part; its own picture is not drawn.
  const Vec4 fill = tint(img ? img->Color() : kAccent);
  if (horizontal) p.Rect(min, {min.x + size.x * t, max.y}, fill, {Mode::Rounded, thick * 0.5f});
  else p.Rect({min.x, max.y - size.y * t}, max, fill, {Mode::Rounded, thick * 0.5f});
  if (!s.Interactable()) return;
  const Vec2 c = horizontal ? Vec2(min.x + size.x * t, (min.y + max.y) * 0.5f) : Vec2((min.x + max.x) * 0.5f, max.y - size.y * t);
  // The handle is 1.8 times as wide as the bar is thick, so it stands out on both sides and
  // reaches past the ends at values 0 and 1.
  const float r = thick * 0.9f;
  p.Rect(c - Vec2(r), c + Vec2(r), tint(kHandle), {Mode::Ellipse});
}

void DrawScrollbar(const engine::Scrollbar& s, Vec2 min, Vec2 max, UiPainter& p, const Shade& tint) {
  const Vec2 size = max - min;
  const bool horizontal = s.Axis() == engine::UiAxis::Horizontal;
  const float thick = horizontal ? size.y : size.x;
  p.Rect(min, max, tint(kTrack), {Mode::Rounded, thick * 0.5f});
  // The handle keeps at least 5% of the track, so it stays visible however long the content is.
  // What remains is the distance it can travel: with size 0.25 on a vertical track of 200, the
  // handle is 50 long and its top moves from 150 at value 0 to 0 at value 1.
  const float share = std::clamp(s.Size(), 0.05f, 1.f);
  const float free = 1.f - share;
  Vec2 a = min, b = max;
  if (horizontal) {
    a.x = min.x + size.x * free * s.Value();
    b.x = a.x + size.x * share;
  } else {
    // Value 1 is the top.
    a.y = min.y + size.y * free * (1.f - s.Value());
    b.y = a.y + size.y * share;
  }
  p.Rect(a, b, tint(Vec4(1.f, 1.f, 1.f, 0.85f)), {Mode::Rounded, thick * 0.5f});
}

void DrawToggle(const engine::Toggle& t, bool hasImage, Vec2 min, Vec2 max, UiPainter& p, const Shade& tint) {
  const Vec2 size = max - min;
  // Box and mark are squares centred in the rectangle: in 100 by 20 the box is 20 wide and the
  // mark 12. With an enabled image the box is skipped, since DrawLook has already drawn that
  // image.
  const float side = std::min(size.x, size.y);
  const Vec2 c = (min + max) * 0.5f;
  if (!hasImage) p.Rect(c - Vec2(side * 0.5f), c + Vec2(side * 0.5f), tint(Vec4(1.f)), {Mode::Rounded, side * 0.2f});
  if (t.IsOn()) p.Rect(c - Vec2(side * 0.3f), c + Vec2(side * 0.3f), tint(kAccent), {Mode::Rounded, side * 0.12f});
}

}  // namespace

UiRenderer::UiRenderer() : _atlas(std::make_unique<GlyphAtlas>()) {}

// Draws one object's own widgets from back to front: slider or image, then scrollbar, toggle and
// text. An enabled slider takes the place of the image, which would otherwise cover the same
// rectangle.
void UiRenderer::DrawLook(engine::GameObject& o, Vec2 min, Vec2 max, Pass& pass, bool greyed) {
  UiPainter& p = pass.painter;
  const Shade tint{greyed};
  const auto* img = o.GetComponent<engine::Image>();
  const auto* slider = o.GetComponent<engine::Slider>();
  if (slider && slider->Enabled()) {
    DrawSlider(*slider, img && img->Enabled() ? img : nullptr, min, max, p, tint);
  } else if (img && img->Enabled()) {
    DrawImage(*img, min, max, p, tint);
  }
  if (auto* sb = o.GetComponent<engine::Scrollbar>(); sb && sb->Enabled()) DrawScrollbar(*sb, min, max, p, tint);
  if (auto* tg = o.GetComponent<engine::Toggle>(); tg && tg->Enabled())
    DrawToggle(*tg, img && img->Enabled(), min, max, p, tint);
  if (auto* text = o.GetComponent<engine::Text>(); text && text->Enabled()) {
    // Scaled before the rim is drawn, because the rim's offsets follow the run size. Screen passes
    // set the factor from the canvas; world passes leave it at the pass's default.
    std::vector<engine::TextRun> runs = Scaled(text->Runs(), pass.textScale);
    if (text->Outlined()) DrawRim(runs, min, max, text->Alignment(), p);
    p.Text(runs, min, max, text->Alignment(), greyed);
  }
}

void UiRenderer::DrawTree(engine::GameObject& o, Pass& pass, bool greyed) {
  // Returning here skips the whole subtree, not just this object.
  if (!o.ActiveSelf() || o.IsDestroyed()) return;
  // Greying is only ever added on the way down, so an interactable child of a greyed widget is
  // still greyed.
  greyed = greyed || NotInteractable(o);
  // Kept so that a scroll area's clip reaches its descendants but not its siblings; it is put back
  // at the end. The object itself is drawn under this clip, before its own is applied. An object
  // without a RectTransform draws nothing, yet its children are still visited.
  const ClipRect saved = pass.painter.Clip();
  if (auto* rt = o.GetComponent<engine::RectTransform>()) {
    Vec2 min, max;
    if (pass.screenSpace) {
      const engine::Rect r = rt->ScreenRect(pass.screen);
      min = {r.x, r.y};
      max = {r.x + r.width, r.y + r.height};
    } else {
      const engine::Rect r = rt->CanvasRect(pass.screen);
      // CanvasRect counts y upwards, while the painter counts it down from the canvas's top-left
      // corner, kept in pass.origin. With an origin of (-50, 20), a rectangle at (-10, 0) sized 20
      // by 10 runs from (40, 10) to (60, 20).
      min = {r.x - pass.origin.x, pass.origin.y - (r.y + r.height)};
      max = {min.x + r.width, min.y + r.height};
    }
    DrawLook(o, min, max, pass, greyed);
    if (auto* sr = o.GetComponent<engine::ScrollRect>(); sr && sr->Enabled())
      pass.painter.SetClip(saved.Intersect(min, max));
  }
  for (engine::Transform* child : o.GetTransform().Children()) DrawTree(child->GetGameObject(), pass, greyed);
  pass.painter.SetClip(saved);
}

void UiRenderer::BuildScreen(engine::Scene& scene, Vec2 screen) {
  // Screen layout is in pixels already, so labels are rasterised at the size they are shown.
  UiPainter painter(_screenBatch, *_atlas, LayoutSpace{}, 1.f);
  for (engine::Canvas* canvas : engine::ScreenCanvases(scene)) {
    // One painter serves all these canvases. That works because DrawTree restores the clip it
    // found, so the next canvas starts unclipped.
    Pass pass{painter, screen, Vec2(0.f), true, canvas->ScaleFactor(screen)};
    DrawTree(canvas->GetGameObject(), pass, false);
  }
}

int UiRenderer::FlushScreen(Vec2 screen) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Bottom and top are swapped in the projection so that y = 0 is the upper edge, matching the
  // layout's downward y.
  return _screenBatch.Flush(glm::ortho(0.f, screen.x, screen.y, 0.f, -1.f, 1.f), _atlas->Texture());
}

void UiRenderer::Build(engine::Scene& scene, const View& view, Vec2 screen) {
  // Remembered so that a reset during either build can be noticed: quads placed before it would
  // point at places in the atlas that may now hold other glyphs.
  const int resets = _atlas->Resets();
  BuildWorld(scene, view, screen);
  BuildScreen(scene, screen);
  if (_atlas->Resets() == resets) return;
  // The atlas started afresh half way: build once more, from the glyphs placed anew.
  _worldBatch.Clear();
  // Building appends, so without clearing both batches the second run would draw everything twice.
  _screenBatch.Clear();
  BuildWorld(scene, view, screen);
  BuildScreen(scene, screen);
}

int UiRenderer::Submit(const View& view, Vec2 screen) { return FlushWorld(view) + FlushScreen(screen); }

void UiRenderer::Discard() {
  _worldBatch.Discard();
  _screenBatch.Discard();
}

// Lays a canvas onto its plane in the world and runs the common tree walk there. Without a
// RectTransform there are no corners to span the plane, and nothing is drawn.
void UiRenderer::DrawWorldCanvas(engine::Canvas& canvas, const View& view, Vec2 screen) {
  auto* rt = canvas.GetComponent<engine::RectTransform>();
  if (!rt) return;
  auto corners = rt->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
  if (canvas.FacesCamera()) {
    const engine::Transform& t = canvas.GetTransform();
    const Vec3 at = t.Position();
    // The conjugate of a unit quaternion is its inverse. Each corner's offset is first turned back
    // into the canvas's own axes, then laid along the camera's right and up, which keeps the
    // canvas's size and pivot while its rotation is dropped.
    const engine::Quat unturn = glm::conjugate(t.Rotation());
    for (Vec3& c : corners) {
      const Vec3 local = unturn * (c - at);
      c = at + view.right * local.x + view.up * local.y;
    }
  }
  const engine::Rect r = rt->CanvasRect(screen);
  // The axes below divide by both sides, so an empty canvas has to stop here.
  if (r.width <= 0.f || r.height <= 0.f) return;
  // The origin is the upper-left corner, and the axes are the world vectors for one canvas unit to
  // the right and down. A canvas 200 units wide that spans 2 in the world gets an x axis of length
  // 0.01.
  LayoutSpace space{corners[1], (corners[2] - corners[1]) / r.width, (corners[0] - corners[1]) / r.height};
  const float worldPerUnit = glm::length(space.yAxis);
  // Screen pixels per world unit, times world units per canvas unit: a screen 1080 high with a
  // half height of 5 shows 108 pixels per world unit, and at 0.01 per canvas unit that makes 1.08.
  const float ppu = screen.y / (2.f * view.halfHeight) * worldPerUnit;
  UiPainter painter(_worldBatch, *_atlas, space, ppu);
  // The top-left corner in CanvasRect's upward coordinates, which brings the canvas's own
  // rectangle to (0, 0) in the walk.
  Pass pass{painter, screen, Vec2(r.x, r.y + r.height), false};
  // The canvas's own rectangle is its origin: children are placed relative to it.
  DrawTree(canvas.GetGameObject(), pass, false);
}

void UiRenderer::DrawBillboards(const View& view, Vec2 screen) {
  const float pixelsPerWorld = screen.y / (2.f * view.halfHeight);
  for (engine::Text3D* t : _world.texts) {
    // The y axis is the camera's down, as the layout's y grows downwards. Here a layout unit is a
    // world unit, so the pixel scale needs no further factor.
    LayoutSpace space{t->GetTransform().Position(), view.right, -view.up};
    UiPainter painter(_worldBatch, *_atlas, space, pixelsPerWorld);
    const float h = t->FontSize();
    // One font size high and centred on the object's position. Wrapping is off below, so the text
    // is not shrunk to this height.
    const Vec2 min{-50.f * h, -0.5f * h}, max{50.f * h, 0.5f * h};
    const Vec2 drop = Vec2(kDropShadow, kDropShadow) * h;
    // The dark copies go in first so that the coloured text ends up over them.
    const std::vector<engine::TextRun> dark = Shadowed(t->Runs());
    painter.Text(dark, min + drop, max + drop, t->Alignment(), false, false);
    for (const Vec2 side : {Vec2(-1.f, -1.f), Vec2(1.f, -1.f), Vec2(-1.f, 1.f), Vec2(1.f, 1.f)})
      painter.Text(dark, min + side * kRim * h, max + side * kRim * h, t->Alignment(), false, false);
    painter.Text(t->Runs(), min, max, t->Alignment(), false, false);
  }
  for (engine::SpriteRenderer* s : _world.sprites) {
    // Sprites are laid out around their centre, so the object's position falls in the middle of
    // the picture.
    const Vec2 half = s->Size() * 0.5f;
    LayoutSpace space{s->GetTransform().Position(), view.right, -view.up};
    UiPainter painter(_worldBatch, *_atlas, space, pixelsPerWorld);
    if (const engine::SpriteShape* shape = LayeredSprite(*s, s->Sprite()))
      DrawLayers(*shape, -half, half, s->Color(), painter, Shade{});
    else
      painter.Rect(-half, half, s->Color(), SpriteStyle(s->Shape(), s->Sprite(), s->Size()));
  }
}

// Bars over the field (the boss's) draw after the floating numbers, so no number hides them.
void UiRenderer::BuildWorld(engine::Scene& scene, const View& view, Vec2 screen) {
  // Has to come first: the billboards and canvases below are read from _world, which still holds
  // the previous build's pointers until this refills it.
  GatherWorldUi(scene, _world);
  DrawBillboards(view, screen);
  for (engine::Canvas* c : _world.canvases) DrawWorldCanvas(*c, view, screen);
}

int UiRenderer::FlushWorld(const View& view) {
  // Numbers and bars above the field stay readable over what stands in front of them.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The quads' corners are already world positions, so the camera's matrix is all they need.
  return _worldBatch.Flush(view.viewProjection, _atlas->Texture());
}

}  // namespace render
