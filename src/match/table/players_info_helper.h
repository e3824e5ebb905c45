#pragma once

#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

class ICurrentRoom;

/// The overlay of the players' information at a table, and the anchors of the seats' pictures in
/// it, by seat number: a tap on one opens that player's card. It shows at the tables that show the
/// players, never on the plain table.
class PlayersInfoHelper : public Component {
 public:
  void Inject(Container& container) override;
  void Start() override;
  /// None for a seat that has no anchor.
  Node Anchor(int seat) const;

  Handle<ICurrentRoom> room;
  List<Node> players;
  Node overlay;
};

}  // namespace tresk::match
