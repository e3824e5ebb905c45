#pragma once

#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk
namespace tresk::rules {
class Game;
}

namespace tresk::match {

class GameSessionProvider;
class ICurrentRoom;
class JoinRoomController;

/// "BotPanel" only says that a bot plays for the player; "BotCaptchaPopup" asks for a sign of
/// presence. Leaving either gives the seat back to the player.
inline constexpr char kBotPanel[] = "BotPanel";
inline constexpr char kBotCaptchaPopup[] = "BotCaptchaPopup";

/// The analytics of the two popups, with the match that they interrupt.
class BotPopupAnalyticsWrapper : public SharedAsset {
 public:
  static constexpr char CloseReasonCaptchaSolved[] = "captcha_solved";
  static constexpr char CloseReasonUserAction[] = "user_action";
  static constexpr char CloseReasonEndMatch[] = "end_match";
  static constexpr char PopupIdCaptcha[] = "CaptchaBotPopup";
  static constexpr char PopupIdSimple[] = "SimpleBotPopup";

  void SetGameContextData(Handle<JoinRoomController> joinRoomController, Handle<rules::Game> game,
                          Handle<ICurrentRoom> currentRoom,
                          Handle<GameSessionProvider> gameSessionProvider);

  void SendEventOpenCaptcha() const { Open(PopupIdCaptcha); }
  void SendEventCloseCaptchaSolved() const { Close(PopupIdCaptcha, CloseReasonCaptchaSolved); }
  void SendEventCloseCaptchaEndMatch() const { Close(PopupIdCaptcha, CloseReasonEndMatch); }
  /// The notice is one for as long as the bot keeps the seat, though each hand's table shows it
  /// again: it opens once, and closes once, by the player or with the match.
  void SendEventOpenSimple();
  void SendEventCloseSimple();
  /// The hand's end takes the notice away while the bot keeps the seat: no close to report.
  void CarrySimpleOver() { simpleCarried_ = true; }
  void SendEventCloseSimpleEndMatch();
  void SendEventCaptchaFailed() const;

 private:
  void Open(const char* popup) const;
  void Close(const char* popup, const char* reason) const;

  bool simpleOpen_ = false;
  bool simpleCarried_ = false;
  Handle<GameSessionProvider> _gameSessionProvider;
  Handle<JoinRoomController> _joinRoomController;
  Handle<ICurrentRoom> _room;
  Handle<rules::Game> _game;
};

/// Either popup: it reports its opening and, for the simple one, its closing.
class BotPopup : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> OnExit() override;

  bool captcha = false;
};

/// Numbered buttons in a random order, to be tapped from 1 up. A wrong tap shuffles them again.
class CaptchaPopupFiller : public Component {
 public:
  struct SequenceButtons {
    int SequenceValue = 0;
    /// With the bool "Selected".
    Handle<Animator> animator;
    Handle<Text> label;
  };

  void Fill();
  void Refresh();
  void OnClick_Btn(int index);
  void ResetButtonStatus();

  void OnEnable() override { Fill(); }

  List<SequenceButtons> buttons;
  Event<> onSequenceCompleted;
  Event<> onSequenceFailed;
  Event<> onFill;

 private:
  List<int> _sequence;
  int _correctSequenceFound = 1;
};

void BuildBotPanel(Node popup);
void BuildBotCaptchaPopup(Node popup);

}  // namespace tresk::match
