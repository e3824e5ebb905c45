/*
 * Builds the node trees of the two older popups and hands the panels the parts they later drive.
 * Each builder adds the panel first, because the close and buy actions are bound to it, then fills
 * its handles. The first popup leaves its entries and buttons to the shared BuildOfferEntries.
 */
#include "monetization/offers/legacy/offers_popup.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/offers_scene.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
void BuildOffersPopup(Node popup) {
  auto& panel = popup.Add<OffersPopup>();
  panel.isPopup = true;
  const Action<> close{panel, [&panel] { panel.BackFromHere(); }};
  const auto card = kit::PopupCard(popup, {.title = "StoreOffers_Title", .onClose = close});
  BuildOfferEntries(popup, card, panel, {panel, &OffersPopup::OnPurchaseClick},
                    navigation::Opens("Store"));
}

void BuildSpecialOfferPopup(Node popup) {
  auto& panel = popup.Add<SpecialOfferPopup>();
  panel.isPopup = true;
  panel.purchaser = popup.Add<store::ProductOrVirtualGoodPurchaser>();
  const Action<> close{panel, [&panel] { panel.BackFromHere(); }};
  const auto card = kit::PopupCard(popup, {.title = "SpecialOffer_Title", .onClose = close});
  kit::Icon(card, "Icon", {.sprite = "chest", .size = 160});
  const auto amounts = kit::Row(card, "Amounts", {.gap = kit::kWide});
  // The zeros are placeholders until OnOffersLoaded writes the pack's amounts.
  panel.coins = kit::Amount(amounts, "Coins", "coin", kit::Literal("0"));
  panel.tokens = kit::Amount(amounts, "Tokens", "token", kit::Literal("0"));
  const auto buy = kit::Button(
      card, "Buy", {.hue = kit::Hue::Gold, .onClick = {panel, &SpecialOfferPopup::StartPurchase}});
  panel.button = buy;
  // The price is the button's own label, so hiding it below leaves room for the spinner.
  // OnOffersLoaded reverses all three steps: spinner off, label shown, button interactable.
  panel.priceText = buy.label;
  kit::WaitsOn(buy);
  buy->SetInteractable(false);
  buy.label->GetNode().SetActive(false);
  panel.buttonSpinner = kit::Spinner(buy, "ButtonSpinner", 56).node;
}

}  // namespace tresk::monetization
