/*
 * Checks that a new World has counted no frames yet.
 */
#include <gtest/gtest.h>
#include "engine/core/engine.h"
TEST(Smoke, Builds) { engine::World w; EXPECT_EQ(w.GetTime().FrameCount(), 0u); }
