#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

class ICurrentRoom;

/// Shows some objects at tables that play any of the chosen rule variants. It reads the current
/// room's table whenever it is enabled, and undoes nothing in between.
class EnableForTreskone : public Component {
 public:
  bool ace = false;
  bool napola = false;
  bool treskone = false;
  bool rebello = false;
  List<Node> objects;

  void Inject(Container& container) override;
  void OnEnable() override;

 private:
  Handle<ICurrentRoom> room_;
};

}  // namespace tresk::match
