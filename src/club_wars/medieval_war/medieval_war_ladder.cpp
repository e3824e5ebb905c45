#include "club_wars/medieval_war/medieval_war_ladder.h"

#include "club_wars/medieval_war/screens/medieval_war_popups.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

Handle<IIntermediatePrizeHandler> Handler() {
  return Handle<IIntermediatePrizeHandler>(Shared<MedievalWarController>());
}

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

}  // namespace

void MedievalWarIntermediatePrizeFiller::OnEnable() {
  Controller().OnContextUpdated.Subscribe(this, &MedievalWarIntermediatePrizeFiller::Updated);
}

void MedievalWarIntermediatePrizeFiller::OnDisable() {
  Controller().OnContextUpdated.Unsubscribe(*this);
}

void MedievalWarIntermediatePrizeFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

void MedievalWarIntermediatePrizeFiller::Fill(Ref<MedievalWarContext> context) {
  if (!drawer) return;
  const bool known = context && context->status;
  FillWarLadder(*drawer, Controller(), known ? &context->status->intermediatePrizes : nullptr,
                paidTrackButton);
  // Nothing to buy there, as after the end of a siege in which the player reached no paid prize.
  if (paidTrackButton && known && !context->status->SellsPaidTrack()) {
    paidTrackButton.SetActive(false);
  }
}

void MedievalWarIntermediatePrizeFiller::RestartPrizes() {
  RestartWarLadder(Controller(), kMedievalWarAwarenessPopup);
}

void MedievalWarIntermediatePrizeFiller::OpenPaidTrack() {
  OpenFromTap(kMedievalWarIntermediatePrizesPopup);
  StartRoutine(
      FollowPaidTrackPopup(*this, drawer, &MedievalWarIntermediatePrizesPopupFiller::onIAPBought));
}

void MedievalWarIntermediatePrizesPopupFiller::OnEnable() {
  closing_ = false;
  Controller().OnContextUpdated.Subscribe(this, &MedievalWarIntermediatePrizesPopupFiller::Updated);
}

void MedievalWarIntermediatePrizesPopupFiller::OnDisable() {
  Controller().OnContextUpdated.Unsubscribe(*this);
}

void MedievalWarIntermediatePrizesPopupFiller::Updated(
    const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

void MedievalWarIntermediatePrizesPopupFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) {
    redeemButton.SetActive(false);
    return;
  }
  const auto& ladder = context->status->intermediatePrizes;
  FillPaidTrackPopup(ladder, localPrizeFillers, prefab, content, Handler(), redeemButton, skuPrice,
                     [] {
                       const auto config = Controller().Config();
                       return config ? config->intermediatePrizeIAP : std::string();
                     });
  // A club without a round, as after it has left the war, has no ladder to open, nor has an
  // ended siege without a paid prize reached: nothing is sold to them.
  if (!context->status->SellsPaidTrack()) redeemButton.SetActive(false);
  StartRoutine(OpenWhenSettled());
}

Routine MedievalWarIntermediatePrizesPopupFiller::OpenWhenSettled() {
  co_await WaitUntil([] {
    const auto navigator = ServiceLocator::Navigator();
    return !navigator || !navigator->IsNavigating();
  });
  // A new status while it rolls up, such as the one a purchase brings, leaves it rolled up.
  if (!closing_) ToggleScroll(true);
}

void MedievalWarIntermediatePrizesPopupFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kParchmentOpen, open);
}

void MedievalWarIntermediatePrizesPopupFiller::CloseScroll() { Close().Forget(); }

Task<> MedievalWarIntermediatePrizesPopupFiller::Close() {
  // A second tap while it rolls up would go back twice.
  if (std::exchange(closing_, true)) co_return;
  const Handle<MedievalWarIntermediatePrizesPopupFiller> self(*this);
  ToggleScroll(false);
  co_await Delay(0.5);
  // Another navigation under way when it is rolled up waits for it to end; the popup goes only if
  // it is still on top.
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await navigator->BackFrom(kMedievalWarIntermediatePrizesPopup);
  if (!self) co_return;
  // Gone, it is shown again the next time, not built again, and closes again then. One that
  // stays, under a screen that came over it, unrolls again and can be closed again.
  self->closing_ = false;
  if (navigator->GetCurrentVisiblePanels().Contains(kMedievalWarIntermediatePrizesPopup)) {
    self->ToggleScroll(true);
  }
}

void MedievalWarIntermediatePrizesPopupFiller::RedeemIap() { Buy().Forget(); }

Task<> MedievalWarIntermediatePrizesPopupFiller::Buy() {
  // The ladder's step has logged its failure, as a warning where the player declined.
  const auto bought = co_await Settled(Controller().PurchaseIntermediatePrizeIap());
  if (!bought) {
    if (!store::StoreHasTold(bought.Error())) ConnectionError();
    co_return;
  }
  co_await Close();
  onIAPBought.RaiseGuarded();
}

void BuildMedievalWarIntermediatePrizesPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarIntermediatePrizesPopupFiller>(popup);
  const auto card = kit::PopupCard(
      popup, {.title = "IntermediatePrizes_PaidTrack",
              .onClose = {filler, &MedievalWarIntermediatePrizesPopupFiller::CloseScroll}});
  const auto scroll = ParchmentScroll(card, filler.animator);
  // Five rungs do not fit a row of a narrow screen: three to a line.
  filler.content =
      kit::Grid(scroll, "Content", {.cell = {150, 180}, .columns = 3, .gap = kit::kTight}).node;
  filler.prefab = StockIntermediatePrizeTemplates().iapPrefab;
  const auto button =
      kit::Button(scroll, "Buy",
                  {.label = "IntermediatePrizes_Buy",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &MedievalWarIntermediatePrizesPopupFiller::RedeemIap}});
  filler.redeemButton = button.node;
  const auto price = kit::Body(scroll, "Price");
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  setter.priceText = price;
  filler.skuPrice = setter;
}

}  // namespace tresk::club_wars
