#pragma once
// A scene header using the one app class the table lets scenes include: not a fault.
#include "app/Tool.h"
#include "runtime/display/Clip.h"
