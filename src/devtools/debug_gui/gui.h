#pragma once

#include "platform/engine/scene/node.h"
#include "ui/debug_gui/gui.h"
#include "ui/debug_gui/i_draw_debug_gui.h"

// The developer window's controls are the toolkit's, so that any screen can draw its own.
namespace tresk::devtools {

using ui::GUI;
using ui::GUIBehaviour;
using ui::GUILayer;
using ui::GUIStyle;
using ui::IDrawDebugGUI;

/// The layer over every screen where the passes draw, shown to developers only.
void BuildGUILayer(Node root);

}  // namespace tresk::devtools
