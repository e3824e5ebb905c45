#pragma once

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Slider;
class Text;
class Toggle;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
}

namespace tresk::club_wars {

/// A bar of partial gems toward the next gem.
class MedievalWarPartialGemsFiller : public Component {
 public:
  /// The player's partial gems against the gem's price.
  void Fill();
  void Fill(int currentValue, int minValue, int maxValue);

  Handle<tresk::Slider> slider;
  Handle<Text> amountText;
};

/// The wallet's size before and after a widening.
class GemsWalletExpansionFiller : public Component {
 public:
  void Fill(int currentValue, int minValue, int maxValue);

  Handle<tresk::Slider> slider;
  Handle<Text> amountText;
};

/// The war panel's gems: the balance against the wallet, and which window comes or runs now.
class MedievalWarGemsFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);
  void TimerEndHandler();

  Handle<Text> textGemsCounter;
  Node textStatusBeforeCollection;
  Node textStatusCollection;
  Node textStatusBeforeUsage;
  Node textStatusUsage;
  Node textStatusDone;
  Handle<Text> textTimer;
  Handle<ui::TimerController> timerController;

 private:
  void Count(DateTime end, std::string_view key, std::string_view fallback);

  Ref<MedievalWarContext> context_;
};

/// The gems of a match about to start: what the player may mine, or spend.
class MedievalWarAttackGemsFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void SetupStateChangeTimer(DateTime end);
  void TimerEndHandler();
  void ToggleUseGems(bool value);

  /// Ticks while the box shows; `stateCountdown` shows it where the player waits for something.
  Handle<ui::TimerController> genericStatesTimerController;
  Node stateCountdown;
  Handle<Text> textGemsCounter;
  Node textGemsReset;
  Node containerStatusBeforeCollection;
  Node containerStatusCollectionToCollect;
  Handle<Text> textStatusCollectionToCollect;
  Handle<MedievalWarPartialGemsFiller> partialGemsFiller;
  Node containerStatusCollectionCollected;
  Handle<Text> textStatusCollectionCollected;
  Node containerStatusUsageNoFortification;
  Node containerStatusUsageFortificationActive;
  Handle<Text> textStatusUsageFortificationActive;
  Handle<tresk::Toggle> toggleUseGems;

 private:
  /// With the wallet full, or after the mining window and before the use window: every gem
  /// collected, or the mining over and what is left to use.
  void Collected(const MedievalWarStatus& status);

  Ref<MedievalWarContext> context_;
};

/// A match's gem: the bar of partial gems, or the gem won.
class MedievalWarSuccessfulAttackFiller : public Component {
 public:
  void Fill(bool gemObtained);

  Node containerGemNotObtained;
  Node containerGemObtained;
  Handle<MedievalWarPartialGemsFiller> partialGemsFiller;
};

/// The rules of the gems, "PopupGemsRules".
class GemRulesFiller : public Component {
 public:
  void Fill(Ref<MedievalWarContext> context);

  Handle<Text> textPart1;
  Handle<Text> textPart2;
  Handle<Text> textPart3;
  Node containerBonusStartingGems;
  Handle<Text> textBonusStartingGems;
  Node textFatRacePrize;
};

inline constexpr char kPopupGemsRules[] = "PopupGemsRules";

/// "{0}/{1}" of the gems held and the wallet, for a status that has the player.
std::string GemsCounter(const MedievalWarStatus& status);

void BuildMedievalWarGemsBox(Node parent);
/// The "Partial" bar of the gems toward the next one, its filler holding its slider and figure.
MedievalWarPartialGemsFiller& BuildPartialGems(Node parent);
/// The gems of a match about to start.
MedievalWarAttackGemsFiller& BuildMedievalWarAttackGems(Node parent);
void BuildGemsRulesPopup(Node popup);

}  // namespace tresk::club_wars
