#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::match {

class ICurrentRoom;

/// Chooses, on the match table, between the side panel with several tabs and the one with a single
/// tab, by whether there are missions to show.
class TabsControllerActivator : public Component {
 public:
  Node tabControllerMulti;
  Node tabControllerSingle;
  Node missionsTab;

  void Inject(Container& container) override;
  void OnEnable() override;

 private:
  bool TableOffersMissions() const;

  Handle<ICurrentRoom> room_;
};

}  // namespace tresk::match
