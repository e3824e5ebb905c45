#include "backend/client/i_korvex_client_v2.h"
#include "backend/socket/i_korvex_socket_v2.h"
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/log.h"
#include "platform/net/api_errors.h"
#include "platform/net/api_records.h"

// What both sides of a challenge share: the challenge in progress, its notifications, its creation
// and its end.
namespace tresk::multiplayer {
namespace {

bool IsBlank(const Optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

/// Read as the server's answers are: the field mode would leave out the seats' properties, which
/// carry each player's name and celebration into a party's ticket.
ChallengeDataObject ReadChallenge(const net::ApiNotification& notification) {
  return FromJson<ChallengeDataObject>(notification.Content, JsonMode::Graph);
}

/// Each seat's player; two entries of one seat are refused.
OrderedMap<int, std::string> PlayersOf(const ChallengeDataObject& data) {
  OrderedMap<int, std::string> players;
  for (const ChallengePlayerData& seat : data.playerData) players.Add(seat.index, seat.userId);
  return players;
}

/// The socket broke, or its answer never came.
bool IsSocketError(const ErrorPtr& error) { return error.Is<net::ConnectionError>(); }

/// A call that goes once the socket is back, which nobody waits for.
Task<> SendOnceConnected(Task<> call) {
  const auto sent = co_await Settled(call);
  if (!sent && !IsSocketError(sent.Error())) LogException(sent.Error());
}

}  // namespace

void KorvexMultiplayerAsync::SetCurrentChallenge(Ref<KorvexChallenge> challenge) {
  currentChallenge_ = std::move(challenge);
  LogInfo("[MULTIPLAYER] Setting challenge to {0}",
          currentChallenge_ ? currentChallenge_->PartyId : std::string("null"));
}

Optional<std::string> KorvexMultiplayerAsync::PartyInProgress() const {
  if (!currentChallenge_) return {};
  return currentChallenge_->PartyId;
}

Ref<ChallengeData> KorvexMultiplayerAsync::ToChallengeData(const ChallengeDataObject& data) {
  return data.ToChallengeData(*matchArgsConverter_, *NowProvider(), config_->ChallengeTimeout());
}

// The notifications.

void KorvexMultiplayerAsync::OnNotification(const net::ApiNotification& notification) {
  // Each is handled on its own; one that fails is dropped, and the socket goes on.
  try {
    switch (notification.Code) {
      case ChallengeIssuedNotificationCode:
        return OnChallengeIssued(notification);
      case ChallengeUpdatedNotificationCode:
        return OnChallengeUpdated(notification).Forget();
      case ChallengeStartedNotificationCode:
        return OnChallengeStarted(notification);
      case ChallengeMatchedReceivedNotificationCode:
        return OnMatchedReceived(notification);
      default:
        return;
    }
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

void KorvexMultiplayerAsync::OnChallengeIssued(const net::ApiNotification& notification) {
  const auto wire = ReadChallenge(notification);
  if (currentChallenge_ && (!currentChallenge_->ChallengeData || !currentChallenge_->IsExpired())) {
    return;  // a live challenge is never replaced
  }
  // Converted first, so that a challenge that cannot be read never becomes the one in progress.
  const auto data = ToChallengeData(wire);
  const auto challenge =
      MakeRef<KorvexChallenge>(wire.partyId, wire.challengerId, PlayersOf(wire), wire.customData);
  challenge->Update(data, false);
  SetCurrentChallenge(challenge);
  LogInfo("[MULTIPLAYER] Challenge received (OnChallengeIssued)");
  ChallengeReceived.Raise(data);
}

Task<> KorvexMultiplayerAsync::OnChallengeUpdated(net::ApiNotification notification) {
  const auto wire = ReadChallenge(notification);
  const auto challenge = currentChallenge_;
  if (!challenge || wire.partyId != challenge->PartyId) co_return;
  const auto data = ToChallengeData(wire);
  challenge->Update(data, true);
  LogInfo("[MULTIPLAYER] Challenge received (OnChallengeUpdated)");
  // An invite that ends while the player's refusal of it is on its way is the refusal's to clear
  // up: ending it here would withdraw the table search that she turned it down for.
  // Nor does an invite that ends before she has answered it hold a ticket of hers: one that she
  // holds is a table search of her own, which goes on.
  if (challenge->IsExpired() && challenge->PartyId != refusing_) {
    LogInfo("[MULTIPLAYER] Challenge Expired");
    co_await CancelChallenge(challenge->PartyId, true, true);
  }
  ChallengeReceived.Raise(data);
}

void KorvexMultiplayerAsync::OnChallengeStarted(const net::ApiNotification& notification) {
  const auto wire = ReadChallenge(notification);
  const auto challenge = currentChallenge_;
  // Another party's start would send this one's players into a match that is not theirs.
  if (!challenge || wire.partyId != challenge->PartyId) return;
  const auto data = ToChallengeData(wire);
  challenge->Update(data, true);
  LogInfo("[MULTIPLAYER] Challenge received (OnChallengeStarted)");
  ChallengeReceived.Raise(data);
  startChallenge_.TrySetResult(true);
}

// Creating and ending.

Task<> KorvexMultiplayerAsync::CreateChallenge(Players players, std::string partyId,
                                               Json customData, std::string matchCode,
                                               Cancellation cancellation) {
  startChallenge_.TrySetCancelled();
  startChallenge_ = {};
  CreateChallengeRequest request{.partyId = partyId,
                                 .challengeSize = players.Count() + 1,
                                 .matchCode = matchCode,
                                 .customData = customData.IsObject() ? customData : Json::Object()};
  List<int> seats = players.Keys();
  seats.Sort();
  for (int seat : seats) request.playerData.Add({.userId = players.At(seat), .index = seat});

  const auto answer =
      co_await Socket()->RpcAsync<CreateChallengeResponse>("Multiplayer_CreateChallenge", request);
  cancellation.ThrowIfCancellationRequested();
  if (currentChallenge_) currentChallenge_->Update(ToChallengeData(answer.challengeData), false);
}

Task<> KorvexMultiplayerAsync::WithdrawChallenge(std::string partyId, bool matchmakingVersion) {
  LogInfo("[CHALLENGE] Withdrawing Challenge");
  const auto challenge = currentChallenge_;
  ErrorPtr failure;
  try {
    const auto session = co_await Client()->CurrentSession();
    if (challenge && !IsBlank(partyId) && partyId == challenge->PartyId &&
        session->UserId == challenge->ChallengerId) {
      co_await Socket()->RpcAsync("Multiplayer_WithdrawChallenge", RequestOf(*challenge));
    }
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  SetCurrentChallenge({});
  startChallenge_.TrySetCancelled();
  if (matchmakingVersion) co_await Matchmaker()->RemoveMatchmakerAsync();
  if (failure) failure.Throw();
}

Task<> KorvexMultiplayerAsync::CancelChallenge(Optional<std::string> partyId,
                                               bool matchmakingVersion, bool keepsAGuestsTicket) {
  // Cleared before the first wait, so that notifications that come meanwhile find none.
  const auto challenge = currentChallenge_;
  if (challenge) SetCurrentChallenge({});
  ErrorPtr failure;
  // Whether the player is the invited one, which only the session tells: without one, the ticket
  // goes.
  bool invited = false;
  try {
    const auto session = co_await Client()->CurrentSession();
    const bool ownsIt = challenge && session->UserId == challenge->ChallengerId;
    invited = challenge && !ownsIt;
    if (challenge && !IsBlank(partyId) && *partyId == challenge->PartyId) {
      const bool connected = Socket()->IsConnected();
      auto answer = Socket()->RpcAsync(
          ownsIt ? "Multiplayer_WithdrawChallenge" : "Multiplayer_DeclineChallenge",
          RequestOf(*challenge));
      if (connected) {
        co_await answer;
      } else {
        // It would wait for the connection without end, and the player with it; the server has
        // taken the player out of the party as the connection closed.
        LogInfo("[MULTIPLAYER] The challenge's end goes once the socket is back");
        SendOnceConnected(std::move(answer)).Forget();
      }
    }
  } catch (...) {
    if (!IsSocketError(ErrorPtr::Current())) failure = ErrorPtr::Current();
  }
  if (matchmakingVersion) {
    if (!invited || !keepsAGuestsTicket) co_await Matchmaker()->RemoveMatchmakerAsync();
    co_await Matchmaker()->CancelWaitForMatchmakerPartyAsync();
  } else {
    co_await Multiplayer()->LeaveMatchAsync();
  }
  startChallenge_.TrySetCancelled();
  // An accepter that waits for the match of an ended challenge waits no more.
  if (challengeMatchReceived_) challengeMatchReceived_->TrySetCancelled();
  if (failure) failure.Throw();
}

void KorvexMultiplayerAsync::CancelOnRequest(const Cancellation& cancellation,
                                             const std::string& partyId) {
  cancellation.Canceled().Then(this, [this, partyId] {
    // Only while it is still this challenge that is in progress.
    if (currentChallenge_ && currentChallenge_->PartyId == partyId) {
      CancelChallenge(partyId, true).Forget();
    }
  });
}

// The party's ticket.

net::TextMap KorvexMultiplayerAsync::GetTeamPreferences(const Json& customData) {
  net::TextMap preferences;
  const Json& value = customData["teamPreferences"];
  if (!value.IsObject()) return preferences;
  for (const auto& [userId, team] : value.Members()) {
    if (!team.IsString()) return {};
    preferences.Set(userId, team.AsString());
  }
  return preferences;
}

MatchmakerQuery& KorvexMultiplayerAsync::UpdateQueryWithPartyData(
    MatchmakerQuery& query, const net::TextMap& teamPreferences) const {
  if (!teamPreferences.IsEmpty()) {
    query.AddStringParameters("teamPreferences", ToJson(teamPreferences));
    query.WithoutMatchingString("isParty", "true");
  }
  Json members = Json::Object();
  if (currentChallenge_ && currentChallenge_->ChallengeData) {
    for (const ChallengeSeat& seat : currentChallenge_->ChallengeData->MatchOrder()) {
      const auto& participant = seat.ParticipantData();
      if (!participant) continue;
      if (members.Contains(participant->PlayerId)) {
        throw ArgumentError(Format("{0} has two seats in the party", participant->PlayerId));
      }
      net::TextMap strings;
      net::NumberMap numbers;
      MergeProperties(participant->CustomData, strings, numbers);
      members.Set(participant->PlayerId,
                  Json::Object({{"stringProperties", ToJsonValue(strings)},
                                {"numericProperties", ToJsonValue(numbers)}}));
    }
  }
  query.AddStringParameters("partyMembersData", members.ToString());
  return query;
}

}  // namespace tresk::multiplayer
