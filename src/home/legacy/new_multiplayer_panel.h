#pragma once

#include <string>

#include "match/join/join_operation_args.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::ui {
class SnapScroll;
}

namespace tresk::home {

inline constexpr char kNewMultiplayerPanel[] = "NewMultiplayerPanel";

/// The older choice of an online match's kind: two players, four, or the four-player team game.
/// Each kind opens the older chooser with the tables of that kind. It waits for the connection
/// first, and gives up after half a minute. Opened with an `InviteData`, it asks how to play with
/// that friend instead: the centred kind offers the friend as partner or as opponent.
class NewMultiplayerPanel : public navigation::AnimatedNavPanel {
 public:
  enum Kind { kTwoPlayers, kFourPlayers, kTreskone };
  static constexpr int kAsFoe = 1;
  static constexpr int kAsFriend = 2;

  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  Promise<> LoadMultiplayer();

  void TwoPlayers() { Choose(kTwoPlayers, false); }
  void FourPlayers() { Choose(kFourPlayers, false); }
  void Treskone() { Choose(kTreskone, false); }
  void TwoPlayersInviteAsFoe() { Choose(kTwoPlayers, true, kAsFoe); }
  void FourPlayersInviteAsFriend() { Choose(kFourPlayers, true, kAsFriend); }
  void FourPlayersInviteAsFoe() { Choose(kFourPlayers, true, kAsFoe); }
  void TreskoneInviteAsFriend() { Choose(kTreskone, true, kAsFriend); }
  void TreskoneInviteAsFoe() { Choose(kTreskone, true, kAsFoe); }
  void CancelConnection();
  void CancelInvite();

  const Ref<match::InviteData>& CurrentInvite() const { return currentInvite; }
  /// Redraws the title, the friend's row and the cards.
  void SetCurrentInvite(Ref<match::InviteData> invite);
  void OnElementCentered(int element, Node card);
  void OnElementUncentered(int element, Node card);

  Handle<Text> title;
  Node connectionSpinner;
  /// The friend who is being invited, and the badge in that row.
  Node currentInviteUser;
  Handle<ui::UserInfoPanel> inviteBadge;
  Handle<ui::SnapScroll> snapScroll;
  /// By kind: each card, its button without an invite, and its buttons with one.
  List<Node> cards;
  List<Node> playButtons;
  List<Node> inviteButtons;
  /// By kind: the mark of a kind that has a table of the running event.
  List<Node> eventBadges;
  /// Opens the friends list, to invite one; shown while nobody is invited.
  Node sendInviteButton;
  /// The last connection wait ended in time.
  bool HasLoaded = false;

 private:
  /// Marks the kinds with a table of the running event or of the milestones, and shows only the
  /// kinds of the selected event.
  void ShowEvents();
  void Choose(Kind kind, bool withInvite, int position = 0);
  void OpenChooser(Kind kind, Ref<match::InviteData> invite);
  void SetExtras();
  Routine ChangeTitle(std::string text, float delay);
  Routine Bounce(Node card);

  Ref<match::InviteData> currentInvite;
  Node centered;
  RoutineHandle titleChange;
  RoutineHandle bounce;
  bool timedOut = false;
};

void BuildNewMultiplayerPanel(Node panel);

}  // namespace tresk::home
