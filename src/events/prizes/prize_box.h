#pragma once

#include "app/audio/audio_controller.h"
#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Animator;
}
namespace tresk::store {
class CurrencyPanel;
}  // namespace tresk::store
namespace tresk::ui {
class CurrencySource;
}  // namespace tresk::ui

namespace tresk::events {

/// For a popup that shows a prize chest: its template, and whether it can be opened.
struct PrizeChestContext : RefCounted, navigation::IPanelContext {
  PrizeChestContext(Template chestPrefab, bool ready)
      : ChestPrefab(std::move(chestPrefab)), Ready(ready) {}

  Template ChestPrefab;
  bool Ready;
};

/// The older prize box: ready, then opened on its two prizes. Its animator has the bools "Ready"
/// and "Opened".
class BoxController : public Component {
 public:
  static constexpr float kSecondsToThePrizes = 1;

  Node boxPrizeContainer;
  List<data::Currency> currencies;
  Handle<store::CurrencyPanel> boxPrize1;
  Handle<store::CurrencyPanel> boxPrize2;
  Handle<ui::CurrencySource> boxSource1;
  Handle<ui::CurrencySource> boxSource2;
  Node boxCoins;
  Node boxTokens;
  Node boxXP;
  app::AudioItem openBox;
  app::AudioItem openBox2;
  Handle<Animator> animator;

  void Awake() override;
  void Ready();
  /// Settles once the prizes show, a second after the box has opened.
  Promise<> Open();
  /// Shows the pictures of the box's currencies, or hides all three.
  void SetCurrenciesType(bool show);
  void SetPrizes();
  void HideCurrencies();
  void playOpenBox();
  void playOpenBox2();

 private:
  Task<> Opening();
};

/// A box of three pictures and two prize panels, which opens by the scale.
void BuildPrizeBox(Node node);

}  // namespace tresk::events
