#pragma once

#include "monetization/daily_bonus/daily_bonus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/gain_widgets.h"

namespace tresk::data {
struct KorvexRewardedVideosConfig;
}

namespace tresk::monetization {

/// One currency of a prize: its icon and amount.
struct CurrencyPanel {
  void Show(const data::Currency& currency) const;
  Node node;
  Handle<Image> icon;
  Handle<Text> amount;
};

/// The small multiplier badge of a day; no day shows one yet.
struct SmallMultiplier {
  Node node;
  Handle<Text> value;
};

/// One day of the cycle.
class DailyBonusDay : public Component {
 public:
  Handle<Animator> dayAnimator;
  Handle<Text> dayNumberText;
  Node dayOff;
  Node tomorrow;
  SmallMultiplier multiplier;
  bool multiOverlay = false;
  /// The day's prize, as the cycle gives it.
  CurrencyPanel prize1;
  CurrencyPanel prize2;
  Node boxPrize;

  void Initialize(int day, const DailyBonus& data, int currentDay);
  Promise<> Show(bool animated);
  Promise<> Hide(bool animated);
  Promise<> ShowMultiplier(bool) { return Promise<>::Fulfilled(); }
  void HideMultiplier() {}

 private:
  Promise<> Animate(bool visible, bool animated);
};

/// The magnified prize of the day under the indicator.
class DailyBonusMagnifiedDay : public Component {
 public:
  Node prizeContainer;
  Node prizeIcon2;
  Node prizeText2;
  Node boxPrize;
  CurrencyPanel prize1;
  CurrencyPanel prize2;

  void Initialize(int, const DailyBonus&) {}
  void ShowBox();
  void ShowCurrency(int count);
};

/// The frame that slides to the current day.
class DailyBonusIndicator : public Component {
 public:
  List<Handle<DailyBonusMagnifiedDay>> daysMagnified;
  Node offObj;
  Handle<Text> dayNumberText;
  SmallMultiplier multiplier;
  float baseSpeed = 0.05f;
  List<Handle<DailyBonusDay>> days;

  void Awake() override;
  void Initialize(const DailyBonus& data, List<Handle<DailyBonusDay>> dayViews, int currentDay);
  Vector3 LocateDay(int day) const;
  void MoveToDay(int day);
  void TurnOff() { offObj.SetActive(true); }
  Promise<> ShowMultiplier(bool) { return Promise<>::Fulfilled(); }
  void HideMultiplier() {}

 private:
  Routine Move(int day);
  Handle<AudioSource> fx_indicator;
};

/// The string of lights over the calendar.
class DailyBonusLights : public Component {
 public:
  enum class LightState { Idle = -1, Alternate = 0, Quick = 1, TurnOn = 2, TurnOff = 3 };
  struct LightsImages {
    std::string name;
    Color onImage;
    Color offImage;
    Color Get(bool on) const { return on ? onImage : offImage; }
  };

  List<Handle<Image>> lights;
  List<LightsImages> lightsKind;
  float alternateSeconds = 0.1f;
  float quickSeconds = 0.05f;
  float quickDuration = 2;
  LightState currentState = LightState::Idle;
  int lightsOn = 0;

  void Alternate();
  void Quick();
  void TurnOn();
  void TurnOff();
  void Pause() { currentState = LightState::Idle; }

 private:
  int GroupOf(int light) const { return lightsKind.IsEmpty() ? 0 : light % lightsKind.Count(); }
  Routine Alternating();
  Routine Blinking();
};

/// The big multiplier badge.
class DailyBonusBigMultiplier : public Component {
 public:
  Handle<Animator> animator;
  Handle<Text> multiplierText;

  Promise<> Initialize(const DailyBonus& data);
  void AnimationDone() { waitAnimation_.TrySetResult(); }

 private:
  TaskCompletionSource<> waitAnimation_;
};

/// The prize area: one currency, two, or a box; and the league chest.
class DailyBonusPrizesContainer : public Component {
 public:
  CurrencyPanel singlePrize;
  Handle<ui::CurrencySource> singleSource;
  Node doublePrizeContainer;
  CurrencyPanel doublePrize1;
  CurrencyPanel doublePrize2;
  Handle<ui::CurrencySource> doubleSource1;
  Handle<ui::CurrencySource> doubleSource2;
  /// What the box held, shown once it is open.
  Node boxPrizeContainer;
  CurrencyPanel boxPrize1;
  CurrencyPanel boxPrize2;
  Handle<ui::CurrencySource> boxSource1;
  Handle<ui::CurrencySource> boxSource2;
  /// The box itself, with the three kinds of prize it may hold.
  Node boxContainer;
  Handle<Animator> boxAnimator;
  Node boxCoins;
  Node boxTokens;
  Node boxXP;
  Node chestContainer;
  Node chest;
  List<data::Currency> chestPrizes;
  DailyBonus data;
  DailyBonusPrize currentPrize;

  void Initialize(const DailyBonus&) {}
  Promise<> OpenBox();
  void HidePrizes();
  /// Today's prize as it was paid: one currency, two, or the box that held them.
  void ShowPrize(const DailyBonusPrize& prize, int multiplier);
};

class DailyBonusPanel;

/// The small panel that offers the video of a prize.
class DailyBonusVideoPanel : public Component {
 public:
  Handle<Text> multiplierText;
  Handle<Text> dayText;
  CurrencyPanel prize1;
  CurrencyPanel prize2;
  /// The second prize's icon and amount.
  Node icon2;
  Node valueText2;
  Node spinner;
  Handle<Animator> animator;
  Ref<DailyBonusVideoArgs> currentArgs;
  bool shown = false;
  Node watchButton;
  /// Told when no video could be watched to its end, or it did not count.
  Handle<Text> failedText;
  Handle<DailyBonusPanel> popup;

  std::string AD_UNIT_ID() const;
  /// The rewarded videos' configuration of the moment.
  Ref<data::KorvexRewardedVideosConfig> meta() const;
  void ShowPanel(bool show);
  void Cancel() { cancellation_.Cancel(); }
  void Initialize(Ref<DailyBonusVideoArgs> args);
  /// The prize that the video adds, times its multiplier.
  void SetPrize();
  void Watch();
  void NoThanks() { ShowPanel(false); }

 private:
  Task<> WatchVideo();
  void Tell(const char* key);

  CancellationTokenSource cancellation_;
  bool watching_ = false;
};

/// "DailyBonusPopup": the days of the cycle, a light on today, and today's prize.
class DailyBonusPanel : public Component {
 public:
  List<Handle<DailyBonusDay>> days;
  Handle<DailyBonusIndicator> indicator;
  Node titleOff;
  Node touchTextObject;
  Node tomorrowTextObject;
  Node buttonContainer;
  Handle<DailyBonusLights> lights;
  Handle<DailyBonusPrizesContainer> prizes;
  Handle<DailyBonusBigMultiplier> bigMultiplier;
  Handle<Animator> dayPrizeAnimator;
  Node contentToScale;
  Handle<DailyBonusVideoPanel> dailyBonusVideoPopup;
  int currentLocalCycle = -1;
  /// Told when the claim did not go through; today's prize can be touched again.
  Node errorText;

  void Awake() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit();
  void OnDestroy() override;
  void Initialize();
  Promise<> SetContentAsReady(bool value, bool instant);
  Promise<> InitializeUI(int currentDay);
  Promise<> ShowMutliplier(bool, int) { return Promise<>::Fulfilled(); }
  void TurnTitleOff() { titleOff.SetActive(true); }
  /// Claims today's prize on the server, and shows it paid.
  void Claim();
  void Close();
  /// The video has multiplied today's prize.
  void OnMultiplied(const DailyBonus& cycle, int multiplier);

 private:
  Task<> Grow(bool value);
  Task<> ShowDays(int currentDay);
  Task<> ClaimToday();
  void Claimed(const DailyBonus& cycle);
  void ShowCycle(const DailyBonus& cycle);
  void ShowClaimed(bool animated);

  DailyBonus data_;
  bool claiming_ = false;
  Handle<AudioSource> fx_popupIn;
  Handle<AudioSource> fx_popupOut;
};

void BuildDailyBonusPopup(Node popup);

}  // namespace tresk::monetization
