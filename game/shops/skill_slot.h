#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace SkillsShop {

// What an icon shows: the image's sprite name, its tint, and a short caption beside it, since the
// frontend draws sprites as plain shapes.
struct Sprite {
  std::string name;
  engine::Vec4 color{1.f};
  std::string caption;
};

// One icon of the equipped-skills row.
class SkillSlot : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Image* icon = nullptr;
    engine::Text* caption = nullptr;  // may be null
    Sprite clearSprite;
  };

  void Configure(const Setup& setup);

  void SetSkill(const Sprite& sprite);
  void Clear() { SetSkill(_clearSprite); }

 private:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _caption;
  Sprite _clearSprite;
};

}  // namespace SkillsShop
