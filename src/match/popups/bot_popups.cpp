/*
 * Holds the behaviour behind the two bot popups: what they report to the analytics, and the number
 * puzzle of the captcha. Two flags let the simple notice be reported as one opening and one
 * closing although several tables show it. The puzzle deals a shuffled order, checks each tap
 * against the next number, and tells its listeners of success or failure.
 */
#include "match/popups/bot_popups.h"

#include "analytics/analytics_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "rules/cards/list_extension.h"

namespace tresk::match {

void BotPopupAnalyticsWrapper::SetGameContextData(Handle<JoinRoomController> joinRoomController,
                                                  Handle<rules::Game> game,
                                                  Handle<ICurrentRoom> currentRoom,
                                                  Handle<GameSessionProvider> gameSessionProvider) {
  // The events carry whatever was stored here last, so this has to run before the popups of a
  // match report anything.
  _joinRoomController = std::move(joinRoomController);
  _game = std::move(game);
  _room = std::move(currentRoom);
  _gameSessionProvider = std::move(gameSessionProvider);
}

void BotPopupAnalyticsWrapper::Open(const char* popup) const {
  ServiceLocator::Analytics()->SendEvent_GameplayShowbotpopup(popup, _joinRoomController, _game,
                                                              _room, _gameSessionProvider);
}

void BotPopupAnalyticsWrapper::Close(const char* popup, const char* reason) const {
  ServiceLocator::Analytics()->SendEvent_GameplayClosebotpopup(popup, reason, _joinRoomController,
                                                               _game, _room, _gameSessionProvider);
}

void BotPopupAnalyticsWrapper::SendEventOpenSimple() {
  // The exchange both tests and sets the flag: when the next hand shows the notice again, it is
  // still true and nothing is sent.
  if (std::exchange(simpleOpen_, true)) return;
  Open(PopupIdSimple);
}

void BotPopupAnalyticsWrapper::SendEventCloseSimple() {
  // A carried notice uses up one exit. The test stops at the first flag then, leaving simpleOpen_
  // true, so the next table's opening stays silent too.
  if (std::exchange(simpleCarried_, false) || !std::exchange(simpleOpen_, false)) return;
  Close(PopupIdSimple, CloseReasonUserAction);
}

void BotPopupAnalyticsWrapper::SendEventCloseSimpleEndMatch() {
  // Marks the popup's coming exit as already dealt with, so that it does not add a "user_action"
  // close to the "end_match" one.
  simpleCarried_ = true;
  if (!std::exchange(simpleOpen_, false)) return;
  Close(PopupIdSimple, CloseReasonEndMatch);
}

void BotPopupAnalyticsWrapper::SendEventCaptchaFailed() const {
  ServiceLocator::Analytics()->SendEvent_GameplayFailbotcaptcha(_joinRoomController, _game, _room,
                                                                _gameSessionProvider);
}

Promise<> BotPopup::OnEnter() {
  auto& analytics = Shared<BotPopupAnalyticsWrapper>();
  captcha ? analytics.SendEventOpenCaptcha() : analytics.SendEventOpenSimple();
  return AnimatedNavPanel::OnEnter();
}

Promise<> BotPopup::OnExit() {
  // The captcha's closings have calls of their own, as solved or by the match's end, so its exit
  // reports nothing.
  if (!captcha) Shared<BotPopupAnalyticsWrapper>().SendEventCloseSimple();
  return AnimatedNavPanel::OnExit();
}

void CaptchaPopupFiller::Fill() {
  Refresh();
  onFill.Raise();
}

void CaptchaPopupFiller::Refresh() {
  ResetButtonStatus();
  _correctSequenceFound = 1;
  _sequence.Clear();
  // The numbers run from 1 to the count of buttons, so the puzzle follows however many the builder
  // adds.
  for (int number = 1; number <= buttons.Count(); ++number) _sequence.Add(number);
  rules::ListExtension::Shuffle(_sequence);
  for (int i = 0; i < buttons.Count(); ++i) {
    buttons[i].SequenceValue = _sequence[i];
    buttons[i].label->SetText(ToText(_sequence[i]));
  }
}

void CaptchaPopupFiller::OnClick_Btn(int index) {
  const Optional<SequenceButtons> button = buttons.At(index);
  // With the buttons showing 3, 1, 4, 2, the right taps are the indices 1, 3, 0, 2. Tapping a
  // selected button again, or an index without a button, counts as wrong.
  if (button && button->SequenceValue == _correctSequenceFound &&
      _sequence.At(index).ValueOr(0) == _correctSequenceFound) {
    button->animator->SetBool("Selected", true);
    // After the fourth right tap of four the counter is 5, past the count, which means completed.
    if (++_correctSequenceFound > buttons.Count()) onSequenceCompleted.Raise();
    return;
  }
  // The new order is dealt before the event, so listeners already find the puzzle reset.
  Refresh();
  onSequenceFailed.Raise();
}

void CaptchaPopupFiller::ResetButtonStatus() {
  for (const auto& button : buttons) button.animator->SetBool("Selected", false);
}

}  // namespace tresk::match
