// Compiled as runtime code is: the runtime's include path must not find the game's headers.
#include "runtime/core/Geometry.h"
#include "scenes/MainStageClip.h"
