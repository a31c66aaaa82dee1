#pragma once
// Everything of the object model, time and sequences in one include.
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "engine/time/time.h"
