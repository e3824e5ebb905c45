/*
 * Runs one search at a time, held in `search_`, and completes its task from whichever comes first:
 * a match, the time limit, a failure or a cancellation. A new search or wait goes through
 * BeginSearch, which ends the last one; for a search, Run then waits for the removal, the
 * connection, the ticket and the clock in turn. Run can be overtaken at these waits, so it
 * compares its own search with `search_` before it sends or records a ticket. `ticket_` is what an
 * incoming match is checked against, and it is cleared together with `search_`.
 */
#include "multiplayer/matchmaker/match_maker_service.h"

#include <algorithm>
#include <utility>

#include "foundation/services/services.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {
namespace {

constexpr int kFewestPlayers = 2;
/// How long the withdrawal of a ticket may wait for the server's answer.
constexpr TimeSpan kWithdrawalLimit = TimeSpan::FromSeconds(3);

}  // namespace

void MatchMakerService::SetSocket(Handle<backend::IKorvexSocketV2> socket,
                                  Optional<std::string> userId) {
  socket_ = std::move(socket);
  userId_ = std::move(userId);
  // Matches and party tickets arrive through these two subscriptions, so a socket must be set
  // before a search can end with a match.
  socket_->ReceivedMatchmakerMatched.Subscribe(this, &MatchMakerService::ForceMatchmakerMatched);
  socket_->ReceivedPartyMatchmakerTicket.Subscribe(this, &MatchMakerService::OnPartyTicket);
}

Handle<backend::IKorvexSocketV2> MatchMakerService::Socket() {
  // The first use takes the shared socket. The present `userId_` is passed back in because
  // SetSocket overwrites it.
  if (!socket_) SetSocket(Services::Get<backend::IKorvexSocketV2>(), userId_);
  return socket_;
}

Task<net::MatchmakerMatched> MatchMakerService::AddMatchmakerAsync(
    const std::string& matchCode, TimeSpan timeout, Optional<MatchmakerQuery> additionalQuery) {
  return StartSearch({}, Render(matchCode, additionalQuery), timeout);
}

Task<net::MatchmakerMatched> MatchMakerService::AddMatchmakerPartyAsync(
    const std::string& partyId, const std::string& matchCode, TimeSpan timeout,
    Optional<MatchmakerQuery> additionalQuery) {
  LogInfo("[MATCHMAKER] Starting Party matchmaker");
  if (search_) LogInfo("[MATCHMAKER] Removing old matchmaking");
  return StartSearch(partyId, Render(matchCode, additionalQuery), timeout);
}

Task<net::MatchmakerMatched> MatchMakerService::WaitForMatchmakerPartyAsync(const std::string&) {
  LogInfo("[MATCHMAKER] Start waiting for party match");
  if (search_) LogInfo("[MATCHMAKER] Stop previous waitings");
  // The removal of the old ticket is not awaited: a member's wait sends no ticket of its own that
  // would have to come after it.
  BeginSearch().Forget();
  search_->partyWait = true;
  LogInfo("[MATCHMAKER] Await match found task");
  return search_->result.GetTask();
}

MatchmakerQueryArguments MatchMakerService::Render(
    const std::string& matchCode, const Optional<MatchmakerQuery>& additionalQuery) const {
  // A query from the caller is used as it is, without adding the player's id. Otherwise the id
  // given to SetSocket identifies the player, and failing that the signed-in session.
  auto query = additionalQuery ? *additionalQuery
               : userId_       ? MatchmakerQuery(*userId_)
                               : MatchmakerQuery();
  auto arguments = query.WithMatchingString("matchCode", matchCode).GetFinalArguments();
  // A query for 1 player is raised to 2, while the default of 4 stays.
  arguments.minPlayers = std::max(kFewestPlayers, arguments.minPlayers);
  return arguments;
}

Task<> MatchMakerService::BeginSearch() {
  Socket();
  // This must come before CancelSearch, which clears the ticket that the removal needs. It leaves
  // a party wait without a ticket running, and the next line ends that one.
  const auto removal = search_ ? RemoveMatchmakerAsync() : Task<>::Completed();
  if (search_) CancelSearch();
  search_ = MakeRef<Search>();
  return removal;
}

Task<net::MatchmakerMatched> MatchMakerService::StartSearch(Optional<std::string> partyId,
                                                            MatchmakerQueryArguments arguments,
                                                            TimeSpan timeout) {
  const auto lastRemoval = BeginSearch();
  // The local reference keeps the result within reach even if `search_` changes while Run starts.
  const auto search = search_;
  Run(search, lastRemoval, std::move(partyId), std::move(arguments), timeout).Forget();
  return search->result.GetTask();
}

Task<> MatchMakerService::Run(Ref<Search> search, Task<> lastRemoval, Optional<std::string> partyId,
                              MatchmakerQueryArguments arguments, TimeSpan timeout) {
  // From here until the reply there is no ticket to remove, and this flag is how
  // RemoveMatchmakerAsync knows that the search can be cancelled all the same.
  search->awaitsTicket = true;
  co_await lastRemoval;
  // The search was replaced or cancelled during the removal. Nothing has been submitted for it, so
  // there is nothing to withdraw.
  if (search_ != search) co_return;
  // What the search still has of its time limit: the wait for the connection counts against it.
  TimeSpan left = timeout;
  if (!Socket()->IsConnected()) {
    // The ticket would wait for the connection without end: the search waits for it no longer
    // than for a match.
    const double since = Clock::RealTime();
    const auto connected = co_await Settled(WithTimeout(Socket()->GetSocket(), timeout));
    if (search_ != search) co_return;
    if (!connected) {
      search->awaitsTicket = false;
      if (!connected.Error().Is<TimeoutError>()) {
        search->result.TrySetError(connected.Error());
      } else {
        search->result.TrySetError(TimeoutError(
            Format("Could not match after {0}ms: no connection", timeout.TotalMilliseconds())));
      }
      co_return;
    }
    // With a limit of 120 seconds and a connection that took 15, the match has 105 seconds left.
    left -= TimeSpan::FromSeconds(Clock::RealTime() - since);
  }
  const auto ticket = co_await Settled(Submit(partyId, arguments));
  search->awaitsTicket = false;
  if (!ticket) {
    search->result.TrySetError(ticket.Error());
    co_return;
  }
  if (search_ != search) {
    // Left on the server, it would seat the others with somebody who never comes.
    if (ticket_ && ticket_->Ticket == ticket.Value().Ticket) ticket_ = {};
    co_return co_await Withdraw(ticket.Value());
  }

  ticket_ = ticket.Value();
  // The delay succeeds when the time is up. EndSearch cancels the timer, which settles the delay
  // as a failure and skips the error. After a timeout `search_` and `ticket_` stay set, so that
  // RemoveMatchmakerAsync can still withdraw the ticket.
  if (co_await Settled(DelayRealTime(left, search->timer.Token()))) {
    search->result.TrySetError(
        TimeoutError(Format("Could not match after {0}ms", timeout.TotalMilliseconds())));
  }
}

Task<MatchMakerService::TicketWrapper> MatchMakerService::Submit(
    Optional<std::string> partyId, MatchmakerQueryArguments arguments) {
  const auto& [query, minCount, maxCount, strings, numbers] = arguments;
  if (partyId) {
    LogInfo("[MATCHMAKER] Start searching for a party match...");
    const auto reply = co_await Socket()->AddMatchmakerPartyAsync(*partyId, query, minCount,
                                                                  maxCount, strings, numbers);
    LogInfo("[MATCHMAKER] Received match ticket {0}", reply.Ticket);
    co_return TicketWrapper{reply.PartyId, reply.Ticket};
  }
  const auto reply =
      co_await Socket()->AddMatchmakerAsync(query, minCount, maxCount, strings, numbers);
  LogDebug(
      "[MATCHMAKER] Query: \"{0}\", minCount: {1}, maxCount: {2}, stringParameters: {3}, "
      "numericParameters: {4}",
      query, minCount, maxCount, ToJson(strings), ToJson(numbers));
  // The missing party id makes Withdraw use the removal call for a single player.
  co_return TicketWrapper{{}, reply.Ticket};
}

void MatchMakerService::OnPartyTicket(const net::PartyMatchmakerTicket& ticket) {
  LogInfo("[MATCHMAKER] Received paty ticket {0}", ticket.Ticket);
  // A waiting member submits nothing, so this message supplies the ticket by which
  // ForceMatchmakerMatched recognises the party's match.
  ticket_ = TicketWrapper{ticket.PartyId, ticket.Ticket};
}

void MatchMakerService::ForceMatchmakerMatched(const Matched& matched) {
  LogInfo("[MATCHMAKER] Received match matched object");
  // A match for a ticket that has since been replaced or removed must not end the current search.
  const bool isExpected = ticket_ && ticket_->Ticket == matched.Ticket;
  if (!isExpected && matched.Ticket != FORCED_TICKET_ID) {
    return LogInfo("[MATCHMAKER] Missing match ticket");
  }
  LogInfo("[MATCHMAKER] Setting match result");
  // Without a search the ticket is still cleared, and the match goes to nobody.
  if (const auto search = EndSearch()) search->result.TrySetResult(matched);
}

Task<> MatchMakerService::CancelWaitForMatchmakerPartyAsync() {
  // An invite turned down while the player searches a table of their own leaves that search, and
  // its ticket, alone.
  if (search_ && search_->partyWait) CancelSearch();
  return Task<>::Completed();
}

Task<> MatchMakerService::RemoveMatchmakerAsync() {
  // The copy is needed because CancelSearch empties `ticket_`. If the reply with the ticket is
  // still to come, the search is cancelled here and Run withdraws the ticket when it arrives.
  const auto ticket = ticket_;
  if (ticket || (search_ && search_->awaitsTicket)) CancelSearch();
  return ticket ? Withdraw(*ticket) : Task<>::Completed();
}

Task<> MatchMakerService::Withdraw(TicketWrapper ticket) {
  const auto socket = Socket();
  // The server drops the tickets of a connection as it closes, and a call made meanwhile would
  // wait for the next connection.
  if (!socket->IsConnected()) {
    LogInfo("[MATCHMAKER] The ticket {0} went with the lost connection", ticket.Ticket);
    co_return;
  }
  const auto removal = ticket.PartyId
                           ? socket->RemoveMatchmakerPartyAsync(*ticket.PartyId, ticket.Ticket)
                           : socket->RemoveMatchmakerAsync(ticket.Ticket);
  // The search that waits for the removal ends, whether or not its answer comes.
  const auto removed = co_await Settled(WithTimeout(removal, kWithdrawalLimit));
  if (removed) co_return;
  if (removed.Error().Is<TimeoutError>()) {
    LogWarning("[MATCHMAKER] The removal of the ticket {0} was not answered", ticket.Ticket);
  } else {
    LogException(removed.Error());
  }
}

Ref<MatchMakerService::Search> MatchMakerService::EndSearch() {
  ticket_ = {};
  // This wakes a Run that is waiting out its time limit, so that it finishes without reporting a
  // timeout.
  if (search_) search_->timer.Cancel();
  return std::exchange(search_, {});
}

void MatchMakerService::CancelSearch() {
  // A search that timed out or failed is still in `search_` and already has its result, hence the
  // attempt instead of a plain set.
  if (const auto search = EndSearch()) search->result.TrySetCancelled();
}

}  // namespace tresk::multiplayer
