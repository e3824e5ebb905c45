/*
 * Lays out the refund popup and wires its parts into the `RefundTablePopup`, which fills them with
 * texts and amounts later. Both buttons are built side by side in code, but the filler shows one
 * at a time: refund while the stake can come back, close once it cannot.
 */
#include "match/popups/refund_table_popup.h"
#include "navigation/screens.h"
#include "ui/currency_gain/currency_gain.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

RefundTablePopup::Amount AmountTile(Node row, std::string name, std::string icon,
                                    Optional<data::CurrencyType> flies = {}) {
  const auto tile = kit::PrizeTile(row, std::move(name), {.icon = std::move(icon)});
  // What is given back sets out from its tile for the balance.
  if (flies) tile.node.Add<ui::CurrencySource>().currency = *flies;
  // The tile serves twice: its node is switched off for an amount below 1, and the tile itself
  // converts to the label.
  return {tile.node, tile};
}

}  // namespace

void BuildRefundTablePopup(Node popup) {
  auto& filler = navigation::AddFiller<RefundTablePopup>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Refund_Popup_Title"});
  filler.message = kit::Body(card, "Message");
  const auto amounts = kit::Row(card, "Amounts");
  filler.coins = AmountTile(amounts, "RefundCoins", "coins", data::CurrencyType::Coins);
  filler.tokens = AmountTile(amounts, "RefundTokens", "tokens", data::CurrencyType::Tokens);
  filler.bombs = AmountTile(amounts, "RefundBombs", "💣");
  const auto refund = kit::Button(
      card, "Refund",
      {.label = "Refund_Popup_Button", .onClick = {filler, &RefundTablePopup::DoRefund}});
  kit::WaitsOn(refund);
  // `Refund` lays its loading cover on this node.
  filler.refundButton = refund.node;
  filler.closeButton = kit::Button(card, "Close",
                                   {.label = "Refund_Popup_Close",
                                    .onClick = {filler, &RefundTablePopup::Acknowledge}})
                           .node;
}

}  // namespace tresk::match
