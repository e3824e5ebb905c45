#pragma once

#include "data/tables/table_config.h"
#include "match/rooms/i_current_room.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

/// The panel of the menu over the table. Only a Multiplayer table has a chat to switch off.
class PausePanel : public navigation::AnimatedNavPanel {
 public:
  void Inject(Container& container) override { container.Fill(room); }
  void Start() override {
    chatToggleContainer.SetActive(room->Table()->playMode == data::PlayMode::Multiplayer);
  }

  /// In a column, which closes up without it.
  Node chatToggleContainer;

 private:
  Handle<ICurrentRoom> room;
};

}  // namespace tresk::match
