#pragma once
// A runtime header that names a game header: the layer check must refuse it, naming this line.
#include <string>
#include "runtime/core/Geometry.h"
#include "scenes/MainStageClip.h"
