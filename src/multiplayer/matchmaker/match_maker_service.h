#pragma once

#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/services/service_provider.h"
#include "multiplayer/matchmaker/i_matchmaker_service.h"
#include "platform/base/cancellation.h"

namespace tresk::multiplayer {

/// Submits tickets over the socket, and turns the server's "matched" message into the result of the
/// search. It is its own provider.
class MatchMakerService final : public ScriptableService<IMatchmakerService>,
                                public IMatchmakerService {
 public:
  Ref<IMatchmakerService> Get() override { return this; }
  void TearDown() override { search_.Reset(); }

  /// In place of the socket of `Services` and the player of its session.
  void SetSocket(Handle<backend::IKorvexSocketV2> socket, Optional<std::string> userId);

  Task<Matched> AddMatchmakerAsync(const std::string& matchCode, TimeSpan timeout,
                                   Optional<MatchmakerQuery> additionalQuery) override;
  Task<Matched> AddMatchmakerPartyAsync(const std::string& partyId, const std::string& matchCode,
                                        TimeSpan timeout,
                                        Optional<MatchmakerQuery> additionalQuery) override;
  Task<Matched> WaitForMatchmakerPartyAsync(const std::string& partyId) override;
  void ForceMatchmakerMatched(const Matched& matched) override;
  Task<> CancelWaitForMatchmakerPartyAsync() override;
  Task<> RemoveMatchmakerAsync() override;

 private:
  struct TicketWrapper {
    Optional<std::string> PartyId;
    std::string Ticket;
  };

  /// A search, or a party member's wait. Its timer and its ticket's reply act on it alone.
  struct Search : RefCounted {
    TaskCompletionSource<Matched> result;
    CancellationTokenSource timer;
    bool awaitsTicket = false;
    /// A party member's wait, which alone a cancelled wait ends.
    bool partyWait = false;
  };

  Handle<backend::IKorvexSocketV2> Socket();
  MatchmakerQueryArguments Render(const std::string& matchCode,
                                  const Optional<MatchmakerQuery>& additionalQuery) const;
  /// Ends the last search, and gives the removal of its ticket.
  Task<> BeginSearch();
  Task<Matched> StartSearch(Optional<std::string> partyId, MatchmakerQueryArguments arguments,
                            TimeSpan timeout);
  Task<> Run(Ref<Search> search, Task<> lastRemoval, Optional<std::string> partyId,
             MatchmakerQueryArguments arguments, TimeSpan timeout);
  Task<TicketWrapper> Submit(Optional<std::string> partyId, MatchmakerQueryArguments arguments);
  Task<> Withdraw(TicketWrapper ticket);
  /// Returns to idle; the search is handed back so that its waiter resumes only after that.
  Ref<Search> EndSearch();
  void CancelSearch();
  void OnPartyTicket(const net::PartyMatchmakerTicket& ticket);

  Ref<Search> search_;
  Optional<TicketWrapper> ticket_;
  Optional<std::string> userId_;
  Handle<backend::IKorvexSocketV2> socket_;
};

}  // namespace tresk::multiplayer
