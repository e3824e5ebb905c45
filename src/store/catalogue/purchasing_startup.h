#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::store {

/// Makes the purchasing service at the start, which then loads the store after every open-app.
class PurchasingStartup : public Component {
 public:
  void Start() override;
};

}  // namespace tresk::store
