/*
 * Registers the ticket feature with the app: shared assets, prize kind, tiles, gain looks, screens
 * and the minigame cell. InstallTickets hands over types and builder functions for the app to use
 * later, and calls the panels' own installers. TicketWords stands apart and reads the letters from
 * the remote configuration on each call, so its answer can change between calls.
 */
#include "tombola/tickets/tickets_install.h"

#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "foundation/services/service_locator.h"
#include "navigation/minigame_cell.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/extended_prize_element.h"
#include "tombola/tickets/legacy/ticket_stack_panel_scene.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_prizes.h"
#include "tombola/tickets/ticket_screens.h"
#include "tombola/tickets/ticket_wiring.h"

namespace tresk::tombola {

TicketWordList TicketWords() {
  const auto config = data::RemoteConfig()->SyncTicketConfig();
  // A missing ticket configuration gives two empty lists. The remote configuration itself must
  // already be there.
  if (!config) return {};
  return {.game = config->letters.Game(), .extra = config->letters.Extra()};
}

void InstallTickets(AppBuilder& app) {
  ServiceLocator::AddAsset<TicketController>(app);
  app.AddAsset<TicketPurchaseManager>();
  app.AddAsset<TicketNotificationSourceSO>();
  app.AddAsset<TicketFtue0Condition>();
  data::AddPrizeKind<TicketPrize>(app, "Ticket");
  store::AddPrizeTemplate(app, store::ExtendedPrizeTemplates::kTicket, BuildTicketPrizeTile);
  // Both words' letters share one builder, as the tile takes its letter from the prize's short
  // code.
  store::AddPrizeTemplate(app, "ticket_game_letter", BuildLetterPrizeTile);
  store::AddPrizeTemplate(app, "ticket_extra_letter", BuildLetterPrizeTile);
  // One look serves the three kinds, because the animation picks its pictures by currency when it
  // is set up.
  for (const auto kind : {ui::CurrencyType::GameTickets, ui::CurrencyType::ExtraTickets,
                          ui::CurrencyType::SpecialTickets}) {
    app.Add(store::CurrencyGainTemplate{kind, BuildTicketsGain,
                                        store::CurrencyGainTemplate::Place::OutsideMatch});
  }
  InstallTicketPanel(app);
  InstallTicketPopup(app);
  InstallTicketElement(app);
  InstallTicketStackPanel(app);
  // TicketsHeld is passed as a function, not called, so the count is read when it is asked for and
  // not fixed at install.
  app.Add(navigation::MinigameCell{.id = "tickets",
                                   .title = "Tickets_Title",
                                   .description = "Tickets_Cell",
                                   .art = "tombola/tickets/ticket_game",
                                   .open = [] { navigation::Opens(std::string(kTicketPanel))(); },
                                   .notifications = TicketsHeld});
}

}  // namespace tresk::tombola
