#pragma once

#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class Text;
}  // namespace tresk
namespace tresk::ui {
class SnappedScrollRect;
class TimerController;
}  // namespace tresk::ui

namespace tresk::home {

class ClubDivisionChampionshipMultiplierFiller;

/// Draws the chooser: a button for each table in a snapping row, the mode, and the invited friend.
/// It keeps its buttons, one for each material.
class ChooseTableFiller : public Component {
 public:
  /// A choice between two, of which the second is the true one.
  struct Switch {
    void Show(bool second) const;

    Node row;
    List<Node> marks;
  };

  void Fill(Ref<ChooseTableContext> context);
  /// Fades the row out, and in again with the new list.
  void UpdateContext(Ref<navigation::IPanelContext> ctx);
  void InitializeScroll();
  /// Keeps the centred table in the middle of a row that has changed its width.
  void CentreRow();
  void ChooseInviteMode(bool asPartner);
  void OnFocus(bool entering);
  void OnUnfocus(bool exiting);

  void ShowPrevious();
  void ShowNext();
  /// At the end of the booster's countdown: a double booster that runs on is shown to its own
  /// end, and with none left the badge fades away.
  void FadeOutDivisionBooster();
  void ToggleBoosterBalloon();

  void Awake() override;
  void OnEnable() override;

  /// With the bool "ScrollVisible" and the state "ScrollHidden".
  Handle<Animator> animator;
  Handle<ui::SnappedScrollRect> snappedScroll;
  Node tablesContainer;
  float elementSpacing = 0;
  bool showComingSoon = true;
  Node comingSoon;
  Node noTable;
  /// The golden tickets' line: shown, with its room, while the list holds a table that takes them.
  Node ticketsLine;
  Switch modeToggle;
  Node modeToggleSwitchButtonMaintenance;
  Node invite;
  /// Opens the friends list to invite one, while nobody is invited.
  Node inviteFriendButton;
  Handle<Text> inviteUser;
  Switch inviteModeToggle;
  /// The division booster's badge, while one runs: its countdown, and the balloon that tells what
  /// it does.
  Node divisionBoosterContainer;
  Handle<ui::TimerController> divisionBoosterTimer;
  Handle<CanvasGroup> divisionBoosterGroup;
  float divisionBoosterFadeOutDuration = 0.5f;
  Node doppiettaIcon;
  Node triplettaIcon;
  Handle<Text> boosterBalloonText;
  Node boosterBalloon;
  /// With the bool "Visible".
  Handle<Animator> previous;
  Handle<Animator> next;
  /// Over the chooser, with the back key, while a table tapped here is on its way.
  Node tableOnItsWay;
  /// The club championship's multiplier switch; empty where the chooser has none.
  Handle<ClubDivisionChampionshipMultiplierFiller> championshipFiller;

 private:
  Routine Refill(Ref<ChooseTableContext> context);
  /// The "x2" of the tables whose next match would bring the video offer.
  void ShowVideoMultipliers(bool offered, bool invited);
  /// On a refresh the table in the middle stays there, where the list still has it.
  void Draw(const ChooseTableContext& context, bool keepPlace = false);
  static int KeptPlace(const List<Ref<data::TableConfig>>& tables, const data::TableConfig& kept);
  /// The buttons out of sight as the list was drawn, a few a frame.
  Routine MakeWaitingButtons();
  /// Holds the chooser while the table of a tap that an extension joined is on its way.
  void HoldWhileTheTableComes();
  Routine HoldUntilTheTableHasCome();
  void ShowVideoMultiplier(const ChooseTableButton& button) const;
  void FillInvite(const ChooseTableContext& context);
  void FillDivisionBooster();
  bool HasDivisionBooster() const;
  void OnTableTapped(Ref<data::TableConfig> table);
  void Centre(int index, float seconds);
  void ShowArrows() const;
  int ElementCount() const;

  TableButtons buttons_;
  List<Handle<ChooseTableButton>> shown_;
  /// The table that is in the middle, or on its way there.
  int centred_ = 0;
  RoutineHandle refill_;
  RoutineHandle makeWaiting_;
  RoutineHandle holding_;
  /// As the list was drawn: whether its tables offer the video multiplier, and to an invite.
  bool videoOffered_ = false;
  bool invited_ = false;
  /// The list that came while the chooser was left.
  Ref<ChooseTableContext> unshown_;
};

/// Shows the button of the one table in an `ITableConfigContext`.
class SingleChooseTableFiller : public Component {
 public:
  void Fill(Ref<ITableConfigContext> context);

  Node chooseTableContainer;
  Handle<ChooseTableButton> buttonInstance;
  /// Off for a button that is part of the scene.
  bool fromBundle = true;
};

void BuildChooseTablePanel(Node panel);

}  // namespace tresk::home
