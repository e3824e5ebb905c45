#pragma once

#include <string>

#include "data/config/records/minigame_configs.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/event.h"
#include "platform/engine/scene/template.h"
#include "store/prizes/chest/chest_panel.h"
#include "tombola/tickets/ticket_records.h"
#include "ui/pictures/icon_set.h"

// The scratch tickets' one service: the tickets panel's context, the next ticket's prizes, the
// redeem of a scratched ticket, the letters, and the letters' chests.
namespace tresk::tombola {

struct TicketPanelContext : RefCounted, navigation::IPanelContext {
  TicketQueryResult ticketsInfo;
  ui::IconSet letters;
  Ref<data::KorvexTicketConfig> config;
};

/// `ServiceLocator::TicketController()`. Its synchronous answers read the cached context, and
/// answer as if nothing were held while there is none.
class TicketController : public navigation::CachingPanelContextProvider<TicketPanelContext>,
                         public store::IChestRedeemable {
 public:
  TicketController();

  /// Drops the cache, builds the context again and raises `OnContextUpdate` with it.
  void ForceUpdateContext();
  bool HasFreeTickets() const;
  Promise<List<Ref<data::IExtendedPrize>>> GetTicketPrizes(std::string type);
  /// Redeems the scratched ticket of a kind. A failure is told by a toast, and the promise ends
  /// all the same, with the prizes kept for another try; `Redeemed` says which it was.
  Promise<bool> RedeemTicket(std::string ticketType);
  bool HasLetter(std::string_view shortCode) const;
  bool HasEveryLetter(std::string_view type) const;
  bool Redeemed() const override;
  bool RedeemedFree() const { return !cachedContext || !HasEveryLetter(kGameTicket); }
  bool RedeemedExtra() const { return !cachedContext || !HasEveryLetter(kExtraTicket); }
  /// Opens the chest of a kind's letters, which the chest panel then redeems.
  void RedeemPrize(std::string ticketType);
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;

  /// Letter pictures by short code, and ticket pictures by type ("game", "extra").
  ui::IconSet lettersIconSet;
  ui::IconSet prizesIconSet;
  Template freeChest;
  Template extraChest;
  Event<Ref<TicketPanelContext>> OnContextUpdate;
  /// The letter's short code, then the ticket's type.
  Event<List<std::string>> OnLetterWon;
  Event<std::string> OnChestRedeem;
  std::string currentChestTypeRedeemed;

 protected:
  Promise<Ref<TicketPanelContext>> DoGetContext(Ref<navigation::NoArgs>) override;

 private:
  Task<Ref<TicketPanelContext>> Build();
  Task<> Refresh();
  Task<List<Ref<data::IExtendedPrize>>> Prizes(std::string type);
  Task<bool> Redeem(std::string ticketType);
  Task<List<Ref<data::IExtendedPrize>>> OpenChest();
};

}  // namespace tresk::tombola

TRESK_LOCATED(TicketController, tombola::TicketController)
