#include "tombola/tickets/ticket_popup.h"

#include "analytics/analytics_manager.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/input/input.h"
#include "platform/engine/tween/tweens.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "tombola/tickets/ticket_controller.h"
#include "tombola/tickets/ticket_screens.h"
#include "ui/kit/labels.h"

namespace tresk::tombola {
namespace {

constexpr float kForegroundFade = 0.5F;
constexpr float kHandHides = 0.5F;

void SetGainsWaiting(bool wait) {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) gains->wait = wait;
}

/// Orders a list by a random key drawn for each item.
template <class T>
List<T> Shuffled(const List<T>& items, Random& random) {
  List<std::pair<uint64_t, T>> keyed;
  for (const auto& item : items) keyed.Add({random.NextBits(), item});
  keyed.Sort([](const auto& a, const auto& b) { return a.first < b.first; });
  return keyed.Select([](const auto& each) { return each.second; });
}

}  // namespace

List<Ref<data::IExtendedPrize>> SpreadOverSlots(const List<Ref<data::IExtendedPrize>>& prizes,
                                                int slots, Random& random) {
  auto spread = Shuffled(prizes.Select([](const auto& prize) { return prize->Clone(); }), random);
  for (int i = 0; i < spread.Count() && spread.Count() < slots; ++i) {
    const int64_t quantity = spread[i]->Quantity();
    if (quantity <= 1) continue;
    const int64_t part =
        quantity <= 3
            ? 1
            : random.Next(1, static_cast<int>(std::min<int64_t>(quantity - 1, INT32_MAX)));
    auto rest = spread[i]->Clone();
    rest->SetQuantity(quantity - part);
    spread[i]->SetQuantity(part);
    spread.Add(rest);
  }
  return spread;
}

void TicketPopupPrizesFiller::Fill(std::string ticketType, List<Ref<data::IExtendedPrize>> won) {
  currentTicketType = std::move(ticketType);
  if (filler) {
    filler->ClearAll();
    if (!won.IsEmpty()) filler->Fill(std::move(won), {}, true).Forget();
  }
  const bool game = currentTicketType == kGameTicket;
  const bool extra = !game;
  if (defaultImageFree) defaultImageFree.SetActive(game);
  if (defaultImageExtra) defaultImageExtra.SetActive(extra);
  for (const auto& highlight : {highlightFree, highlightExtra}) {
    if (!highlight) continue;
    highlight->alpha = 0;
    highlight->GetNode().SetActive(false);
  }
}

Optional<Sequence> TicketPopupPrizesFiller::HighlightIfPrize(float duration) {
  if (currentTicketType.empty() || !HoldsPrize()) return {};
  auto sequence = tween::NewSequence();
  const auto highlight = currentTicketType == kGameTicket ? highlightFree : highlightExtra;
  if (!highlight) return sequence;
  highlight->GetNode().SetActive(true);
  sequence.Insert(0,
                  tween::To(*highlight, property::kAlpha, 1.0F, duration).SetEase(Ease::OutQuart));
  return sequence;
}

void TicketPopupHandController::OnEnable() {
  if (handController) handController->SetTrigger("animate");
  shouldCheck = true;
  const auto flow = ServiceLocator::FTUEFlowController();
  if (handController && flow && !flow->FlowCompleted()) handController->SetTrigger("hand");
}

void TicketPopupHandController::Update() {
  if (!shouldCheck || !Input::PointerPressed()) return;
  if (handController) handController->SetTrigger("disable");
  shouldCheck = false;
  StartRoutine(HideSoon());
}

Routine TicketPopupHandController::HideSoon() {
  co_await Delay(TimeSpan::FromSeconds(kHandHides));
  GetNode().SetActive(false);
}

Handle<ui::Scratch> TicketPopupFiller::Card() const {
  if (!currentContext_) return {};
  return currentContext_->ticketType == kGameTicket ? scratchManagerFree : scratchManagerExtra;
}

void TicketPopupFiller::OnEnable() {
  for (const auto& card : {scratchManagerFree, scratchManagerExtra}) {
    if (!card) continue;
    card->ScratchStart.Subscribe(this, &TicketPopupFiller::OnScratchStart);
    card->ScratchDone.Subscribe(this, &TicketPopupFiller::OnScratchDone);
  }
}

void TicketPopupFiller::OnDisable() {
  for (const auto& card : {scratchManagerFree, scratchManagerExtra}) {
    if (!card) continue;
    card->ScratchStart.Unsubscribe(this, &TicketPopupFiller::OnScratchStart);
    card->ScratchDone.Unsubscribe(this, &TicketPopupFiller::OnScratchDone);
    card->GetNode().SetActive(false);
  }
}

void TicketPopupFiller::ShowClose(bool on) {
  if (closePopupButton) closePopupButton->SetInteractable(on);
  if (closePopupButtonContainer) {
    closePopupButtonContainer.SetActive(true);
    tween::Kill(closePopupButtonContainer);
    closePopupButtonContainer.SetLocalScale(on ? 1 : 0);
  }
}

void TicketPopupFiller::Fill(Ref<TicketPopupContext> context) {
  if (!context) return;
  currentContext_ = context;
  completed_ = false;
  scratchAllShown_ = false;
  const bool game = context->ticketType == kGameTicket;
  if (foregroundImage) foregroundImage->SetSprite(game ? freeMaterial : extraMaterial);

  Random random(Random::Shared().NextBits());
  const auto spread = SpreadOverSlots(context->prizes, prizes.Count(), random);
  const auto slots = Shuffled(prizes, random);
  for (int i = 0; i < slots.Count(); ++i) {
    if (!slots[i]) continue;
    if (i < spread.Count()) {
      slots[i]->Fill(context->ticketType, {spread[i]});
    } else {
      slots[i]->Fill(context->ticketType);
    }
  }
  const auto steps = ServiceLocator::FTUEController();
  const bool closable = steps && steps->CheckStep(ftue::FTUEController::TicketFtue01);
  if (closePopupButtonContainer) closePopupButtonContainer.SetActive(closable);
  if (ticketForeground) ticketForeground->alpha = 1;
  if (scratchAllButtonContainer) {
    tween::Kill(scratchAllButtonContainer);
    scratchAllButtonContainer.SetLocalScale(0);
  }
  if (scratchAllButton) scratchAllButton->SetInteractable(false);
  if (scratchMessage) {
    tween::Kill(scratchMessage);
    scratchMessage.SetLocalScale(1);
  }
  if (closePopupButton) closePopupButton->SetInteractable(true);
  if (closePopupButtonContainer) closePopupButtonContainer.SetLocalScale(1);
  if (pointerPosition) pointerPosition.SetActive(false);

  for (const auto& card : {scratchManagerFree, scratchManagerExtra}) {
    if (card) card->GetNode().SetActive(card == Card());
  }
  // Covered and taking strokes from the first frame that shows it, while the popup still comes in:
  // a quick player rubs as soon as the silver is there.
  if (const auto card = Card()) {
    card->Hide();
    card->GetNode().SetActive(true);
    card->SetInputEnabled(true);
  }
  StartRoutine(HintWhenUnlocked());
}

Routine TicketPopupFiller::HintWhenUnlocked() {
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  if (!Card() || completed_ || scratchAllShown_) co_return;
  if (handController) handController->GetNode().SetActive(true);
}

void TicketPopupFiller::EnableScratchAll() {
  if (scratchAllShown_ || completed_ || !currentContext_) return;
  scratchAllShown_ = true;
  if (handController) handController->GetNode().SetActive(false);
  if (scratchAllButton) scratchAllButton->SetInteractable(true);
  if (scratchAllButtonContainer)
    tween::Scale(scratchAllButtonContainer, 1, scratchAllEnterDuration).SetEase(Ease::OutBack);
  if (scratchMessage)
    tween::Scale(scratchMessage, 0, scratchAllEnterDuration / 2).SetEase(Ease::InBack);
  if (closePopupButton) closePopupButton->SetInteractable(false);
  if (closePopupButtonContainer && closePopupButtonContainer.ActiveSelf())
    tween::Scale(closePopupButtonContainer, 0, scratchAllEnterDuration).SetEase(Ease::InBack);
  if (const auto analytics = ServiceLocator::Analytics())
    analytics->SendEvent_MetagamePlay("ticket", currentContext_->ticketType, {});
}

void TicketPopupFiller::ClearAll() {
  if (!currentContext_) return;
  if (scratchAllButton) scratchAllButton->SetInteractable(false);
  if (scratchAllButtonContainer) tween::Scale(scratchAllButtonContainer, 0, 0.25F);
  if (const auto card = Card()) card->ScratchAll(pointerPosition);
}

void TicketPopupFiller::OnCompletion() {
  if (completed_ || !currentContext_) return;
  completed_ = true;
  if (handController) handController->GetNode().SetActive(false);
  if (scratchAllButton) scratchAllButton->SetInteractable(false);
  if (scratchAllButtonContainer) tween::Scale(scratchAllButtonContainer, 0, 0.25F);
  if (!ticketForeground) {
    Redeem();
    return;
  }
  tween::To(*ticketForeground, property::kAlpha, 0.0F, kForegroundFade)
      .OnComplete(this, &TicketPopupFiller::Redeem);
}

void TicketPopupFiller::Redeem() {
  if (currentContext_) RedeemAndCelebrate(currentContext_).Forget();
}

Task<> TicketPopupFiller::RedeemAndCelebrate(Ref<TicketPopupContext> context) {
  const auto controller = ServiceLocator::TicketController();
  if (!controller) co_return;
  SetGainsWaiting(true);
  const auto outcome = co_await Settled(controller->RedeemTicket(context->ticketType));
  if (!outcome) {
    // No ticket to redeem: nothing was paid, and the player may only leave.
    SetGainsWaiting(false);
    ServiceLocator::Log()->Warning(
        Format("The ticket cannot be redeemed: {0}", outcome.Error().Message()));
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    ShowClose(true);
    co_return;
  }
  if (!outcome.Value()) {
    // The toast has told the player; the prizes are kept for another try, unpaid, unshown.
    SetGainsWaiting(false);
    co_await ServiceLocator::Navigator()->BackFrom(std::string(kTicketPopupV2));
    co_return;
  }
  auto sequence = tween::NewSequence();
  for (const auto& slot : prizes) {
    if (!slot) continue;
    if (const auto highlight = slot->HighlightIfPrize(highlightDuration))
      sequence.Insert(0, *highlight);
  }
  PromiseResolutionSource<> highlighted;
  sequence.OnKill(kNoOwner, [highlighted] { highlighted.Fulfill(); });
  sequence.Play();
  co_await highlighted.Promise();
  // The ingredients of every slot fly as one gain; every other prize flies on its own.
  List<std::string> ingredients;
  int ingredientTotal = 0;
  for (const auto& slot : prizes) {
    if (!slot || !slot->filler) continue;
    for (const auto& element : slot->filler->PrizeElements()) {
      if (!element) continue;
      const auto* ingredient =
          dynamic_cast<const food_truck::FoodTruckIngredientPrize*>(element->prize.Get());
      if (ingredient && element.As<food_truck::FoodTruckIngredientPrizeElement>()) {
        ingredients.Add(ingredient->IngredientId());
        ingredientTotal += static_cast<int>(ingredient->Quantity());
      } else {
        element->CustomCurrencyGainedAnimation();
      }
    }
  }
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (gains && !ingredients.IsEmpty())
    gains->EnqueueUniqueFoodTruckIngredientAnimation(ingredients, ingredientTotal);
  SetGainsWaiting(false);
  co_await Delay(TimeSpan::FromSeconds(0.1));
  while (gains && gains->IsPlaying) co_await Delay(TimeSpan::FromSeconds(0.25));
  // The first ticket's tutorial is over: its balloon goes with the popup, its save follows.
  if (const auto steps = ServiceLocator::FTUEController())
    steps->SetStep(std::string(ftue::FTUEController::TicketFtue01), true).Forget();
  co_await ServiceLocator::Navigator()->BackFrom(std::string(kTicketPopupV2));
}

void TicketPopupFiller::Close() {
  ServiceLocator::Navigator()->BackFrom(std::string(kTicketPopupV2)).Forget();
}

}  // namespace tresk::tombola
