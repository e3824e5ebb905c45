#include "store/install.h"

#include "navigation/navigator.h"
#include "store/currency/graphics.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/top_bar/extra_item.h"
#include "store/top_bar/top_bar.h"
#include "ui/currency_gain/spinning_currency.h"

namespace tresk::store {

void Install(AppBuilder& app) {
  using enum data::CurrencyType;
  app.AddAsset<Graphics>();
  ServiceLocator::ProvideBound<Graphics>();

  app.AddService<CurrencyGainedAnimationsController, ui::ICurrencyGainedAnimationsController>(
      ServiceLocator::Provide<CurrencyGainedAnimationsController>);
  for (const auto kind : {Coins, Tokens, XP}) {
    app.Add(CurrencyGainTemplate{kind, ui::BuildSpinningCurrencyGain});
  }

  app.AddService<ExtraItemProxy>(ServiceLocator::Provide<ExtraItemProxy>);
  app.AddServiceObject("PlayerBar", BuildTopBar);
  ShowTopBarOn(app, navigation::kHomePanel);
  ShowGainsOn(app, "GameTablePanel");
}

}  // namespace tresk::store
