/*
 * Turns down each challenge operation and the rematch with a task that has already failed, and
 * ignores notifications. No argument is read, no request goes out and the class's shared state
 * stays untouched. A caller meets the error where it awaits the task. SendMatchmakerMatched is
 * also reached from within the class, by the search for a listed match.
 */
#include "multiplayer/challenges/korvex_challenge.h"
#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "platform/net/api_records.h"

// The challenges, the private start of a party's match and the rematch.
namespace tresk::multiplayer {
namespace {

// TODO(multiplayer): build the challenges, the private start and the rematch; until then they
// reject, and the socket's challenge notifications are not heard.
template <class T>
Task<T> NotBuilt(const char* operation) {
  // The error travels in the task instead of being thrown at the call, so code that settles tasks
  // handles it like any other failure. For "Rematch" the text reads "Rematch is not built yet".
  return Task<T>::FromError(NotImplementedError(std::string(operation) + " is not built yet"));
}

}  // namespace

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallenge(Ref<MatchArgs>, Players, Json,
                                                                 Cancellation, ReportChallenge) {
  return NotBuilt<Ref<IGameSession>>("SendChallenge");
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::SendChallengeMatchListingVersion(
    Ref<MatchArgs>, Players, Json, double, Cancellation, ReportChallenge) {
  return NotBuilt<Ref<IGameSession>>("SendChallengeMatchListingVersion");
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptChallenge(std::string, Cancellation,
                                                                   ReportChallenge) {
  return NotBuilt<Ref<IGameSession>>("AcceptChallenge");
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::AcceptChallengeMatchListingVersion(
    Ref<MatchArgs>, std::string, Cancellation, ReportChallenge) {
  return NotBuilt<Ref<IGameSession>>("AcceptChallengeMatchListingVersion");
}

Task<> KorvexMultiplayerAsync::RefuseChallenge(std::string, bool) {
  return NotBuilt<void>("RefuseChallenge");
}

Task<> KorvexMultiplayerAsync::WithdrawChallenge(std::string, bool) {
  return NotBuilt<void>("WithdrawChallenge");
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::JoinChallenge(std::string, Ref<MatchArgs>,
                                                                 Cancellation, ReportChallenge) {
  return NotBuilt<Ref<IGameSession>>("JoinChallenge");
}

IMultiplayerAsync::Session KorvexMultiplayerAsync::Rematch(Ref<IGameSession>, Cancellation,
                                                           ReportParticipants) {
  return NotBuilt<Ref<IGameSession>>("Rematch");
}

// The empty body accepts a notification of whatever kind and changes nothing.
void KorvexMultiplayerAsync::OnNotification(const net::ApiNotification&) {}

// FindAndShareMatch awaits this once it has found a match for a current challenge, so the
// rejection ends that search before its join.
Task<> KorvexMultiplayerAsync::SendMatchmakerMatched(std::string, std::string) {
  return NotBuilt<void>("SendMatchmakerMatched");
}

}  // namespace tresk::multiplayer
