/*
 * Connects tickets to purchases, badges, the introduction and the gain animation. A purchase
 * button passes its short code to the shared manager, which raises OnPurchaseDone on success. Both
 * notification sources listen to the user manager and compare the tickets held before and after a
 * change. The conditions ask the ticket controller for free tickets, and the animation takes its
 * pictures from that controller.
 */
#include "tombola/tickets/ticket_wiring.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_records.h"
#include "ui/format/formatter.h"

namespace tresk::tombola {
namespace {

// No user counts as 0 tickets, so a change from no user to one with none raises no notification.
int Held(const Ref<data::TreskUser>& user) { return user ? Tickets::Of(*user).Available() : 0; }

}  // namespace

void TicketPurchaseManager::Purchase(std::string shortCode) { Buy(std::move(shortCode)).Forget(); }

// The code is taken by value so that it lives in the coroutine across the wait.
Task<> TicketPurchaseManager::Buy(std::string shortCode) {
  // Has to be a named variable: it then lasts until the coroutine ends, where a temporary would be
  // gone before the purchase began.
  const LoadingCover cover;
  // A failure is the purchaser's to tell.
  const auto bought =
      co_await Settled(Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(shortCode));
  if (bought) OnPurchaseDone.RaiseGuarded();
}

void TicketPurchaseButton::OnEnable() {
  if (shortCode.empty()) return;
  Shared<store::ProductOrVirtualGoodPurchaserSO>()
      .GetStoreItem(shortCode)
      .Then(this,
            [this](const Optional<store::GSStoreWrapper>& item) {
              // Without a store item, the label and price stay as they were.
              if (!item) return;
              // The first extra-ticket reward alone gives the number; amounts are not added up. If
              // there is none, the blank default has an empty id and the label is cleared.
              const auto reward = item->purchasableInstance.rewards.FirstOrDefault(
                  [](const backend::RewardAmount& each) {
                    return each.id == "currency.tickets.extra";
                  });
              if (label)
                label->SetText(reward.id.empty() ? std::string() : Format("{0}", reward.amount));
              if (price && item->product) price->SetText(item->product->localizedPriceString);
            })
      .Forget();
}

void TicketPurchaseButton::SetIcons(Ref<Sprite> iapIcon) {
  for (const auto& icon : iapIcons) {
    if (icon) icon->SetSprite(iapIcon);
  }
}

int TicketsHeld() { return Held(data::CurrentUser()); }

void TicketNotificationSourceSO::Enable() {
  if (const auto users = ServiceLocator::UserManager())
    users->OnUserChanged.Subscribe(this, &TicketNotificationSourceSO::OnUserChanged);
}

void TicketNotificationSourceSO::Disable() {
  // Must name the same receiver and method as Enable did, or the subscription would stay.
  if (const auto users = ServiceLocator::UserManager())
    users->OnUserChanged.Unsubscribe(this, &TicketNotificationSourceSO::OnUserChanged);
}

void TicketNotificationSourceSO::OnUserChanged(const data::UserChangedEventArgs& change) {
  const int now = Held(change.newValue);
  // Raised for a new total alone: 3 to 5 reports 5, while a change of user data that leaves 3 at 3
  // stays quiet. One kind going up as another goes down by as much is quiet too.
  if (Held(change.oldValue) != now) onNotificationUpdated.RaiseGuarded(now);
}

void TicketNotificationSource::OnEnable() {
  if (const auto users = ServiceLocator::UserManager())
    users->OnUserChanged.Subscribe(this, &TicketNotificationSource::OnUserChanged);
}

void TicketNotificationSource::OnDisable() {
  if (const auto users = ServiceLocator::UserManager())
    users->OnUserChanged.Unsubscribe(this, &TicketNotificationSource::OnUserChanged);
}

void TicketNotificationSource::OnUserChanged(const data::UserChangedEventArgs& change) {
  const int now = Held(change.newValue);
  if (Held(change.oldValue) != now) onNotificationUpdated.RaiseGuarded(now);
}

bool TicketFtue0Condition::Evaluate() {
  const auto user = data::CurrentUser();
  // Joining at exactly 6.78 counts as later. With no user the check falls through to the first-run
  // path below, as for an older player.
  if (user && user->CompareJoinVersion("6.78") >= 0) {
    const auto controller = ServiceLocator::TicketController();
    return controller && controller->HasFreeTickets();
  }
  const auto flow = ServiceLocator::FTUEFlowController();
  // A missing flow controller is treated like a finished first run, so the step below may be
  // saved. Evaluate therefore does more than answer, and calling it has an effect.
  if (flow && !flow->FlowCompleted()) return true;
  // Saved once: a step saved again is told again, and whatever asks on each step would ask again.
  if (const auto steps = ServiceLocator::FTUEController();
      steps && !steps->CheckStep(ftue::FTUEController::TicketFtue00))
    steps->SetStep(std::string(ftue::FTUEController::TicketFtue00), true).Forget();
  return false;
}

bool TicketSecondStepCondition::Evaluate() {
  const auto controller = ServiceLocator::TicketController();
  return controller && controller->HasFreeTickets();
}

}  // namespace tresk::tombola

namespace tresk::tombola {

void TicketCurrencyIcon::SetImage(Ref<Sprite> sprite) {
  if (ticketImage) ticketImage->SetSprite(std::move(sprite));
}

void TicketCurrencyIcon::SetType(ui::CurrencyType kind, Ref<Sprite> sprite) {
  // All three are hidden first, so an icon used again for another kind never shows two pictures.
  // `ticketImage` is not touched.
  for (const auto& icon : {gameIcon, extraIcon, specialIcon}) {
    if (icon) icon->GetNode().SetActive(false);
  }
  const Handle<Image> shown = kind == ui::CurrencyType::SpecialTickets ? specialIcon
                              : kind == ui::CurrencyType::ExtraTickets ? extraIcon
                              : kind == ui::CurrencyType::GameTickets  ? gameIcon
                                                                       : Handle<Image>();
  // A kind that is no ticket, or whose icon is not set, leaves the three hidden.
  if (!shown) return;
  // Without a sprite the icon keeps the picture it has.
  if (sprite) shown->SetSprite(std::move(sprite));
  shown->GetNode().SetActive(true);
}

// Sets the pictures on each call, whether or not an icon has one already. Without a controller the
// icons keep what they wear.
void TicketsCurrencyGainedAnimation::LoadTicketsIfEmpty() {
  const auto controller = ServiceLocator::TicketController();
  if (!controller) return;
  const auto kind = Parameters().currency;
  // Special tickets wear the extra tickets' picture while no ticketed event gives its own.
  const char* type = kind == ui::CurrencyType::GameTickets ? "game" : "extra";
  // The choice above gives "extra" to whatever is not a game ticket, so other currencies have to
  // be stopped here before it is used.
  if (kind != ui::CurrencyType::GameTickets && kind != ui::CurrencyType::ExtraTickets &&
      kind != ui::CurrencyType::SpecialTickets)
    return;
  for (const auto& icon : iconsSprites) {
    if (icon) icon->SetImage(controller->prizesIconSet[type]);
  }
}

// Compares numbers because text order would put "10" before "2". Each handle must be set, since
// the name is read through it.
void TicketsCurrencyGainedAnimation::SortIcons() {
  iconsSprites.Sort([](const auto& a, const auto& b) {
    return ParseInt64(a->GetNode().Name()) < ParseInt64(b->GetNode().Name());
  });
}

void TicketsCurrencyGainedAnimation::SetupAnimation() {
  // Comes first, so that the icons wear their kind's picture before SetIcons passes their nodes
  // on.
  LoadTicketsIfEmpty();
  SetDeltaLabel();
  SetContainer();
  SetCollision();
  SetIcons(iconsSprites.Select([](const auto& icon) { return icon->GetNode(); }));
}

}  // namespace tresk::tombola
