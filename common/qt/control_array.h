// The host's pages include the control array from here; it lives in
// common/qtcore/ so the panel libraries can use it without the host's Qt side.
#pragma once

#include "common/qtcore/control_array.h"
