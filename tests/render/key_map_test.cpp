/*
 * Checks render::GameKey against a table of SDL key codes, in which keys without a use in the game
 * give an empty optional.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "render/window.h"

namespace {

TEST(GameKeys, TheDesktopKeysMapToTheGamesAndNoOthers) {
  using engine::Key;
  const struct {
    int sdl;
    std::optional<Key> key;
  } cases[] = {
      {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space}, {SDLK_p, Key::P},         {SDLK_1, Key::Digit1},
      {SDLK_KP_4, Key::Digit4},   {SDLK_EQUALS, Key::Plus}, {SDLK_KP_PLUS, Key::Plus}, {SDLK_MINUS, Key::Minus},
      {SDLK_5, std::nullopt},     {SDLK_q, std::nullopt},   {SDLK_RETURN, std::nullopt},
  };
  // EXPECT_EQ does not stop the loop, so one run names each wrong key.
  for (const auto& c : cases) EXPECT_EQ(render::GameKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
