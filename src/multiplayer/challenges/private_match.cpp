/*
 * Makes the challenger's own match and tells the party about it. `StartPrivateMatch` closes the
 * party, creates the match, sends its id, and builds the session from the answer, with the users
 * put in the challenge's seat order. On a member's device `OnMatchedReceived` passes the news to
 * whoever waits for it. `MergeProperties` turns a participant's custom data into the text and
 * number maps that matchmaking uses.
 */
#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/log.h"
#include "platform/net/api_records.h"

// The match that a challenger makes for its party, and its hand-over to the party's members.
namespace tresk::multiplayer {
namespace {

// The pointer leads into `users` and holds only while that list lives unchanged; null means that
// the player is not in it.
const net::MatchmakerUser* UserWithId(const List<net::MatchmakerUser>& users,
                                      const std::string& userId) {
  for (const auto& user : users) {
    if (user.Presence.UserId == userId) return &user;
  }
  return nullptr;
}

}  // namespace

IMultiplayerAsync::Session KorvexMultiplayerAsync::StartPrivateMatch(
    std::string partyId, Ref<MatchArgs> args, List<std::string> participants,
    Optional<net::TextMap> teamPreferences) {
  if (!Socket()->IsConnected()) {
    // The call would wait for the connection; the server takes the player out of the party as the
    // connection closes.
    LogInfo("[MULTIPLAYER] The party went with the lost connection");
  } else if (!(co_await Settled(Socket()->ClosePartyAsync(partyId)))) {
    LogWarning("[MULTIPLAYER] Party to close does not exists anymore");
  }
  // Taken before the list is moved into the request. Without participants the match is not
  // invite-only.
  const bool invites = !participants.IsEmpty();
  const auto match = co_await JoinFoundMatch(
      Multiplayer()->CreateMatchAsync({.authoritative = true,
                                       .inviteOnly = invites,
                                       .invitedPlayers = std::move(participants),
                                       .teamPreferences = std::move(teamPreferences)}),
      config_->MatchMakingRetry().Delay);
  // Comes after the match is joined, since the message carries its id. The answer lists the users
  // that are seated next.
  const auto answer = co_await SendMatchmakerMatched(partyId, match->UnderlyingMatchId());
  // A rematch has no challenge in progress: its answer is seated as it stands.
  const auto matched = CreateMatchmakerMatchedFromChallenge(answer, currentChallenge_.Get());
  co_return CreateSession(args, matched, match);
}

Task<net::MatchmakerMatched> KorvexMultiplayerAsync::SendMatchmakerMatched(std::string partyId,
                                                                           std::string matchId) {
  const auto session = co_await Client()->CurrentSession();
  SendMatchedRequest request;
  // The sender's own id goes out as the challenger's, so this call belongs on the challenger's
  // device.
  request.challengerId = session->UserId;
  request.partyId = std::move(partyId);
  request.matchId = std::move(matchId);
  co_return co_await Socket()->RpcAsync<KorvexMatchmakerMatched>(
      "Multiplayer_SendMatchmakerMatched", request);
}

void KorvexMultiplayerAsync::OnMatchedReceived(const net::ApiNotification& notification) {
  const auto matched = FromJson<KorvexMatchmakerMatched>(notification.Content, JsonMode::Graph);
  // An accepter in `AcceptListingWay` needs the id alone. Once its source is completed or gone,
  // the whole answer goes to the matchmaker instead, so a second notification does not end up in a
  // wait that is over.
  if (challengeMatchReceived_ && !challengeMatchReceived_->GetTask().IsCompleted()) {
    challengeMatchReceived_->TrySetResult(matched.MatchId);
    return;
  }
  Matchmaker()->ForceMatchmakerMatched(matched);
}

// Puts the users in seat order and adds what the challenge knows of them. With seats A, B, C and
// an answer that lists C, A, D, the result is A, B, C, D: B is made up from its seat, and D, who
// has none, comes last.
KorvexMatchmakerMatched KorvexMultiplayerAsync::CreateMatchmakerMatchedFromChallenge(
    const net::MatchmakerMatched& matched, const KorvexChallenge* challenge) {
  if (!challenge || !challenge->ChallengeData) {
    KorvexMatchmakerMatched unchanged;
    // Copies the base part only; whatever `KorvexMatchmakerMatched` adds keeps its defaults.
    static_cast<net::MatchmakerMatched&>(unchanged) = matched;
    return unchanged;
  }
  const auto& seats = challenge->ChallengeData->MatchOrder();
  const auto seatOf = [&](const std::string& userId) -> Ref<Participant> {
    for (const ChallengeSeat& seat : seats) {
      if (seat.ParticipantData() && seat.ParticipantData()->PlayerId == userId) {
        return seat.ParticipantData();
      }
    }
    return {};
  };
  const auto userOf = [](const Ref<Participant>& participant, const net::MatchmakerUser* user,
                         const net::UserPresence& presence) {
    net::TextMap strings = user ? user->StringProperties : net::TextMap();
    net::NumberMap numbers = user ? user->NumericProperties : net::NumberMap();
    // Merged last, so the challenge's values win: a "level" of 3 from the server and 5 from the
    // participant gives 5.
    if (participant) MergeProperties(participant->CustomData, strings, numbers);
    return net::MatchmakerUser(KorvexMatchmakerUser(presence, strings, numbers));
  };

  List<net::MatchmakerUser> users;
  for (const ChallengeSeat& seat : seats) {
    const auto& participant = seat.ParticipantData();
    if (!participant) continue;
    const auto* user = UserWithId(matched.Users, participant->PlayerId);
    // A player who never matched takes the place under this device's session.
    const net::UserPresence presence =
        user ? user->Presence
             : KorvexMatchmakerPresence(
                   matched.Self.Presence.Persistence, matched.Self.Presence.SessionId,
                   matched.Self.Presence.Status, participant->Name, participant->PlayerId);
    users.Add(userOf(participant, user, presence));
  }
  // Users without a seat are kept, with their own properties only, so that nobody in the answer is
  // lost.
  for (const auto& user : matched.Users) {
    if (!seatOf(user.Presence.UserId)) users.Add(userOf({}, &user, user.Presence));
  }
  // Only the users are rebuilt; id, ticket, token and self stay those of the answer.
  return {matched.MatchId, matched.Ticket, matched.Token, matched.Self, users};
}

// Adds to the maps without clearing them and overwrites equal keys. {"name": "x", "level": 3,
// "ready": true} sets the text "name" and the number 3.0 for "level"; "ready" is left out, like
// null, lists and nested objects. Custom data that is no object changes nothing.
void KorvexMultiplayerAsync::MergeProperties(const Json& customData, net::TextMap& stringProperties,
                                             net::NumberMap& numericProperties) {
  if (!customData.IsObject()) return;
  for (const auto& [key, value] : customData.Members()) {
    if (value.IsString()) {
      stringProperties.Set(key, value.AsString());
    } else if (value.IsNumber()) {
      numericProperties.Set(key, value.AsDouble());
    }
  }
}

}  // namespace tresk::multiplayer
