#pragma once

#include "devtools/debug_gui/i_draw_debug_gui.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/math/vector.h"

namespace tresk::devtools {

/// The log as it is written, for the debug window's list of assets: a switch that starts and
/// stops the collection, a filter, a way to empty it, and the newest entries.
class LogViewer : public SharedAsset, public IDrawDebugGUI {
 public:
  void OnDebugGUI() override;

 private:
  bool warningsOnly_ = false;
  Vector2 scroll_;
};

}  // namespace tresk::devtools
