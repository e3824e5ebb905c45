#pragma once

#include "ui/debug_gui/i_draw_debug_gui.h"

namespace tresk::devtools {
using ui::IDrawDebugGUI;
}
