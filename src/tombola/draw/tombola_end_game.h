#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/list_view.h"
#include "tombola/draw/tombola_controller.h"

namespace tresk {
class Image;
class Text;
namespace ui {
class SliderValueAnimator;
}
}  // namespace tresk

// The end of a tombola draw: what the player won of each prize, its totals, the golden numbers
// gained and the list of prizes won.
namespace tresk::tombola {

/// A currency's amount, on a panel that shows one currency.
struct TombolaCurrencyPanel {
  data::CurrencyType type = data::CurrencyType::Coins;
  Node node;
  Handle<Text> amount;
  Handle<Image> icon;
};

/// The amounts that a prize pays the player, by currency: its multiplier times each value,
/// rounded half to even. A later currency of one type replaces an earlier one.
List<data::Currency> PaidAmounts(const TombolaPrize& prize);

/// One prize kind of the end: won or not, what it paid, and whether it was shared.
class TombolaEndgamePrizeFiller : public Component {
 public:
  std::string prizeName;
  Node winned;
  Node notwinned;
  Node sharedPrizeNotification;
  Handle<Text> sharedPrizeLabel;
  List<TombolaCurrencyPanel> currencyPanels;

  void SetPrizeActive(bool active);
  void Fill(const TombolaPrize& prize);
};

/// The golden numbers held before the draw, rising by those that the draw gave.
class TombolaEndGameGoldenSliderFiller : public Component {
 public:
  Handle<ui::SliderValueAnimator> slider;
  Handle<Text> label;

  void Fill(const Ref<TombolaContext>& context);
};

/// A prize won, in the list of the end.
class TombolaEndGamePrizeScrollElement : public ListCell {
 public:
  Handle<Text> prizeName;
  Handle<Text> sharedLabel;
  /// The badge that holds `sharedLabel`.
  Node sharedNotification;
  List<TombolaCurrencyPanel> currencyPanels;
  Node goldenContainer;
  Handle<Text> goldenValue;

  void Fill(const TombolaPrize& prize);
};

/// The prizes won, the golden numbers first when the draw gave some.
class TombolaEndGamePrizesScroller : public Component, public IListSource {
 public:
  static constexpr std::string_view kGoldenNumbers = "goldenNumbers";

  Handle<ListView> scroller;
  /// Stands in the list's place when nothing was won.
  Node nothingWon;
  CellTemplate cellTemplate;
  List<TombolaPrize> prizes;
  bool dirty = false;

  void Fill(const Ref<TombolaContext>& context);
  void LateUpdate() override;

  int GetNumberOfCells(ListView&) override { return prizes.Count(); }
  float GetCellViewSize(ListView&, int) override { return cellTemplate.size; }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
};

class TombolaEndGameFiller : public Component {
 public:
  List<TombolaCurrencyPanel> currencyPanels;
  List<Handle<TombolaEndgamePrizeFiller>> prizeFillers;
  Handle<TombolaEndGameGoldenSliderFiller> goldenSlider;
  Handle<TombolaEndGamePrizesScroller> prizesScroller;
  Handle<Text> goldenGained;

  void Fill(Ref<TombolaContext> context);
  /// The panel has come: the confetti fly.
  void Focus();
  void OnFocus(bool entered) {
    if (entered) Focus();
  }
  void Redeem() { Shared<TombolaController>().RedeemPrizes().Forget(); }
};

}  // namespace tresk::tombola
