#include "match/join/join_room_spinner_popup.h"

#include "app/bundles/decks_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/canvas/canvas_group.h"

namespace tresk::match {

void JoinRoomSpinnerPopupController::Inject(Container& container) { container.Fill(jrc); }

void JoinRoomSpinnerPopupController::OnEnter(Ref<navigation::IPanelContext> context) {
  const auto join = context.As<IJoinOperationContext>();
  currentContext = join;
  if (!join) return;
  RunJoin(join).Forget();
  EndSafePeriod(join).Forget();
}

void JoinRoomSpinnerPopupController::Cancel(bool back) {
  cancelledHere_ = currentContext;
  jrc->AbortCurrent();
  if (back) ServiceLocator::Navigator()->Back();
}

Ref<JoinOperation> JoinRoomSpinnerPopupController::CurrentJoinOperation() const {
  return jrc->CurrentJoinOperation();
}

Promise<> JoinRoomSpinnerPopupController::RunJoin(Ref<IJoinOperationContext> context) {
  const auto joined = co_await Settled(jrc->Join(context->JoinArgs()));
  if (joined) {
    context->Fullfill();
    co_return;
  }
  context->Reject(joined.Error());
  // A join that failed, or that something else than the player's Cancel here called off (an
  // invite's end, a withdrawn challenge), would leave the spinner with nothing to tap: it goes,
  // unless the screen that waits on the join has taken it away already, as the chooser does. A
  // join that the game's close ends, its connection going with it, navigates nowhere: the screens
  // and the player are being taken apart.
  if (std::exchange(cancelledHere_, {}) == context || Application::IsQuitting()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(kJoinRoomSpinner);
}

Promise<> JoinRoomSpinnerPopupController::EndSafePeriod(Ref<IJoinOperationContext> context) {
  co_await ServiceLocator::PromiseTimer()->WaitFor(
      data::RemoteConfig()->SyncGameTimeoutsConfig()->joinRoomCancelButtonEnabledDelay);
  if (context == currentContext) safePeriodEnded.RaiseGuarded();
}

void JoinRoomSpinnerPopupFiller::OnEnable() {
  BaseBackButtonListener::OnEnable();
  if (const auto decks = ServiceLocator::DecksManager(); decks && deckBack) {
    deckBack->SetSprite(Sprite::Load(decks->CurrentDeck().SpriteName("back")));
  }
  SetCanCancel(false);
  controller->safePeriodEnded.Subscribe(this, &JoinRoomSpinnerPopupFiller::AllowCancel);
}

void JoinRoomSpinnerPopupFiller::OnDisable() {
  BaseBackButtonListener::OnDisable();
  if (controller) controller->safePeriodEnded.Unsubscribe(this);
}

void JoinRoomSpinnerPopupFiller::OnBackAction() {
  // Once the players are found the stake is on its way, and the table will open whatever happens.
  if (CanCancelNow()) controller->Cancel();
}

void JoinRoomSpinnerPopupFiller::SetCanCancel(bool value) {
  canCancel = value;
  cancelShown.Reset();
  ShowCancel();
}

void JoinRoomSpinnerPopupFiller::ShowCancel() {
  // A join that another screen runs, as an accepted invite's, is never cancelled here, so the
  // button takes no room; otherwise it keeps its room while hidden, so that the popup does not
  // grow when it comes.
  const bool offered = controller->RunsJoin();
  if (cancelButton.ActiveSelf() != offered) cancelButton.SetActive(offered);
  const bool shown = CanCancelNow();
  if (cancelShown == shown) return;
  cancelShown = shown;
  auto& group = cancelButton.GetOrAdd<CanvasGroup>();
  group.alpha = shown ? 1.f : 0.f;
  group.interactable = group.blocksRaycasts = shown;
}

}  // namespace tresk::match
