#pragma once

#include <string>

#include "data/currency/currency.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/currency/not_enough.h"

namespace tresk::monetization {

using store::kNotEnoughPopup;
using store::OpenNotEnoughPopup;

/// Tells the player what they lack, and leads to the store.
class NotEnoughCurrencyPopup final : public navigation::AnimatedNavPanel {
 public:
  /// What it is opened with. The store takes the same, and scrolls to that kind.
  using Data = store::NotEnoughCurrencyData;

  struct CurrencyData {
    data::CurrencyType type;
    std::string icon;
    std::string descriptionKey;
    std::string buttonKey;
  };

  Promise<> OnEnter() override;
  /// A kind without a row leaves the popup as it was.
  void Init(data::CurrencyType type);
  void NavigateToStore();
  Promise<> Close();

  List<CurrencyData> elements;
  Handle<Image> icon;
  Handle<Text> description;
  Handle<Text> button;

 private:
  Ref<Data> currentData_;
};

class NotEnoughCurrencyException : public Error {
 public:
  NotEnoughCurrencyException(std::string message, data::Currency required, data::Currency owned)
      : Error(std::move(message)), Required(required), Owned(owned) {}

  data::Currency Required;
  data::Currency Owned;
};

void BuildNotEnoughPopup(Node popup);

}  // namespace tresk::monetization
