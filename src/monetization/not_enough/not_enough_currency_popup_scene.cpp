/*
 * Builds the popup for a missing currency: its table of words and icons, its card, and one button
 * that leads either to the store or just out.
 */
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/navigator.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildNotEnoughPopup(Node popup) {
  using Popup = NotEnoughCurrencyPopup;
  using enum data::CurrencyType;
  auto& panel = popup.Add<Popup>();
  panel.isPopup = true;
  // Init looks a row up by currency type, so a further currency needs its own row here to get its
  // icon and words.
  panel.elements = {{Coins, "ui/things/coins", "NotEnough_Coins", "NotEnough_GetCoins"},
                    {Tokens, "ui/things/tokens", "NotEnough_Tokens", "NotEnough_GetTokens"}};

  const Action<> close{panel, [&panel] { panel.Close(); }};
  const auto card = kit::PopupCard(popup, {.title = "NotEnough_Title", .onClose = close});
  panel.icon = kit::Icon(card, "Icon", {.sprite = "coins", .size = 190});
  panel.description = kit::Body(card, "Message", "NotEnough_Coins");
  // Without a Store panel the popup gets an Ok button that closes it, and panel.button stays
  // unset, which Init checks before writing the button's words.
  if (ServiceLocator::Navigator()->GetPanelDescriptor("Store")) {
    panel.button = kit::Button(card, "Store",
                               {.label = "NotEnough_GetCoins",
                                .hue = kit::Hue::Gold,
                                .onClick = {panel, &Popup::NavigateToStore}})
                       .label;
  } else {
    kit::Button(card, "Ok", {.label = "NotEnough_Ok", .onClick = close});
  }
}

}  // namespace tresk::monetization
