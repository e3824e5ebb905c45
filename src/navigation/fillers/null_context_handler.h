#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// Offers to try again when a panel has entered without its context.
class NullContextHandler : public Component {
 public:
  void Fill(Ref<IPanelContext> context);
  void ReloadPanel();

  Node reloadScreen;
  std::string panelName;
};

}  // namespace tresk::navigation
