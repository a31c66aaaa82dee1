#include "game/scenes/ui_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Scenes {

engine::GameObject& AddCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::GameObject& o = scene.CreateObject(name);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080.f, 1920.f});
  canvas.SetSortOrder(sortOrder);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect.SetSizeDelta({0.f, 0.f});
  return o;
}

engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size) {
  engine::GameObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return o;
}

engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       engine::Vec2 position, engine::Vec2 size, float fontSize) {
  auto& label = AddRect(parent, name, position, size).AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAlignment::Center);
  label.SetColor({1.f, 1.f, 1.f, 1.f});
  label.SetRaycastTarget(false);
  return label;
}

engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          engine::Vec2 position, engine::Vec4 color) {
  return AddButton(parent, name, label, position, {560.f, 150.f}, color, 60.f);
}

engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec4 color, float fontSize) {
  engine::GameObject& o = AddRect(parent, name, position, size);
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  AddLabel(o, "Label", label, {0.f, 0.f}, size, fontSize);
  return button;
}

// The screen's canvases always hold their whole layout: a taller phone keeps its width and gets
// a taller canvas, a tablet or a desktop window keeps its height and gets a wider one, so nothing
// is cut at any edge; panels hang from the edge they belong to.
// Hidden screens (game over, popups) included: they are laid out the same way when they show.
void KeepWholeLayout(engine::Scene& scene) {
  for (const auto& o : scene.Objects())
    if (engine::Canvas* canvas = o->GetComponent<engine::Canvas>(); canvas && canvas->Mode() == engine::Canvas::RenderMode::ScreenSpace) {
      canvas->SetMatchWidthOrHeight(0.f);
      canvas->SetExpand(true);
    }
}

}  // namespace Scenes
