/*
 * Hooks the click handler up on enable and takes it off on disable, using this as the owner key;
 * without a Button it does nothing.
 */
#include "game/scenes/scene_load_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"

void SceneLoadButton::OnEnable() {
  if (auto* button = GetComponent<engine::Button>())
    button->OnClick.Add([this] { GetWorld().Scenes().LoadScene(_buildIndex); }, this);
}

void SceneLoadButton::OnDisable() {
  if (auto* button = GetComponent<engine::Button>()) button->OnClick.RemoveOwner(this);
}
