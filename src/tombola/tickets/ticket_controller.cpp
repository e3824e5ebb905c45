/*
 * Serves the tickets panel's context and carries out the redeeming of tickets and of the letters'
 * chests. Calls that need the server first await the context, while the synchronous questions read
 * whatever is cached. A successful redeem drops the cached context and starts a new build, whose
 * end is told through OnContextUpdate. For a chest, RedeemPrize notes the kind and opens the chest
 * panel, which comes back through LettersChest to RedeemChest; the noted kind is the state that
 * links the two.
 */
#include "tombola/tickets/ticket_controller.h"

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "store/prizes/generic_prizes.h"
#include "store/prizes/prize_tiles.h"
#include "tombola/tickets/ticket_operations.h"
#include "ui/kit/labels.h"

namespace tresk::tombola {
namespace {

/// Lends the controller to the chest panel, which keeps what redeems it.
class LettersChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    // The controller is looked up at each call, so the chest panel's context holds no reference to
    // it.
    return ServiceLocator::TicketController()->RedeemChest();
  }
  bool Redeemed() const override { return ServiceLocator::TicketController()->Redeemed(); }
};

/// A call that failed is the network's failure, and the player is told of it: a warning.
void LogError(std::string_view what, const ErrorPtr& error) {
  ServiceLocator::Log()->Warning(Format("{0}: {1}", what, error.Message()));
}

}  // namespace

TicketController::TicketController() {
  prizesIconSet.icons = {{"game", Sprite::Load("tombola/tickets/ticket_game")},
                         {"extra", Sprite::Load("tombola/tickets/ticket_extra")}};
  // Index 1 is the extra ticket, so a change of order above also changes the default picture.
  prizesIconSet.defaultIcon = prizesIconSet.icons[1].icon;
  lettersIconSet.defaultIcon = Sprite::Load("tombola/tickets/letter");
  freeChest = store::BuildPrizeChest;
  extraChest = store::BuildPrizeChest;
}

Promise<Ref<TicketPanelContext>> TicketController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<TicketPanelContext>>(Build());
}

Task<Ref<TicketPanelContext>> TicketController::Build() {
  auto context = MakeRef<TicketPanelContext>();
  context->letters = lettersIconSet;
  const auto tickets = GetTickets();
  const auto config = data::RemoteConfig()->TicketConfig();
  // Settled holds a failure as a value, so a failed ticket query does not leave this task before
  // the configuration has been awaited too.
  const auto answer = co_await Settled(tickets);
  // Both are asked at once; either failing fails the context.
  const auto configured = co_await Settled(config);
  for (const ErrorPtr& error : {answer.Error(), configured.Error()}) {
    // The throw leaves the loop at the first error, so if both calls fail only the tickets' error
    // is logged and passed on.
    if (error) {
      LogError("The tickets' context failed", error);
      error.Throw();
    }
  }
  context->ticketsInfo = answer.Value();
  context->config = configured.Value();
  co_return context;
}

void TicketController::ForceUpdateContext() { Refresh().Forget(); }

Task<> TicketController::Refresh() {
  // Until the new build ends there is no cached context, and the synchronous answers act as if
  // nothing were held. If the build throws, the event is not raised.
  InvalidateCachedContext();
  const auto context = co_await GetTypedContext();
  OnContextUpdate.RaiseGuarded(context);
}

bool TicketController::HasFreeTickets() const {
  const auto user = data::CurrentUser();
  // The count comes from the user's data; the cached context only has to exist.
  return cachedContext && user && Tickets::Of(*user).GameAvailable() > 0;
}

Promise<List<Ref<data::IExtendedPrize>>> TicketController::GetTicketPrizes(std::string type) {
  return Promise<List<Ref<data::IExtendedPrize>>>(Prizes(std::move(type)));
}

Task<List<Ref<data::IExtendedPrize>>> TicketController::Prizes(std::string type) {
  const auto context = co_await GetTypedContext();
  if (!context) throw InvalidOperationError("Ticket Context null");
  // Points into the context, which the local reference keeps alive across the wait below. For a
  // type other than these two it stays null, and the server is asked each time.
  events::BaseTicket* kept = nullptr;
  if (type == kGameTicket) kept = &context->ticketsInfo.game;
  if (type == kExtraTicket) kept = &context->ticketsInfo.extra;
  // Prizes already fetched for the ticket are given again, so asking twice before the redeem shows
  // the same ones.
  if (kept && !kept->CurrentTicket().IsEmpty()) co_return kept->CurrentTicket();
  const auto answer = co_await Ticket_GetPrizes(type);
  if (!answer.result) throw InvalidOperationError("TicketGetPrizes error");
  auto prizes = answer.Prizes();
  if (kept) kept->SetCurrentTicket(prizes);
  co_return prizes;
}

Promise<bool> TicketController::RedeemTicket(std::string ticketType) {
  return Promise<bool>(Redeem(std::move(ticketType)));
}

Task<bool> TicketController::Redeem(std::string ticketType) {
  const auto context = co_await GetTypedContext();
  if (!context) throw InvalidOperationError("Ticket Context null");
  const auto outcome = co_await Settled(TicketRedeemPrize(ticketType, "scratch"));
  // Covers both a call that failed and an answer that refused. Either ends in false, whereas a
  // missing context throws above.
  if (!outcome || !outcome.Value().result) {
    LogError("The ticket was not redeemed",
             outcome ? ErrorPtr(InvalidOperationError("not redeemed")) : outcome.Error());
    kit::ShowToast("Ticket_Retry",
                   "HAI BISOGNO DI UNA CONNESSIONE STABILE PER RITIRARE IL PREMIO. RIPROVA PIU' "
                   "TARDI.");
    co_return false;
  }
  const auto& answer = outcome.Value();
  const std::string letterKind =
      ticketType == kGameTicket ? "ticket_game_letter" : "ticket_extra_letter";
  Optional<std::string> letter;
  // The first prize whose prefab name marks it as this kind's letter is taken; further ones are
  // not reported.
  for (const auto& prize : answer.Prizes()) {
    const auto* good = dynamic_cast<const store::GenericVirtualGoodPrize*>(prize.Get());
    if (good && good->prefabName == letterKind) {
      letter = good->shortCode;
      break;
    }
  }
  if (const auto analytics = ServiceLocator::Analytics())
    analytics->SendEvent_PrizeRedeem(ticketType, "ticket", answer.userTransaction);
  if (const auto external = ServiceLocator::ExternalAnalytics())
    external->ScratchTicket(ticketType);
  // The prizes kept for the redeemed ticket go with the old context. On the failing path above
  // this is not reached, so they remain for another try.
  ForceUpdateContext();
  if (letter) OnLetterWon.RaiseGuarded(List<std::string>{*letter, ticketType});
  co_return true;
}

bool TicketController::HasLetter(std::string_view shortCode) const {
  if (!cachedContext || !cachedContext->config) return false;
  const auto& letters = cachedContext->config->letters;
  const std::string code(shortCode);
  // A letter counts only if the present configuration has it in one of the two words, even when
  // the user holds it.
  if (!letters.Game().Contains(code) && !letters.Extra().Contains(code)) return false;
  const auto user = data::CurrentUser();
  return user && Tickets::Of(*user).HasLetter(shortCode);
}

bool TicketController::HasEveryLetter(std::string_view type) const {
  if (!cachedContext || !cachedContext->config) return false;
  const auto& letters = cachedContext->config->letters;
  if (type != kGameTicket && type != kExtraTicket) return false;
  const auto word = type == kGameTicket ? letters.Game() : letters.Extra();
  return word.All([this](const std::string& code) { return HasLetter(code); });
}

// A chest counts as redeemed when its word is not complete, since paying for it spends letters:
// with every extra letter held the answer is false for "extra", and true once one is gone. Without
// a cached context it is true as well, which is why OpenChest tests the context before relying on
// it.
bool TicketController::Redeemed() const {
  if (currentChestTypeRedeemed.empty()) return true;
  return currentChestTypeRedeemed == kGameTicket ? RedeemedFree() : RedeemedExtra();
}

void TicketController::RedeemPrize(std::string ticketType) {
  if (!cachedContext) return;
  const Template& chest = ticketType == kGameTicket ? freeChest : extraChest;
  if (!chest) return;
  // Must be set before the panel opens, because LettersChest passes no kind along and both
  // Redeemed and RedeemChest read it from here.
  currentChestTypeRedeemed = std::move(ticketType);
  ServiceLocator::Navigator()
      ->Open(std::string(store::kChestRedeemPanel),
             MakeRef<store::ChestPanelContext>(chest, MakeRef<LettersChest>()))
      .Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> TicketController::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(OpenChest());
}

Task<List<Ref<data::IExtendedPrize>>> TicketController::OpenChest() {
  // Lives as long as this task's frame, so it is lifted on the throwing paths too.
  const LoadingCover cover;
  const auto context = co_await GetTypedContext();
  if (!context) throw InvalidOperationError("No Ticket context");
  // Copied, because the member can be set anew by RedeemPrize during the waits and is cleared at
  // the end.
  const std::string type = currentChestTypeRedeemed;
  const auto outcome = co_await Settled(TicketRedeemPrize(type, "chest"));
  if (!outcome || !outcome.Value().result) {
    LogError("The letters' chest was not redeemed",
             outcome ? ErrorPtr(InvalidOperationError("not redeemed")) : outcome.Error());
    // Refused, or paid with an answer that did not come: the tickets are asked again before the
    // chest hears of the failure, so that the word shows what the server holds, its letters spent
    // or not, and the chest whether it stands opened.
    co_await Settled(Refresh());
    // Paid all the same: the word closes its letters as after the chest's answer.
    if (cachedContext && Redeemed()) OnChestRedeem.RaiseGuarded(type);
    throw store::ChestNotRedeemedError();
  }
  const auto& answer = outcome.Value();
  ForceUpdateContext();
  OnChestRedeem.RaiseGuarded(type);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem("chest_" + type, "ticket", answer.userTransaction,
                                     type == kGameTicket ? analytics::FeatureCtxType::ticket_free
                                                         : analytics::FeatureCtxType::ticket_paid);
  }
  // Cleared only after the event, so that its listeners can still ask Redeemed about this kind. A
  // failure leaves it set, and the chest can be tried again.
  currentChestTypeRedeemed.clear();
  co_return answer.Prizes();
}

}  // namespace tresk::tombola
