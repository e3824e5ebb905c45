#pragma once

#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::devtools {

/// Shows its targets only while the current user is a developer, and follows each change of the
/// user, so that the mark given or taken by the server shows without a restart.
class ShowOnIsDeveloper : public Component {
 public:
  List<Node> targets;

  void Inject(Container& container) override;
  void Awake() override;
  void ActiveTargets();

 private:
  Handle<cloud::IUserManager> userManager_;
};

}  // namespace tresk::devtools
