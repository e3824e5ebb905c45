/*
 * Runs the season pass on screen: the panel with its progress bar, the chest, offer and prize
 * popups, and the buttons at home. The shared SeasonPassController is the hub: its events refill
 * the panel and the buttons, which go back to it for redeems, purchases and fresh contexts. What
 * the player has already seen is kept in preferences, so that bars, banners and celebrations start
 * from the last look. Much of the work waits in coroutines started with Forget, so several flags
 * and stored values are written before a wait, to keep a second call from repeating the work.
 */
#include "progression/season_pass/season_pass_screens.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "chat/emoji/emoji_picker.h"
#include "chat/packs/chat_pack_loading.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/trophies_config.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_event.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/season_pass_ftue.h"
#include "progression/season_pass/season_pass_linear_ftue.h"
#include "progression/season_pass/season_pass_tiers.h"
#include "store/catalogue/price_labels.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/animation/animator_extensions.h"
#include "ui/animation/state_handler.h"
#include "ui/counters/slider_value_animator.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;

// UTC from the app clock, the same clock that the countdowns here are given, so that a visibility
// check and a timer agree on the moment.
DateTime Now() { return ui::AppClock()->UtcNow(); }

SeasonPassController& Controller() { return Shared<SeasonPassController>(); }

// The words must match the state names that the button's state handler knows, since SwitchTo
// passes them on as they are. A value outside the listed ones falls through to "None" as well.
std::string StateName(SeasonPassHomeButton2020::States state) {
  switch (state) {
    case SeasonPassHomeButton2020::States::Progress:
      return "Progress";
    case SeasonPassHomeButton2020::States::Redeem:
      return "Redeem";
    case SeasonPassHomeButton2020::States::Completed:
      return "Completed";
    case SeasonPassHomeButton2020::States::None:
      break;
  }
  return "None";
}

// Only the start of the range goes in, turned to UTC first, so a key made from it changes neither
// with the device's time zone nor when a season's end is moved. It serves to tell one season from
// another.
std::string Ticks(const ui::DateRange& range) {
  return std::to_string(range.Start().ToUniversalTime().Ticks());
}

// An empty name or an absent image leaves the sprite that is already drawn.
void SetSprite(const Handle<Image>& image, std::string_view sprite) {
  if (image && !sprite.empty()) image->SetSprite(kit::SpriteNamed(sprite));
}

// Without a navigator there is nothing to wait for and the caller goes on at once.
Task<> WaitUnlocked() {
  if (const auto navigator = ServiceLocator::Navigator()) co_await navigator->WaitUntilUnlocked();
}

// Gives null when the config, the name or the trophies are missing, while an error from a load
// travels on to the caller, which is why the callers wrap it in Settled. The name is taken by
// value because the coroutine can outlive the string it was called with.
Task<Ref<Sprite>> TrophyIcon(std::string name) {
  const auto config = data::RemoteConfig();
  if (!config || name.empty()) co_return nullptr;
  const auto trophies = co_await config->TrophiesConfig();
  if (!trophies) co_return nullptr;
  const auto icons = co_await trophies->LoadGraphics();
  co_return icons[name];
}

}  // namespace

// The panel.

std::string SeasonPassFiller::PrefKey(const char* format) const {
  // Puts the current user's id in the place of {0}, so that accounts sharing a device keep
  // separate marks: for user 42, "SeasonPassLastTier_{0}" becomes "SeasonPassLastTier_42". The id
  // is read at each call, so a change of user takes effect at the next read.
  return Format(format, data::CurrentUserId());
}
// The season to which the other marks belong, as the start ticks of its visible window. SetSlider
// compares it with the season shown and zeroes the marks when they differ.
std::string SeasonPassFiller::LastEvent() const {
  return SelectablePrefs::GetString(PrefKey("SeasonPassLastEvent_{0}"));
}
void SeasonPassFiller::SetLastEvent(const std::string& value) const {
  SelectablePrefs::SetString(PrefKey("SeasonPassLastEvent_{0}"), value);
}
int SeasonPassFiller::LastObjectiveSeen() const {
  return SelectablePrefs::GetInt(PrefKey("SeasonPassLastObjective_{0}"));
}
void SeasonPassFiller::SetLastObjectiveSeen(int value) const {
  SelectablePrefs::SetInt(PrefKey("SeasonPassLastObjective_{0}"), value);
}
// Counted from zero, one below the tier written on the label: a player who saw tier 4 has 3 stored
// here.
int SeasonPassFiller::LastTierSeen() const {
  return SelectablePrefs::GetInt(PrefKey("SeasonPassLastTier_{0}"));
}
void SeasonPassFiller::SetLastTierSeen(int value) const {
  SelectablePrefs::SetInt(PrefKey("SeasonPassLastTier_{0}"), value);
}
int SeasonPassFiller::LastUnlockedTierSeen() const {
  return SelectablePrefs::GetInt(PrefKey("SeasonPassLastUnlockedTier_{0}"));
}
void SeasonPassFiller::SetLastUnlockedTierSeen(int value) const {
  SelectablePrefs::SetInt(PrefKey("SeasonPassLastUnlockedTier_{0}"), value);
}
// A date that is absent or cannot be parsed reads as MinValue, which OverlayToShow takes as a pass
// not yet celebrated.
DateTime SeasonPassFiller::LastOverlayBought() const {
  const auto stored = BetterPrefs::GetString("SeasonPassLastOverlayBought");
  const auto parsed = stored.empty() ? Optional<DateTime>() : DateTime::TryParse(stored);
  return parsed ? *parsed : DateTime::MinValue();
}
// "O" is the round-trip format, which does not depend on the culture, so a change of language does
// not keep the date from being read back.
void SeasonPassFiller::SetLastOverlayBought(DateTime value) const {
  BetterPrefs::SetString("SeasonPassLastOverlayBought", value.ToString("O"));
}

void SeasonPassFiller::Start() { PrepareTreskAnimator().Forget(); }

// Without a container, or when the load fails or yields nothing, customTreskAnimator stays as it
// was and PlayPreview falls back on treskAnimator.
Task<> SeasonPassFiller::PrepareTreskAnimator() {
  if (!treskAnimationContainer) co_return;
  const auto loaded =
      co_await Settled(match::TreskAnimationManager::LoadTreskAnimator(treskAnimationContainer));
  if (loaded && loaded.Value()) customTreskAnimator = loaded.Value();
}

// Both context events lead to Fill, which tells a changed context from a new one by itself. Each
// subscription made here needs its counterpart in OnDisable, or a hidden panel would go on
// answering and a second enable could answer twice.
void SeasonPassFiller::OnEnable() {
  auto& controller = Controller();
  controller.onContextUpdated.Subscribe(this, &SeasonPassFiller::Fill);
  controller.onContextChanged.Subscribe(this, &SeasonPassFiller::Fill);
  controller.OnTreskAnimationPreview.Subscribe(this, &SeasonPassFiller::ShowTreskAnimationPreview);
  // ShowRedeemedOverlay has two overloads; the lambda picks the one that takes the prize.
  controller.OnPrizeRedeemed.Subscribe(
      this, [this](SeasonPassPrizeType type, int tier) { ShowRedeemedOverlay(type, tier); });
  controller.onPassBought.Subscribe(this, &SeasonPassFiller::FireSeasonPassBoughtAnimation);
  controller.onEventChanged.Subscribe(this, &SeasonPassFiller::FollowTheNextSeason);
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, &SeasonPassFiller::OnInventoryUpdated);
  }
}

// The pass may come in by the inventory alone while the panel stands with no offer over it:
// bought on the same account's other device, or granted after the purchase's wait gave up and
// its offer was closed. The panel reads it held, and celebrates it. An offer that stands does
// that itself as it closes.
void SeasonPassFiller::OnInventoryUpdated(const data::InventoryUpdate&) {
  if (!currentContext || shownWithPass_ || !Controller().HasExtraPass()) return;
  const auto navigator = ServiceLocator::Navigator();
  if (navigator && navigator->IsOpenOrOpening(kSeasonPassBuyPopup)) return;
  // Set before the refresh, so that further inventory updates arriving ahead of the new context do
  // not ask again. The next Fill sets it anew from the config.
  shownWithPass_ = true;
  Controller().ForceContextRefresh();
}

// Runs when hiddenTimer reaches the context's nextRefresh. An answer that carries a later date
// differs from refreshAskedFor, so its own end is followed in turn.
void SeasonPassFiller::RefreshAtNextUnlock() {
  // A server that still answers the date just past is asked once, not again at every fill.
  if (!currentContext || refreshAskedFor == currentContext->nextRefresh) return;
  refreshAskedFor = currentContext->nextRefresh;
  Controller().ForceContextRefresh();
}

// Called both when the controller's event changes and when the countdown of the season drawn runs
// out. With a season drawn to 30 April, an event ending 31 May refreshes at once; the same event,
// or none, refreshes only from 30 April on, and once for that end.
void SeasonPassFiller::FollowTheNextSeason() {
  if (!currentContext) return;
  // The controller writes the event that it is handed into the context shown, so the end drawn
  // is the one to compare with.
  const auto next = Controller().CurrentEvent;
  const bool handedOver = next && next->VisibleWindow().End().ToUniversalTime() != seasonShownEnd;
  // A season whose end has come, and no other yet, is asked again only once.
  if (!handedOver &&
      (ui::AppClock()->UtcNow() < seasonShownEnd || seasonAskedAfter == seasonShownEnd)) {
    return;
  }
  // Noted before the request: a call that comes in during the refresh, while the old end is still
  // drawn, finds the season already asked about.
  seasonAskedAfter = seasonShownEnd;
  Controller().ForceContextRefresh();
}

void SeasonPassFiller::OnDisable() {
  auto& controller = Controller();
  controller.onContextUpdated.Unsubscribe(this);
  controller.onContextChanged.Unsubscribe(this);
  controller.OnTreskAnimationPreview.Unsubscribe(this);
  controller.OnPrizeRedeemed.Unsubscribe(this);
  controller.onPassBought.Unsubscribe(this);
  controller.onEventChanged.Unsubscribe(this);
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Unsubscribe(this);
  }
  // The timers get their handlers in Fill and not in OnEnable, so after a disable they are
  // answered again only once the panel has been filled.
  if (hiddenTimer) hiddenTimer->OnEndTimer.Unsubscribe(this);
  if (eventEndTimer) eventEndTimer->OnEndTimer.Unsubscribe(this);
}

// Draws the whole panel from a context and may run many times while the panel stands, so each step
// has to bear repeating. What must wait for navigation, such as the celebration, the tour or the
// banner, is left to FollowUp at the end.
void SeasonPassFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (goldenNameParticleEffect) goldenNameParticleEffect.SetActive(false);
  const auto season = context.As<SeasonPassContext>();
  if (!season) return;
  // The list refreshes itself when the same context changes; a new one fills it anew.
  if (scroller && season != currentContext) scroller->Fill(season);
  // Replaced only after the comparison above, which needs the previous context; the timers'
  // handlers and FollowUp read the new one from here.
  currentContext = season;
  const auto config = Config();
  if (season->graphics) SetSprite(backgroundImage, season->graphics->background);
  if (title && config) title->SetText(config->Title());
  SetSlider(*season);
  const bool hasPass = config && config->HasExtraPass();
  shownWithPass_ = hasPass;
  if (buyPassButton) buyPassButton.SetActive(!hasPass);
  if (passInfoButton) passInfoButton.SetActive(hasPass);
  // Without an event the end is MaxValue, so FollowTheNextSeason does not take the season for
  // finished and refreshes only when the controller has an event.
  const DateTime end = season->eventData
                           ? season->eventData->VisibleWindow().End().ToUniversalTime()
                           : DateTime::MaxValue();
  if (passInfoExpirationText && season->eventData) {
    const DateTime last = ui::LastDayOf(end);
    // The day comes first and neither number is padded: 5 April reads 5/4 with the fallback text.
    // A translation can swap the order through the places {0} and {1}.
    passInfoExpirationText->SetText(
        Format(Localization::TextOr("SeasonPass_PassInfoButton_Expiration", "Fino al {0}/{1}"),
               last.Day(), last.Month()));
  }
  seasonShownEnd = end;
  if (eventEndTimer) {
    // Taken off before it is put on again, so that one handler remains however many fills there
    // have been.
    eventEndTimer->OnEndTimer.Unsubscribe(this);
    eventEndTimer->OnEndTimer.Subscribe(this, &SeasonPassFiller::FollowTheNextSeason);
    eventEndTimer->Initialize(end, ui::AppClock(), true);
    eventEndTimer->StartTimer();
  }
  if (hiddenTimer) {
    hiddenTimer->OnEndTimer.Unsubscribe(this);
    hiddenTimer->OnEndTimer.Subscribe(this, &SeasonPassFiller::RefreshAtNextUnlock);
    hiddenTimer->Initialize(season->nextRefresh.ToUniversalTime(), ui::AppClock(), true);
    hiddenTimer->StartTimer();
  }
  const auto user = data::CurrentUser();
  const std::string extraName = config ? config->ExtraTrophyName() : std::string();
  const std::string standardName = config ? config->StandardTrophyName() : std::string();
  // Trophies are held under "trophy." plus the configured name, so a name "gold" is looked up as
  // "trophy.gold". An empty name counts as not won, rather than looking up the bare prefix.
  const bool extra = user && !extraName.empty() && user->HasTrophy("trophy." + extraName);
  const bool standard = user && !standardName.empty() && user->HasTrophy("trophy." + standardName);
  if (goldTrophyContainer) goldTrophyContainer.SetActive(extra);
  // The extra trophy hides the standard one: a player who has both sees gold alone.
  if (silverTrophyContainer) silverTrophyContainer.SetActive(standard && !extra);
  if (sliderContainer) {
    // The bar goes once a trophy is won or the last tier is reached, as there is no further tier
    // to fill.
    sliderContainer.SetActive(!extra && !standard && config &&
                              season->status.currentTier != config->Tiers());
  }
  if (extra || standard) LoadTrophyPictures(extra ? extraName : standardName, extra).Forget();
  if (titleTimerLabel) {
    titleTimerLabel->SetText(
        extra || standard
            ? Localization::TextOr("SeasonPass_Title_NextSeasonTimerLabel", "Nuova stagione tra:")
            : Localization::TextOr("SeasonPass_EndsIn", "Termina tra:"));
  }
  FollowUp().Forget();
}

// The sprite comes later than the fill that asked for it. If the icon fails or is missing, the
// image is left as it was, neither changed nor switched on.
Task<> SeasonPassFiller::LoadTrophyPictures(std::string name, bool extra) {
  const auto icon = co_await Settled(TrophyIcon(name));
  if (!icon || !icon.Value()) co_return;
  const auto& image = extra ? goldTrophy : silverTrophy;
  if (!image) co_return;
  image->SetSprite(icon.Value());
  image->GetNode().SetActive(true);
}

// Picks at most one follow-up for a fill, in this order: the celebration of a pass, the tour, the
// banner of new tiers. The banner's mark is written only in its own branch, so a banner passed
// over now is still due at a later fill.
Task<> SeasonPassFiller::FollowUp() {
  co_await WaitUnlocked();
  // Read after the wait: the panel may have been filled again meanwhile, and the tiers announced
  // must be those of the context now shown.
  if (!currentContext) co_return;
  if (OverlayToShow()) {
    Controller().OnSeasonPassBought();
  } else if (TourHasAStep()) {
    OpenSeasonPassFTUE();
  } else if (LastUnlockedTierSeen() != currentContext->status.unlockedTiers) {
    if (tierUnlockedValue) {
      tierUnlockedValue->SetText(
          ui::CoreMotraFormatter::FormatNumber(currentContext->status.unlockedTiers));
    }
    // Stored before the banner plays, so that a fill during its 2.5 seconds finds the tiers
    // already seen and does not start it again.
    SetLastUnlockedTierSeen(currentContext->status.unlockedTiers);
    co_await ShowUnlockedBanner();
  }
}

// A tour that is not over may have nothing to show now (the golden prize's step waits for a pass
// that the player may never buy): it opens only with a step, or the banner of new tiers would
// never play for a player without the pass.
bool SeasonPassFiller::TourHasAStep() const {
  auto& tour = Shared<SeasonPassFtueController>();
  return tour.CanOpenFTUE(currentContext) && tour.GetStep(currentContext) != SEASONPASS_STEP::NONE;
}

Task<> SeasonPassFiller::ShowUnlockedBanner() {
  if (!tierUnlockedBanner) co_return;
  tierUnlockedBanner.SetActive(true);
  kit::Pop(tierUnlockedBanner);
  co_await ServiceLocator::PromiseTimer()->WaitFor(2.5F);
  tierUnlockedBanner.SetActive(false);
}

// Moves the bar and the tier label from what the player last saw to what the context says, then
// stores the new position. The stored values are read first and handed to AnimateTiers as copies,
// because they are overwritten while that animation still runs.
void SeasonPassFiller::SetSlider(const SeasonPassContext& context) {
  const auto config = Config();
  const int objective = config ? config->Objective() : 0;
  if (progressSlider) progressSlider->SetRange(0, static_cast<float>(objective));
  const std::string key = context.eventData ? Ticks(context.eventData->VisibleWindow()) : "";
  // A different season start means that the marks belong to an old season. They go back to zero,
  // so the new season's progress is animated from the bottom and its unlocked tiers are announced
  // afresh.
  if (key != LastEvent()) {
    SetLastObjectiveSeen(0);
    SetLastTierSeen(0);
    SetLastUnlockedTierSeen(0);
    SetLastEvent(key);
  }
  const int lastObjective = LastObjectiveSeen();
  const int lastTier = LastTierSeen();
  const int objectiveNow = context.status.objective;
  const int display = context.status.DisplayCurrentTier();
  // The label counts tiers from one and the stored mark from zero, so a displayed tier 4 is kept
  // as 3.
  const int tierNow = display - 1;
  // Nothing is animated when neither tier nor points have grown, nor when a full bar has merely
  // turned into the next tier's empty one. With 100 points to a tier, going from 100 in tier 2 to
  // 0 in tier 3 is the same amount of progress and is drawn directly.
  const bool still = (tierNow <= lastTier && objectiveNow <= lastObjective) ||
                     (lastObjective == objective && objectiveNow == 0 && tierNow == lastTier + 1);
  if (still || !sliderAnimator || !progressSlider) {
    if (progressSlider) {
      progressSlider->SetValueWithoutNotify(static_cast<float>(objectiveNow));
      progressSlider->SetValue(static_cast<float>(objectiveNow));
    }
    if (currentTier) currentTier->SetText(ui::CoreMotraFormatter::FormatNumber(display));
  } else {
    AnimateTiers(lastObjective, lastTier, tierNow, objectiveNow).Forget();
  }
  // Written at once and not at the animation's end: another fill with the same status then counts
  // as still and does not replay the climb.
  SetLastObjectiveSeen(objectiveNow);
  SetLastTierSeen(tierNow);
  const auto cached = Controller().cachedContext;
  // The value shows while unlocked tiers lie ahead of the current one: with 5 unlocked and the
  // player at 3 there are 2 to go, while at 5 the lock takes its place.
  const bool toReach = cached && cached->status.unlockedTiers - cached->status.currentTier > 0;
  if (sliderValue) sliderValue.SetActive(toReach);
  if (sliderLock) sliderLock.SetActive(!toReach);
}

// Replays the climb tier by tier, each bar filled before the label moves on. With 100 points to a
// tier, from tier 2 at 40 to tier 4 at 30: the label reads 3 and the bar runs 40 to 100, then
// label 4 with 0 to 100, then label 5 with 0 to 30, with a second's pause before each new label.
Task<> SeasonPassFiller::AnimateTiers(int lastObjective, int lastTier, int tierNow,
                                      int objectiveNow) {
  const auto config = Config();
  const float objective = config ? static_cast<float>(config->Objective()) : 0;
  const auto animate = [this](float from, float to) {
    // Turns the animator's completion callback into a promise, so that the steps below can be
    // awaited one after the other.
    return Promise<>([&](auto resolve, auto) {
      sliderAnimator->AnimateSlider(from, to, resolve,
                                    ui::SliderValueAnimator::ConcurrencyPolicy::IGNORE);
    });
  };
  if (currentTier) currentTier->SetText(ui::CoreMotraFormatter::FormatNumber(lastTier + 1));
  if (tierNow == lastTier) {
    co_await animate(static_cast<float>(lastObjective), static_cast<float>(objectiveNow));
    co_return;
  }
  co_await animate(static_cast<float>(lastObjective), objective);
  // Covers only tiers passed through entirely. When the player rose by a single tier the loop does
  // not run, and the last step fills the new tier.
  for (int i = lastTier + 1; i < tierNow; ++i) {
    co_await ServiceLocator::PromiseTimer()->WaitFor(1);
    if (currentTier) currentTier->SetText(ui::CoreMotraFormatter::FormatNumber(i + 1));
    co_await animate(0, objective);
  }
  co_await ServiceLocator::PromiseTimer()->WaitFor(1);
  if (currentTier) currentTier->SetText(ui::CoreMotraFormatter::FormatNumber(tierNow + 1));
  co_await animate(0, static_cast<float>(objectiveNow));
}

// Needs the pass to be held, then asks whether it has been celebrated for this season.
bool SeasonPassFiller::OverlayToShow() const {
  const auto config = Config();
  if (!config || !config->HasExtraPass()) return false;
  const DateTime last = LastOverlayBought();
  // A pass is bought for its season, which may run across the turn of a month: it is celebrated
  // once, when the last celebration came before the season began.
  if (currentContext && currentContext->eventData) {
    const DateTime start = currentContext->eventData->VisibleWindow().Start().ToUniversalTime();
    // For a season from 20 March to 20 April, a celebration on 21 March still counts on 2 April,
    // while one dated in February lies before the start and leaves the overlay due.
    return last == DateTime::MinValue() || last.ToUniversalTime() < start;
  }
  // With no event to give a start, the calendar month stands in for the season.
  const DateTime now = DateTime::Now();
  return last.Month() != now.Month() || last.Year() != now.Year();
}

// Shows the overlay of a bought pass, waits until it is gone, and only then opens the extra chests
// in the list, refreshes the context and offers the tour, so that none of these happens behind the
// overlay.
Task<> SeasonPassFiller::Celebrate() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || !seasonPassBoughtOverlay) co_return;
  // The offer may still be closing above the panel; shown earlier, the overlay would play
  // underneath it.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [navigator] { return navigator && navigator->CurrentPanel == kSeasonPassPanel; });
  seasonPassBoughtOverlay.SetActive(true);
  // Stored when the overlay appears, not when it is asked for, so a celebration that did not get
  // as far as the screen is still due at the next fill.
  SetLastOverlayBought(DateTime::Now());
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this] { return !seasonPassBoughtOverlay.ActiveInHierarchy(); });
  if (scroller) co_await scroller->UnlockAllExtraChest();
  Controller().ForceContextRefresh();
  if (Shared<SeasonPassFtueController>().CanOpenFTUE(currentContext)) OpenSeasonPassFTUE();
}

// Every fill asks for the tour, and a redeem fills the screen again, also while a chest opened
// from the tour stands over it: the tour waits for the panel to be on top again, rather than close
// what stands over it, and opens once however many fills asked.
Task<> SeasonPassFiller::OpenTour() {
  if (tourPending_) co_return;
  tourPending_ = true;
  // Lowers the mark on each way out, early returns and errors included; a mark left up would turn
  // away later requests for the tour.
  const ScopeGuard done([this] { tourPending_ = false; });
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [navigator] {
    return !navigator->IsNavigating() && navigator->CurrentPanel == kSeasonPassPanel;
  });
  // Asked again because the wait can be long, and a step taken or a context replaced meanwhile may
  // have ended the tour.
  if (!currentContext || !Shared<SeasonPassFtueController>().CanOpenFTUE(currentContext)) co_return;
  co_await navigator->Open(kSeasonPassFTUE, currentContext);
}

void SeasonPassFiller::ShowTreskAnimationPreview(int treskAnimationId) {
  PlayPreview(treskAnimationId).Forget();
}

// The index is set before the trigger, so that the animator already knows which animation to play
// when Show fires. The background stands just for the length of the animation.
Task<> SeasonPassFiller::PlayPreview(int id) {
  const auto animator = customTreskAnimator ? customTreskAnimator : treskAnimator;
  if (!animator) co_return;
  animator->SetInteger("Index", id);
  animator->SetTrigger("Show");
  if (treskAnimationBackGround) treskAnimationBackGround.SetActive(true);
  co_await ui::AnimatorExtensions::WaitAnimation(animator, *this);
  if (treskAnimationBackGround) treskAnimationBackGround.SetActive(false);
}

// Shows the overlay on the prize's own cell, and only while the pass panel, its tour or the chest
// panel is current. The prize is marked seen only if the list did trigger the cell, so a refusal
// leaves it to be shown later.
void SeasonPassFiller::ShowRedeemedOverlay(SeasonPassPrizeType type, int tier) {
  auto& controller = Controller();
  const auto navigator = ServiceLocator::Navigator();
  if (controller.LastPrizeOverlaySeen() || !navigator) return;
  if (navigator->CurrentPanel != kSeasonPassPanel && navigator->CurrentPanel != kSeasonPassFTUE &&
      navigator->CurrentPanel != store::kChestRedeemPanel) {
    return;
  }
  if (scroller && scroller->TriggerCellRedeemedOverlay(type, tier)) {
    controller.SetLastPrizeOverlaySeen(true);
  }
}

// Takes up the last prize from what the controller remembers, for an overlay that could not be
// shown when the prize was redeemed. The lane is stored as a word and matched whatever its case;
// an unknown word gives no lane, and nothing is shown.
void SeasonPassFiller::ShowRedeemedOverlay() {
  auto& controller = Controller();
  const std::string type = controller.GetLastPrizeType();
  if (controller.LastPrizeOverlaySeen() || type.empty()) return;
  const auto lane = EqualsIgnoreCase(type, "Extra")      ? Optional<SeasonPassPrizeType>(Extra)
                    : EqualsIgnoreCase(type, "Standard") ? Optional<SeasonPassPrizeType>(Standard)
                                                         : Optional<SeasonPassPrizeType>();
  const int tier = controller.GetLastPrizeTier();
  if (lane && tier > 0) ShowRedeemedOverlay(*lane, tier);
}

void SeasonPassFiller::OpenBuyPopup() {
  if (const auto navigator = ServiceLocator::Navigator(); navigator && currentContext) {
    navigator->Open(kSeasonPassBuyPopup, currentContext).Forget();
  }
}

// The popup of a new season.

std::string SeasonPassAuthority::Key() const {
  // The mark is kept per season and per player. It uses the start of the active window, where the
  // panel's LastEvent uses the visible one, so the two keys cannot be exchanged.
  const auto& evt = Controller().CurrentEvent;
  return Format(SEASON_PASS_EVENT_STARTED, evt ? Ticks(evt->ActiveWindow()) : std::string(),
                data::CurrentUserId());
}

bool SeasonPassAuthority::EventStartedSeen() const { return SelectablePrefs::GetInt(Key()) != 0; }

void SeasonPassAuthority::SetEventStartedSeen(bool seen) const {
  SelectablePrefs::SetInt(Key(), seen ? 1 : 0);
}

// One flag for the whole process, returned by reference so that a caller can set it. While it is
// true Execute passes the popup over without marking it seen, so the popup is still due once the
// flag is lowered.
bool& SeasonPassPopupsHeld() {
  static bool held = false;
  return held;
}

// Decides, each time home is entered, whether the new season's popup opens. Each condition not met
// gives Continue, which leaves the turn to others; Break is returned only when this popup takes
// the turn.
navigation::AuthorityDirective SeasonPassAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  if (SeasonPassPopupsHeld()) return AuthorityDirective::Continue;
  const auto flow = ServiceLocator::FTUEFlowController();
  if (!flow || !flow->FlowCompleted()) return AuthorityDirective::Continue;
  const auto config = data::RemoteConfig();
  const auto layout = config ? config->SyncTreskLayoutConfig() : nullptr;
  // The feature lock counts only with the legacy home; in the other home modes the popup is not
  // held back by it.
  if (layout && layout->IsHomeModeLegacy() &&
      ftue::LockedFeaturesConfig::IsLocked(SEASON_PASS_LOCKED_FEATURE)) {
    return AuthorityDirective::Continue;
  }
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer || !initializer->OpenAppWasDone()) return AuthorityDirective::Continue;
  const auto& controller = Controller();
  const auto& evt = controller.CurrentEvent;
  if (!evt || evt->CustomData().empty() || !evt->IsVisible(Now(), true)) {
    return AuthorityDirective::Continue;
  }
  const auto season = controller.Config();
  // Tiers are counted from zero here, so the last of 30 is 29. The popup is built around that
  // tier's extra chest, so without the chest or its prefab name it is not opened, nor marked seen.
  const auto last =
      season ? season->GetChest(Extra, season->Tiers() - 1) : Optional<SeasonPassChest>();
  if (EventStartedSeen() || !last || last->chestPrefabName.empty()) {
    return AuthorityDirective::Continue;
  }
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->Open(kSeasonPassEventStarted).Forget();
  }
  // Marked without waiting for the popup to open, so that coming home again in the meantime does
  // not open it a second time.
  SetEventStartedSeen(true);
  return AuthorityDirective::Break;
}

// The chest panel of a tier.

void SeasonPassChestFiller::Fill(Ref<navigation::IPanelContext> context) {
  ctx = context.As<SeasonPassChestContext>();
  if (!ctx || !ctx->context) return;
  canOpen = !ctx->context->status.redeemed.IsRedeemed(ctx->type, ctx->tier);
  const auto config = Controller().Config();
  const auto wanted = config ? config->GetChest(ctx->type, ctx->tier) : Optional<SeasonPassChest>();
  if (!wanted) return;
  if (chest && currentChest != wanted->_id) {
    chest->GetNode().Destroy();
    chest = nullptr;
  }
  if (!chest && ctx->context->graphics && chestContainer) {
    if (const auto prefab = ctx->context->graphics->GetChest(wanted->chestPrefabName)) {
      // The prefab is a builder that is run on a fresh child node, and the chest component is then
      // looked up on that node. The id is noted only here, so it stands for a chest that was
      // really built.
      const Node made = chestContainer.AddChild("Chest");
      (*prefab)(made);
      chest = made.Get<store::PrizeChest>();
      currentChest = wanted->_id;
    }
  }
  if (chest) {
    chest->SetReady(canOpen);
    // A chest redeemed earlier is drawn already open, without its opening animation.
    if (!canOpen) chest->OpenInstant();
  }
  if (touchToOpen) touchToOpen.SetActive(canOpen);
  if (prizeFiller) prizeFiller->GetNode().SetActive(false);
}

// Redeems the tier, then plays the chest. The prize list is filled while still hidden and revealed
// after the lid has opened, so the contents do not show early.
Task<> SeasonPassChestFiller::Open() {
  if (!ctx || !canOpen) co_return;
  // Lowered before the first wait, so that a second tap during the redeem does nothing. A failed
  // redeem raises it again and the player can retry.
  canOpen = false;
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (gains) gains->wait = true;
  // The gains controller's wait flag goes up before the redeem and comes down on each way out, a
  // failed redeem included. Left up, it would affect the gains of other screens too, as that
  // controller is shared.
  const ScopeGuard release([gains] {
    if (gains) gains->wait = false;
  });
  const auto opened = co_await Settled(Controller().Redeem(ctx->type, ctx->tier));
  if (!opened) {
    canOpen = true;
    co_return;
  }
  const PrizeList prizes = opened.Value();
  if (prizeFiller) co_await prizeFiller->Fill(prizes);
  List<data::Currency> currencies;
  for (const auto& prize : prizes) {
    // The chest's opening takes currencies alone; other kinds of prize are skipped here and appear
    // only in the prize list.
    if (const auto* currency = dynamic_cast<const store::CurrencyPrize*>(&*prize)) {
      currencies.Add(currency->Currency());
    }
  }
  if (chest) co_await chest->Open(currencies);
  if (touchToOpen) touchToOpen.SetActive(false);
  if (prizeFiller) prizeFiller->GetNode().SetActive(true);
}

// The preview balloon.

void SeasonPassChestPreviewFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto balloon = context.As<navigation::BalloonPanelContext>();
  const auto chest = balloon ? balloon->Context.As<SeasonPassChestContext>()
                             : context.As<SeasonPassChestContext>();
  if (!chest) return;
  const auto config = Controller().Config();
  const auto user = data::CurrentUser();
  const int league = user ? user->League().CurrentLeague() : 0;
  if (prizeFiller && config) {
    prizeFiller->Fill(config->GetChestPrizeRanges(league, chest->type, chest->tier), {}, true)
        .Forget();
  }
  // The golden pass hint shows for an extra chest when the pass is not held, and also when there
  // is no config to tell.
  const bool hint = chest->type == Extra && !(config && config->HasExtraPass());
  for (const Node& node : noGoldenPass) node.SetActive(hint);
}

// The overlays of a prize won.

void SeasonPassObtainedOverlay::StartClosingCountdown() {
  if (!timer) return;
  timer->OnEndTimer.Unsubscribe(this);
  timer->OnEndTimer.Subscribe(this, [this] { navigation::CloseItsPanel(*this).Forget(); });
  timer->Initialize(ui::AppClock()->UtcNow().AddSeconds(automaticCloseTimeout), ui::AppClock(),
                    false);
  timer->StartTimer();
}

// The flag in the context is true for the extra trophy and false for the standard one; it picks
// the words, the decoration and the picture.
void SeasonPassTrophyObtainedOverlayFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto flag = context.As<navigation::BoolPanelContext>();
  if (!flag) return;
  const bool isExtra = flag->Data;
  if (backgroundDecoration) backgroundDecoration.SetActive(isExtra);
  if (titleLabel) {
    kit::SetWords(*titleLabel, isExtra ? "SeasonPass_ObtainedTrophy_ExtraTitle"
                                       : "SeasonPass_ObtainedTrophy_StandardTitle");
  }
  if (label) {
    kit::SetWords(*label, isExtra ? "SeasonPass_ObtainedTrophy_ExtraLabel"
                                  : "SeasonPass_ObtainedTrophy_StandardLabel");
  }
  LoadTrophy(isExtra).Forget();
  StartClosingCountdown();
}

Task<> SeasonPassTrophyObtainedOverlayFiller::LoadTrophy(bool isExtra) {
  const auto config = Controller().Config();
  if (!config) co_return;
  const auto icon = co_await Settled(
      TrophyIcon(isExtra ? config->ExtraTrophyName() : config->StandardTrophyName()));
  if (icon && icon.Value() && trophy) trophy->SetSprite(icon.Value());
  // Pops even when the icon could not be loaded, with whatever sprite the image already has.
  if (trophy) kit::Pop(trophy->GetNode());
}

void SeasonPassEmojiObtainedOverlayFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto id = context.As<navigation::IntPanelContext>();
  if (!id) return;
  const auto packs = ServiceLocator::ChatPackInitializer();
  const auto prefab =
      packs ? packs->GetPrefabFromID(id->Data) : Optional<chat::AnimatedEmojiTemplate>();
  if (prefab && emojiFiller) {
    emojiFiller->Fill(*prefab, id->Data, chat::EmojiScaleMode::Normal, "", false);
    if (const auto emoji = emojiFiller->CurrentEmoji()) emoji->Play();
  }
  // Started also when the id has no prefab, so an overlay left without its emoji still closes.
  StartClosingCountdown();
}

void SeasonPassTreskAnimationObtainedOverlayFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto id = context.As<navigation::IntPanelContext>();
  if (!id) return;
  // The spinner stands in for the picture until the icon request answers. The closing countdown
  // does not wait for that answer, so a slow icon cannot hold the overlay open.
  if (spinner) spinner.SetActive(true);
  if (treskAnimationPreview) treskAnimationPreview->GetNode().SetActive(false);
  Shared<match::TreskAnimationManager>()
      .GetIcon(id->Data)
      .Then(this,
            [this](const Ref<Sprite>& icon) {
              if (treskAnimationPreview && icon) treskAnimationPreview->SetSprite(icon);
              if (spinner) spinner.SetActive(false);
              if (treskAnimationPreview) treskAnimationPreview->GetNode().SetActive(true);
            })
      .Forget();
  StartClosingCountdown();
}

void SeasonPassEventStartedPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto season = context.As<SeasonPassContext>();
  if (!season) {
    ServiceLocator::Log()->Error("CONTEXT NULL");
    return;
  }
  ShowLastExtraChest(chestContainer, *season);
}

void SeasonPassPopupFiller::OnEnable() {
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, &SeasonPassPopupFiller::OnInventoryUpdated);
  }
}

void SeasonPassPopupFiller::OnDisable() {
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Unsubscribe(this);
  }
}

// Lays the popup out for a player with or without the pass. offered_ records which of the two was
// drawn, and OnInventoryUpdated relies on it to tell an offer from the view of a pass already
// held.
void SeasonPassPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto season = context.As<SeasonPassContext>();
  if (!season) return;
  const auto config = Controller().Config();
  const bool hasPass = config && config->HasExtraPass();
  offered_ = !hasPass;
  for (const Node& node : enabledWithPass) node.SetActive(hasPass);
  for (const Node& node : enabledWithoutPass) node.SetActive(!hasPass);
  if (!hasPass && priceSetter) {
    // The price of what the offer's Buy buys.
    priceSetter->shortCode = Controller().PassShortCode();
    priceSetter->Refresh().Forget();
  }
  if (passValidity && season->eventData) {
    // The fallback pads to two digits, so 5 April reads 05/04, unlike the bare numbers on the
    // panel's own label.
    passValidity->SetText(
        Format(Culture::Current(),
               Localization::TextOr("SeasonPass_GoldenPass_ValidUntil", "Valido fino al {0:dd/MM}"),
               ui::LastDayOf(season->eventData->VisibleWindow().End())));
  }
  if (finalChest && config && season->graphics) {
    // The last tier's extra chest serves as the picture of what the pass leads to; SetSprite
    // leaves the image alone when no preview is named.
    const auto preview = config->GetChestPreview(Extra, config->Tiers() - 1);
    SetSprite(finalChest, season->graphics->ChestPreview(preview ? *preview : std::string()));
  }
}

void SeasonPassPopupFiller::Buy() { Purchase().Forget(); }

Task<> SeasonPassPopupFiller::Purchase() {
  // The cover stays while the offer closes: a tap on Buy as it goes would ask to pay again. Its
  // wait shows on Buy, clear of the offer's words.
  const auto cover = LoadingCover::On(buyButton);
  // The inventory update that a purchase brings would otherwise close the offer from
  // OnInventoryUpdated as well, while this coroutine is about to close it. A purchase that does
  // not go through lowers the flag, and the offer stays open.
  settling_ = true;
  const ScopeGuard settled([this] { settling_ = false; });
  const bool bought = co_await Controller().PurchasePass();
  // The panel under the offer celebrates the pass once the offer has gone.
  if (bought) co_await navigation::CloseItsPanel(*this);
}

// The pass may come in while its offer stands: granted after its purchase's wait gave up, or
// bought on another device of the same account. That pass is the one offered, and the store would
// sell no second one.
void SeasonPassPopupFiller::OnInventoryUpdated(const data::InventoryUpdate&) {
  if (!offered_ || settling_ || !Controller().HasExtraPass()) return;
  CloseAsBought().Forget();
}

Task<> SeasonPassPopupFiller::CloseAsBought() {
  // Raised before anything else, so that a further inventory update during the close does not
  // start a second one.
  settling_ = true;
  Controller().TellPassBoughtAfterAll();
  // The panel under the offer reads the pass held, and celebrates it once the offer has gone.
  Controller().ForceContextRefresh();
  co_await navigation::CloseItsPanel(*this);
}

void NotEnoughTableTicketsPopupFiller::Buy(std::string shortCode) {
  Purchase(std::move(shortCode)).Forget();
}

Task<> NotEnoughTableTicketsPopupFiller::Purchase(std::string shortCode) {
  // The wait shows on the pack's button, clear of the popup's words.
  const auto cover = LoadingCover::On(shortCode == kSmallPack ? smallButton : bigButton);
  const auto bought = co_await Settled(
      Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(shortCode, true));
  // After a failed purchase the popup stays, so the player can try again; the listener is told and
  // the popup closed only on success.
  if (!bought) co_return;
  if (purchaseListener) purchaseListener->FireTableTicketsUpdated();
  co_await navigation::CloseItsPanel(*this);
}

void NotEnoughTableTicketsPopupFiller::OpenPass() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    // Opens the offer with an empty context and names the controller as its provider, since this
    // popup has no season context of its own to pass on.
    navigator->Open(kSeasonPassBuyPopup, {}, Ref<navigation::IPanelContextProvider>(&Controller()))
        .Forget();
  }
}

void SeasonPassCoinsGainedAnimation::SetupAnimation() {
  SetDeltaLabel();
  SetContainer();
  SetCollision();
  // Lights one image for each coin gained, up to as many as there are: from 7 to 10 the first
  // three of five are on. With no gain, or a loss, all are off.
  const int64_t gained = Parameters().newValue - Parameters().oldValue;
  for (int i = 0; i < images.Count(); ++i) images[i].SetActive(i < gained);
}

// The buttons at home.

int SeasonPassHomeButton2020::LastScore() const {
  return SelectablePrefs::GetInt(Format("SEASON_HOME_LAST_SCORE_{0}", data::CurrentUserId()));
}

void SeasonPassHomeButton2020::SetLastScore(int value) const {
  SelectablePrefs::SetInt(Format("SEASON_HOME_LAST_SCORE_{0}", data::CurrentUserId()), value);
}

// Subscribes first and then draws once through OnEventChanged, as changes that came while the
// button was disabled were not heard.
void SeasonPassHomeButton2020::OnEnable() {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->TargetReachedEvent.Subscribe(this, &SeasonPassHomeButton2020::OnTargetReached);
    gains->AnimationFinishedEvent.Subscribe(this, &SeasonPassHomeButton2020::OnAnimationFinished);
  }
  auto& controller = Controller();
  controller.onEventChanged.Subscribe(this, &SeasonPassHomeButton2020::OnEventChanged);
  controller.onNotificationUpdated.Subscribe(this, &SeasonPassHomeButton2020::ShowBadge);
  // A match's points come as a fresh status: the button shows it, and the points fly in.
  controller.onContextChanged.Subscribe(
      this, [this](const Ref<navigation::IPanelContext>&) { OnEventChanged(); });
  if (const auto users = ServiceLocator::UserManager()) {
    // The count is asked for again when the user changes, since the badge would otherwise keep the
    // last number it was given.
    users->OnUserChanged.Subscribe(this, [this](const data::UserChangedEventArgs&) {
      ShowBadge(Controller().GetNotificationCount());
    });
  }
  OnEventChanged();
}

void SeasonPassHomeButton2020::OnDisable() {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->TargetReachedEvent.Unsubscribe(this);
    gains->AnimationFinishedEvent.Unsubscribe(this);
  }
  auto& controller = Controller();
  controller.onEventChanged.Unsubscribe(this);
  controller.onNotificationUpdated.Unsubscribe(this);
  controller.onContextChanged.Unsubscribe(this);
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(this);
}

void SeasonPassHomeButton2020::OnEventChanged() {
  const bool visible =
      Controller().IsVisible() &&
      !ftue::LockedFeaturesConfig::IsLocked(SeasonPassController::SEASON_PASS_LOCKED_FEATURE);
  if (button) button.SetActive(visible);
  if (visible) Fill();
}

void SeasonPassHomeButton2020::ShowBadge(int count) {
  if (badge) badge.SetActive(count > 0);
  if (badgeCount) badgeCount->SetText(std::to_string(count));
}

void SeasonPassHomeButton2020::OpenPanel() { navigation::OpenOnceIn(kSeasonPassPanel).Forget(); }

// Waits for the app's opening, loads the season's picture and hint, and draws the button. If there
// are unseen points it then waits for a clear home and lets OnFocus start their flight.
Task<> SeasonPassHomeButton2020::Load() {
  if (graphicsContainer) graphicsContainer.SetActive(false);
  // Brings the graphics back on each way out, so a failed load or a missing hint does not leave an
  // empty place at home.
  const ScopeGuard show([this] {
    if (graphicsContainer) graphicsContainer.SetActive(true);
  });
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [] {
    const auto initializer = ServiceLocator::AppInitializer();
    return initializer && initializer->OpenAppWasDone();
  });
  const auto loaded = co_await Settled(Controller().GetTypedContext());
  if (!loaded || !loaded.Value()) {
    // Two failures end here: a load that threw, logged with its own error, and one that answered
    // with no context, for which an error is made.
    ServiceLocator::Log()->LogException(
        loaded ? ErrorPtr(InvalidOperationError("Can't load graphics")) : loaded.Error());
    co_return;
  }
  if (loaded.Value()->graphics) SetSprite(seasonHeader, loaded.Value()->graphics->background);
  if (overHeader) overHeader.SetActive(false);
  const auto hint = Controller().GetNotificationData();
  if (!hint) {
    ServiceLocator::Log()->Error("No Data");
    SwitchTo(States::None);
    co_return;
  }
  FillFromHint(*hint);
  ShowBadge(Controller().GetNotificationCount());
  if (!increaseProgress) co_return;
  // The bar stands where the player last saw it, also under home's popups, until the points fly.
  if (graphicsContainer) graphicsContainer.SetActive(true);
  // The points won since the last look fly in once home is on top again and has offered its
  // popups, which open a frame or more after home, so that none covers the flight.
  const auto navigator = ServiceLocator::Navigator();
  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [navigator] {
    return !navigator ||
           (!navigator->IsNavigating() && navigator->CurrentPanel == navigation::kHomePanel &&
            !navigation::HomeDispatcherAuthority::OfferingPopups());
  });
  OnFocus();
}

void SeasonPassHomeButton2020::SwitchTo(States state) {
  currentState = state;
  if (stateHandler) stateHandler->SetState(StateName(state));
}

// Chooses between prizes to redeem, a finished pass and progress, in that order. It also leaves
// increaseProgress, newPrizes and currentLastScore ready for OnFocus, so it has to run before it.
void SeasonPassHomeButton2020::FillFromHint(const SeasonPass_HintData& hint) {
  increaseProgress = false;
  newPrizes = false;
  if (slider) slider->SetRange(0, static_cast<float>(hint.targetScore));
  // Read before SwitchTo below changes the state.
  const bool wasProgress = currentState == States::Progress;
  if (hint.notRedeemed >= 1) {
    newPrizes = wasProgress;
    // From progress, the button does not jump to Redeem: the bar first flies to its end, and
    // Bounce then switches the state. Without animation, or from another state, the switch is
    // immediate.
    if (wasProgress && animate) {
      increaseProgress = true;
    } else {
      SwitchTo(States::Redeem);
    }
  } else if (hint.completed) {
    if (passOverlay) passOverlay.SetActive(hint.hasPass);
    if (noPassOverlay) noPassOverlay.SetActive(!hint.hasPass);
    SwitchTo(States::Completed);
  } else {
    if (currentTier) currentTier->SetText(std::to_string(hint.nextTier));
    // The points of this tier that the player has not yet seen rise on the bar.
    increaseProgress = animate && (wasProgress || LastScore() < hint.objective);
    if (!increaseProgress && slider) slider->SetValue(static_cast<float>(hint.objective));
    SwitchTo(States::Progress);
  }
  // The old score is taken before the new one overwrites it, because the flight starts from it.
  // With 30 stored and 50 in the hint, 30 is kept here, 50 is saved, and the bar later runs from
  // 30 to 50.
  currentLastScore = LastScore();
  SetLastScore(hint.objective);
}

void SeasonPassHomeButton2020::OnFocus() {
  const auto moderation = navigation::Supplied<navigation::IBanStatus>();
  if (moderation && moderation->IsBannedFromApp()) return;
  if (!animate || !increaseProgress) return;
  const auto hint = Controller().GetNotificationData();
  if (!hint && !newPrizes) return;
  // With a prize newly won, the hint already counts towards the next tier, so the bar runs to its
  // maximum instead: from 80 of 100 with 10 in the hint, it goes from 80 to 100 and not back to
  // 10.
  const int end = newPrizes && slider ? static_cast<int>(slider->MaxValue()) : hint->objective;
  // Used up before the flight starts, so that another focus does not fly the same points twice.
  increaseProgress = false;
  AnimateProgress(currentLastScore, end);
}

// With nothing to gain the bar is set straight to its end, as when a new tier brings it from 80
// down to 10. Otherwise it is put at the start and the gain is queued; the controller's events
// then move it on through OnTargetReached and OnAnimationFinished.
void SeasonPassHomeButton2020::AnimateProgress(int start, int end, float) {
  if (start >= end) {
    if (slider) slider->SetValue(static_cast<float>(end));
    return;
  }
  if (slider) slider->SetValue(static_cast<float>(start));
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  gains->Enqueue({.currency = ui::CurrencyType::SeasonPassCoins,
                  .oldValue = start,
                  .newValue = end,
                  .source = CGASource,
                  .forceAnimation = true});
}

void SeasonPassHomeButton2020::OnTargetReached(
    const store::CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs& args) {
  // The gains controller is shared by the currencies, so gains of other kinds are let pass.
  if (args.parameters.currency != ui::CurrencyType::SeasonPassCoins) return;
  StartRoutine(FillBar(static_cast<float>(args.parameters.oldValue),
                       static_cast<float>(args.parameters.newValue)));
}

void SeasonPassHomeButton2020::OnAnimationFinished(
    const store::CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs& args) {
  // The bounce belongs to a prize newly won; plain points end with the bar's move. The flag is
  // cleared first, so that one prize bounces once.
  if (args.parameters.currency != ui::CurrencyType::SeasonPassCoins || !newPrizes) return;
  newPrizes = false;
  StartRoutine(Bounce());
}

Routine SeasonPassHomeButton2020::FillBar(float from, float to) {
  float elapsed = 0;
  while (slider && elapsed < sliderAnimationDuration) {
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
    // The share is capped at 1, as the last frame usually overshoots the duration: 1.02 seconds
    // into a move of 1 second from 30 to 50 gives 50, not 50.4.
    slider->SetValue(from + (to - from) * std::min(1.F, elapsed / sliderAnimationDuration));
  }
}

// Swells to 1.05 in 0.2 seconds along a quarter of a sine wave, which slows near the top, then
// shrinks evenly back over 0.7 seconds. Halfway up the scale is about 1.035, and halfway down
// 1.025.
Routine SeasonPassHomeButton2020::Bounce() {
  co_await Delay(0.25F);
  const auto scale = [this](float value) {
    if (graphicsContainer) graphicsContainer.SetLocalScale({value, value});
  };
  for (float t = 0; t < 0.2F; t += Clock::DeltaTime()) {
    scale(1 + 0.05F * std::sin(t / 0.2F * 1.5707963F));
    co_await NextFrame();
  }
  // Switched at the peak, so that the change to Redeem falls within the movement.
  SwitchTo(States::Redeem);
  for (float t = 0; t < 0.7F; t += Clock::DeltaTime()) {
    scale(1.05F - 0.05F * (t / 0.7F));
    co_await NextFrame();
  }
  // The loop ends on a frame short of its full time, so the exact size is set here.
  scale(1);
}

void SeasonPassHomeButton::OnEnable() {
  Controller().onEventChanged.Subscribe(this, &SeasonPassHomeButton::Fill);
  Fill();
}

void SeasonPassHomeButton::OnDisable() { Controller().onEventChanged.Unsubscribe(this); }

void SeasonPassHomeButton::Fill() {
  const bool visible = Controller().IsVisible();
  if (button) button.SetActive(visible);
  // These nodes take the opposite state to the button: they show while there is no season to open.
  for (const Node& node : toDisable) node.SetActive(!visible);
}

}  // namespace tresk::progression
