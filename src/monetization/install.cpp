#include "monetization/install.h"

#include "monetization/not_enough/not_enough_currency_popup.h"
#include "navigation/screens.h"

namespace tresk::monetization {

void Install(AppBuilder& app) { navigation::AddPopup(app, kNotEnoughPopup, BuildNotEnoughPopup); }

}  // namespace tresk::monetization
