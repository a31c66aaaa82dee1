#pragma once
// Says plainly, where the player is, that the store refused a write, for as long as the
// refusal stands: a lost save must be heard of, not only logged.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveFailureNotice : public engine::Component {
 public:
  // Scene data.
  struct Setup {
    engine::Text* label = nullptr;
    engine::GameObject* plate = nullptr;  // may be null; shown only while there is something to say
    std::string leadIn;
  };

  void Configure(const Setup& setup);

  void OnEnable() override { Show(); }
  void Update() override { Show(); }

  // The words shown for a store's failure.
  static std::string Text(const std::string& leadIn, const std::string& failure);

 private:
  void Show();

  engine::Ref<engine::Text> _label;
  engine::Ref<engine::GameObject> _plate;
  std::string _leadIn;
  std::string _shown;
  bool _drawn = false;
};
