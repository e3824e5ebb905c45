/*
 * Draws ticket counts, the progress slider, letter rows and largest prizes from a context and the
 * current user, and celebrates new free tickets. Fill keeps the context and calls FillSliderArea,
 * which compares the free count with the one last saved and starts PlaySlider. On a gain that
 * routine fills the bar and opens the overlay, which flies a ticket to the tab and raises
 * OnAnimationFinished; CompleteSliderFill then shows the real count and progress. Tab badges
 * follow currency gains on their own, and letter and chest events go to the row of their kind.
 */
#include "tombola/tickets/ticket_panel.h"

#include <algorithm>

#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "ftue/authorities/enablers.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "tombola/tickets/ticket_letters.h"
#include "tombola/tickets/ticket_popup.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"

namespace tresk::tombola {
namespace {

// Shared by the slider's tween and by the waits in PlaySlider, so that the routine goes on just as
// the glide ends.
constexpr float kGlideSeconds = 0.5F;

// The user's id is part of the key, so each player on a device has their own last shown count.
std::string LastShownKey() {
  return Format("TICKETV2_LAST_TICKET_VALUE_{0}", data::CurrentUserId());
}

int FreeTickets() {
  const auto user = data::CurrentUser();
  return user ? Tickets::Of(*user).GameAvailable() : 0;
}

int ExtraTickets() {
  const auto user = data::CurrentUser();
  return user ? Tickets::Of(*user).ExtraAvailable() : 0;
}

/// What a tab counts while gains of its kind are on their way to it: the balance before them,
/// from which they count up as they land.
int BeforeGains(ui::CurrencyType kind, int count) {
  // Falls back to the count passed in when there is no gains controller or it has no balance for
  // this kind.
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return count;
  return static_cast<int>(gains->BalanceBeforeGains(kind).ValueOr(count));
}

int MatchesPlayed() {
  const auto user = data::CurrentUser();
  return user ? Tickets::Of(*user).MatchesPlayed() : 0;
}

void SetText(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// A badge's count, which hides at none.
void SetCount(const Handle<Text>& badge, int count, int max) {
  if (!badge) return;
  badge->SetText(TicketPanelV2Filler::SetWithMaxValue(count, max));
  // The label sits on the badge's plate, which is what shows.
  badge->GetNode().Parent().SetActive(count > 0);
}

void ShowPrize(const TicketMaxPrizeElement& element, int64_t amount, std::string_view suffix,
               bool hideBelowOne) {
  // With hideBelowOne a prize of 0 hides its container and leaves the label untouched; without it
  // the container stays visible and the label reads the amount, even 0.
  if (element.container) element.container.SetActive(!hideBelowOne || amount >= 1);
  if (hideBelowOne && amount < 1) return;
  SetText(element.label, ui::CoreMotraFormatter::FormatNumber(amount) + std::string(suffix));
}

}  // namespace

// Must run before the node is activated, since OnEnable starts Open, which animates from the zero
// alpha and scale set here.
void TicketOverlayFiller::Fill(Ref<IntPanelContext> context) {
  currentContext_ = context;
  if (!context) return;
  SetText(label,
          Format(Localization::TextOr("Tickets_TicketOverlay_Subtext", "x{0}"), context->value));
  if (background) background->alpha = 0;
  if (popup) {
    popup->alpha = 0;
    popup->GetNode().SetLocalScale(0);
  }
  // Shown again here because Close hides it once the flying copy takes its place.
  if (ticket) ticket.SetActive(true);
}

// Brings the overlay in. The button stays hidden and isWaiting_ false until the sequence
// completes, so a Close during the entrance does nothing.
void TicketOverlayFiller::Open() {
  if (overButton) overButton.SetActive(false);
  auto sequence = tween::NewSequence();
  if (background) sequence.Insert(0, tween::To(*background, property::kAlpha, 0.75F, 0.75F));
  if (popup) {
    sequence.Insert(0, tween::To(*popup, property::kAlpha, 1.0F, 0.25F))
        .Insert(0, tween::Scale(popup->GetNode(), 1, 0.75F).SetEase(Ease::OutBack));
  }
  sequence.OnComplete(this, [this] {
    // Left while it came in: it opens again when the screen shows again.
    if (!GetNode().ActiveInHierarchy()) return;
    if (overButton) overButton.SetActive(true);
    isWaiting_ = true;
    StartRoutine(CloseByItself());
  });
  sequence.Play();
}

Routine TicketOverlayFiller::CloseByItself() {
  co_await Delay(TimeSpan::FromSeconds(automaticClose));
  // A tap may have closed the overlay during the delay; the flag is false by then and the timer
  // does nothing.
  if (isWaiting_) Close();
}

void TicketOverlayFiller::Close() {
  // Clearing the flag at once lets only one of the tap and the timer start the closing sequence.
  if (!isWaiting_) return;
  isWaiting_ = false;
  // The flying copy is placed exactly over the popup's ticket before that one is hidden, so the
  // swap is not seen. Scale is reset because an earlier flight left the copy at 0.2.
  if (ticketToAnimate && ticket) {
    ticketToAnimate.SetPosition(ticket.Position());
    ticketToAnimate.SetLocalScale(1);
    ticketToAnimate.SetActive(true);
    ticket.SetActive(false);
  }
  auto sequence = tween::NewSequence();
  sequence.InsertCallback(0, this, [this] {
    if (overButton) overButton.SetActive(false);
  });
  if (background) sequence.Insert(0, tween::To(*background, property::kAlpha, 0.0F, 0.75F));
  if (popup) {
    sequence.Insert(0, tween::Scale(popup->GetNode(), 0, 0.75F).SetEase(Ease::InBack))
        .Insert(0.5F, tween::To(*popup, property::kAlpha, 0.0F, 0.25F));
  }
  // The flight overlaps the popup's exit: the move and the shrinking run from 0.5 to 1.5 seconds,
  // and the fade from 1 to 1.5, so the ticket vanishes as it arrives.
  if (ticketToAnimate && animationTarget) {
    sequence.Insert(0.5F, tween::Move(ticketToAnimate, animationTarget.Position(), 1))
        .Insert(0.5F, tween::Scale(ticketToAnimate, 0.2F, 1))
        .Insert(1, tween::Fade(ticketToAnimate, 0, 0.5F));
  }
  // The panel listens to this event to replace the old count and the full bar with the real ones.
  sequence.OnComplete(this, [this] { OnAnimationFinished.RaiseGuarded(); });
  // Hides the overlay and puts both tickets back as the next showing expects them.
  sequence.OnKill(this, [this] {
    GetNode().SetActive(false);
    if (ticket) ticket.SetActive(true);
    if (ticketToAnimate) ticketToAnimate.SetActive(false);
  });
  sequence.Play();
}

void TicketTabElement::Set(int count) {
  if (counterContainer) counterContainer.SetActive(count > 0);
  SetText(countersTexts, ui::CoreMotraFormatter::FormatNumber(count));
}

void TicketTabElement::SetIcon(Ref<Sprite> sprite) {
  if (tabIcon) tabIcon->SetSprite(std::move(sprite));
}

// Made once and kept, because adding, removing and the comparison in OnStarted must all refer to
// the same target object.
Ref<ui::CurrencyGainedAnimationTarget> TicketTabElement::Target() {
  if (target_) return target_;
  target_ = MakeRef<ui::CurrencyGainedAnimationTarget>();
  target_->animationTarget = GetNode();
  target_->container = GetNode();
  target_->label = countersTexts;
  target_->calculateLabel = {this, &TicketTabElement::Counting};
  return target_;
}

void TicketTabElement::OnEnable() {
  // Without a gains controller the tab is just a static counter that Set fills.
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  gains->AddTarget(currency, Target());
  gains->AnimationStartedEvent.Subscribe(this,
                                         [this](const auto& args) { OnStarted(args.parameters); });
  gains->AnimationFinishedEvent.Subscribe(
      this, [this](const auto& args) { OnFinished(args.parameters); });
}

void TicketTabElement::OnDisable() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  gains->AnimationStartedEvent.Unsubscribe(*this);
  gains->AnimationFinishedEvent.Unsubscribe(*this);
  gains->RemoveTarget(currency, Target());
}

void TicketTabElement::OnStarted(const ui::CurrencyGainedAnimationParams& gain) {
  // Acts only on a gain of this tab's kind. A visible badge needs no preparation, and when another
  // target is current for the kind, the gain is not flying here.
  if (gain.currency != currency || gain.oldValue >= gain.newValue) return;
  if (!counterContainer || counterContainer.ActiveSelf()) return;
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (gains->GetCurrentTarget(currency) != Target()) return;
  // The hidden label may hold an old figure, so it is set to the balance before the gain, from
  // which the count starts.
  SetText(countersTexts, ui::CoreMotraFormatter::FormatNumber(gain.oldValue));
  // From none the badge waits for the count to reach one.
  counterContainer.SetActive(gain.oldValue >= 1);
}

// Receives the figure as formatted text, so it is compared with the formatted zero: "0" hides the
// badge, "1" shows it. The text is passed on unchanged.
std::string TicketTabElement::Counting(const std::string& count) {
  if (counterContainer)
    counterContainer.SetActive(count != ui::CoreMotraFormatter::FormatNumber(0));
  return count;
}

void TicketTabElement::OnFinished(const ui::CurrencyGainedAnimationParams& change) {
  if (change.currency != currency || !counterContainer) return;
  // The count shows what the change landed at, whatever a fill of the panel during its flight,
  // from the balance before it, made of it; one that is still to count shows as it counts.
  if (change.newValue < 1) {
    counterContainer.SetActive(false);
  } else if (countersTexts) {
    // Runs the label's present text through the same rule, so a badge hidden by a fill during the
    // flight reappears if it already reads one or more.
    Counting(countersTexts->GetText());
  }
}

// With a max of 9, a count of 9 gives "9" and 12 gives "9+"; with a max of 0, 12 gives "12".
std::string TicketPanelV2Filler::SetWithMaxValue(int count, int max) {
  if (max < 1) return ToText(count);
  return Format(count > max ? "{0}+" : "{0}", std::min(count, max));
}

int TicketPanelV2Filler::LastShownFreeTickets() {
  return SelectablePrefs::GetInt(LastShownKey(), -1);
}

// A first visit, stored as -1, does not count as a gain, so a new player's existing tickets are
// not celebrated.
bool TicketPanelV2Filler::HasNewTickets(int current) const {
  const int last = LastShownFreeTickets();
  return last != -1 && last < current;
}

void TicketPanelV2Filler::Awake() {
  sliderKey_ = Localization::TextOr("Tickets_FreeSliderFormat", "{0}/{1}");
  // Subscribed here and not in OnEnable, and left alone by OnDisable, so a chest opened while the
  // panel is hidden still reaches its row.
  if (const auto controller = ServiceLocator::TicketController())
    controller->OnChestRedeem.Subscribe(this, &TicketPanelV2Filler::OnChestRedeem);
}

// Each subscription made here is undone in OnDisable, so repeated showings do not handle an event
// twice. Without a controller none of them is made.
void TicketPanelV2Filler::OnEnable() {
  const auto controller = ServiceLocator::TicketController();
  if (!controller) return;
  controller->OnContextUpdate.Subscribe(this, &TicketPanelV2Filler::Fill);
  controller->OnLetterWon.Subscribe(this, &TicketPanelV2Filler::OnLetterWon);
  Shared<TicketPurchaseManager>().OnPurchaseDone.Subscribe(this,
                                                           &TicketPanelV2Filler::OnTicketBought);
  if (overlay)
    overlay->OnAnimationFinished.Subscribe(this, &TicketPanelV2Filler::CompleteSliderFill);
}

void TicketPanelV2Filler::OnDisable() {
  if (const auto controller = ServiceLocator::TicketController()) {
    controller->OnContextUpdate.Unsubscribe(this, &TicketPanelV2Filler::Fill);
    controller->OnLetterWon.Unsubscribe(this, &TicketPanelV2Filler::OnLetterWon);
  }
  Shared<TicketPurchaseManager>().OnPurchaseDone.Unsubscribe(this,
                                                             &TicketPanelV2Filler::OnTicketBought);
  if (overlay)
    overlay->OnAnimationFinished.Unsubscribe(this, &TicketPanelV2Filler::CompleteSliderFill);
}

void TicketPanelV2Filler::Fill(Ref<TicketPanelContext> context) {
  if (!context) {
    ServiceLocator::Log()->Error("Ticket Panel V2 Filler - No Context");
    return;
  }
  // Kept because the slider routines read the config later, after this call has returned.
  currentContext_ = context;
  // The panel itself is the tickets' introduction, which home offers until it has been seen.
  if (const auto steps = ServiceLocator::FTUEController();
      steps && !steps->CheckStep(ftue::FTUEController::TicketFtue00))
    steps->SetStep(std::string(ftue::FTUEController::TicketFtue00), true).Forget();
  const int free = FreeTickets();
  const int extra = ExtraTickets();
  // While a gain waits to be celebrated the tab keeps the old count: with 2 last shown and 3 held
  // it reads 2, until CompleteSliderFill writes 3. This has to come before FillSliderArea, which
  // saves the new count.
  const int shownFree =
      HasNewTickets(context->ticketsInfo.game.quantity) ? LastShownFreeTickets() : free;
  SetCount(freeTabsCounter, shownFree, freeTicketCountMax);
  SetCount(notificationCounter, free, freeTicketCountMax);
  SetCount(notificationCounterFTUE, free, freeTicketCountMax);
  // The extra tab starts from the balance before gains still in flight, while the notification
  // badge below gets the full count.
  SetCount(extraTabsCounter, BeforeGains(ui::CurrencyType::ExtraTickets, extra),
           extraTicketCountMax);
  SetCount(extra_notificationCounter, extra, extraTicketCountMax);
  if (noTickets) noTickets.SetActive(free < 1);
  if (scratchTicket) scratchTicket.SetActive(free > 0);
  const int won = context->config ? context->config->gameTicketWonAfterXMatches : 0;
  SetText(freeTicketsGained,
          Format(Localization::TextOr("Tickets_FreeTicketObtainedFormat", "+{0}"), won));
  if (freeLettersContainer) freeLettersContainer->Fill(std::string(kGameTicket));
  FillSliderArea();
  if (extra_noTickets) extra_noTickets.SetActive(extra < 1);
  if (extra_withTickets) extra_withTickets.SetActive(extra > 0);
  if (extra_scratchTicket) extra_scratchTicket.SetActive(extra > 0);
  if (extraLettersContainer) extraLettersContainer->Fill(std::string(kExtraTicket));

  // From here on only the largest prizes are drawn; without a config, or an entry for the player's
  // league, they stay as they were.
  if (!context->config || context->config->maxPrizes.IsEmpty()) return;
  const auto user = data::CurrentUser();
  const int league = user ? user->League().CurrentLeague() : 0;
  const auto entry = context->config->maxPrizes.Find(
      [&](const data::KorvexTicketConfig_MaxPrizes& each) { return each.league == league; });
  if (!entry) return;
  const auto show = [](const data::KorvexTicketConfig_MaxPrize& prize,
                       const TicketMaxPrizeElement& coins, const TicketMaxPrizeElement& tokens,
                       const TicketMaxPrizeElement& ingredients,
                       const TicketMaxPrizeElement& booster) {
    ShowPrize(coins, prize.coins, "", false);
    ShowPrize(tokens, prize.tokens, "", false);
    ShowPrize(ingredients, prize.ingredients, "", true);
    ShowPrize(booster, prize.divisionBooster, "m", true);
  };
  show(entry->prizes.extra, extra_maxPrizeCoins, extra_maxPrizeTokens, extra_maxPrizeIngredients,
       extra_maxPrizeBooster);
  show(entry->prizes.game, free_maxPrizeCoins, free_maxPrizeTokens, free_maxPrizeIngredients,
       free_maxPrizeBooster);
}

void TicketPanelV2Filler::CheckConditionSeconFTUEStep(bool v) {
  if (!v && secondStepReference) secondStepReference->CheckConditions();
}

void TicketPanelV2Filler::SetBlocker(bool on) {
  if (overButton) overButton.SetActive(on);
  CheckConditionSeconFTUEStep(on);
}

// Sets the slider's state for the moment before the animation and hands the rest to PlaySlider.
// The last count is read before the new one is saved, and then passed on as an argument, since the
// stored value no longer tells of the gain.
void TicketPanelV2Filler::FillSliderArea() {
  if (!currentContext_ || !currentContext_->config) return;
  const auto& config = *currentContext_->config;
  if (overButton) overButton.SetActive(freeTab && freeTab.ActiveInHierarchy());
  const int last = LastShownFreeTickets();
  const int current = FreeTickets();
  const bool capped = current >= config.maxFreeTickets;
  // At least 1, so the slider's range is never empty. Progress is held to it: with 5 matches
  // needed and 7 played, the value is 5.
  const int most = std::max(config.matchesForGameTicket, 1);
  const int value = std::min(most, MatchesPlayed());
  SelectablePrefs::SetInt(LastShownKey(), current);
  if (treskMatchesSlider) {
    treskMatchesSlider->SetRange(0, static_cast<float>(most));
    // With an unchanged ticket count the bar goes straight to its value; otherwise it stays where
    // it is for PlaySlider to move.
    if (last == current) treskMatchesSlider->SetValueWithoutNotify(static_cast<float>(value));
  }
  // The bar also shows when the gain has just reached the cap, so that it can be seen filling.
  // With a cap of 5, going from 4 to 5 shows it, while staying at 5 shows the notice that all
  // tickets are obtained.
  const bool showBar = current < config.maxFreeTickets ||
                       (current == config.maxFreeTickets && current - last > 0 && last != -1);
  if (slider) slider.SetActive(showBar);
  if (allTicketsObtained) allTicketsObtained.SetActive(!showBar);
  const bool gained = last != -1 && last < current;
  // After a gain the label first reads as complete, for example 5/5, though the new progress may
  // be 2/5; CompleteSliderFill writes that later.
  SetText(matchesCounter, Format(sliderKey_, gained ? most : value, most));
  // A run still waiting from an earlier fill would move the same slider and open the overlay with
  // old numbers.
  sliderRun_.Stop();
  if (GetNode().ActiveInHierarchy())
    sliderRun_ = StartRoutine(PlaySlider(last, current, most, value, capped));
}

void TicketPanelV2Filler::GlideSlider(float value, bool jump) {
  if (!treskMatchesSlider) return;
  // An earlier glide would go on writing its own values over the new one.
  tween::Kill(treskMatchesSlider->GetNode());
  if (jump) {
    treskMatchesSlider->SetValueWithoutNotify(value);
  } else {
    tween::SliderValue(treskMatchesSlider->GetNode(), value, kGlideSeconds);
  }
}

Routine TicketPanelV2Filler::PlaySlider(int last, int current, int most, int value, bool capped) {
  // Waits for the navigator and then for the free tab to be visible, so the animation is not spent
  // behind another screen or tab.
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  co_await WaitUntil([this] { return !freeTab || freeTab.ActiveInHierarchy(); });
  SetBlocker(true);
  // Nothing was gained, or this is the first showing: the bar glides to the current progress under
  // the blocker and no overlay opens.
  if (last == -1 || last >= current) {
    SetText(matchesCounter, Format(sliderKey_, value, most));
    GlideSlider(static_cast<float>(value), false);
    co_await Delay(TimeSpan::FromSeconds(kGlideSeconds));
    SetBlocker(false);
    co_return;
  }
  SetText(matchesCounter, Format(sliderKey_, most, most));
  // When the player already held the cap or more, there was no bar to watch filling, so it is set
  // to full without a glide or a wait.
  const bool jump =
      currentContext_ && currentContext_->config && last >= currentContext_->config->maxFreeTickets;
  GlideSlider(static_cast<float>(most), jump);
  if (!jump) co_await Delay(TimeSpan::FromSeconds(kGlideSeconds));
  // The overlay gets the number gained, so going from 2 to 4 tickets announces 2.
  OpenTicketObtainedOverlay(current - last);
  if (slider) slider.SetActive(!capped);
  if (allTicketsObtained) allTicketsObtained.SetActive(capped);
  SetBlocker(false);
}

// Runs once the overlay's ticket has landed. User data is read again, as it may have changed
// during the celebration.
void TicketPanelV2Filler::CompleteSliderFill() {
  if (!currentContext_ || !currentContext_->config) return;
  const int free = FreeTickets();
  SetCount(freeTabsCounter, free, freeTicketCountMax);
  const int most = std::max(currentContext_->config->matchesForGameTicket, 1);
  const int value = std::min(most, MatchesPlayed());
  const bool capped = free >= currentContext_->config->maxFreeTickets;
  // The full bar drops to zero first, so the glide shows progress towards the next ticket from the
  // start. At the cap the value is set at once, since the bar is hidden just after.
  if (treskMatchesSlider) treskMatchesSlider->SetValueWithoutNotify(0);
  SetText(matchesCounter, Format(sliderKey_, value, most));
  GlideSlider(static_cast<float>(value), capped);
  if (slider) slider.SetActive(!capped);
  if (allTicketsObtained) allTicketsObtained.SetActive(capped);
}

void TicketPanelV2Filler::OpenTicketObtainedOverlay(int value) {
  if (GetNode().ActiveInHierarchy()) StartRoutine(OpenOverlay(value));
}

Routine TicketPanelV2Filler::OpenOverlay(int value) {
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  if (!overlay) co_return;
  // Filling comes first: activating the node starts the opening animation, which needs the label
  // and start values in place.
  overlay->Fill(MakeRef<IntPanelContext>(value));
  overlay->GetNode().SetActive(true);
}

void TicketPanelV2Filler::OpenTicketPopup(std::string type) { OpenPopup(std::move(type)).Forget(); }

// Fetches the prizes before opening the popup, so it never opens without them. A failed fetch is
// logged and answered with a toast, and the panel stays as it is. A tap during navigation is
// ignored.
Task<> TicketPanelV2Filler::OpenPopup(std::string type) {
  const auto controller = ServiceLocator::TicketController();
  if (!controller || ServiceLocator::Navigator()->IsNavigating()) co_return;
  Optional<List<Ref<data::IExtendedPrize>>> prizes;
  {
    // Lives only in this block, so it ends before the popup is opened and also on the early
    // return.
    const LoadingCover cover;
    const auto outcome = co_await Settled(controller->GetTicketPrizes(type));
    if (!outcome) {
      ServiceLocator::Log()->Warning(
          Format("The ticket's prizes did not come: {0}", outcome.Error().Message()));
      kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
      co_return;
    }
    prizes = outcome.Value();
  }
  auto context = MakeRef<TicketPopupContext>();
  context->ticketType = type;
  context->prizes = *prizes;
  co_await ServiceLocator::Navigator()->Open(std::string(kTicketPopupV2), context);
}

void TicketPanelV2Filler::OnLetterWon(List<std::string> letter) {
  // The list must hold exactly the letter's short code and then the ticket type; other lengths are
  // dropped, as are letters won while the panel is hidden.
  if (letter.Count() != 2 || !GetNode().ActiveInHierarchy()) return;
  StartRoutine(AnimateLetter(letter[0], letter[1]));
}

Routine TicketPanelV2Filler::AnimateLetter(std::string shortCode, std::string ticketType) {
  const auto navigator = ServiceLocator::Navigator();
  // The letter is often won under another panel, so this holds until the tickets panel is the last
  // visible one and no navigation is running.
  co_await WaitUntil([navigator] {
    return navigator && !navigator->IsNavigating() &&
           navigator->GetCurrentVisiblePanels().LastOrDefault() == kTicketPanel;
  });
  co_await Delay(TimeSpan::FromSeconds(letterWonAnimationDelay));
  // A type that is neither kind gives an empty handle, and no row is animated.
  const auto row = ticketType == kGameTicket    ? freeLettersContainer
                   : ticketType == kExtraTicket ? extraLettersContainer
                                                : Handle<TicketLetterContainerFiller>();
  if (row) row->NewLetterObtained(shortCode);
}

void TicketPanelV2Filler::OnChestRedeem(std::string ticketType) {
  if (ticketType == kGameTicket && freeLettersContainer) freeLettersContainer->ChestObtained();
  if (ticketType == kExtraTicket && extraLettersContainer) extraLettersContainer->ChestObtained();
}

void TicketPanelV2Filler::BuyExtraTicket() {
  Shared<TicketPurchaseManager>().Purchase("extra_ticket_1");
}

// Does not fill the panel itself: the new context comes back through the OnContextUpdate
// subscription, which calls Fill.
void TicketPanelV2Filler::OnTicketBought() {
  if (const auto controller = ServiceLocator::TicketController()) controller->ForceUpdateContext();
}

}  // namespace tresk::tombola
