#pragma once

#include "data/currency/currency_type.h"
#include "foundation/async/promise.h"
#include "navigation/legacy/page.h"
#include "platform/base/action.h"

// How any screen tells the player that a currency falls short: "NotEnoughPopup", which the
// monetization folder builds, leads to the store; the store takes the same parameters and scrolls
// to that kind.
namespace tresk::store {

inline constexpr char kNotEnoughPopup[] = "NotEnoughPopup";

/// What the popup, and the store, are opened with.
struct NotEnoughCurrencyData : RefCounted, navigation::INavigationParameters {
  explicit NotEnoughCurrencyData(data::CurrencyType type, Action<> onCloseCallback = {})
      : type(type), onCloseCallback(std::move(onCloseCallback)) {}

  data::CurrencyType type;
  Action<> onCloseCallback;
};

Promise<> OpenNotEnoughPopup(data::CurrencyType type, Action<> onCloseCallback = {});

}  // namespace tresk::store
