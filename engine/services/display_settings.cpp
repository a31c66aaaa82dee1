/*
 * Looks up the display settings of the current world.
 */
#include "engine/services/display_settings.h"

#include "engine/core/world.h"

namespace engine {

DisplaySettings& SharedDisplaySettings() { return World::Current().Get<DisplaySettings>(); }

}  // namespace engine
