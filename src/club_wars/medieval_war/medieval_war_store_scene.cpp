/*
 * Lays out the store panel's nodes and leaves the filler with handles to the pieces that show
 * figures. A title frame takes the bomb counter and the two limit messages, and below them come
 * three pack cards, built in turn with their buttons bound to the matching purchase methods. No
 * price, quantity or shortcode is filled in here.
 */
#include "club_wars/medieval_war/medieval_war_store.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

// `index` counts from 0 while the node's name counts from 1, so index 0 makes "Pack_1". The pack
// goes to the end of `filler.packs`, whatever `index` says.
void BuildPack(Node parent, int index, MedievalWarStorePanelFiller& filler, Action<> buy) {
  const auto card = kit::Card(parent, "Pack_" + std::to_string(index + 1), {.gap = kit::kTight});
  MedievalWarStorePanelFiller::PackElement pack;
  kit::Icon(card, "Bomb", {.sprite = kBombIcon, .size = 96});
  const auto quantity = kit::Heading(card, "Quantity");
  auto& quantitySetter = card.node.Add<store::SingleItemQuantitySetter>();
  quantitySetter.quantityText = quantity;
  quantitySetter.formatSingular = "{0}";
  pack.quantitySetter = quantitySetter;
  const auto row = kit::Row(card, "Purchase", {.gap = kit::kTight});
  kit::Button(row, "Buy",
              {.label = "MedievalWar_Store_Buy", .hue = kit::Hue::Gold, .onClick = std::move(buy)});
  const auto price = kit::Amount(row, "Price", "token");
  auto& setter = price.node.Add<store::SingleItemPriceSetter>();
  auto& panel = price.node.Add<store::CurrencyPanel>();
  panel.value = price;
  panel.icons.Add(price.icon);
  setter.currencyPanel = panel;
  const auto storePrice = kit::Body(row, "StorePrice");
  // Starts hidden beside the token amount; the price setter gets both, the amount through its
  // currency panel and this one as plain text.
  storePrice.node.SetActive(false);
  setter.priceText = storePrice;
  pack.priceSetter = setter;
  pack.spinner = kit::Spinner(card, "Spinner", 48).node;
  filler.packs.Add(pack);
}

}  // namespace

void BuildMedievalWarStorePanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarStorePanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Store_Title"});
  const auto head = kit::Row(frame, "Head", {.gap = kit::kTight});
  filler.myWarBombs = kit::CurrencyChip(head, "Bombs", {.icon = kBombIcon, .width = 220});
  filler.limitInfoMessage = kit::Body(frame, "LimitInfo");
  filler.limitReachedMessage =
      kit::Caption(frame, "LimitReached", "MedievalWar_Store_LimitReached");
  const auto packs = kit::Column(frame, "Packs", {.gap = kit::kTight});
  // The order matters: the first card built is `packs[0]`, and its button must reach
  // `PurchasePack01`, which asks for index 0.
  BuildPack(packs, 0, filler, {filler, &MedievalWarStorePanelFiller::PurchasePack01});
  BuildPack(packs, 1, filler, {filler, &MedievalWarStorePanelFiller::PurchasePack02});
  BuildPack(packs, 2, filler, {filler, &MedievalWarStorePanelFiller::PurchasePack03});
}

}  // namespace tresk::club_wars
