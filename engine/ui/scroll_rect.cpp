#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* content) {
  _content = content;
  if (!content) return;
  content->SetAnchors({content->AnchorMin().x, 1.f}, {content->AnchorMax().x, 1.f});
  content->SetPivot({content->Pivot().x, 1.f});
}

float ScrollRect::ViewportHeight() const {
  const RectTransform* viewport = GetComponent<RectTransform>();
  if (!viewport) return 0.f;
  return viewport->CanvasRect(GetScene().Get<UiPointer>().ScreenSize()).height;
}

float ScrollRect::Overflow() const {
  const RectTransform* content = _content.Get();
  if (!content) return 0.f;
  return std::max(0.f, content->SizeDelta().y - ViewportHeight());
}

void ScrollRect::ScrollBy(float canvasUnits) {
  const float overflow = Overflow();
  if (overflow <= 0.f) return;
  Scrollbar* bar = _scrollbar.Get();
  const float value = (bar ? bar->Value() : _position) - canvasUnits / overflow;
  if (bar)
    bar->SetValue(value);
  else
    _position = std::clamp(value, 0.f, 1.f);
  Apply();
}

void ScrollRect::Apply() {
  RectTransform* content = _content.Get();
  if (!content) return;
  Scrollbar* bar = _scrollbar.Get();
  const float value = bar ? bar->Value() : _position;
  const Vec2 pos = content->AnchoredPosition();
  content->SetAnchoredPosition({pos.x, (1.f - value) * Overflow()});
  if (bar) {
    const float contentHeight = content->SizeDelta().y;
    bar->SetSize(contentHeight > 0.f ? ViewportHeight() / contentHeight : 1.f);
  }
}

}  // namespace engine
