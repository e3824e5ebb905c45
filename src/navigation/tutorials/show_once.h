#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// Shows an object, or else opens a panel, once for each preference key.
class ShowOnce : public Component {
 public:
  std::string Key() const;
  bool WasShown() const;

  virtual void Show(Ref<IPanelContext> context = {});
  /// Shows when the running navigation has ended.
  virtual void WaitAndShow(Ref<IPanelContext> context = {});
  virtual void ForceShow(Ref<IPanelContext> context = {});
  virtual void Close();

  std::string prefsKey;
  /// `prefsKey` has a "{0}" for the player's id.
  bool formatUserId = false;
  Node target;
  std::string panelName;
  bool requireNotNullContext = false;
  Event<> OnShow;
  Event<> OnClose;
};

}  // namespace tresk::navigation
