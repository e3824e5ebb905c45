#include "multiplayer/invites/invite_received_popup.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/user_data_manager.h"
#include "data/currency/graphics.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "multiplayer/challenges/challenge_context.h"
#include "multiplayer/compat/strategies.h"
#include "multiplayer/i_multiplayer.h"
#include "multiplayer/invites/invite_holder.h"
#include "multiplayer/invites/invite_listener.h"
#include "multiplayer/invites/invite_table.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "platform/net/api_errors.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"

namespace tresk::multiplayer {
namespace {

Ref<data::TreskUser> Me() { return ServiceLocator::UserManager()->CurrentUser(); }

void Show(const InviteReceivedFiller::Cost& view, const data::Currency& amount) {
  view.row.SetActive(amount.value > 0);
  view.icon->SetSprite(ServiceLocator::Graphics()->GetCurrencyIcon(amount.type));
  view.amount->SetText(Format(Culture::Current(), "{0:n0}", amount.value));
}

/// The first of the stakes that the player cannot pay.
Optional<data::Currency> Lacking(const data::TableConfig& table) {
  if (table.free) return {};
  const auto me = Me();
  for (const data::Currency& cost : {table.bet, table.fee}) {
    if (!me->CheckCurrency(cost)) return cost;
  }
  return {};
}

std::string_view NotEnoughKey(data::CurrencyType type) {
  switch (type) {
    case data::CurrencyType::Coins:
      return "NotEnoughCoins";
    case data::CurrencyType::Tokens:
      return "NotEnoughTokens";
    default:
      return "NotEnoughCurrency";
  }
}

}  // namespace

void InviteReceivedFiller::Inject(Container& container) {
  multiplayer_ = container.TryResolve<IMultiplayer>();
  container.Fill(config_);
}

void InviteReceivedFiller::Fill(Ref<multiplayer::ChallengeContext> context) {
  const auto log = ServiceLocator::Log();
  if (!context || !context->challenge) return log->Error("Context is null");
  Forget();
  closing_.Stop();
  closing_ = nullptr;
  challenge_ = context->challenge;
  endedAs_ = {};
  challenge_->StateChanged.Subscribe(this, &InviteReceivedFiller::OnInviteStateChanged);
  if (multiplayer_) {
    multiplayer_->ChallengeReceived.Subscribe(this, &InviteReceivedFiller::OnChallengeReceived);
  }
  const auto inviter = InviterOf(*challenge_);
  log->Verbose("Challenge received from {0}", inviter ? inviter->DisplayName() : "");

  const auto table = GetTableFromChallenge(*challenge_, Me()->League().CurrentLeague());
  roleText->SetText(Localization::Text(RoleKeyOf(InvitedPosition(*challenge_))));
  roleRow.SetActive(ShowsRole());
  Show(bet, table && !table->free ? table->bet : data::Currency());
  Show(fee, table && !table->free ? table->fee : data::Currency());
  freeMarker.SetActive(table && table->free);
  spinner.SetActive(false);
  buttons.SetActive(true);

  if (table) StartRoutine(ShowTable(table));
  if (inviter) StartRoutine(FillBadge(inviter));
  StopCountdown();
  countdown_ = StartRoutine(Countdown());
}

void InviteReceivedFiller::OnExit() {
  if (challenge_) challenge_->StateChanged.Unsubscribe(this);
  // An accept goes on behind the join's spinner, and tells how the invite ended if it fails.
  if (multiplayer_ && !accepting_) multiplayer_->ChallengeReceived.Unsubscribe(this);
  StopCountdown();
}

void InviteReceivedFiller::AcceptCurrent() {
  if (!challenge_) return;
  const auto me = Me();
  const auto table = GetTableFromChallenge(*challenge_, me->League().CurrentLeague());
  if (!table) {
    DeclineCurrent();
    return kit::ShowToast("InviteCancelled");
  }
  if (const auto lacking = Lacking(*table)) {
    kit::ShowToast(NotEnoughKey(lacking->type));
    return DeclineCurrent();
  }

  auto invite = MakeRef<match::InviteData>();
  invite->inviteId = challenge_->Id;
  invite->user = InviterOf(*challenge_);
  invite->position = InvitedPosition(*challenge_);
  invite->table = table;
  StopCountdown();
  spinner.SetActive(true);
  buttons.SetActive(false);
  Accept(match::JoinArgsFor(table, invite, match::InviteType::Incoming)).Forget();
}

Promise<> InviteReceivedFiller::Accept(match::JoinOperationArgs args) {
  accepting_ = true;
  const auto joined = co_await Settled(ServiceLocator::JoinRoomController()->Join(std::move(args)));
  // An invite called off on the server ends the accept's wait before its news is handed out: the
  // news comes within the frame, and tells the end.
  if (!joined && !endedAs_) co_await NextFrame();
  accepting_ = false;
  Forget();
  if (joined) co_return;
  const ErrorPtr& error = joined.Error();
  kit::ShowToast(LogFailedAcceptJoin(error) ? "JoinRoomError" : FailedAcceptToast(error));
  // Tapped as the popup came in, the accept opened no spinner to close after it, and the popup
  // would stay with neither a button nor a countdown.
  co_await PollUntil(this, [] {
    const auto navigator = ServiceLocator::Navigator();
    return !navigator->IsNavigating() && !navigator->IsOpen(match::kJoinRoomSpinner);
  });
  co_await ServiceLocator::Navigator()->BackFrom(kInvitePopup);
}

/// Most often the invite had ended on the server just as the player accepted it, which is no
/// fault: it has gone, as one that runs out.
std::string_view InviteReceivedFiller::FailedAcceptToast(const ErrorPtr& error) const {
  if (endedAs_) return EndToastOf(*endedAs_);
  // Also a match found that the lost connection kept the player from joining.
  return net::CausedByConnection(error) ? "Generic_ConnectionError" : "InviteTimedout";
}

void InviteReceivedFiller::DeclineCurrent() {
  // An invite that has ended leaves nothing to refuse, but the popup must still go.
  if (!challenge_) return Close();
  const auto challenge = challenge_;
  try {
    const auto table = GetTableFromChallenge(*challenge, Me()->League().CurrentLeague());
    const auto inviter = InviterOf(*challenge);
    ServiceLocator::Analytics()->SendEvent_SocialDecline(inviter ? inviter->UserId : "",
                                                         table ? table->id : "",
                                                         table ? ToText(table->maxPlayers) : "");
  } catch (const Error& error) {
    ServiceLocator::Log()->LogException(error);
  }
  if (multiplayer_) multiplayer_->RefuseChallenge(challenge->Id).Forget();
  Forget();
  StopCountdown();
  Close();
}

void InviteReceivedFiller::OnInviteStateChanged(
    const ValueChangedEventArgs<ChallengeState>& change) {
  ServiceLocator::Log()->Verbose("[INVITE] OnInviteStateChanged {0} {1}",
                                 static_cast<bool>(challenge_), change.NewValue);
  if (!challenge_) return;
  const std::string_view toast = EndToastOf(change.NewValue);
  if (toast.empty()) return;
  kit::ShowToast(toast);
  spinner.SetActive(false);
  Forget();
  StopCountdown();
  Close();
}

/// The service hands each change of a challenge as new data, so the one shown learns its end from
/// the news of its id.
void InviteReceivedFiller::OnChallengeReceived(const Ref<ChallengeData>& news) {
  if (!challenge_ || news == challenge_ || news->Id != challenge_->Id) return;
  if (accepting_) {
    if (EndToastOf(news->State()).empty()) return;
    endedAs_ = news->State();
    // An accept by listing waits for the challenger's match with no end of its own.
    const auto jrc = ServiceLocator::JoinRoomController();
    if (jrc->CurrentJoinOperation()) jrc->AbortCurrent();
  } else if (news->State() != challenge_->State()) {
    OnInviteStateChanged({challenge_->State(), news->State()});
  }
}

void InviteReceivedFiller::Forget() {
  if (challenge_) challenge_->StateChanged.Unsubscribe(this);
  if (multiplayer_) multiplayer_->ChallengeReceived.Unsubscribe(this);
  challenge_ = nullptr;
}

void InviteReceivedFiller::StopCountdown() {
  countdown_.Stop();
  countdown_ = nullptr;
}

Routine InviteReceivedFiller::Countdown() {
  co_await Delay(static_cast<float>(TimeoutSeconds()));
  kit::ShowToast("InviteTimedout");
  Forget();
  countdown_ = nullptr;
  Close();
}

void InviteReceivedFiller::Close() {
  if (!closing_) closing_ = StartRoutine(CloseWhenFree());
}

/// The navigator refuses a Back while any screen comes in, this popup's own entrance included, and
/// a Back goes from whatever lies on top: either way the popup would stay with no invite behind
/// its buttons. So it waits until it is the top screen again and nothing moves.
Routine InviteReceivedFiller::CloseWhenFree() {
  const auto navigator = ServiceLocator::Navigator();
  co_await WaitUntil([navigator] {
    return !navigator->IsNavigating() &&
           (navigator->CurrentPanel == kInvitePopup || !navigator->IsOpen(kInvitePopup));
  });
  closing_ = nullptr;
  navigator->BackFrom(kInvitePopup);
}

Routine InviteReceivedFiller::ShowTable(Ref<data::TableConfig> table) {
  const auto tables = ServiceLocator::TablesManager();
  if (!tables) co_return;
  co_await Settled(tables->LoadTable(table));
  ShowInviteHolder(tablePlaceholder, table);
}

/// The invite tells the inviter's id and name but neither her level nor her progress: the card
/// shows her then as her profile has her now, read again as the friends list reads it, where one
/// read earlier in the run may be some levels old.
Routine InviteReceivedFiller::FillBadge(Ref<data::TreskUser> inviter) {
  co_await WaitUntil([this] { return inviterBadge->IsActiveAndEnabled(); });
  inviterBadge->Fill(inviter);
  const auto challenge = challenge_;
  const auto profile = co_await Settled(ServiceLocator::UserDataManager()->Reload(inviter->UserId));
  if (!profile || !challenge || challenge != challenge_) co_return;
  const auto user = profile.Value();
  if (user && user->UserId == inviter->UserId) inviterBadge->Fill(user);
}

int InviteReceivedFiller::TimeoutSeconds() const {
  return static_cast<int>(config_->ChallengeTimeout().TotalSeconds());
}

}  // namespace tresk::multiplayer
