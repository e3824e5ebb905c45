#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/text/text.h"

namespace tresk::home {

inline constexpr char kNewMultiplayerPanel[] = "NewMultiplayerPanel";

/// The older choice of an online match's kind: two players, four, or the four-player team game.
/// Each kind opens the older chooser with the tables of that kind. It waits for the connection
/// first, and gives up after half a minute.
class NewMultiplayerPanel : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> LoadMultiplayer();

  void TwoPlayers() { OpenChooser(2, "normal", false); }
  void FourPlayers() { OpenChooser(4, "normal", false); }
  void Treskone() { OpenChooser(4, "treskone", true); }
  void CancelConnection();

  Handle<Text> title;
  Node connectionSpinner;
  /// The last connection wait ended in time.
  bool HasLoaded = false;

 private:
  // TODO(multiplayer): the invite buttons (a friend as partner or opponent) and CurrentInvite.
  // TODO(events): the event badges on the kinds that have a table of the current event.
  void OpenChooser(int seats, std::string id, bool treskone);

  bool timedOut = false;
};

void BuildNewMultiplayerPanel(Node panel);

}  // namespace tresk::home
