/*
 * Wraps the missing kind and the close callback in shared data, opens the popup with it and hands
 * back the navigator's promise.
 */
#include "store/currency/not_enough.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"

namespace tresk::store {

Promise<> OpenNotEnoughPopup(data::CurrencyType type, Action<> onCloseCallback) {
  const auto data = MakeRef<NotEnoughCurrencyData>(type, std::move(onCloseCallback));
  return ServiceLocator::Navigator()->Open(kNotEnoughPopup,
                                           MakeRef<navigation::NavigationParametersWrapper>(data));
}

}  // namespace tresk::store
