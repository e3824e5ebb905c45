/*
 * Drives the daily bonus popup: it shows the cycle it is handed, claims today's prize from the
 * server, and offers a video that multiplies that prize. DailyBonusPanel is the centre: Fill hands
 * the cycle to ShowCycle, which keeps it in data_ and passes it to the day rows, the indicator and
 * the prize area. A touch runs Claim, and a claim that counts goes through Claimed to ShowClaimed,
 * which may open the video panel. That panel reports a paid video back through OnMultiplied. Both
 * results are also stored in DailyBonusAuthority::Loaded, outside the popup's own copy.
 */
#include "monetization/daily_bonus/daily_bonus_popup.h"

#include <algorithm>

#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "monetization/ads/ads_manager.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/settings.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/pictures.h"
#include "ui/leagues/league_looks.h"
#include "ui/time/app_clock.h"

namespace tresk::monetization {
namespace {

// The content stands at full size while today's prize can be claimed and at 0.85 once it cannot.
constexpr float kReadyScale = 1, kWaitingScale = 0.85f;
constexpr float kReadySeconds = 0.1f;

// Without an effects controller the item is left as it was, and Play makes no sound either.
void Prepare(const Node& parent, const AudioClip& clip, Handle<AudioSource>& item) {
  if (const auto fx = ServiceLocator::FxController()) fx->SetAudioItem(parent, clip, item);
}

void Play(const Handle<AudioSource>& item) {
  if (const auto fx = ServiceLocator::FxController()) fx->PlaySound(item);
}

}  // namespace

// Tokens and XP have their own sprites; any other type is drawn as coins. Icon and amount may each
// be unset and are then skipped.
void CurrencyPanel::Show(const data::Currency& currency) const {
  node.SetActive(true);
  if (icon) {
    icon->SetSprite(kit::SpriteNamed(currency.type == data::CurrencyType::Tokens ? "tokens"
                                     : currency.type == data::CurrencyType::XP   ? "xp"
                                                                                 : "coins"));
  }
  // Digits are grouped as the current culture does it, without decimals, so 1500 reads 1,500 in
  // English.
  if (amount) amount->SetText(Format(Culture::Current(), "{0:n0}", currency.value));
}

// Days count from zero and are shown from one: with currentDay 2, row 3 reads 4 and carries the
// tomorrow tag, and row 4 reads 5 without it. A row is filled again after a claim, so its marks
// and prizes are cleared before they are set.
void DailyBonusDay::Initialize(int day, const DailyBonus& data, int currentDay) {
  dayNumberText->SetText(Format("{0}", day + 1));
  dayOff.SetActive(false);
  tomorrow.SetActive(false);
  multiOverlay = false;
  if (day > currentDay) {
    tomorrow.SetActive(day == currentDay + 1);
    multiOverlay = true;
  }
  dayOff.SetActive(data.openedDays.Contains(day));
  // The day's prize, from the cycle.
  prize1.node.SetActive(false);
  prize2.node.SetActive(false);
  boxPrize.SetActive(false);
  // A cycle may describe fewer days than there are rows; such a row keeps its number and marks but
  // shows no prize.
  if (day >= data.currentPrizes.Count()) return;
  const auto& prize = data.currentPrizes[day];
  if (prize.box) {
    boxPrize.SetActive(true);
    return;
  }
  if (prize.currencies.Count() > 0) prize1.Show(data::Currency(prize.currencies[0]));
  if (prize.currencies.Count() > 1) prize2.Show(data::Currency(prize.currencies[1]));
}

Promise<> DailyBonusDay::Show(bool animated) { return Animate(true, animated); }

Promise<> DailyBonusDay::Hide(bool animated) { return Animate(false, animated); }

Promise<> DailyBonusDay::Animate(bool visible, bool animated) {
  dayAnimator->SetBool("Visible", visible);
  dayAnimator->SetBool("Animated", animated);
  return ui::AnimatorExtensions::WaitAnimation(dayAnimator, *this);
}

void DailyBonusMagnifiedDay::ShowBox() {
  boxPrize.SetActive(true);
  prizeContainer.SetActive(false);
}

// The second prize is hidden through its icon and text, because Initialize does not switch off its
// row. Both appear for a count of exactly two.
void DailyBonusMagnifiedDay::ShowCurrency(int count) {
  boxPrize.SetActive(false);
  prizeContainer.SetActive(true);
  prizeIcon2.SetActive(count == 2);
  prizeText2.SetActive(count == 2);
}

void DailyBonusIndicator::Awake() {
  if (const auto sounds = ServiceLocator::AppSounds()) {
    Prepare(GetNode(), sounds->indicator, fx_indicator);
  }
}

void DailyBonusIndicator::Initialize(const DailyBonus& data, List<Handle<DailyBonusDay>> dayViews,
                                     int currentDay) {
  days = std::move(dayViews);
  // LocateDay indexes days without a check, so the range is tested here, after the rows have been
  // taken over.
  if (currentDay >= 0 && currentDay < days.Count()) GetNode().SetPosition(LocateDay(currentDay));
  dayNumberText->SetText(Format("{0}", currentDay + 1));
  offObj.SetActive(false);
  for (int i = 0; i < daysMagnified.Count(); ++i) {
    daysMagnified[i]->GetNode().SetActive(i == currentDay);
    if (i != currentDay || i >= data.currentPrizes.Count()) continue;
    const auto& prize = data.currentPrizes[i];
    if (prize.box) {
      daysMagnified[i]->ShowBox();
      continue;
    }
    daysMagnified[i]->ShowCurrency(prize.currencies.Count());
    if (prize.currencies.Count() > 0) {
      daysMagnified[i]->prize1.Show(data::Currency(prize.currencies[0]));
    }
    if (prize.currencies.Count() > 1) {
      daysMagnified[i]->prize2.Show(data::Currency(prize.currencies[1]));
    }
  }
}

// Takes only the height from the row, so the indicator moves vertically and keeps its x and z. The
// day must be a valid index of days.
Vector3 DailyBonusIndicator::LocateDay(int day) const {
  const Vector3 own = GetNode().Position();
  return {own.x, days[day]->GetNode().Position().y, own.z};
}

void DailyBonusIndicator::MoveToDay(int day) {
  if (day < 0 || day >= days.Count()) return;
  StartRoutine(Move(day));
}

Routine DailyBonusIndicator::Move(int day) {
  Play(fx_indicator);
  const Vector3 from = GetNode().Position();
  const Vector3 to = LocateDay(day);
  for (float progress = 0; progress < 1;) {
    // The slide's time depends on the number of days and not on the distance: 0.05 times 7 days
    // gives 0.35 seconds, so a frame of 0.035 seconds advances it by a tenth.
    progress += Clock::DeltaTime() / (baseSpeed * static_cast<float>(days.Count()));
    // progress may pass 1 in the last frame; the cap keeps the indicator from running beyond its
    // target.
    const float share = std::min(progress, 1.f);
    GetNode().SetPosition(from + (to - from) * share);
    co_await NextFrame();
  }
  GetNode().SetPosition(to);
  if (const auto fx = ServiceLocator::FxController()) fx->StopSound(fx_indicator);
}

void DailyBonusLights::Alternate() {
  currentState = LightState::Alternate;
  StartRoutine(Alternating());
}

// The groups take turns: with two kinds, even lights are group 0 and odd ones group 1, and
// lightsOn flips between 0 and 1. The routine ends by itself once currentState is no longer
// Alternate.
Routine DailyBonusLights::Alternating() {
  while (currentState == LightState::Alternate) {
    co_await Delay(alternateSeconds);
    // The state can change during the delay; without this second test the routine would paint over
    // the colours that TurnOn or TurnOff has just set.
    if (currentState != LightState::Alternate) co_return;
    lightsOn = 1 - lightsOn;
    for (int i = 0; i < lights.Count(); ++i) {
      lights[i]->color = lightsKind.IsEmpty() ? Color::White()
                                              : lightsKind[GroupOf(i)].Get(GroupOf(i) == lightsOn);
    }
  }
}

void DailyBonusLights::Quick() {
  currentState = LightState::Quick;
  StartRoutine(Blinking());
}

// Blinks only the group that lightsOn names; the other group keeps the colours it had. With 2
// seconds in all and 0.05 between changes there are at most about 40 changes.
Routine DailyBonusLights::Blinking() {
  bool lit = true;
  const double end = Clock::Time() + quickDuration;
  while (currentState == LightState::Quick && Clock::Time() < end) {
    co_await Delay(quickSeconds);
    if (currentState != LightState::Quick) co_return;
    lit = !lit;
    for (int i = 0; i < lights.Count(); ++i) {
      if (GroupOf(i) == lightsOn && !lightsKind.IsEmpty()) {
        lights[i]->color = lightsKind[GroupOf(i)].Get(lit);
      }
    }
  }
  // The last blink may have left the group dark, so it is lit at the end. A state set by another
  // call in the meantime is left alone.
  if (currentState == LightState::Quick) TurnOn();
}

// Lights one group and leaves the others as they are. Going idle also makes a running Alternating
// or Blinking stop at its next check.
void DailyBonusLights::TurnOn() {
  for (int i = 0; i < lights.Count(); ++i) {
    if (GroupOf(i) == lightsOn && !lightsKind.IsEmpty()) {
      lights[i]->color = lightsKind[GroupOf(i)].Get(true);
    }
  }
  currentState = LightState::Idle;
}

void DailyBonusLights::TurnOff() {
  for (int i = 0; i < lights.Count(); ++i) {
    if (!lightsKind.IsEmpty()) lights[i]->color = lightsKind[GroupOf(i)].Get(false);
  }
  currentState = LightState::Idle;
}

// The new source is made before the trigger, because one completed by an earlier run would resolve
// the returned promise at once. AnimationDone completes it.
Promise<> DailyBonusBigMultiplier::Initialize(const DailyBonus&) {
  waitAnimation_ = {};
  animator->SetTrigger("Show");
  return Promise<>(waitAnimation_.GetTask());
}

// Rejects without a chest, and then the box's prizes stay hidden too, because their container is
// activated last.
Promise<> DailyBonusPrizesContainer::OpenBox() {
  if (!chest) return Promise<>::Rejected(InvalidOperationError("Chest is null"));
  // The league's chest opens only once the leagues' looks are there; without them it stays shut.
  const auto looks = ui::LeagueLooks();
  // A chest that already has children is kept, so it is built once. Without a user, league 0 is
  // used.
  if (looks && looks->IsReady() && chest.ChildrenView().empty()) {
    const auto user = data::CurrentUser();
    looks->Build(ui::LeaguePiece::ChestPreview, user ? user->League().CurrentLeague() : 0, chest);
  }
  boxPrizeContainer.SetActive(true);
  return Promise<>::Fulfilled();
}

void DailyBonusPrizesContainer::HidePrizes() {
  doublePrizeContainer.SetActive(false);
  singlePrize.node.SetActive(false);
  chestContainer.SetActive(false);
  boxPrizeContainer.SetActive(false);
}

// The layouts for one currency, two and a box exclude each other, so all are hidden first; an
// empty prize then leaves the area blank. currentPrize keeps the amounts before the multiplier. A
// layout has room for two currencies, and a third is not shown.
void DailyBonusPrizesContainer::ShowPrize(const DailyBonusPrize& prize, int multiplier) {
  HidePrizes();
  currentPrize = prize;
  List<data::Currency> paid;
  for (const auto& currency : prize.currencies) {
    data::Currency one(currency);
    // A multiplier below 1 counts as 1, so 50 coins stay 50 with 0 and become 100 with 2.
    one.value *= std::max(multiplier, 1);
    paid.Add(one);
  }
  if (paid.IsEmpty()) return;
  if (prize.box) {
    chestPrizes = paid;
    const auto holds = [&](data::CurrencyType type) {
      return std::ranges::any_of(paid, [type](const auto& one) { return one.type == type; });
    };
    boxCoins.SetActive(holds(data::CurrencyType::Coins));
    boxTokens.SetActive(holds(data::CurrencyType::Tokens));
    boxXP.SetActive(holds(data::CurrencyType::XP));
    boxPrize1.Show(paid[0]);
    // Show can only switch a panel on, so a second prize left from an earlier box is switched off
    // here.
    boxPrize2.node.SetActive(paid.Count() > 1);
    if (paid.Count() > 1) boxPrize2.Show(paid[1]);
    OpenBox().Forget();
    return;
  }
  if (paid.Count() == 1) {
    singlePrize.Show(paid[0]);
    return;
  }
  doublePrizeContainer.SetActive(true);
  doublePrize1.Show(paid[0]);
  doublePrize2.Show(paid[1]);
}

std::string DailyBonusVideoPanel::AD_UNIT_ID() const {
  // The local configuration goes first, then the setting, then the literal. The unit has to be
  // copied: AdUnit returns a reference, and the configuration that Current returns lives only to
  // the end of this statement.
  const std::string configured = DailyBonusConfig::Current().AdUnit();
  return configured.empty() ? Settings::Get("ads.dailyBonusAdUnit", "tresk-daily-bonus")
                            : configured;
}

Ref<data::KorvexRewardedVideosConfig> DailyBonusVideoPanel::meta() const {
  const auto config = data::RemoteConfig();
  return config ? config->SyncRewardedVideosConfig() : nullptr;
}

void DailyBonusVideoPanel::ShowPanel(bool show) {
  shown = show;
  animator->SetBool("Visible", show);
  if (!show) cancellation_.Cancel();
}

// The day in args already counts from one, so it is shown as it is. Message, button and spinner
// are reset because an earlier offer may have changed them. Without args the old day and prize
// stay.
void DailyBonusVideoPanel::Initialize(Ref<DailyBonusVideoArgs> args) {
  currentArgs = std::move(args);
  if (currentArgs) dayText->SetText(Localization::Text("DailyBonus_Day", currentArgs->day));
  failedText->GetNode().SetActive(false);
  watchButton.SetActive(true);
  spinner.SetActive(false);
  SetPrize();
}

void DailyBonusVideoPanel::SetPrize() {
  if (!currentArgs) return;
  const auto& prize = currentArgs->prize;
  multiplierText->SetText(Format("x{0}", prize.video));
  prize1.node.SetActive(false);
  prize2.node.SetActive(false);
  if (prize.currencies.Count() > 0) prize1.Show(data::Currency(prize.currencies[0]));
  if (prize.currencies.Count() > 1) prize2.Show(data::Currency(prize.currencies[1]));
  icon2.SetActive(prize.currencies.Count() > 1);
  valueText2.SetActive(prize.currencies.Count() > 1);
}

void DailyBonusVideoPanel::Tell(const char* key) {
  failedText->SetText(Localization::Text(key));
  failedText->GetNode().SetActive(true);
}

void DailyBonusVideoPanel::Watch() {
  if (!watching_) WatchVideo().Forget();
}

// Loads the video, shows it, and asks the server to pay only after it was watched to its end. A
// failure leaves the panel open with a message, except that a missing ads service ends the attempt
// silently.
Task<> DailyBonusVideoPanel::WatchVideo() {
  watching_ = true;
  failedText->GetNode().SetActive(false);
  watchButton.SetActive(false);
  spinner.SetActive(true);
  // Runs on every way out. The button comes back only while the panel is shown, so after a paid
  // video, where ShowPanel(false) ran first, it stays hidden.
  const auto reset = ScopeGuard([this] {
    watching_ = false;
    spinner.SetActive(false);
    watchButton.SetActive(shown);
  });
  const auto ads = ServiceLocator::AdsManager();
  const auto videos = meta();
  const float notFound = videos ? videos->adNotFoundTimeout : 10;
  const float forReward = videos ? videos->waitForRewardTimeout : 60;
  if (!ads) co_return;
  const std::string unit = AD_UNIT_ID();
  const auto loaded = co_await Settled(
      ads->LoadRewardedVideo(unit).Timeout(ServiceLocator::PromiseTimer()->WaitFor(notFound)));
  if (!loaded) {
    Tell("DailyBonus_VideoFailed");
    co_return;
  }
  const auto watched = co_await Settled(ads->ShowRewardedVideo(unit, "DailyBonus", forReward));
  // Two cases end here with different messages: a showing that failed has no value, and one that
  // was broken off has the value false.
  if (!watched || !watched.Value()) {
    // Not watched to its end, the video pays nothing and may be tried again.
    Tell(watched ? "VideoReward_videoCanceled" : "DailyBonus_VideoFailed");
    co_return;
  }
  const auto paid = co_await Settled(DailyBonusVideo());
  if (!paid) {
    ServiceLocator::Log()->Warning("[DailyBonusVideoPanel] The video did not count: {0}",
                                   paid.Error().Message());
    Tell("DailyBonus_VideoFailed");
    co_return;
  }
  ShowPanel(false);
  const int multiplier = currentArgs ? currentArgs->prize.video : 1;
  if (popup) popup->OnMultiplied(paid.Value().dailyBonus, multiplier);
}

void DailyBonusPanel::Awake() {
  if (const auto sounds = ServiceLocator::AppSounds()) {
    Prepare(GetNode(), sounds->popupIn, fx_popupIn);
    Prepare(GetNode(), sounds->popupOut, fx_popupOut);
  }
}

// Gives the popup its unclaimed look first, then lets the cycle change it. A cycle whose prize is
// not available goes straight to the claimed look, without animation.
void DailyBonusPanel::Fill(Ref<navigation::IPanelContext> context) {
  *navigation::NavPanel::blockNavigation = true;
  Initialize();
  Play(fx_popupIn);
  prizes->HidePrizes();
  errorText.SetActive(false);
  dailyBonusVideoPopup->ShowPanel(false);
  bigMultiplier->GetNode().SetActive(false);
  // The popup shows a cycle only when one is handed to it.
  const auto cycle = context.As<DailyBonusContext>();
  if (!cycle) return;
  ShowCycle(cycle->data);
  if (!data_.IsAvailable(ui::AppClock()->UtcNow())) {
    // A value from 0 up tells Claim and InitializeUI that today's prize is gone.
    currentLocalCycle = data_.currentDay;
    ShowClaimed(false);
    return;
  }
  InitializeUI(data_.currentDay).Forget();
  if (lights) lights->Alternate();
}

// Replaces data_ first, since the views are filled from it. Filling the indicator also clears its
// off mark, so ShowClaimed has to come afterwards.
void DailyBonusPanel::ShowCycle(const DailyBonus& cycle) {
  data_ = cycle;
  for (int i = 0; i < days.Count(); ++i) days[i]->Initialize(i, data_, data_.currentDay);
  indicator->Initialize(data_, days, data_.currentDay);
  prizes->data = data_;
  if (data_.currentDay >= 0 && data_.currentDay < data_.currentPrizes.Count()) {
    prizes->currentPrize = data_.currentPrizes[data_.currentDay];
  }
}

// Ignores a touch while a claim runs, after today's prize was taken, or as long as no cycle with
// prizes has come.
void DailyBonusPanel::Claim() {
  if (claiming_ || currentLocalCycle >= 0 || data_.currentPrizes.IsEmpty()) return;
  ClaimToday().Forget();
}

Task<> DailyBonusPanel::ClaimToday() {
  claiming_ = true;
  const auto reset = ScopeGuard([this] { claiming_ = false; });
  errorText.SetActive(false);
  const auto answer = co_await Settled(ClaimDailyBonus());
  if (answer) co_return Claimed(answer.Value().dailyBonus);
  ServiceLocator::Log()->Warning("[DailyBonusPanel] The claim failed: {0}",
                                 answer.Error().Message());
  // A claim whose answer was lost may have been paid: the server's cycle says whether it was.
  const auto reloaded = co_await Settled(LoadDailyBonus(0));
  if (reloaded && !reloaded.Value().dailyBonus.IsAvailable(ui::AppClock()->UtcNow())) {
    co_return Claimed(reloaded.Value().dailyBonus);
  }
  // Nothing was paid: today's prize waits for another touch, and the popup stays as it was.
  errorText.SetActive(true);
}

// The shared cycle is updated before the visibility test, whose early return would otherwise lose
// the claim.
void DailyBonusPanel::Claimed(const DailyBonus& cycle) {
  DailyBonusAuthority::Loaded() = cycle;
  // A popup put away while its claim went shows the claim when it opens again.
  if (!GetNode().ActiveInHierarchy()) return;
  ShowCycle(cycle);
  currentLocalCycle = data_.currentDay;
  ShowClaimed(true);
}

// Expects data_ to hold the cycle after the claim. It gets false when the popup opens on a prize
// already taken, and true right after a claim, which makes the lights blink and the content shrink
// over several frames.
void DailyBonusPanel::ShowClaimed(bool animated) {
  indicator->TurnOff();
  touchTextObject.SetActive(false);
  tomorrowTextObject.SetActive(true);
  TurnTitleOff();
  if (lights) animated ? lights->Quick() : lights->TurnOn();
  SetContentAsReady(false, !animated).Forget();
  if (data_.currentDay < 0 || data_.currentDay >= data_.currentPrizes.Count()) return;
  const DailyBonusPrize& prize = data_.currentPrizes[data_.currentDay];
  prizes->ShowPrize(prize, 1);
  // A multiplier of 0 or 1 would add nothing, so no video is offered.
  if (data_.videoPrize.IsEmpty() || prize.video <= 1) return;
  const auto args = MakeRef<DailyBonusVideoArgs>();
  args->day = data_.currentDay + 1;
  args->prize = {.currencies = data_.videoPrize, .box = false, .video = prize.video};
  dailyBonusVideoPopup->Initialize(args);
  dailyBonusVideoPopup->ShowPanel(true);
}

// Sets data_ directly and not through ShowCycle, which would clear the indicator's off mark. A
// prize of 50 coins with multiplier 3 is shown again as 150.
void DailyBonusPanel::OnMultiplied(const DailyBonus& cycle, int multiplier) {
  DailyBonusAuthority::Loaded() = cycle;
  if (!GetNode().ActiveInHierarchy()) return;
  data_ = cycle;
  if (data_.currentDay >= 0 && data_.currentDay < data_.currentPrizes.Count()) {
    prizes->ShowPrize(data_.currentPrizes[data_.currentDay], multiplier);
  }
  bigMultiplier->multiplierText->SetText(Format("x{0}", multiplier));
  bigMultiplier->GetNode().SetActive(true);
  bigMultiplier->Initialize(data_).Forget();
  if (lights) lights->Quick();
}

void DailyBonusPanel::OnExit() {
  *navigation::NavPanel::blockNavigation = false;
  Play(fx_popupOut);
}

// Releases the block that Fill set even when the popup is destroyed without OnExit.
void DailyBonusPanel::OnDestroy() { *navigation::NavPanel::blockNavigation = false; }

void DailyBonusPanel::Initialize() {
  touchTextObject.SetActive(true);
  SetContentAsReady(true, true).Forget();
  tomorrowTextObject.SetActive(false);
  titleOff.SetActive(false);
}

// The content keeps the place that the popup's layout gives it, and only grows or shrinks there.
Promise<> DailyBonusPanel::SetContentAsReady(bool value, bool instant) {
  // The button belongs to the claimed look; while value is true, the prize itself is what the
  // player touches.
  buttonContainer.SetActive(!value);
  if (instant) {
    contentToScale.SetLocalScale(value ? kReadyScale : kWaitingScale);
    buttonContainer.SetLocalScale(value ? 0.f : 1.f);
    return Promise<>::Fulfilled();
  }
  return Promise<>(Grow(value));
}

// Starts from the present scale, so a change never jumps. From 1 to 0.85 in 0.1 seconds, a first
// frame of 0.02 seconds gives 1 - 0.15 * 0.2 = 0.97.
Task<> DailyBonusPanel::Grow(bool value) {
  const float fromScale = contentToScale.LocalScale().x;
  const float toScale = value ? kReadyScale : kWaitingScale;
  buttonContainer.SetLocalScale(0.f);
  for (float progress = 0; progress < 1;) {
    progress = std::min(1.f, progress + Clock::DeltaTime() / kReadySeconds);
    contentToScale.SetLocalScale(fromScale + (toScale - fromScale) * progress);
    if (!value) buttonContainer.SetLocalScale(progress);
    co_await NextFrame();
  }
}

Promise<> DailyBonusPanel::InitializeUI(int currentDay) {
  if (currentLocalCycle >= 0) return ShowMutliplier(false, currentDay);
  return Promise<>(ShowDays(currentDay));
}

Task<> DailyBonusPanel::ShowDays(int currentDay) {
  co_await NextFrame();
  // The days have their places once laid out.
  if (currentDay >= 0 && currentDay < days.Count()) {
    indicator->GetNode().SetPosition(indicator->LocateDay(currentDay));
  }
  co_await Delay(0.25);
  co_await ShowMutliplier(true, currentDay);
  dayPrizeAnimator->SetTrigger("Shake");
  co_await ui::AnimatorExtensions::WaitAnimation(dayPrizeAnimator, *this);
}

void DailyBonusPanel::Close() {
  *navigation::NavPanel::blockNavigation = false;
  ServiceLocator::Navigator()->BackFrom(kDailyBonusPopup).Forget();
}

}  // namespace tresk::monetization
