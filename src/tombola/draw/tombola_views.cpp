/*
 * Runs the tombola's screens from choosing cards to the end of the draw, with the shared
 * TombolaController holding the chosen card type, the quantity, the cards and the prizes between
 * them. The join and quantity screens show inventory balances and hand the player's choice to that
 * controller. The waiting screen counts down to a slot and then calls PlayMatch, going on to a
 * later slot while the player is still waiting. The draw is a loop in Replay that asks the
 * controller for one number at a time; the extraction event starts a step that animates, marks and
 * celebrates, and the step's end raises canContinue_ to release the loop. Fill must come before
 * the focus callback, since the replay needs its context. Coroutines check after their waits that
 * their screen is still there before they touch it.
 */
#include "tombola/draw/tombola_views.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cloud/presence/online_status_manager.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "match/join/choose_table_context.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/culture.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/buttons.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"
#include "ui/labels/size_equalizers.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::tombola {
namespace {

// Reads as zero while no inventory service is registered, so the screens then show empty balances
// instead of failing.
int64_t BalanceOf(data::CurrencyType type) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(data::CurrencyConversion::GetInventoryKey(type)) : 0;
}

/// Fulfilled once no navigation runs: as the one under way ends by entering its screen, in that
/// very frame, or else in the first later frame without one.
Promise<> NavigationEnded() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || !navigator->IsNavigating()) co_return;
  // Two signals can fulfil this: the end of a transition, which comes in the same frame, and the
  // navigator's unlocking, which covers a navigation that ends without such an event.
  const PromiseResolutionSource<> ended;
  // One transition may end while another navigation is already running, so the handler asks again
  // before it fulfils.
  const Subscription entered = navigator->OnEndTransition.Subscribe(kNoOwner, [ended] {
    if (!ServiceLocator::Navigator()->IsNavigating()) ended.Fulfill();
  });
  navigator->WaitUntilUnlocked().Then(kNoOwner, [ended] { ended.Fulfill(); });
  co_await ended.Promise();
  entered.Cancel();
}

}  // namespace

// The join screen.

void JoinTombolaFiller::OnEnable() {
  if (!snappedScroll) return;
  // Paired with OnDisable, so that a screen enabled again does not answer each snap twice.
  snappedScroll->OnSnap.Subscribe(this, &JoinTombolaFiller::OnSnap);
  snappedScroll->OnUnsnap.Subscribe(this, &JoinTombolaFiller::OnUnsnap);
}

void JoinTombolaFiller::OnDisable() {
  if (!snappedScroll) return;
  snappedScroll->OnSnap.Unsubscribe(this);
  snappedScroll->OnUnsnap.Unsubscribe(this);
}

void JoinTombolaFiller::SetFooter(int idx, bool status) {
  // Footers are found by their id, not by their position in the list; a page without a footer is
  // passed over.
  const auto footer =
      footerElements.Find([idx](const FooterElement& each) { return each.id == idx; });
  if (footer && footer->footerAnimator) footer->footerAnimator->SetBool("Visible", status);
}

void JoinTombolaFiller::Fill(Ref<TombolaStatus> status) {
  status_ = status;
  // Refreshed before the null check below: OnFocus passes status_, which is null until a first
  // status has come, and the balances must show even then.
  OnCardPurchase();
  // The pages open once on the kind held most; coming back, they stay where the player left them.
  if (status && !std::exchange(snappedOnce_, true)) SnapToFullestPage().Forget();
  if (!status || !status->config) return;
  const auto& config = *status->config;
  if (playedMatchesSlider) {
    // The range keeps a width of at least one when the configured number of matches is zero; the
    // label below shows the configured number as it is, such as "3/5".
    playedMatchesSlider->SetRange(0, static_cast<float>(std::max(config.matchesForFreeCard, 1)));
    playedMatchesSlider->SetValue(static_cast<float>(status->played));
  }
  if (playedLabel)
    playedLabel->SetText(Format("{0}/{1}", status->played, config.matchesForFreeCard));
  if (missionFiller) missionFiller->FIll(std::max(config.goldenNumbers.target, 1), status->golden);
}

Task<> JoinTombolaFiller::SnapToFullestPage() {
  if (!snappedScroll) co_return;
  const auto scroll = snappedScroll;
  // The handle is copied into the lambda, and a scroll that has gone also ends the polling, so the
  // wait cannot hang on it; the check after the second wait tells the two cases apart.
  co_await PollUntil(this, [scroll] { return !scroll || scroll->Initialized(); });
  // The page is chosen as the screen stands, in the frame that its entrance ends.
  co_await NavigationEnded();
  if (!scroll) co_return;
  // Free, token and paid: the largest balance wins, and a later page wins a tie.
  int page = 0;
  // Starts below any real balance, so that zero can win too. With 4, 4 and 1 held, page 0 is
  // taken, then page 1 by the tie, and page 2 is refused; with nothing held at all, the ties lead
  // to page 2.
  int64_t most = -1;
  // The order must match the order of the scroll's pages, as the index found here is the page
  // snapped to.
  const data::CurrencyType kinds[] = {data::CurrencyType::TombolaFreeCards,
                                      data::CurrencyType::TombolaTokenCards,
                                      data::CurrencyType::TombolaPaidCards};
  for (int i = 0; i < 3; ++i) {
    const int64_t held = BalanceOf(kinds[i]);
    if (held >= most) {
      most = held;
      page = i;
    }
  }
  scroll->SnapInstant(page);
  // The footer is lit here directly, so the first page's mark does not depend on OnSnap.
  SetFooter(page, true);
}

void JoinTombolaFiller::PlayForFreeCards() {
  ServiceLocator::Navigator()->Open(match::kChooseTablePanel).Forget();
}

// Shows balances and the free card cap anew, both on Fill and after a purchase. Without a
// configuration the button and the text stay as they were.
void JoinTombolaFiller::OnCardPurchase() {
  for (const auto& box : cardFillers) box->Fill();
  const auto config = data::RemoteConfig()->SyncTombolaConfig();
  if (!config) return;
  // A balance above the cap counts as full as well: with a cap of 10, holding 12 also turns the
  // button off.
  const bool full = BalanceOf(data::CurrencyType::TombolaFreeCards) >= config->maxFreeCards;
  if (freePanelButton) freePanelButton->SetInteractable(!full);
  if (!maxFreeCardsText) return;
  maxFreeCardsText->SetText(
      full ? Format(Localization::TextOr("Tombola_MaxFreeCards",
                                         "ATTENZIONE: PUOI ACCUMULARE AL MASSIMO {0} CARTELLE."),
                    config->maxFreeCards)
           : Localization::TextOr("Tombola_NextCard",
                                  "GIOCA A TRESK PER OTTENERE CARTELLE GRATIS!"));
}

void JoinTombolaFiller::Play(int index) {
  // The index is a position in cardFillers, and the card type comes from the filler found there;
  // an index outside the list does nothing.
  if (index < 0 || index >= cardFillers.Count()) return;
  Shared<TombolaController>().SelectCardType(cardFillers[index]->cardType);
}

void JoinTombolaFiller::BuyCard(int index) {
  if (index < 0 || index >= cardFillers.Count()) return;
  Buy(cardFillers[index]->cardType).Forget();
}

// The card type is taken by value, since the coroutine goes on after BuyCard has returned. The
// balances are then read again from the inventory instead of being counted up here.
Task<> JoinTombolaFiller::Buy(std::string cardType) {
  co_await Settled(Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(cardType));
  OnCardPurchase();
}

// The number of cards.

void ShowCardGraphic(const List<TombolaCardGraphic>& graphics, data::CurrencyType cardType) {
  for (const auto& each : graphics) {
    if (each.graphic) each.graphic.SetActive(each.cardType == cardType);
  }
}

void TombolaSelectQuantityFiller::Fill(Ref<TombolaSelectQuantityContext> context) {
  context_ = context;
  if (!context) return;
  const int64_t held = BalanceOf(context->CardType);
  if (cardQuantityLabel) cardQuantityLabel->SetText(Format(Culture::Current(), "{0:n0}", held));
  ShowCardGraphic(cardGraphics, context->CardType);
  // The lower bound is 1, or MaxQuantity when that is smaller, because std::clamp needs its lower
  // bound not to exceed its upper one. With a maximum of 6, a quantity of 0 becomes 1; with a
  // maximum of 0 it stays 0.
  context->Quantity =
      std::clamp(context->Quantity, std::min(1, context->MaxQuantity), context->MaxQuantity);
  // A change by nothing draws the number, sets the three buttons and tells the controller the
  // quantity as just clamped.
  Change(0);
}

// Stores the value as given: no clamping, no redraw and no word to the controller. Change does the
// first two around it, and Play sends the stored value once more.
void TombolaSelectQuantityFiller::UpdateCardQuantity(int value) {
  if (context_) context_->Quantity = value;
}

void TombolaSelectQuantityFiller::Change(int by) {
  if (!context_) return;
  const int least = std::min(1, context_->MaxQuantity);
  // With a maximum of 3 and 3 chosen, one more gives 4, which is clamped back to 3 and leaves the
  // "more" button off. With a maximum of 0 both bounds are 0 and all three buttons are off.
  UpdateCardQuantity(std::clamp(context_->Quantity + by, least, context_->MaxQuantity));
  if (quantity) quantity->SetText(ToText(context_->Quantity));
  // A bound reached greys its button, so that a tap that could change nothing is not offered.
  if (less) less->SetInteractable(context_->Quantity > least);
  if (more) more->SetInteractable(context_->Quantity < context_->MaxQuantity);
  if (play) play->SetInteractable(context_->Quantity > 0);
  Shared<TombolaController>().SelectCardQuantity(context_->Quantity);
}

void TombolaSelectQuantityFiller::Play() {
  if (!context_ || context_->Quantity < 1) return;
  // A second tap as the waiting room it opened comes in asks for no second seat.
  if (const auto navigator = ServiceLocator::Navigator(); navigator && navigator->IsNavigating()) {
    return;
  }
  // Sent again because UpdateCardQuantity may have changed the quantity without telling the
  // controller, and PlayTombola follows at once.
  Shared<TombolaController>().SelectCardQuantity(context_->Quantity);
  Shared<TombolaController>().PlayTombola().Forget();
}

// The wait.

void WaitingTombolaFiller::Fill(Ref<TombolaWaitingContext> context) {
  if (!context) return;
  if (quantityText) {
    quantityText->SetText(
        Format(Localization::TextOr("Tombola_SelectedCardQuantity", "{0} CARTELLE IN USO"),
               context->Quantity));
  }
  // Puts back what an earlier countdown may have left, since CountTo ends by showing
  // matchAboutToStart.
  if (countdown) countdown->GetNode().SetActive(true);
  if (matchAboutToStart) matchAboutToStart.SetActive(false);
  // Must be set before ShowAnimation, which does nothing without a context.
  context_ = context;
  ShowCardGraphic(cardGraphics, context->CardType);
  ShowAnimation();
  const auto config = data::RemoteConfig()->SyncTombolaConfig();
  // Draws less than a second apart give no slot to count to, so the player gets a message and
  // neither routine is started.
  if (!config || config->matchFrequencySeconds < 1) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    return;
  }
  // A second Fill replaces the running countdown; two of them side by side would each call
  // PlayMatch.
  if (countdown_) countdown_.Stop();
  countdown_ =
      StartRoutine(CountDown(Shared<TombolaController>().NextStart(*config, TrustedUtcNow())));
  if (throwing_) throwing_.Stop();
  // ThrowBalls uses velvet without checking it, so it is started only when there is one.
  if (velvet) throwing_ = StartRoutine(ThrowBalls());
}

void WaitingTombolaFiller::ShowAnimation() {
  // A call before Fill is not lost: animationType keeps its value, and Fill calls this again once
  // the card type is known.
  if (!context_) return;
  const TombolaIcon* icon = nullptr;
  for (const auto& each : tombolaIconSprites) {
    // The search does not stop at a match, so the last entry for a card type wins; with no entry
    // the pictures keep what they show.
    if (each.cardType == context_->CardType) icon = &each;
  }
  for (const auto& image : icons) {
    if (icon) image->SetSprite(icon->sprite);
  }
  // All are hidden first and only the first entry of the wanted type is shown after, so a type
  // without an entry leaves no animation on screen.
  for (const auto& each : animations) each.root.SetActive(false);
  for (const auto& each : animations) {
    if (each.type != animationType) continue;
    each.root.SetActive(true);
    if (each.type == AnimationType::Velvet) {
      if (velvetSackBall && icon) velvetSackBall->SetSprite(icon->ball);
      if (ballLabel && icon) ballLabel->color = icon->ballTextColor;
    }
    break;
  }
}

// The focus governs only the ticking sound; the countdown itself goes on without it. StopAllSounds
// clears the same flag, and only this method raises it.
void WaitingTombolaFiller::Focus(bool entered) { ticking_ = entered; }

// Neither routine is tied to the focus, and ThrowBalls never ends by itself, so both are stopped
// here.
void WaitingTombolaFiller::OnExit() {
  StopAllSounds();
  if (countdown_) countdown_.Stop();
  countdown_ = nullptr;
  if (throwing_) throwing_.Stop();
  throwing_ = nullptr;
}

Routine WaitingTombolaFiller::ThrowBalls() {
  // One ball every while, on a delay, so that the loop sleeps between two throws.
  for (;;) {
    velvet->animator->SetTrigger("Throw");
    co_await Delay(1.6);
  }
}

// Each turn waits for one slot and tries to join its draw. It ends when the player is no longer on
// the waiting panel, when the configuration is missing, or when no later slot can be found.
Routine WaitingTombolaFiller::CountDown(DateTime start) {
  for (;;) {
    co_await CountTo(start);
    const auto navigator = ServiceLocator::Navigator();
    // A countdown that is over as the screen comes in (back to a seat whose draw has begun) joins
    // once it is in, or the draw's answer would find no waiting room to open it from.
    if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
    // Leaving the screen before the start never joins the draw.
    if (navigator->CurrentPanel != kWaitingPanel) co_return;
    auto& controller = Shared<TombolaController>();
    co_await controller.PlayMatch();
    // A seat that the server holds for a later slot is waited for in turn. A join that failed
    // leaves the player waiting: the countdown goes on to the next slot, whose start joins again.
    const auto config = data::RemoteConfig()->SyncTombolaConfig();
    // Being on another panel after PlayMatch means that the wait is over, so no further slot is
    // sought.
    if (!config || navigator->CurrentPanel != kWaitingPanel) co_return;
    const DateTime now = TrustedUtcNow();
    DateTime later = controller.NextStart(*config, now);
    // NextStart may still give the slot just tried. The next one is then sought from now, or from
    // one second past the start if the clock has not passed it: with a start of 12:00:00 and the
    // same time now, the search begins at 12:00:01.
    if (later <= start) later = GetNextStartMatch(*config, now > start ? now : start.AddSeconds(1));
    // Each turn needs a strictly later start. With the same one CountTo would return at once, and
    // the loop would try to join again and again without a wait.
    if (later <= start) co_return;
    start = later;
    if (matchAboutToStart) matchAboutToStart.SetActive(false);
  }
}

Task<> WaitingTombolaFiller::CountTo(DateTime start) {
  for (;;) {
    const TimeSpan left = start - TrustedUtcNow();
    if (left.Ticks() <= 0) break;
    // The cast drops the fraction and the added one rounds up, so the label never shows zero while
    // time is left: 59.3 seconds give 60 and "01:00", and 0.4 gives "00:01". Minutes are not
    // turned into hours: 3700 gives "61:40".
    const int seconds = static_cast<int>(left.TotalSeconds()) + 1;
    if (countdown) countdown->SetText(Format("{0:00}:{1:00}", seconds / 60, seconds % 60));
    if (ticking_) kit::PlaySound(timerSound);
    // Sleeps a second at most and, at the end, only what is left, so the countdown ends at the
    // start and not up to a second after it. The time left is measured anew each turn, so late
    // wake-ups do not add up.
    co_await Delay(TimeSpan::FromSeconds(std::min(1.0, left.TotalSeconds())));
  }
  StopAllSounds();
  if (countdown) countdown->SetText("00:00");
  if (matchAboutToStart) matchAboutToStart.SetActive(true);
}

// The draw.

namespace {

SimpleLogger& HallLog() { return *ServiceLocator::Log(); }

void SetPresence(const char* status) {
  if (const auto presence = Services::GetIfRegistered<cloud::OnlineStatusManager>())
    presence->SetOnlineStatus(status).Forget();
}

}  // namespace

void TombolaFiller::OnEnable() {
  SetPresence(cloud::OnlineStatusManager::STATUS_PLAYING);
  auto& controller = Shared<TombolaController>();
  controller.onTombolaExtraction.Subscribe(this, &TombolaFiller::OnTombolaExtraction);
  controller.onTombolaCardsChange.Subscribe(this, &TombolaFiller::OnCardsChange);
  controller.onGoldenNumberMarked.Subscribe(this, &TombolaFiller::OnGoldenNumberMarked);
}

void TombolaFiller::OnDisable() {
  // The controller is shared beyond this screen, so each of the three subscriptions made in
  // OnEnable is taken back here.
  auto& controller = Shared<TombolaController>();
  controller.onTombolaExtraction.Unsubscribe(this);
  controller.onTombolaCardsChange.Unsubscribe(this);
  controller.onGoldenNumberMarked.Unsubscribe(this);
}

void TombolaFiller::Fill(Ref<TombolaContext> context) {
  if (!context) return;
  ctx_ = context;
  // Lets SimulateMatch start a replay for this context; without it a screen filled a second time
  // would never play its draw.
  started_ = false;
  if (playersNumberLabel) {
    playersNumberLabel->SetText(
        Format(Localization::TextOr("Tombola_PlayerNumber", "Giocatori: {0}"),
               context->tombola.match.players));
  }
  // The default look is set first, so a card type without an entry in graphics still gets one. The
  // parts filled below take current_, so it must be settled before them.
  current_ = GraphicsOf({});
  for (const auto& each : graphics) {
    if (each.cardType == context->CardType) current_ = each.graphics;
  }
  if (extractionAnimator) extractionAnimator->Fill(current_);
  if (celebrationTicklerFiller) celebrationTicklerFiller->Init(current_, context->CardType);
  if (tombolaPrizeFiller) tombolaPrizeFiller->Init(current_);
  if (settings) settings->Fill(context);
  goldenCounter_ = 0;
  if (goldenNumberCounter)
    goldenNumberCounter->SetText(Format(Culture::Current(), "{0:n0}", goldenCounter_));
  if (currentNumberLabel) currentNumberLabel->SetText("");
  filled_ = false;
  FillPortait(true);
  if (decorationTitle) decorationTitle->SetSprite(current_.title);
}

void TombolaFiller::FillCards(bool forceReset) { FillPortait(forceReset); }

// Matches the card views to the controller's cards in three steps: a reset trims the surplus,
// missing views are built, and all views are filled. With 5 default slots, 8 old views and 3
// cards, three views go and the last two of the five are filled with no card; with 7 cards,
// CardView_5 and CardView_6 are built anew.
void TombolaFiller::FillPortait(bool forceReset) {
  if ((!filled_ || forceReset) && cardsContainer.Count() > defaultCardNumber) {
    HallLog().Info("FORCE RESET WITH CARDS {0} and DEFAULT {1}", cardsContainer.Count(),
                   defaultCardNumber);
    // Removed from the end, so the first slots keep their views and the names given by count below
    // stay unique.
    while (cardsContainer.Count() > defaultCardNumber) {
      HallLog().Info("REMOVED CARD WITH INDEX {0}", cardsContainer.Count() - 1);
      cardsContainer.RemoveLast()->GetNode().DestroyNow();
    }
  }
  const auto& cards = Shared<TombolaController>().CardsMap;
  while (cardTemplate && portaitContainer && cardsContainer.Count() < cards.Count()) {
    cardsContainer.Add(Instantiate<CardFiller>(cardTemplate, portaitContainer,
                                               "CardView_" + ToText(cardsContainer.Count())));
  }
  for (int i = 0; i < cardsContainer.Count(); ++i)
    cardsContainer[i]->Fill(i < cards.Count() ? &cards[i] : nullptr, current_, forceReset);
  // Measured once the screen has come in and is laid out, when the replay starts.
  if (!filled_) {
    filled_ = true;
    // Only noted here; SimulateMatch does the measuring when the focus arrives.
    equalizePending_ = true;
  }
}

void TombolaFiller::EqualizeNumbers() {
  // Every number of every card at one size, once the screen is laid out.
  if (!numberSizeEqualizer || !GetNode().ActiveInHierarchy()) return;
  List<Handle<Text>> numbers;
  for (const auto& view : cardsContainer) {
    for (const auto& cell : view->caselle) numbers.Add(cell->value);
  }
  numberSizeEqualizer->Resize(numbers);
}

void TombolaFiller::OnCardsChange() {
  HallLog().Debug("FILLING CARDS AFTER CARDS CHANGE");
  // Not forced, and filled_ is already set after Fill, so no view is destroyed in the middle of a
  // draw; the existing ones are filled again.
  FillPortait(false);
}

void TombolaFiller::UpdateCardHeaders() {
  const auto prize = Shared<TombolaController>().GetCurrentPrize();
  HallLog().Debug("UPDATING HEADERS WITH PRIZE {0} and orientation {1}",
                  prize ? prize->name : std::string(), "Portrait");
  for (const auto& view : cardsContainer) view->UpdateHeader();
}

void TombolaFiller::SimulateMatch(bool entered) {
  // One replay for each Fill: when the focus comes back after another panel, started_ keeps the
  // draw from beginning again.
  if (!entered || started_ || !ctx_) return;
  started_ = true;
  if (std::exchange(equalizePending_, false)) EqualizeNumbers();
  if (replay_) replay_.Stop();
  replay_ = StartRoutine(Replay());
}

// Plays the draw as a hand-over between this loop and the extraction steps: the loop asks for a
// number, then waits until canContinue_ is raised. Leaving the screen is checked after each wait,
// before another number is asked for.
Routine TombolaFiller::Replay() {
  auto& controller = Shared<TombolaController>();
  if (extractionAnimator) extractionAnimator->ResetAnimation();
  for (const auto& view : cardsContainer) view->Init();
  if (topPlayersFiller) topPlayersFiller->Reset();
  if (tombolaPrizeFiller) {
    const auto prize = controller.GetCurrentPrize();
    tombolaPrizeFiller->Fill(prize ? &*prize : nullptr);
  }
  controller.InitMatch();
  UpdateCardHeaders();
  if (musicController) musicController->PlayMusic();
  // The draw is paced on its screen: left before its end, it stops there and opens no end screen
  // over wherever the player went; its winnings wait on the server for the next visit home.
  const auto left = [] {
    // Looks among all visible panels and not only at the current one, so a panel opened over a
    // draw that stays visible does not count as leaving it.
    if (ServiceLocator::Navigator()->GetCurrentVisiblePanels().Contains(std::string(kTombolaPanel)))
      return false;
    HallLog().Info("THE DRAW WAS LEFT BEFORE ITS END");
    return true;
  };
  co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
  if (left()) co_return;
  HallLog().Info("SIMULATE MATCH");
  while (controller.NextExtraction()) {
    // Lowered for every number, then polled once a frame until DoNextStep or a long pause raises
    // it.
    canContinue_ = false;
    HallLog().Debug("WAITING FOR NEXT EXTRACTION");
    while (!canContinue_) co_await NextFrame();
    if (left()) co_return;
  }
  // Reached only when the numbers have run out and the player is still on the screen.
  controller.EndMatch();
  co_await ServiceLocator::Navigator()->Open(std::string(kEndGamePanel), ctx_);
}

void TombolaFiller::OnTombolaExtraction(const Extraction& extraction) {
  // RunStep takes the extraction by value, because its coroutine goes on after this handler and
  // the event's reference have ended.
  RunStep(extraction).Forget();
}

Task<> TombolaFiller::RunStep(Extraction extraction) {
  const Handle<TombolaFiller> self(this);
  try {
    co_await HandleExtraction(extraction);
  } catch (...) {
    // A step that fails is told, and the draw goes on with the next number.
    if (!self) co_return;
    HallLog().LogException(ErrorPtr::Current());
    DoNextStep();
  }
}

void TombolaFiller::OnApplicationPause(bool paused) {
  if (paused) {
    suspensionTime_ = Clock::RealTime();
    HallLog().Info("APP PAUSED with time {0}", suspensionTime_);
    return;
  }
  const double away = Clock::RealTime() - suspensionTime_;
  // With the default of 10 seconds, 4 seconds away change nothing, while 15 let the replay ask for
  // the next number at its next frame. The step under way is not cancelled by this.
  if (started_ && away > delaySuspension) canContinue_ = true;
  HallLog().Info("APP RESUMED after {0} seconds", away);
}

Task<> TombolaFiller::HandleExtraction(Extraction extraction) {
  // A step under way ends even when the screen goes; it stops at its next wait if it is gone.
  const Handle<TombolaFiller> self(this);
  auto& controller = Shared<TombolaController>();
  const auto before = controller.GetCurrentPrize();
  HallLog().Debug("BEFORE HEADER UPDATE CURRENT PRIZE IS {0}",
                  before ? before->name : std::string());
  if (currentNumberLabel) currentNumberLabel->SetText(ToText(extraction.number));
  if (extractionAnimator) co_await extractionAnimator->AnimateExtraction(extraction);
  if (!self) co_return;
  FillPortait(false);
  // A number with winners uses up the prize; any other only looks at it. The won prize is kept in
  // this local value, since the controller is asked again after the celebration for the prize to
  // play for next.
  const auto prize =
      extraction.winners ? controller.ConsumeCurrentPrize() : controller.GetCurrentPrize();
  // With no prize left, the marking and the top players receive an empty one.
  const TombolaExtraction paired{.extraction = extraction,
                                 .currentPrize = prize ? *prize : TombolaPrize{}};
  co_await HandleMark(paired);
  if (!self) co_return;
  if (extraction.winners && prize) {
    HallLog().Debug("SHOWING PRIZE ANIMATIONS");
    // The celebration is started first and awaited only after the log entry, so the entry is
    // written while it runs.
    const auto shown = ShowPrizeAnimations(*prize);
    HallLog().Debug(
        "EXTRACTION EVENT CONSUMED FOR number: {0} winners: {1} TopPlayers: {2} prize: {3}",
        extraction.number, extraction.winners, extraction.topPlayers.Count(), prize->name);
    co_await shown;
    if (!self) co_return;
    HallLog().Debug("NEXT STEP AFTER ANIMATION");
    if (celebrationTicklerFiller) celebrationTicklerFiller->ExitAnimation();
    if (tombolaPrizeFiller) {
      const auto next = controller.GetCurrentPrize();
      // A null prize tells the filler that none is left to play for.
      tombolaPrizeFiller->Fill(next ? &*next : nullptr);
    }
  } else {
    HallLog().Debug(
        "EXTRACTION EVENT CONSUMED FOR number: {0} winners: {1} TopPlayers: {2} prize: {3}",
        extraction.number, extraction.winners, extraction.topPlayers.Count(),
        prize ? prize->name : std::string());
  }
  // Both branches meet here. Without this call the replay would wait frame after frame; the early
  // returns above skip it only when the screen is gone.
  DoNextStep();
}

Task<> TombolaFiller::HandleMark(TombolaExtraction extraction) {
  const Handle<TombolaFiller> self(this);
  const int number = extraction.extraction.number;
  // Automatic marking marks at once and then waits one second by default. Otherwise the number
  // stands for two seconds, blinks for two more and is marked after four in all.
  if (Shared<TombolaController>().AutoFillEnabled()) {
    MarkCards(extraction);
    co_await Delay(TimeSpan::FromSeconds(automaticWaitTime));
    if (!self) co_return;
    HallLog().Debug("AUTO MARKING WAITING TIME END for extraction {0}", number);
    co_return;
  }
  HallLog().Debug("WAITING TIME for extraction {0}", number);
  co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
  if (!self) co_return;
  HallLog().Debug("BLINKING TIME for extraction {0}", number);
  BlinkCards(extraction.extraction);
  co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
  if (!self) co_return;
  HallLog().Debug("MARKING TIME for extraction {0}", number);
  MarkCards(extraction);
}

void TombolaFiller::MarkCards(const TombolaExtraction& extraction) {
  bool marked = false;
  // The operator |= does not cut the loop short, so every card is marked even after the first hit,
  // and the sound plays once however many cards have the number.
  for (const auto& view : cardsContainer) marked |= view->Mark(extraction.extraction);
  if (marked) kit::PlaySound("tombolaMarked");
  // Sorting, headers and top players come after the marking loop, so that they work from cards
  // that already carry this number.
  Shared<TombolaController>().SortCards();
  UpdateCardHeaders();
  HallLog().Debug("Filling top players for extraxction {0}", extraction.extraction.number);
  if (topPlayersFiller && ctx_) {
    const auto me = data::CurrentUser();
    topPlayersFiller->Fill(extraction, me ? me->UserId : std::string(), current_,
                           ctx_->tombola.match);
  }
}

void TombolaFiller::BlinkCards(const Extraction& extraction) {
  bool blinking = false;
  // The blinking is given the same time that HandleMark waits afterwards, so the marks follow as
  // it ends.
  for (const auto& view : cardsContainer) blinking |= view->Blink(extraction, defaultWaitTime);
  if (blinking) kit::PlaySound("tombolaBlinking");
}

Promise<> TombolaFiller::ShowPrizeAnimations(const TombolaPrize& prize) {
  // An already fulfilled promise lets the caller await the result in the same way when there is
  // nothing to show.
  if (!celebrationTicklerFiller || !ctx_) return Promise<>::Fulfilled();
  return celebrationTicklerFiller->Fill(prize, ctx_->tombola.match.FeaturedPlayers());
}

void TombolaFiller::DoNextStep() {
  HallLog().Debug("DO NEXT STEP");
  // Only raises a flag; the replay sees it at its next frame, and raising it twice before then
  // still releases a single number.
  canContinue_ = true;
}

void TombolaFiller::OnGoldenNumberMarked(const TombolaBox& box) {
  HallLog().Verbose("GOT BOX from card: {2} col: {0} row: {1}", box.column, box.row, box.cardIdx);
  // Counts the golden numbers marked since the last Fill, which sets it back to zero.
  ++goldenCounter_;
  if (goldenNumberCounter)
    goldenNumberCounter->SetText(Format(Culture::Current(), "{0:n0}", goldenCounter_));
  if (goldenNumberAnimator) goldenNumberAnimator->SetTrigger("Pulse");
  for (const auto& view : cardsContainer) {
    // View ids start at 1 and box indices at 0, so a box with cardIdx 2 belongs to the view with
    // id 3. The id is compared rather than the position in the list, which need not follow it.
    if (view->id != box.cardIdx + 1) continue;
    HallLog().Verbose("ANIMATE GOLDEN MARK FOR CARD {0} FROM BOX WITH CARDIDX {1}", view->id,
                      box.cardIdx);
    view->AnimateGoldenMark(box.row, box.column);
  }
}
}  // namespace tresk::tombola
