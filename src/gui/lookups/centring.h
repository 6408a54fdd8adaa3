#pragma once

// The look-up windows open in the middle of the screen, like every window.
#include "gui/kit/placement.h"
