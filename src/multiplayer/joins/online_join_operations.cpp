/*
 * Runs the online ways into a match: random search, sending or accepting an invite, rematch and
 * club challenge. Each operation asks the multiplayer service for a session under its cancellation
 * token and passes it to Seat, which stores it with the session provider and turns its players and
 * seed into the join's result. Sending an invite has two sources of an answer, the send itself and
 * the progress reports that arrive meanwhile; both settle the one promise answer_, and responded_
 * lets the first of them win.
 */
#include "multiplayer/joins/online_join_operations.h"

#include "analytics/analytics_manager.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_operation_context.h"
#include "match/join/match_args.h"
#include "multiplayer/compat/korvex_multiplayer.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "platform/net/api_errors.h"
#include "ui/kit/labels.h"
#include "ui/toast/toast.h"

namespace tresk::multiplayer {
namespace {

using match::ChallengeState;

// Seats as the invite's position counts them from the sender: 1 plays against them, 2 plays with
// them. RoleKeyOf agrees, since it reads an odd position as a foe.
constexpr int kAsAdversary = 1;
constexpr int kAsPartner = 2;

std::string IdOf(const Ref<data::TreskUser>& user) { return user ? user->UserId : std::string(); }

auto Matches() { return data::RemoteConfig()->SynchMatchesConfig(); }

/// The invite type as its receivers read it: by name.
std::string_view InviteTypeName(match::InviteType type) {
  switch (type) {
    case match::InviteType::Outgoing:
      return "Outgoing";
    case match::InviteType::Incoming:
      return "Incoming";
    case match::InviteType::ClubChallenge:
      return "ClubChallenge";
    case match::InviteType::ClubChallengeIncoming:
      return "ClubChallengeIncoming";
  }
  // Reached only by a value outside the enumerators above, which then counts as an outgoing
  // invite.
  return "Outgoing";
}

/// How long an invite lives, in seconds.
double InviteLife(const Handle<IKorvexMultiplayerConfig>& config) {
  // The configuration is optional, as OnlineJoins fetches it with TryResolve; without it an invite
  // counts as living 20 seconds.
  return config ? config->ChallengeTimeout().TotalSeconds() : 20;
}

/// Closes the popup of an invite that has ended, once the navigator is free: the invite can end
/// while its popup is still on its way in, or while the player taps, and the navigator would
/// refuse.
Promise<> CloseOnceFree(std::string popup) {
  // The name is taken by value because callers forget the promise: the coroutine can still be
  // waiting for the navigator when their own argument is gone.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(popup);
}

}  // namespace

// Two seats and four seats have a switch each; any other number, such as 3, gives false whatever
// the configuration says.
bool InvitesByListing(int seats) {
  const auto matches = Matches();
  return (matches->matchmakingListingVersionPwfTresk && seats == 2) ||
         (matches->matchmakingListingVersionPwfTreskone && seats == 4);
}

match::JoinOperationResult OnlineJoinOperation::Seat(const Ref<match::IGameSession>& session) {
  if (CurrentPhase == match::JoinPhase::Aborted) {
    // Found after the player gave up: the others must not wait for them at that table.
    multiplayer_->Leave(session).Forget();
    throw CancelledError();
  }
  // Stored only after the abort check, so that a session which is being left never becomes the
  // provider's current one.
  sessions_->SetGameSession(session);
  match::JoinOperationResult result;
  for (const auto& player : session->ConnectedPlayersHandler()->MatchOrder()) {
    result.players.Add(
        data::TreskUser::FromMatchPlayer(player->PlayerId, player->Name, player->CustomData));
  }
  result.matchSeed = session->MatchSeed().First();
  return result;
}

match::IMultiplayer::Cancellation OnlineJoinOperation::Token() const {
  // Callers evaluate this as an argument of the service call, so without a cancellation source the
  // join ends as cancelled before that call is made.
  if (!cancellation_) throw CancelledError();
  return cancellation_->Token();
}

Ref<match::MatchArgs> OnlineJoinOperation::TableSearch(std::string teamId, std::string joinFriend,
                                                       std::string joinAdversary) const {
  const data::TableConfig& table = *JoinArgs.table;
  return MakeRef<match::KorvexMatchArgs>(table.matchmakingGroup, table.maxPlayers, table.maxPlayers,
                                         std::move(teamId), std::move(joinFriend),
                                         std::move(joinAdversary));
}

Promise<match::JoinOperationResult> OnlineJoinRandomOperation::ConnectToRoom() {
  const data::TeamUserData& club = JoinArgs.currentUser->Team();
  const auto args = TableSearch(club.Valid() ? club.id : "");
  // Random search follows a switch of its own, apart from the two by seats that InvitesByListing
  // reads for invites.
  const auto session =
      Matches()->matchmakingListingVersion
          ? co_await AsyncOf(multiplayer_)->RandomMatchListingVersion(args, Token())
          : co_await multiplayer_->RandomMatch(args, Token());
  co_return Seat(session);
}

Json OnlineSendInviteOperation::ChallengeData(const match::JoinOperationArgs& args) {
  const data::TableConfig& table = *args.table;
  Json data =
      Json::Object({{"tableId", table.id}, {"inviteType", InviteTypeName(args.inviteType)}});
  // GetTableFromChallenge looks the table up by its id and lays these values over it, so a club's
  // changed rules reach the other devices. A friend's invite sends none of them, and its receiver
  // keeps the rules of the catalogue's table.
  if (args.inviteType == match::InviteType::ClubChallenge) {
    data.Set("tableRuleNapola", table.rules.Napola);
    data.Set("tableRuleGoldKing", table.rules.GoldKing);
    data.Set("tableRuleAceTakesAll", table.rules.AceTakesAll);
    // Every device, and the server, plays the challenge to its own target.
    data.Set("tablePointsToWin", table.pointsToWin);
    return data;
  }
  const match::InviteData& invite = *args.inviteData;
  data.Set("joinPlayerPosition", invite.position);
  // The sender is in team A in either case. For a sender u1 and a friend u2, position 1 gives u1 A
  // and u2 B, while position 2 puts both in A.
  data.Set("teamPreferences",
           Json::Object({{IdOf(args.currentUser), "A"},
                         {IdOf(invite.user), invite.position == kAsAdversary ? "B" : "A"}}));
  return data;
}

// A club challenge brings its own map of players by seat; a friend's invite makes a map of one,
// such as 2 to u2 for an invited partner.
OrderedMap<int, std::string> OnlineSendInviteOperation::InvitedPlayers(
    const match::JoinOperationArgs& args) {
  if (args.inviteType == match::InviteType::ClubChallenge) return args.inviteData->InvitedUsers();
  OrderedMap<int, std::string> players;
  players.Set(args.inviteData->position, IdOf(args.inviteData->user));
  return players;
}

Promise<match::JoinOperationResult> OnlineSendInviteOperation::ConnectToRoom() {
  const bool club = JoinArgs.inviteType == match::InviteType::ClubChallenge;
  const match::InviteData& invite = *JoinArgs.inviteData;
  const std::string invited = IdOf(invite.user);
  const auto args = club ? TableSearch()
                         : TableSearch({}, invite.position == kAsAdversary ? invited : "",
                                       invite.position == kAsPartner ? invited : "");
  const match::IMultiplayer::ReportChallenge progress{this, &OnlineSendInviteOperation::OnProgress};
  // Settled turns a failure into a value instead of throwing it, so both outcomes reach the code
  // below, which has to settle answer_ before it is awaited at the end.
  const auto sent = co_await Settled(
      InvitesByListing(args->NumberOfPlayers)
          ? Promise<Ref<match::IGameSession>>(
                AsyncOf(multiplayer_)
                    ->SendChallengeMatchListingVersion(args, InvitedPlayers(JoinArgs),
                                                       ChallengeData(JoinArgs),
                                                       AcceptingWaitingTime(), Token(), progress))
          : multiplayer_->SendChallenge(args, InvitedPlayers(JoinArgs), ChallengeData(JoinArgs),
                                        Token(), progress));
  if (sent) {
    Resolve(Seat(sent.Value()));
  } else {
    // A refused, expired or withdrawn invite has already answered; that is no connection error.
    const bool first = !responded_;
    // The flag is read before this call because Reject sets responded_; read afterwards, it would
    // rule out the toast in every case. A cancelled send shows no toast either, as the player or
    // the countdown ended it.
    Reject(sent.Error());
    CloseOnceFree(match::kInviteSentPopup).Forget();
    if (first && !sent.Error().Is<CancelledError>()) {
      kit::ShowToast("Generic_ConnectionError");
    }
  }
  // A refusal reported by OnProgress waits in answer_ until the send has settled too, and is then
  // what the join throws, even if the send failed with another error.
  co_return co_await answer_.Promise();
}

// The failed send closes the popup, but a send that waits for the socket fails only once the socket
// is back: the player who called it off, or whose invite ran out, would keep a popup whose button
// does nothing.
void OnlineSendInviteOperation::OnAbort() { CloseOnceFree(match::kInviteSentPopup).Forget(); }

double OnlineSendInviteOperation::AcceptingWaitingTime() const {
  // A positive time in the arguments wins; 0 or less falls back to the invite's life, which is 20
  // seconds without a configuration.
  if (JoinArgs.acceptingWaitingTime > 0) return JoinArgs.acceptingWaitingTime;
  return InviteLife(config_);
}

void OnlineSendInviteOperation::OnProgress(const match::ChallengeProgress& progress) {
  const auto& challenge = progress.Challenge;
  if (!challenge) return;
  // One invited player who accepts is enough, and the phase is set once. IsInvited keeps an
  // acceptance by anybody else from counting.
  if (CurrentPhase != match::JoinPhase::InviteAccepted &&
      challenge->Accepted().Any([this](const auto& p) { return IsInvited(p); })) {
    CurrentPhase = match::JoinPhase::InviteAccepted;
  }
  // Only the three ends of a challenge reject here. Received, Active and Started leave the answer
  // open, because the match itself arrives as the result of the send.
  switch (challenge->State()) {
    case ChallengeState::Refused:
      return Reject(match::InviteDeclinedException());
    case ChallengeState::Expired:
      return Reject(match::InviteExpiredException());
    case ChallengeState::Cancelled:
      return Reject(match::InviteCanceledException());
    default:
      return;
  }
}

bool OnlineSendInviteOperation::IsInvited(const Ref<match::Participant>& participant) const {
  const match::InviteData& invite = *JoinArgs.inviteData;
  if (JoinArgs.inviteType == match::InviteType::ClubChallenge) {
    return invite.invitedUsers.Contains(participant->PlayerId);
  }
  return participant->PlayerId == IdOf(invite.user);
}

void OnlineSendInviteOperation::Resolve(match::JoinOperationResult result) {
  // The exchange marks the answer as given and tells whether it already was, so a later one is
  // dropped. Resolve and Reject share the flag: once a refusal is in, the failure of the send that
  // follows changes nothing.
  if (std::exchange(responded_, true)) return;
  answer_.Fulfill(std::move(result));
}

void OnlineSendInviteOperation::Reject(ErrorPtr error) {
  if (std::exchange(responded_, true)) return;
  answer_.Reject(std::move(error));
}

Promise<match::JoinOperationResult> OnlineJoinInviteOperation::ConnectToRoom() {
  // The spinner opens while the accept is already under way; neither waits for the other to start.
  const Promise<> spinner = ServiceLocator::Navigator()->Open(match::kJoinRoomSpinner);
  const auto accepting = Accepting();
  const auto accepted = co_await Settled(
      accepting.Timeout(ServiceLocator::PromiseTimer()->WaitFor(AcceptWaitSeconds())));
  // The spinner has to finish opening before the join goes on to seat or close. Settled also keeps
  // a failed opening from spoiling an accept that went well.
  co_await Settled(spinner);
  if (accepted) co_return Seat(accepted.Value());
  CloseOnceFree(match::kJoinRoomSpinner).Forget();
  // An accept that is still pending means that the timer ended the wait, and the steps below wind
  // it up. Otherwise the error of the wait is passed on as it is.
  if (accepting.State() != PromiseState::Pending) accepted.Error().Throw();
  // The sender's match never came, or the network is gone: the accept gives up, and a session
  // that still comes later is left at once, so that nobody waits for this player at its table.
  if (cancellation_) cancellation_->Cancel();
  // The callback holds its own copy of the multiplayer handle rather than this, because it can run
  // after the operation has ended.
  accepting.Then(kNoOwner, [multiplayer = multiplayer_](const Ref<match::IGameSession>& late) {
    multiplayer->Leave(late).Forget();
  });
  throw net::ConnectionError("No match came for the accepted invite in time");
}

Promise<Ref<match::IGameSession>> OnlineJoinInviteOperation::Accepting() {
  const match::InviteData& invite = *JoinArgs.inviteData;
  // The same test by seats picks the way when sending. The plain accept needs just the invite's
  // id, while the listing one takes the table's search as well.
  if (!InvitesByListing(JoinArgs.table->maxPlayers)) {
    return multiplayer_->AcceptChallenge(invite.inviteId, Token());
  }
  const std::string inviter = IdOf(invite.user);
  const auto args = TableSearch({}, invite.position == kAsAdversary ? inviter : "",
                                invite.position == kAsPartner ? inviter : "");
  return AsyncOf(multiplayer_)->AcceptChallengeMatchListingVersion(args, invite.inviteId, Token());
}

float OnlineJoinInviteOperation::AcceptWaitSeconds() const {
  // As long as an invite lives: by then the sender has either made the match or given up.
  return static_cast<float>(InviteLife(config_));
}

Promise<match::JoinOperationResult> OnlineRematchOperation::ConnectToRoom() {
  // The provider still holds the session of the finished match, which names whom to play again;
  // Seat then replaces it with the new one.
  const auto session = co_await multiplayer_->Rematch(sessions_->GameSession(), Token());
  co_return Seat(session);
}

Promise<match::JoinOperationResult> OnlineJoinClubChallengeOperation::ConnectToRoom() {
  const data::TableConfig& table = *JoinArgs.table;
  // The group gets a suffix here that the other searches do not add: Table_x is joined as
  // Table_x_dotnet4.
  const auto args =
      MakeRef<match::TreskMatchArgs>(table.matchmakingGroup + "_dotnet4", table.maxPlayers);
  match::InviteData& invite = *JoinArgs.inviteData;
  const auto session = co_await multiplayer_->JoinChallenge(invite.inviteId, args, Token());
  const auto& order = session->ConnectedPlayersHandler()->MatchOrder();
  // The invite is filled in from the session, in place, so holders of the same invite see it. For
  // an order of me, b and c, the invited users are all three and the user becomes b; with nobody
  // else seated, the user stays as it was.
  invite.invitedUsers = order.Select([](const auto& player) { return player->PlayerId; });
  const std::string me = IdOf(JoinArgs.currentUser);
  if (const auto other = order.FirstOrDefault([&](const auto& p) { return p->PlayerId != me; })) {
    invite.user = data::TreskUser::FromMatchPlayer(other->PlayerId, other->Name, other->CustomData);
  }
  // Seat comes before the analytics event: it throws for a join that was aborted meanwhile, and no
  // start is then reported.
  match::JoinOperationResult result = Seat(session);
  ServiceLocator::Analytics()->SendEvent_SocialStartchallenge(
      JoinArgs.currentUser->Team().id, invite.inviteId, session->SessionId());
  co_return result;
}

}  // namespace tresk::multiplayer
