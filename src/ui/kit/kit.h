#pragma once

// All of the kit, for scene files. docs/kit-en.png shows the pieces, and
// tests/ui/kit/kit_sheet.cpp builds each of them.

#include "ui/kit/buttons.h"
#include "ui/kit/controls.h"
#include "ui/kit/displays.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/frames.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"
#include "ui/kit/locks.h"
#include "ui/kit/motion.h"
#include "ui/kit/pictures.h"
#include "ui/kit/theme.h"
