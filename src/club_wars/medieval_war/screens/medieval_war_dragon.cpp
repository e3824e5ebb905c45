/*
 * Drives the dragon popups of the medieval war: the rules scroll, the choice between fighting and
 * feeding, the choice of a rival, the tribute and the fight. Fill puts a war context on screen;
 * the target, feed and attack popups also listen to the controller's OnContextUpdated while
 * enabled, so a changed war state refills them. Taps go through the shared MedievalWarController
 * or open another panel. The feed and attack bars keep their last fraction in per-user
 * preferences, and each refill animates from that value to the new one before testing whether the
 * popup should close.
 */
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"

#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_match_start.h"
#include "club_wars/medieval_war/screens/medieval_war_popups.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/emblems/emblem_filler.h"
#include "data/services/notification_hooks.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/market/market_views.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "ui/animation/animator_proxy.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

/// Ends when the sequence does, however it ends. A routine stopped meanwhile leaves it to run.
Promise<> Played(Component& owner, const Sequence& sequence) {
  PromiseResolutionSource<> ended;
  sequence.OnKill(owner, [ended] { ended.Fulfill(); });
  return ended.Promise();
}

// With no navigator registered this counts as free, so a routine waiting on it cannot hang there.
bool NavigatorFree() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || !navigator->IsNavigating();
}

}  // namespace

// Without a status there are no figures to show, so the popup goes back by itself once navigation
// has ended. Otherwise the damage and its interval go into whichever of the two labels is set, and
// the parchment opens.
void MedievalWarDragonInfoFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) {
    StartRoutine(GoBack());
    return;
  }
  const auto& config = context->status->round.dragon.config;
  const std::string every = ParseTimespan(config.DamageFrequency());
  if (ruleDLabelInfo) {
    ruleDLabelInfo->SetText(Format(
        Localization::TextOr("MedievalWar_DragonChoiceInfo_InfoRuleD",
                             "Scegliete velocemente, perchè il drago infligge <color=#FBB03B>{0} "
                             "danni</color> al vostro castello ogni <color=#FBB03B>{1}</color>!"),
        config.damageValue, every));
  }
  if (ruleDLabelScroll) {
    ruleDLabelScroll->SetText(Format(
        Localization::TextOr("MedievalWar_Dragon_InfoRuleD",
                             "Scegliete velocemente, perchè il drago infligge <color=#006837>{0} "
                             "danni</color> al vostro castello ogni <color=#006837>{1}</color>!"),
        config.damageValue, every));
  }
  ToggleScroll(true);
}

// Shows at most two units and drops what is smaller, without rounding up. With the fallback day
// letter, 25 h 30 min gives "01 g 01 h" and exactly 24 h gives "01 g"; 90 min gives "01 h 30 m",
// 60 min 20 s gives "01 h", and 45 s gives "00 m 45 s". The Total values choose the branch and the
// leading number, while Hours, Minutes and Seconds are only the remainders.
std::string MedievalWarDragonInfoFiller::ParseTimespan(TimeSpan difference) {
  const std::string day = Localization::TextOr("DayChar", "g");
  const auto whole = [](double value) { return static_cast<int>(value); };
  if (difference.TotalHours() >= 24) {
    if (difference.Hours() == 0) return Format(TextDD, whole(difference.TotalDays()), day);
    return Format(TextDDHH, whole(difference.TotalDays()), day, difference.Hours());
  }
  if (difference.TotalMinutes() >= 60) {
    if (difference.Minutes() == 0) return Format(TextHH, whole(difference.TotalHours()));
    return Format(TextHHMM, whole(difference.TotalHours()), difference.Minutes());
  }
  if (difference.Seconds() == 0) return Format(TextMM, whole(difference.TotalMinutes()));
  return Format(TextMMSS, whole(difference.TotalMinutes()), difference.Seconds());
}

void MedievalWarDragonInfoFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kParchmentOpen, open);
}

// The popup is marked as seen at once, before the delayed Close, so the mark does not depend on
// that routine reaching its end.
void MedievalWarDragonInfoFiller::CloseScroll() {
  ToggleScroll(false);
  Shared<MedievalWarController>().SetDragonInfoPopupSeen(true);
  StartRoutine(Close());
}

// The half second leaves the parchment time to fold before the panel goes.
Routine MedievalWarDragonInfoFiller::Close() {
  co_await Delay(0.5f);
  BackFromTap();
}

Routine MedievalWarDragonInfoFiller::GoBack() {
  co_await WaitUntil(NavigatorFree);
  BackFromTap();
}

void BuildMedievalWarDragonAttackInfoScroll(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonInfoFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "MedievalWar_DragonInfo_Title",
                             .onClose = {filler, &MedievalWarDragonInfoFiller::CloseScroll}});
  const auto scroll = ParchmentScroll(card, filler.animator);
  kit::Icon(scroll, "Dragon", {.sprite = "\U0001F409", .size = 160});
  kit::Body(scroll, "RuleA", "MedievalWar_DragonInfo_RuleA");
  kit::Body(scroll, "RuleB", "MedievalWar_DragonInfo_RuleB");
  // Built without a text key, because Fill writes this rule with the damage figures in it. This
  // builder leaves ruleDLabelInfo unset, which is why Fill tests each label.
  filler.ruleDLabelScroll = kit::Body(scroll, "RuleD");
  kit::Button(scroll, "Ok",
              {.label = "MedievalWarFTUE_Continue",
               .onClick = {filler, &MedievalWarDragonInfoFiller::CloseScroll}});
}

}  // namespace tresk::club_wars

namespace tresk::club_wars {
namespace {

using enum MedievalWarDragonChoice;

MedievalWarController& War() { return Shared<MedievalWarController>(); }

/// The dragon of a context while it attacks the player's club and its stay runs.
const MedievalWarDragonData* StayingDragon(const Ref<MedievalWarContext>& context) {
  // The result points into the context, so it may be used only while that context is held. The end
  // time itself already counts as gone: a stay ending at 12:00:00 yields null at 12:00:00.
  if (!context || !context->status) return nullptr;
  const auto& dragon = context->status->round.dragon;
  if (!dragon.DragonOnMe() || ui::AppClock()->UtcNow() >= dragon.current.OnClubEndTime()) {
    return nullptr;
  }
  return &dragon;
}

void StartCountdown(const Handle<ui::TimerController>& timer, DateTime end) {
  if (!timer) return;
  timer->Initialize(end, {}, true);
  timer->StartTimer();
}

void NoChoiceToast() {
  kit::ShowToast("MedievalWar_DragonChoice_NoChoice", "Devi selezionare un'opzione");
}

void Go(std::string panel) { OpenFromTap(std::move(panel)); }

/// A popup whose dragon has gone closes itself, while it is the panel on top: hidden, its object
/// still hears the war.
Routine CloseWhenFree(std::string panel) {
  co_await ServiceLocator::PromiseTimer()->WaitUntil(kNoOwner, [] { return NavigatorFree(); });
  CloseFromTap(std::move(panel));
}

std::string TributeIngredient(const MedievalWarDragonData& dragon) {
  return dragon.config.feedCost.ingredientId;
}

// Converts before dividing, so 30 of 120 gives 0.25 and not an integer 0. A total of zero or less
// gives 0 instead of a division by zero.
float Fraction(int64_t part, int64_t whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

}  // namespace

// With no current user the answer is no, which leads the popups to their view without the choice.
bool EnoughGradeForDragon() {
  const auto user = data::CurrentUser();
  if (!user) return false;
  return Shared<clubs::GradeDependentAuthorizationProvider>().Evaluate(
      clubs::GradeDependentAuthorization::MakeMedievalWarDragonChoice, user->Team().Grade());
}

// One choice.

void MedievalWarDragonSingleChoiceFiller::OnToggleValueChanged(bool value) {
  // Moving the tick within a group switches one toggle off and another on. Only the one switched
  // on reports, so the popup hears the new choice and not the old one.
  if (value) OnChoiceSelected.RaiseGuarded(choice);
}

// The choice.

void MedievalWarDragonChoicePopupFiller::OnEnable() {
  for (const auto& single : choices) {
    single->OnChoiceSelected.Subscribe(this, &MedievalWarDragonChoicePopupFiller::OnChoiceChange);
  }
}

void MedievalWarDragonChoicePopupFiller::OnDisable() {
  for (const auto& single : choices) single->OnChoiceSelected.Unsubscribe(*this);
}

// Picks the high or low rank sections, then fills the figures of that side alone. This popup does
// not subscribe to context updates, so what it shows dates from its last Fill.
void MedievalWarDragonChoicePopupFiller::Fill(Ref<MedievalWarContext> context) {
  const auto* dragon = StayingDragon(context);
  // Without a dragon there is nothing to decide: the popup closes offering no choice.
  const bool enough = dragon && EnoughGrade();
  highRankChoiceSection.SetActive(enough);
  highRankFooterSection.SetActive(enough);
  lowRankChoiceSection.SetActive(!enough);
  lowRankFooterSection.SetActive(!enough);
  if (!dragon) {
    StartRoutine(CloseWhenFree(kMedievalWarDragonChoicePopup));
    return;
  }
  StartCountdown(timer, dragon->current.OnClubEndTime());
  StartRoutine(LoadIcons(TributeIngredient(*dragon), ++iconRequest_));
  const std::string tribute = Format("{0}", dragon->config.TotalIngredientNeeded());
  const std::string hp = Format("{0}", dragon->config.hp);
  const std::string reward =
      Format(Localization::TextOr("MedievalWar_DragonChoice_AttackReward", "{0} Punti Vita"),
             dragon->config.hpRecovered);
  const auto set = [](const Handle<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
  };
  if (enough) {
    set(tributeHighRankValue, tribute);
    set(dragonLifeHighRankValue, hp);
    set(lifeRewardHighRankValue, reward);
    // The first option is ticked without notifying, so no event reaches OnChoiceChange.
    // currentChoice is therefore set by hand below; otherwise the screen could show one option
    // while Confirm acted on another.
    for (int i = 0; i < choices.Count(); ++i) {
      if (choices[i]->toggleReference) choices[i]->toggleReference->SetIsOnWithoutNotify(i == 0);
    }
    if (!choices.IsEmpty()) currentChoice = choices[0]->choice;
  } else {
    set(tributeLowRankValue, tribute);
    set(dragonLifeLowRankValue, hp);
    set(lifeRewardLowRankValue, reward);
  }
}

// Loads the ingredient pictures and applies them only if no newer Fill has asked since. If two
// Fills pass 1 and 2, the first load comes back to find iconRequest_ at 2 and leaves the icons to
// the second. A failed load leaves them as they are.
Routine MedievalWarDragonChoicePopupFiller::LoadIcons(std::string ingredientId, int request) {
  const auto config = food_truck::FoodTruckGenericConfig::Current();
  if (!config) co_return;
  const auto icons = co_await Settled(config->LoadIngredientsBundle());
  if (!icons || request != iconRequest_) co_return;
  for (const auto& icon : {tributeHighRankIcon, tributeLowRankIcon}) {
    if (icon) icon->SetSprite(icons.Value()[ingredientId]);
  }
}

void MedievalWarDragonChoicePopupFiller::OnChoiceChange(MedievalWarDragonChoice choice) {
  currentChoice = choice;
}

void MedievalWarDragonChoicePopupFiller::OnChoiceButtonClick() { Confirm().Forget(); }

// Attack is registered with the controller here, and the fight opens only if that succeeds. Feed
// registers nothing yet: the target popup does so together with the rival, so a player who turns
// back from there has not committed the club.
Task<> MedievalWarDragonChoicePopupFiller::Confirm() {
  switch (currentChoice) {
    case attack:
      if (co_await War().MakeDragonChoice(attack)) Go(kMedievalWarDragonAttackPopup);
      break;
    case feed:
      Go(kMedievalWarDragonChooseTargetPopup);
      break;
    case none:
      NoChoiceToast();
      break;
  }
}

// One rival.

void MedievalWarDragonChoseTargetSingleElementFiller::Fill(const std::string& teamId,
                                                           const data::EmblemData& logo,
                                                           const std::string& name,
                                                           int currentLife) {
  // Kept for the toggle, which reports this id when ticked. Until a rival has been filled in, the
  // id is empty and OnToggleValueChanged stays silent.
  currentTeamId = teamId;
  if (emblem) emblem->Fill(Optional<data::EmblemData>(logo));
  teamName->SetText(Text::Literal(name));
  const auto config = CurrentMedievalWarConfig();
  teamLife->SetText(
      Format(Culture::Current(),
             Localization::TextOr("MedievalWar_DragonChoiceOppo_OppoLife", "Punti vita: {0}/{1}"),
             ui::CoreMotraFormatter::FormatNumber(currentLife),
             ui::CoreMotraFormatter::FormatNumber(config ? config->gameplay_maxHp : 10000)));
}

void MedievalWarDragonChoseTargetSingleElementFiller::OnToggleValueChanged(bool value) {
  if (value && !currentTeamId.empty()) OnChoiceSelected.RaiseGuarded(currentTeamId);
}

// The target.

void MedievalWarDragonChoseTargetPopupFiller::OnEnable() {
  War().OnContextUpdated.Subscribe(this, &MedievalWarDragonChoseTargetPopupFiller::Updated);
  for (const auto& element : fillers) {
    element->OnChoiceSelected.Subscribe(this,
                                        &MedievalWarDragonChoseTargetPopupFiller::OnChoiceChange);
  }
}

void MedievalWarDragonChoseTargetPopupFiller::OnDisable() {
  War().OnContextUpdated.Unsubscribe(*this);
  for (const auto& element : fillers) element->OnChoiceSelected.Unsubscribe(*this);
}

void MedievalWarDragonChoseTargetPopupFiller::Updated(
    const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

// Runs on opening and again on each context update. When the dragon has gone it returns before
// touching _currentContext, so the former context stays; Confirm and OnBackClicked therefore test
// the stay again against the clock.
void MedievalWarDragonChoseTargetPopupFiller::Fill(Ref<MedievalWarContext> context) {
  const auto* dragon = StayingDragon(context);
  if (!dragon) {
    StartRoutine(CloseWhenFree(kMedievalWarDragonChooseTargetPopup));
    return;
  }
  _currentContext = context;
  StartCountdown(eventTimer, dragon->current.OnClubEndTime());
  const auto others = context->status->round.OtherTeams();
  // Rows and rivals are matched by position. With two rivals and three rows the last row is
  // hidden; rivals beyond the number of rows are not shown.
  for (int i = 0; i < fillers.Count(); ++i) {
    fillers[i]->GetNode().SetActive(i < others.Count());
    if (i < others.Count()) {
      fillers[i]->Fill(others[i].clubId, others[i].clubLogo, others[i].clubName,
                       others[i].castleHP);
    }
  }
  // A target the club has already set wins; without one the first row is ticked. The toggles
  // change silently, so _currentId is set to match them below. It stays empty when there are no
  // rows or the first has no rival, and Confirm then shows the toast.
  const std::string& target = dragon->current.clubChoiceTargetId;
  for (int i = 0; i < fillers.Count(); ++i) {
    const bool on = target.empty() ? i == 0 : fillers[i]->CurrentTeamId() == target;
    if (fillers[i]->toggleReference) fillers[i]->toggleReference->SetIsOnWithoutNotify(on);
  }
  _currentId = !target.empty()     ? target
               : fillers.IsEmpty() ? std::string()
                                   : fillers[0]->CurrentTeamId();
}

void MedievalWarDragonChoseTargetPopupFiller::OnChoiceChange(const std::string& teamId) {
  _currentId = teamId;
}

void MedievalWarDragonChoseTargetPopupFiller::OnChoiceButtonClick() { Confirm().Forget(); }

Task<> MedievalWarDragonChoseTargetPopupFiller::Confirm() {
  if (_currentId.empty()) {
    NoChoiceToast();
    co_return;
  }
  const auto* dragon = StayingDragon(_currentContext);
  if (!dragon) co_return;
  // The choice to feed must be registered before a target is sent. If the club already feeds, only
  // the target goes out; if it has not chosen, feed is registered first and the target follows
  // only on success. If the club has chosen to attack, nothing is sent.
  switch (dragon->current.clubChoice) {
    case feed:
      MakeChoice();
      break;
    case none:
      if (co_await War().MakeDragonChoice(feed)) MakeChoice();
      break;
    case attack:
      break;
  }
}

void MedievalWarDragonChoseTargetPopupFiller::MakeChoice() { SendTarget().Forget(); }

// The reload comes before OnBackClicked because that reads _currentContext, which Fill replaces on
// a context update. Judged by the former context, a first target would still look empty and lead
// back to the choice popup instead of the tribute.
Task<> MedievalWarDragonChoseTargetPopupFiller::SendTarget() {
  if (_currentId.empty()) co_return;
  if (!co_await War().DragonSetTarget(_currentId)) co_return;
  co_await War().ForceReloadStatusContext();
  OnBackClicked();
}

// Serves both the close button and a target just sent. With a target set it opens the tribute,
// otherwise the choice. If the dragon has left meanwhile it also opens the choice, which then
// closes itself.
void MedievalWarDragonChoseTargetPopupFiller::OnBackClicked() {
  const auto* dragon = StayingDragon(_currentContext);
  const bool targeted = dragon && !dragon->current.clubChoiceTargetId.empty();
  Go(targeted ? kMedievalWarDragonFeedPopup : kMedievalWarDragonChoicePopup);
}

// The tribute.

void MedievalWarDragonFeedPopupFiller::OnEnable() {
  War().OnContextUpdated.Subscribe(this, &MedievalWarDragonFeedPopupFiller::Updated);
  // The notification service is optional; without it the popup still follows OnContextUpdated. The
  // handler only asks for a reload, and the refill comes through Updated.
  if (const auto hooks = Services::GetIfRegistered<data::ITreskNotificationHook>()) {
    hooks_ = hooks->OnNotificationHookUpdated.Subscribe(
        this, [] { War().ForceReloadStatusContext().Forget(); });
  }
}

void MedievalWarDragonFeedPopupFiller::OnDisable() {
  War().OnContextUpdated.Unsubscribe(*this);
  hooks_.Cancel();
}

void MedievalWarDragonFeedPopupFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

// The key holds the user id, so accounts on one device keep separate bars. With nothing saved the
// bar grows from empty.
float MedievalWarDragonFeedPopupFiller::LastSliderValue() const {
  return SelectablePrefs::GetFloat(Format(MEDIEVALWAR_FEED_SLIDER, data::CurrentUserId()), 0);
}

void MedievalWarDragonFeedPopupFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  const auto& dragon = context->status->round.dragon;
  const std::string me = data::CurrentUserId();
  // The donor list holds an id once per donation, so the player's own gifts are counted by
  // occurrences. The comparison must precede the two assignments below it. A count going from 2 to
  // 3 while the popup is open makes the ingredient fly; on the first Fill there is no earlier
  // context, so old donations do not.
  const int mine = static_cast<int>(
      dragon.current.ingredientsDonator.Count([&](const std::string& id) { return id == me; }));
  const bool donated = currentContext && mine > currentDonated;
  currentDonated = mine;
  currentContext = context;
  StartCountdown(eventTimer, dragon.current.OnClubEndTime());
  ingredientsDonationValue->SetText(Format("{0}", dragon.config.feedCost.value));
  const int64_t needed = dragon.config.TotalIngredientNeeded();
  const int64_t given = dragon.TotalIngredientDonated();
  donationCounter->SetText(Format("{0}/{1}", given, needed));
  highRankArea.SetActive(EnoughGrade());
  StartRoutine(LoadIcons(TributeIngredient(dragon), ++iconRequest_));
  const auto truck = ServiceLocator::FoodTruckController();
  // Without a food truck controller the player counts as owning none of the ingredient.
  currentIngredient = truck ? truck->GetIngredient(TributeIngredient(dragon))
                            : food_truck::IngredientData::Create(TributeIngredient(dragon), 0);
  ingredientsOwnedValue->SetText(Format("{0}", currentIngredient->quantity));
  // With 50 of 200 given, next is 0.25; if 0.2 was saved, the bar starts at 0.2 and grows. The new
  // value is saved before the animation, so reopening the popup does not replay it. A saved value
  // above next, as after an earlier dragon, is cut down to next by the minimum and nothing is
  // animated.
  const float next = Fraction(given, needed);
  const float previous = LastSliderValue();
  SelectablePrefs::SetFloat(Format(MEDIEVALWAR_FEED_SLIDER, me), next);
  if (feedDragonFillImage) feedDragonFillImage->SetFillAmount(std::min(previous, next));
  // A routine from an earlier Fill must not go on to its Settle, which would write its older
  // fraction over the new one.
  animation_.Stop();
  animation_ = StartRoutine(Animate(previous, next, donated));
}

Routine MedievalWarDragonFeedPopupFiller::LoadIcons(std::string ingredientId, int request) {
  const auto config = food_truck::FoodTruckGenericConfig::Current();
  if (!config) co_return;
  const auto icons = co_await Settled(config->LoadIngredientsBundle());
  if (!icons || request != iconRequest_) co_return;
  for (const auto& icon : ingredientIcons) {
    if (icon) icon->SetSprite(icons.Value()[ingredientId]);
  }
  if (ingredientToAnimate) ingredientToAnimate->SetSprite(icons.Value()[ingredientId]);
}

// Waits for navigation to end so that the movement is not spent behind a transition. If the bar
// has not grown it settles at once; otherwise taps are blocked until Settle.
Routine MedievalWarDragonFeedPopupFiller::Animate(float previous, float next, bool donated) {
  co_await WaitUntil(NavigatorFree);
  if (next <= previous) {
    Settle(next);
    co_return;
  }
  blocker.SetActive(true);
  auto sequence = tween::NewSequence();
  float fillAt = 0;
  if (donated && ingredientToAnimate) {
    const Node flying = ingredientToAnimate->GetNode();
    flying.SetPosition(startingPoint.Position());
    flying.SetLocalScale(0);
    flying.GetOrAdd<CanvasGroup>().alpha = 0;
    // The ingredient pops up over 0.5 s, rests for 0.25 s and travels for 1 s, so it arrives at
    // 0.5 + 0.25 + 1 = 1.75 s. The bar starts filling at that moment, together with the punch of
    // the dragon. If the length of a step changes, fillAt has to change with it.
    sequence.Append(tween::Scale(flying, 1, 0.5f).SetEase(Ease::OutBack));
    sequence.Join(tween::Fade(flying, 1, 0.25f));
    sequence.AppendInterval(0.25f);
    sequence.Append(tween::Move(flying, endPoint.Position(), 1));
    sequence.Join(tween::Scale(flying, 0.2f, 1));
    sequence.Join(tween::Fade(flying, 0, 0.25f).SetDelay(0.5f));
    sequence.Append(
        tween::Punch(dragonContainer, property::kScale, Vector2{0.3f, 0.3f}, 0.5f, 0, 0.3f));
    fillAt = 1.75f;
  }
  if (feedDragonFillImage) sequence.Insert(fillAt, tween::Fill(feedDragonFillImage, next, 1));
  sequence.AppendInterval(0.5f);
  co_await Played(*this, sequence);
  Settle(next);
}

// Writes the final state outright, so it does not matter where the tweens stopped: the ingredient
// is hidden at its start, the dragon is back at full size and the bar is exact. Closing is judged
// only here, after the player has seen the bar fill.
void MedievalWarDragonFeedPopupFiller::Settle(float next) {
  if (ingredientToAnimate) {
    const Node flying = ingredientToAnimate->GetNode();
    flying.SetPosition(startingPoint.Position());
    flying.SetLocalScale(0);
    flying.GetOrAdd<CanvasGroup>().alpha = 0;
  }
  if (dragonContainer) dragonContainer.SetLocalScale(1);
  if (feedDragonFillImage) feedDragonFillImage->SetFillAmount(next);
  if (currentContext && currentContext->status) {
    EvaluateAutomaticClose(currentContext->status->round.dragon);
  }
  blocker.SetActive(false);
}

void MedievalWarDragonFeedPopupFiller::EvaluateAutomaticClose(const MedievalWarDragonData& dragon) {
  if (dragon.TotalIngredientDonated() >= dragon.config.TotalIngredientNeeded()) {
    CloseFromTap(kMedievalWarDragonFeedPopup);
  }
}

// Owning exactly the cost is enough: at a cost of 10, 10 donates and 9 opens the market. The
// quantity is the one read by the last Fill.
void MedievalWarDragonFeedPopupFiller::ButtonOnClick() {
  if (!currentContext || !currentContext->status || !currentIngredient) return;
  const auto& dragon = currentContext->status->round.dragon;
  if (currentIngredient->quantity < dragon.config.feedCost.value) {
    Go(food_truck::kFoodMarketPanel);
    return;
  }
  Donate().Forget();
}

Task<> MedievalWarDragonFeedPopupFiller::Donate() {
  // Raised before the request so that a second tap cannot donate twice. After a success it stays
  // up, and Settle lowers it at the end of the animation that the next Fill starts.
  blocker.SetActive(true);
  // A refusal or a lost connection leaves the popup as it was, and takes taps again.
  if (!co_await War().DragonDonate()) blocker.SetActive(false);
}

// The fight.

void MedievalWarDragonAttackPopupFiller::OnEnable() {
  War().OnContextUpdated.Subscribe(this, &MedievalWarDragonAttackPopupFiller::Updated);
}

void MedievalWarDragonAttackPopupFiller::OnDisable() { War().OnContextUpdated.Unsubscribe(*this); }

void MedievalWarDragonAttackPopupFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

// Shows the health, the time left and the price of the dragon table, then starts the bar's
// animation. A missing status leaves the popup as it was.
void MedievalWarDragonAttackPopupFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  currentContext = context;
  const auto& dragon = context->status->round.dragon;
  StartCountdown(eventTimer, dragon.current.OnClubEndTime());
  ShowMedievalWarMatchCost(context->status->GetTableCost(MedievalWarTableType::DRAGON), *bombCost,
                           tokenCost);
  life->SetText(Format("{0}/{1}", dragon.current.dragonHp, dragon.config.hp));
  const std::string key = Format(MEDIEVALWAR_ATTACK_SLIDER, data::CurrentUserId());
  const float next = Fraction(dragon.current.dragonHp, dragon.config.hp);
  float previous = SelectablePrefs::GetFloat(key, -1);
  if (previous < 0) previous = static_cast<float>(dragon.config.hp);
  SelectablePrefs::SetFloat(key, next);
  // Health drains, so the bar starts from the higher of the two values, the reverse of the
  // tribute. If the saved value is 0.3 and a new dragon stands at 1, the bar is set to 1 and
  // Animate plays no tween.
  if (attackDragonFillImage) attackDragonFillImage->SetFillAmount(std::max(previous, next));
  animation_.Stop();
  animation_ = StartRoutine(Animate(previous, next));
}

Routine MedievalWarDragonAttackPopupFiller::Animate(float previous, float next) {
  co_await WaitUntil(NavigatorFree);
  if (next < previous && attackDragonFillImage) {
    auto sequence = tween::NewSequence();
    sequence.Append(tween::Fill(attackDragonFillImage, next, 1));
    sequence.AppendInterval(0.5f);
    co_await Played(*this, sequence);
  }
  // Written even when no tween ran or it ended early. The closing test follows, so a beaten
  // dragon's bar is seen to empty before the popup goes.
  if (attackDragonFillImage) attackDragonFillImage->SetFillAmount(next);
  if (currentContext && currentContext->status) {
    EvaluateAutomaticClose(currentContext->status->round.dragon);
  }
}

void MedievalWarDragonAttackPopupFiller::EvaluateAutomaticClose(
    const MedievalWarDragonData& dragon) {
  if (dragon.current.dragonHp < 1) CloseFromTap(kMedievalWarDragonAttackPopup);
}

// With fewer bombs than the table costs the tap leads to the war store; with exactly enough the
// match starts. The cost is read from the context of the last Fill.
void MedievalWarDragonAttackPopupFiller::StartMatch() {
  if (!currentContext || !currentContext->status) return;
  const auto cost = currentContext->status->GetTableCost(MedievalWarTableType::DRAGON);
  if (BombBalance() < cost.warBombCost) {
    Go(kMedievalWarStorePanel);
    return;
  }
  War().PlayTresk(kDragonTarget);
}

// The looks.

void MedievalWarDragonPopupCustomization::Fill(Ref<MedievalWarContext> context) {
  if (!context) return;
  const auto graphics = context->GetCurrentDragonGraphic();
  // Without graphics for the present dragon the pictures are hidden. With graphics but no bundle,
  // or with an empty picture name, they stay visible and keep the sprite they already have.
  if (dragonIcon) dragonIcon->GetNode().SetActive(graphics.HasValue());
  for (const auto& image : cornerImages) {
    if (image) image->GetNode().SetActive(graphics.HasValue());
  }
  if (!graphics || !context->dragonGraphics) return;
  const std::string& bundle = context->dragonGraphics->bundle;
  if (dragonIcon && !graphics->dragonIcon.empty()) {
    // A sprite is addressed as the bundle name, a slash and the picture's name.
    dragonIcon->SetSprite(bundle + "/" + graphics->dragonIcon);
  }
  for (const auto& image : cornerImages) {
    if (image && !graphics->dragonPopupArrows.empty()) {
      image->SetSprite(bundle + "/" + graphics->dragonPopupArrows);
    }
  }
}

}  // namespace tresk::club_wars
