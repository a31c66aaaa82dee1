#pragma once
// The root of a tree of UI elements. A screen-space canvas covers the window and scales its
// reference resolution to the window size; a world-space canvas is a flat rectangle (its own
// RectTransform's size, centred on its pivot) placed by its object's transform, one canvas unit
// per local unit.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Scene;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  RenderMode Mode() const { return _mode; }
  void SetMode(RenderMode mode) { _mode = mode; }
  // Portrait phone by default.
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 r) { _referenceResolution = r; }
  // 0 follows the width, 1 the height, between them a geometric blend; 0.5 by default.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // Expand: the scale shows the whole reference rectangle on any screen, the spare length of
  // the screen's longer side added to the canvas (a taller phone gets a taller canvas, a tablet
  // or a desktop window a wider one). Overrides the match.
  bool Expands() const { return _expand; }
  void SetExpand(bool expand) { _expand = expand; }
  // A world-space canvas that faces the camera is drawn square to the view, turned about its
  // object's position whatever its own rotation: bars over the field read face-on at any tilt.
  bool FacesCamera() const { return _facesCamera; }
  void SetFacesCamera(bool faces) { _facesCamera = faces; }
  // Higher orders are drawn later, on top.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }

  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit at this window size.
  float ScaleFactor(Vec2 screenSize) const;
  // The canvas's size in canvas units (screen-space: the window's size divided by the scale).
  Vec2 CanvasSize(Vec2 screenSize) const;

 private:
  RenderMode _mode = RenderMode::ScreenSpace;
  Vec2 _referenceResolution{1080.f, 1920.f};
  float _match = 0.5f;
  bool _expand = false;
  bool _facesCamera = false;
  int _sortOrder = 0;
};

// Active screen-space canvases in drawing order: by sort order, then creation order.
std::vector<Canvas*> ScreenCanvases(const Scene& scene);

}  // namespace engine
