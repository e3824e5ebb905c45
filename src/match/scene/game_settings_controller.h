#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class Text;
}  // namespace tresk

namespace tresk::match {

class EndGameUI;
class ICurrentRoom;

inline constexpr char kGameSettingsPanel[] = "GameSettingsPanel";
/// The scene of the table and of the menu over it.
inline constexpr char kGameScene[] = "Game";
inline constexpr char kMenuTitle[] = "TableMenu_Title";
inline constexpr char kConfirmLeaveTitle[] = "ConfirmLeaveMatch_Title";
inline constexpr char kConfirmExitTutorialTitle[] = "TableMenu_ExitTutorialTitle";
inline constexpr char kConfirmLeaveWords[] = "TableMenu_ConfirmLeave";
/// A match whose last hand is over, its result kept and sent whether the player stays or not.
inline constexpr char kConfirmLeaveEndedWords[] = "TableMenu_ConfirmLeaveEnded";

/// The menu over the table, and the only way out of a match. Leaving one with a stake asks first:
/// while it is played, that the stake is given up; once it is over, that its result stands.
class GameSettingsController : public Component {
 public:
  void LeaveClicked();
  void Leave();

  void Inject(Container& container) override;
  void Start() override;

  /// The felts to choose from.
  Node tableScrollSelector;
  Node mainContent;
  Node confirmQuit;
  Handle<Text> confirmQuitMessage;
  /// The confirmation of leaving a tutorial, and the tutorial's own button to skip it.
  Node confirmExitTutorial;
  Node skipTutorialButton;
  /// Over the card, which keeps its size while the leave waits.
  Node spinner;
  /// What the card shows: faded and out of reach while the leave waits.
  Handle<CanvasGroup> content;
  /// The card's close, faded with it.
  Handle<CanvasGroup> close;
  /// The card's, which names the confirmation while it shows.
  Handle<Text> title;

 private:
  void Nav_EndTransition();
  void ShowWaiting(bool waiting);

  Handle<ICurrentRoom> room_;
  Handle<EndGameUI> egUI_;
};

}  // namespace tresk::match
