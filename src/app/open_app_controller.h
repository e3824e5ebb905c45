#pragma once

#include <string>

#include "foundation/services/located.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// Reports that the app has been opened, and by which link or notification.
class OpenAppController final : public Component {
 public:
  void Awake() override;

  /// Sends the events of one opening; a return by a notification counts as another.
  void ReportOpening();

  /// Empty unless a link has opened the app.
  std::string deepLink;

 private:
  Task<> OnOpenAppDone();

  bool hasOpened_ = false;
};

}  // namespace tresk::app

TRESK_LOCATED(OpenAppController, app::OpenAppController)
