#include "multiplayer/invites/invite_listener.h"

#include "cloud/i_user_manager.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"
#include "multiplayer/challenges/challenge_context.h"
#include "multiplayer/compat/korvex_multiplayer.h"
#include "multiplayer/i_multiplayer.h"
#include "multiplayer/invites/invite_table.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/container.h"
#include "support/push/notification_controller.h"
#include "ui/kit/labels.h"

namespace tresk::multiplayer {
namespace {

constexpr char kNoInvites[] = "no_invites";
constexpr char kClubChallenge[] = "ClubChallenge";

bool IsClubChallenge(const ChallengeData& challenge) {
  const Json& type = challenge.CustomData["inviteType"];
  return type.IsString() && type.AsString() == kClubChallenge;
}

Ref<data::TreskUser> LocalUser() { return ServiceLocator::UserManager()->CurrentUser(); }

/// The layer under the promises, for what only it offers.
IMultiplayerAsync* AsyncOf(IMultiplayer& multiplayer) {
  if (auto* async = dynamic_cast<IMultiplayerAsync*>(&multiplayer)) return async;
  if (auto* facade = dynamic_cast<KorvexMultiplayer*>(&multiplayer)) return facade->Async().Get();
  return nullptr;
}

}  // namespace

void InviteListener::Inject(Container& container) { container_ = container; }

void InviteListener::Start() { StartRoutine(Attach()); }

Routine InviteListener::Attach() {
  reachedHome_ = false;
  // Invites come only to a game with screens to show them.
  co_await WaitUntil([] { return static_cast<bool>(ServiceLocator::Navigator()); });
  multiplayer_ = container_->TryResolve<IMultiplayer>();
  notifications_ = container_->TryResolve<support::NotificationController>();
  jrc_ = ServiceLocator::JoinRoomController();
  if (!multiplayer_) co_return;
  multiplayer_->ChallengeReceived.Subscribe(this, &InviteListener::OnChallengeReceived);
  ServiceLocator::Navigator()->OnEndTransition.Subscribe(this, &InviteListener::OnEndTransition);
  // Heard from now on, so that an invite that comes before home waits for it rather than being
  // lost.
  HearSocket();
}

void InviteListener::HearSocket() {
  if (IMultiplayerAsync* async = AsyncOf(*multiplayer_)) {
    RunGuarded([async] { async->WaitForSocket().Forget(); });
  }
}

void InviteListener::OnDestroy() {
  if (multiplayer_) multiplayer_->ChallengeReceived.Unsubscribe(this);
}

void InviteListener::OnEndTransition(std::string /*from*/, std::string to) {
  if (to != navigation::kHomePanel || reachedHome_) return;
  reachedHome_ = true;
  ServiceLocator::Navigator()->OnEndTransition.Unsubscribe(this);
  HearSocket();
}

void InviteListener::OnChallengeReceived(const Ref<ChallengeData>& challenge) {
  const ChallengeState state = challenge->State();
  if (state == ChallengeState::Received || state == ChallengeState::Active) {
    return OnInvitation(challenge);
  }
  const std::string_view toast = EndToastOf(state);
  if (toast.empty()) return;
  endedInvite_ = challenge->Id;
  // The popup that was given the invite tells its end, or has told it. The sent invite's popup
  // tells the end of its own.
  if (challenge->Id == shownInvite_) return;
  if (InvitePopupShows()) return;
  kit::ShowToast(toast);
  if (state == ChallengeState::Cancelled && (!jrc_ || !jrc_->CurrentJoinOperation())) {
    ServiceLocator::Navigator()->Back();
    return;
  }
  AbortJoinOf(*challenge);
}

void InviteListener::OnInvitation(const Ref<ChallengeData>& challenge) {
  const auto log = ServiceLocator::Log();
  const bool ofClub = IsClubChallenge(*challenge);
  if (!ofClub && ServiceLocator::Navigator()->PanelGroupIsActive(kNoInvites)) {
    Refuse(*challenge);
    return log->Debug(
        "Challenge received in help desk or other no_invites challenge panel, "
        "refusing");
  }
  if (!InviterOf(*challenge)) {
    Refuse(*challenge);
    const auto type = notifications_ ? notifications_->Type() : Optional<std::string>();
    log->Error("Challenge received from null, notification: {0}", type.ValueOr(""));
    if (type == Optional<std::string>("MATCH_INVITE")) kit::ShowToast("InviteTimedout");
    return;
  }
  const auto me = LocalUser();
  const auto table = GetTableFromChallenge(*challenge, me->League().CurrentLeague());
  if (!table) {
    log->Error("Challenge received for invalid table");
  } else if (table->material == data::TableConfig::MATERIAL_TABLE_0 && me->IsCurrenciesUser) {
    return Refuse(*challenge);
  }

  if (ofClub) {
    auto invite = MakeRef<match::InviteData>();
    invite->inviteId = challenge->Id;
    jrc_->Join(match::JoinArgsFor(table, invite, match::InviteType::ClubChallengeIncoming))
        .Catch(kNoOwner, [](const ErrorPtr& error) { LogFailedAcceptJoin(error); })
        .Forget();
    return;
  }
  OpenWhenHome(challenge).Forget();
}

Promise<> InviteListener::OpenWhenHome(Ref<ChallengeData> challenge) {
  if (!reachedHome_) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return reachedHome_; });
  }
  // The navigator refuses a popup while the player is on the way to another screen.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  if (navigator->PanelGroupIsActive(kNoInvites)) co_return Refuse(*challenge);
  // Its end has been told while it waited.
  if (challenge->Id == endedInvite_) co_return;
  shownInvite_ = challenge->Id;
  co_await navigator->Open(kInvitePopup, MakeRef<multiplayer::ChallengeContext>(challenge));
}

bool InviteListener::InvitePopupShows() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator->IsOpen(kInvitePopup) || navigator->IsOpen(match::kInviteSentPopup);
}

void InviteListener::Refuse(const ChallengeData& challenge) {
  multiplayer_->RefuseChallenge(challenge.Id).Forget();
}

void InviteListener::AbortJoinOf(const ChallengeData& challenge) {
  // Only the join of this invite ends with it: a search of the player's own, under whose spinner
  // the invite was turned down, goes on.
  if (jrc_) jrc_->AbortJoinOfInvite(challenge.Id);
}

}  // namespace tresk::multiplayer
