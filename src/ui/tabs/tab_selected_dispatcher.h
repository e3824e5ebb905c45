#pragma once

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

class TabsController;

/// Runs the action listed for a tab when its tabs controller shows that tab.
class TabSelectedDispatcher : public Component {
 public:
  struct TabEvent {
    int tabIndex = 0;
    Action<> onTabSelected;
  };

  void OnEnable() override;
  void OnDisable() override { selections_.Cancel(); }

  Handle<TabsController> tabsController;
  List<TabEvent> events;

 private:
  Subscription selections_;
};

}  // namespace tresk::ui
