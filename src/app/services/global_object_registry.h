#pragma once

#include <functional>
#include <string>

#include "foundation/services/located.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// Scene objects in named groups, so that a feature can reach every object of a kind without
/// knowing where the others put them. An object that is destroyed leaves its group by itself.
class GlobalObjectRegistry : public Component {
 public:
  void Register(const std::string& category, Node object);
  void Unregister(const std::string& category, Node object);

  /// Calls `method` with `argument` on each `T` of the group's objects that are active and pass
  /// `condition`. Nothing for a group that nobody has registered in.
  template <class T, class Argument>
  void InvokeWhere(const std::string& category, const std::function<bool(Node)>& condition,
                   void (T::*method)(Argument), std::type_identity_t<Argument> argument) {
    for (const Node& object : ActiveIn(category)) {
      if (condition && !condition(object)) continue;
      for (const Handle<T>& receiver : object.GetAll<T>()) ((*receiver).*method)(argument);
    }
  }

 private:
  List<Node> ActiveIn(const std::string& category);

  OrderedMap<std::string, List<Node>> categories_;
};

}  // namespace tresk::app

TRESK_LOCATED(GlobalObjectRegistry, app::GlobalObjectRegistry)
