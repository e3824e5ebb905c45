#pragma once

#include <memory>

#include "platform/base/log.h"
#include "platform/engine/scene/component.h"

namespace tresk::support {

/// Gives the crash reports the device, the player and the log lines that led up to them.
class CrashlyticsManager : public Component {
 public:
  void Awake() override;
  void OnDestroy() override { Destroy(); }
  void Destroy();

  /// "Warning: text", as a line of the report's log.
  static std::string LogLine(const LogEntry& entry);

 private:
  struct Link {
    bool forwards = true;
    LogHandler next;
  };
  struct Handler;

  void SetUserInfo();

  std::shared_ptr<Link> link_ = std::make_shared<Link>();
};

}  // namespace tresk::support
