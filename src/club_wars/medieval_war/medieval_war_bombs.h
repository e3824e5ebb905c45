#pragma once

#include <string>

#include "store/currency_gain/gain_widgets.h"
#include "store/prizes/extended_prize_element.h"
#include "store/top_bar/extra_item.h"

namespace tresk {
struct Material;
class Text;
}  // namespace tresk

// The war's bombs where the rest of the game shows them: a piece of the top bar, a prize's tile,
// the balance that they fly to and the flight itself.
namespace tresk::club_wars {

/// The bombs in the top bar: coloured in the divisions where they count, grey elsewhere, with a
/// balloon that says why.
class BombsExtraItem final : public store::ExtraItem {
 public:
  /// Every fill writes everything again.
  void Fill(bool force);
  /// Opens the balloon, or closes it when it is open.
  void ToggleBalloon();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Handle<Text> bombsText;
  /// Shared by the item's pictures: from 0, coloured, to 1, grey.
  Ref<Material> bombGrayscale;
  List<std::string> coloredForDivisions;
  Handle<Button> infoBalloonButton;
  Node balloon;
  Handle<Text> balloonText;
  float balloonSeconds = 3;

 private:
  void OnNavigate() override { Fill(false); }
  bool ComesInFor(data::CurrencyType type) const override {
    return type == data::CurrencyType::Bombs;
  }
  Routine CloseBalloonSoon();
  /// Fills again once the redeem that holds the bombs shown has ended.
  Routine FillOnceReleased();

  RoutineHandle closing_;
  RoutineHandle refill_;
};

/// The tile of a prize of bombs, whose gain flies from it.
class BombsPrizeElement final : public store::ExtendedPrizeElement {
 public:
  Optional<Source> CGASource() override { return Source{data::CurrencyType::Bombs, GetNode()}; }
  /// Counts up to the balance, which already holds the prize.
  void CustomCurrencyGainedAnimation() override;
};

/// A bombs' balance that gains fly to, which reads "balance/most" while they land.
class BombCurrencyAnimationTarget final : public store::AnimatedCurrencyGainedAnimationTarget {
 public:
  BombCurrencyAnimationTarget() { currency = data::CurrencyType::Bombs; }

  Ref<ui::CurrencyGainedAnimationTarget> Target() override;
  static std::string CalculateLabel(const std::string& text);

 private:
  Ref<ui::CurrencyGainedAnimationTarget> built_;
};

/// The flying bombs of a gain.
class BombsCurrencyGainAnimation final : public ui::CurrencyGainedAnimation {
 public:
  List<Node> images;

 protected:
  void SetupAnimation() override;
};

/// Makes a bombs' balance of `chip` the target of their gains; it swells while they land.
void MakeBombsTarget(Node chip, Handle<Text> label);
/// The bombs' piece of the top bar, their prize's tile and their flight.
void InstallBombs(AppBuilder& app);

}  // namespace tresk::club_wars
