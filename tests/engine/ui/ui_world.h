#pragma once
// A scene with one screen-space canvas at the reference resolution (one pixel per unit).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer.h"

struct UiWorld : ::testing::Test {
  static constexpr float kFrame = 0.1f;
  engine::World world;
  engine::Scene* scene = nullptr;
  engine::GameObject* canvas = nullptr;

  void SetUp() override {
    world.Scenes().Register(0, "Ui", [](engine::Scene&) {});
    scene = &world.Scenes().LoadSceneNow(0);
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }

  engine::UiPointer& Pointer() { return scene->Get<engine::UiPointer>(); }

  // A point-anchored element: `center` in canvas units from the lower-left corner.
  engine::GameObject& Element(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& o =
        scene->CreateObject(name, &(parent ? parent : canvas)->GetTransform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetAnchoredPosition(center);
    rect.SetSizeDelta(size);
    return o;
  }

  // Canvas units to screen pixels at the reference resolution (y flips).
  static engine::Vec2 ScreenPoint(engine::Vec2 canvasPoint) {
    return {canvasPoint.x, 1920.f - canvasPoint.y};
  }

  void Frames(int n) { world.StepFrames(n, kFrame); }
};
