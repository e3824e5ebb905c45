/*
 * Runs the popup that waits for a friend to answer a sent invite. A fill takes the invite from the
 * join's context and starts a countdown, which checks the join controller every frame until the
 * invite is answered or its time is up. While the popup is enabled, changes of online status
 * refresh the friend's badge.
 */
#include "multiplayer/invites/invite_sent_popup.h"

#include "cloud/users/user_data_manager.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/join/join_room_spinner_popup.h"
#include "multiplayer/compat/strategies.h"
#include "multiplayer/invites/invite_holder.h"
#include "multiplayer/invites/invite_table.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/clock.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"

namespace tresk::multiplayer {

void InviteSentPopupFiller::Inject(Container& container) { container.Fill(config_); }

void InviteSentPopupFiller::OnEnable() {
  if (const auto status = Services::GetIfExists<cloud::OnlineStatusManager>()) {
    status->OnUserOnlineStatusChanged.Subscribe(this, &InviteSentPopupFiller::OnStatusChanged);
  }
}

// Clearing the invite also makes a friend lookup still under way drop its result, since its invite
// no longer matches.
void InviteSentPopupFiller::OnDisable() {
  if (const auto status = Services::GetIfExists<cloud::OnlineStatusManager>()) {
    status->OnUserOnlineStatusChanged.Unsubscribe(this);
  }
  invite_ = nullptr;
}

void InviteSentPopupFiller::Fill(Ref<match::IJoinOperationContext> context) {
  invite_ = context ? context->JoinArgs().inviteData : nullptr;
  if (!invite_) {
    navigation::CloseItsPanel(*this).Forget();
    return;
  }
  if (invite_->user) friendBadge->Fill(invite_->user);
  roleText->SetText(Localization::Text(RoleKeyOf(invite_->position)));
  roleRow.SetActive(ShowsRole());
  cancelButton.SetActive(true);
  if (const auto table = context->JoinArgs().table) ShowInviteHolder(tablePlaceholder, table);
  // A second fill must end the earlier countdown, or two would move the same bar and either could
  // cancel the invite.
  countdown_.Stop();
  countdown_ = StartRoutine(Countdown(context->JoinArgs().table));
}

void InviteSentPopupFiller::OnStatusChanged(const cloud::OnlineStatusManager::Statuses&) {
  if (invite_ && invite_->user) RefillFriend().Forget();
}

// Keeps its own reference to the invite across the wait and compares it afterwards, so a late
// profile never lands on the badge of another invite.
Promise<> InviteSentPopupFiller::RefillFriend() {
  const auto invite = invite_;
  const auto user = co_await ServiceLocator::UserDataManager()->GetUser(invite->user->UserId);
  if (!user || invite != invite_) co_return;
  invite->user = user;
  friendBadge->Fill(user);
}

// Falls back to the last join because a finished one may no longer be current. A join that is done
// counts as answered whatever its outcome, so the countdown stops on failure too.
bool InviteSentPopupFiller::InviteAnswered() const {
  const auto jrc = ServiceLocator::JoinRoomController();
  auto op = jrc->CurrentJoinOperation();
  if (!op) op = jrc->LastJoinOperation();
  if (!op || !op->JoinArgs.inviteData) return false;
  return op->IsDone() || op->CurrentPhase == match::JoinPhase::InviteAccepted;
}

// The bar runs from 1 to 0 by frame time: with a timeout of 30 seconds, 15 seconds bring the
// fraction to 0.5 and the bar to 0.5. The answer is checked before the expiry, so one that arrives
// by the last frame still wins.
Routine InviteSentPopupFiller::Countdown(Ref<data::TableConfig> table) {
  const float timeout = TimeoutSeconds();
  for (float fraction = 0;; fraction += Clock::DeltaTime() / timeout) {
    timerBar->SetValue(1 - std::min(fraction, 1.f));
    if (InviteAnswered()) {
      cancelButton.SetActive(false);
      // For a two-player table the popup stays as it is, with only its cancel button hidden.
      if (table && table->maxPlayers > 2)
        ServiceLocator::Navigator()->Open(match::kJoinRoomSpinner);
      co_return;
    }
    if (fraction >= 1) {
      CancelInvite(true);
      co_return;
    }
    co_await NextFrame();
  }
}

// Does nothing beyond stopping the countdown unless an invite's join is still running, so a late
// call neither cancels a finished join nor shows the toast.
void InviteSentPopupFiller::CancelInvite(bool expired) {
  countdown_.Stop();
  const auto op = ServiceLocator::JoinRoomController()->CurrentJoinOperation();
  if (!op || !op->JoinArgs.inviteData || op->IsDone()) return;
  // The failed send closes this popup itself, so going back here too would leave the chooser.
  Shared<match::JoinRoomSpinnerPopupController>().Cancel(/*back=*/false);
  if (expired) kit::ShowToast("InviteTimedout");
}

// Leaves the join itself untouched and refills the bar, so the next showing does not begin with
// the old remainder.
void InviteSentPopupFiller::Exit() {
  countdown_.Stop();
  timerBar->SetValue(1);
}

// A timeout of 29.9 seconds gives 29, and 0.4 gives 1, which also keeps the countdown from
// dividing by zero.
float InviteSentPopupFiller::TimeoutSeconds() const {
  // Whole seconds, as the invite's own clock counts them; never none, so the bar can run down.
  return static_cast<float>(std::max(std::floor(config_->ChallengeTimeout().TotalSeconds()), 1.0));
}

}  // namespace tresk::multiplayer
