#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::support {

/// Tells the outside analytics who plays, each time the app has opened.
class FirebaseManager : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUserIdSet();
};

}  // namespace tresk::support
