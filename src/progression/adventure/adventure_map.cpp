/*
 * Holds the pieces of the adventure's map: the avatar's path, the prizes, the chest, the
 * checkpoints, the poster and the rules. Prizes, chest and checkpoints take their look from one
 * number given to Init, the current milestone, by comparing their own level or keys with it.
 * Opening a prize or the chest plays an animation, asks the server to redeem the milestone, and
 * raises redeemed or failed by the answer. The path turns stops into points through
 * CurrentIndexes, and its counter moves_ lets a new move or placement cancel the walk under way.
 */
#include "progression/adventure/adventure_map.h"

#include <algorithm>
#include <cmath>

#include "analytics/analytics_manager.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/adventure/adventure_controller.h"
#include "progression/adventure/adventure_panels.h"
#include "progression/missions/milestones_util.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/labels.h"
#include "ui/time/date_labels.h"
#include "ui/time/date_range.h"

namespace tresk::progression {
namespace {

void Debug(const std::string& line) { ServiceLocator::Log()->Debug(line); }

// Levels count from 0 in the code and from 1 in the event: level 0 of a ladder with the id "x" is
// sent as "x_1".
void SendRedeem(int level, const cloud::RewardRedeemResponse<MilestoneUserData>& answer) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(
        Format("{0}_{1}", MilestonesUtil::Data().milestonesId, level + 1), kAdventureEventType,
        answer.userTransaction, analytics::FeatureCtxType::adventure);
  }
}

void OpenPrizePanel(Ref<AdventurePrizePanelParameters> parameters) {
  ServiceLocator::Navigator()
      ->Open(kAdventurePrizePanelProxy,
             MakeRef<navigation::NavigationParametersWrapper>(std::move(parameters)))
      .Forget();
}

// The constant is half of pi, so t from 0 to 1 gives 0 to 1, fast at first and slowing towards the
// end.
float EaseOutSine(float t) { return std::sin(t * 1.5707963F); }

}  // namespace

// The path.

List<Vector3> AdventurePathManager::CurrentPath() const {
  List<Vector3> points;
  if (!portraitPathPositionPlaceholders) return points;
  for (const Node& child : portraitPathPositionPlaceholders.Children()) {
    points.Add(child.Position());
  }
  return points;
}

void AdventurePathManager::PlaceTo(int elementIndex) {
  // Stored as given, before any clamping, and even if nothing can be placed; MoveToNext counts on
  // from this number.
  currentElementIndex = elementIndex;
  const auto& indexes = CurrentIndexes();
  const auto path = CurrentPath();
  if (indexes.IsEmpty() || path.IsEmpty() || !toMove) return;
  // Two clamps, one for the stop and one for the point it stands for. If the stops were at points
  // 0, 3 and 7, element 5 would be taken as stop 2 and the avatar put on point 7.
  const int stop = std::clamp(elementIndex, 0, indexes.Count() - 1);
  const int point = std::clamp(indexes[stop], 0, path.Count() - 1);
  const auto text = [](Vector3 at) { return Format("({0}, {1}, {2})", at.x, at.y, at.z); };
  Debug(Format("[PATH] PlaceTo currentElementIndex: {0}, currentPathIndex; {1}, from {2} -> to {3}",
               elementIndex, point, text(toMove.Position()), text(path[point])));
  ++moves_;  // a walk under way stops here
  toMove.SetPosition(path[point]);
  // The stops climb the map from its foot: the view follows the avatar up.
  if (follow && indexes.Count() > 1) {
    follow->SetVerticalNormalizedPosition(static_cast<float>(stop) /
                                          static_cast<float>(indexes.Count() - 1));
  }
}

// Takes stops, not points. With five stops the start may be 0 to 3 and the end 1 to 4; anything
// else is rejected, and throws in a caller that awaits it. currentElementIndex is not changed by
// the walk.
Promise<> AdventurePathManager::MoveToElement(int startPathElement, int endPathElement) {
  const int stops = StopCount();
  if (startPathElement < 0 || endPathElement <= 0 || startPathElement >= stops - 1 ||
      endPathElement >= stops) {
    return Promise<>::Rejected(ArgumentError("No such stretch of the path"));
  }
  return MoveTo(CurrentIndexes()[startPathElement], CurrentIndexes()[endPathElement], Speed());
}

Promise<> AdventurePathManager::MoveToNext() {
  // The count goes up only when the walk has arrived. A rejected or overtaken walk leaves it at
  // the old stop.
  return MoveToElement(currentElementIndex, currentElementIndex + 1).Then(this, [this] {
    ++currentElementIndex;
  });
}

Promise<> AdventurePathManager::MoveTo(int startIndex, int endIndex, float speed) {
  // The number is taken before the checks, so even a refused request stops the walk under way.
  const int move = ++moves_;
  const auto path = CurrentPath();
  // The end must lie beyond the start, since Walk needs at least two points to measure between.
  if (startIndex < 0 || endIndex <= 0 || startIndex >= path.Count() - 1 ||
      endIndex >= path.Count() || endIndex - startIndex + 1 < 2) {
    return Promise<>::Rejected(ArgumentError("No such stretch of the path"));
  }
  List<Vector3> points;
  for (int i = startIndex; i <= endIndex; ++i) points.Add(path[i]);
  return Promise<>(Walk(points, speed, move));
}

// Walks the whole path backwards from its last point, wherever the avatar stands, and leaves
// currentElementIndex alone. A path too short to walk counts as done, not as an error.
Promise<> AdventurePathManager::MoveBackHome(float speed) {
  const int move = ++moves_;
  auto path = CurrentPath();
  std::reverse(path.begin(), path.end());
  if (path.Count() < 2) return Promise<>::Fulfilled();
  return Promise<>(Walk(path, speed, move));
}

// Moves along the points by distance, not point by point, so uneven spacing does not change the
// pace. Points (0,0), (30,0) and (30,40) give the lengths 0, 30 and 70, and at speed 70 the walk
// lasts one second. At half time the easing gives about 0.707, or 49.5 along, which is 19.5 of the
// 40 into the second segment: the avatar is near (30, 19.5).
Task<> AdventurePathManager::Walk(List<Vector3> points, float speed, int move) {
  List<float> lengths = {0};
  for (int i = 1; i < points.Count(); ++i) {
    // Depth is left out of the length, and so of the duration, though the position set below still
    // follows it.
    lengths.Add(lengths.Last() + (points[i] - points[i - 1]).XY().Magnitude());
  }
  const float total = lengths.Last();
  // The floor of 1 keeps a speed of zero or less from dividing by zero or giving a negative
  // duration.
  const float seconds = total / std::max(speed, 1.0F);
  // Checked again after each frame: the loop ends without arriving when the avatar is gone or when
  // moves_ has passed this walk's number.
  for (float elapsed = 0; toMove && move == moves_;) {
    elapsed += Clock::DeltaTime();
    // Points that all coincide give zero seconds, and the walk then arrives in its first pass.
    const float t = seconds > 0 ? std::min(1.0F, elapsed / seconds) : 1;
    const float along = EaseOutSine(t) * total;
    int at = 1;
    while (at < lengths.Count() - 1 && lengths[at] < along) ++at;
    const float span = lengths[at] - lengths[at - 1];
    // Two equal neighbouring points have no length to divide by, so the avatar goes straight to
    // the second.
    const float part = span > 0 ? (along - lengths[at - 1]) / span : 1;
    toMove.SetPosition(points[at - 1] + (points[at] - points[at - 1]) * part);
    if (t >= 1) co_return;
    co_await NextFrame();
  }
  // A later move took the avatar over: this one never ends.
  co_await ServiceLocator::PromiseTimer()->WaitUntil(kNoOwner, [] { return false; });
}

// A prize.

void BaseAdventurePrizeElement::CopyTo(Node copy) const {
  const auto element = copy.Get<BaseAdventurePrizeElement>();
  if (!element) return;
  element->LevelNumber = LevelNumber;
  element->Values = Values;
}

// For current milestone 2, prizes 0 and 1 look opened, prize 2 is shown and prize 3 is dark. The
// open button is off in all three cases until SetOpenable turns it on.
void AdventurePrizeElement::Init(int currentMilestone) {
  Debug(Format("INIT: Current milestone {0} and LevelNumber {1}", currentMilestone, LevelNumber));
  if (openButton) openButton.SetActive(false);
  if (LevelNumber < currentMilestone) return SetOpened();
  if (LevelNumber == currentMilestone) return SetShown(false);
  ResetAnimator();
  SetHidden();
}

void AdventurePrizeElement::SetShown(bool opened) {
  Debug("SET SHOWN");
  const bool rayed = showAlwaysRays && !opened;
  if (rays) rays.SetActive(rayed);
  if (uiParticle) uiParticle.SetActive(rayed);
  // A prize is dimmed in one of two ways: by overlay nodes where it has them, otherwise by tinting
  // its images. SetHidden and SetReady make the same choice, so the states undo each other.
  if (overlayEffects.IsEmpty()) return SetColor(clearColor);
  for (const Node& effect : overlayEffects) effect.SetActive(false);
}

void AdventurePrizeElement::SetOpened() {
  Debug("SET OPENED");
  SetShown(true);
  // SetShown does not bring this image back; only ResetAnimator does, which is why a restarted
  // ladder has to run it on each prize.
  if (components.Count() > 1 && components[1]) components[1]->GetNode().SetActive(false);
}

void AdventurePrizeElement::SetHidden() {
  Debug("RESET");
  if (rays) rays.SetActive(false);
  if (uiParticle) uiParticle.SetActive(false);
  if (overlayEffects.IsEmpty()) return SetColor(darkColor);
  for (const Node& effect : overlayEffects) effect.SetActive(true);
}

void AdventurePrizeElement::SetReady() {
  Debug("SET READY");
  if (overlayEffects.IsEmpty()) {
    SetColor(clearColor);
  } else {
    for (const Node& effect : overlayEffects) effect.SetActive(false);
  }
  // Rays are lit here even where showAlwaysRays is off, unlike in SetShown.
  if (rays) rays.SetActive(true);
  if (uiParticle) uiParticle.SetActive(true);
}

void AdventurePrizeElement::SetOpenable() {
  if (openButton) openButton.SetActive(true);
}

void AdventurePrizeElement::ResetAnimator() {
  if (animator) animator->SetTrigger("Reset");
  if (components.Count() > 1 && components[1]) components[1]->GetNode().SetActive(true);
}

void AdventurePrizeElement::SetColor(Color color) {
  for (const auto& image : components) {
    if (image) image->color = color;
  }
}

void AdventurePrizeElement::OpenPrize() { Open().Forget(); }

Task<> AdventurePrizeElement::Open() {
  // Switched off before the first wait, so a second tap cannot start another redeem. It comes back
  // only on refusal or failure.
  if (openButton) openButton.SetActive(false);
  try {
    if (animator) {
      animator->SetTrigger("Open");
      co_await ui::AnimatorExtensions::WaitAnimation(animator, *ServiceLocator::PromiseTimer());
    }
    const auto answer = co_await AdventureServer().redeemMilestone(
        MilestonesUtil::Data().milestonesId, LevelNumber);
    // Listeners hear of the redeem only after the server has confirmed it, never on the strength
    // of the animation, which has already played by then.
    if (answer.Redeemed) {
      SendRedeem(LevelNumber, answer);
      redeemed.RaiseGuarded();
      SetOpened();
      co_return;
    }
    ServiceLocator::Log()->Warning(Format("The milestone {0} was not redeemed", LevelNumber));
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  // A refusal or a failure pays nothing: the prize stays to be opened.
  if (animator) animator->SetTrigger("Reset");
  SetOpenable();
  failed.RaiseGuarded();
}

void AdventurePrizeElement::OpenPanelToShowPrize() {
  auto parameters = MakeRef<AdventurePrizePanelParameters>();
  parameters->prize = *this;
  parameters->openable = false;
  OpenPrizePanel(parameters);
}

// The chest.

void AdventureChestElement::Init(int currentMilestone) {
  keysOwned = 0;
  const auto keys = AdventureController::keyIndex();
  for (int i = 0; i < locks.Count(); ++i) {
    const bool won = i < keys.Count() && keys[i] < currentMilestone;
    locks[i].SetActive(!won);
    if (won) ++keysOwned;
  }
  if (chain) chain.SetActive(keysOwned != AdventureController::kKeys);
  if (openButton) openButton.SetActive(false);
  if (prizeChest) prizeChest->Close();
  if (chainAnimator) chainAnimator->SetInteger("Lock", -1);
}

// Counts what is on screen, including locks that PlayUnlock has just hidden; keysOwned changes
// only in Init.
int AdventureChestElement::LocksHidden() const {
  return static_cast<int>(
      std::ranges::count_if(locks, [](const Node& lock) { return !lock.ActiveSelf(); }));
}

void AdventureChestElement::SetOpenable() {
  if (openButton) openButton.SetActive(true);
}

void AdventureChestElement::SetReady() {
  Debug(Format("Set Ready {0}", GetNode().Name()));
  if (prizeChest) prizeChest->SetReady(true);
}

Promise<> AdventureChestElement::Unlock(int key) { return Promise<>(PlayUnlock(key)); }

Task<> AdventureChestElement::PlayUnlock(int key) {
  if (chainAnimator) {
    // The lock's number is set before the trigger, so it is already in place when the animation
    // starts. The lock node itself goes only after the animation, or there would be nothing left
    // to animate.
    chainAnimator->SetInteger("Lock", key);
    chainAnimator->SetTrigger("Unlock");
    co_await ui::AnimatorExtensions::WaitAnimation(chainAnimator, *ServiceLocator::PromiseTimer());
  }
  // A key outside the list, such as -1 for a prize that carries none, hides no lock.
  if (key >= 0 && key < locks.Count()) locks[key].SetActive(false);
  // The chain falls with the highest-numbered lock, which relies on the keys being won in order.
  if (chain) chain.SetActive(key + 1 != locks.Count());
}

void AdventureChestElement::OpenChest() { Open().Forget(); }

Task<> AdventureChestElement::Open() {
  if (openButton) openButton.SetActive(false);
  if (prizeChest) prizeChest->SetReady(false);
  try {
    List<data::Currency> currencies;
    for (const auto& prize : Values) {
      // Only currency prizes are handed to the chest's opening; other kinds among the values are
      // passed over there, while the redeem below covers the whole milestone.
      if (const auto currency = prize.As<store::CurrencyPrize>()) {
        currencies.Add(currency->Currency());
      }
    }
    Debug("OPENING CHEST");
    if (prizeChest) co_await prizeChest->Open(currencies);
    Debug("REDEEM MILESTONE");
    const auto answer = co_await AdventureServer().redeemMilestone(
        MilestonesUtil::Data().milestonesId, LevelNumber);
    Debug(Format("REDEEMED? {0}", answer.Redeemed));
    // A refusal is thrown so that it takes the same way out as a failed call. The chest has
    // already been seen to open, so the player is told and sent home, and the button is not given
    // back as a prize's is.
    if (!answer.Redeemed) throw InvalidOperationError("The chest was not redeemed");
    SendRedeem(LevelNumber, answer);
    redeemed.RaiseGuarded();
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
    failed.RaiseGuarded();
    ServiceLocator::Navigator()->Open(navigation::kHomePanel).Forget();
  }
}

void AdventureChestElement::OpenPanelToShowPrize() {
  auto parameters = MakeRef<AdventurePrizePanelParameters>();
  parameters->chest = *this;
  parameters->openable = false;
  OpenPrizePanel(parameters);
}

// A checkpoint.

void AdventureCheckpointElement::Set(int level) {
  levelNumber = level;
  for (const auto& text : checkpointNumbers) {
    if (text) text->SetText(ToText(level + 1));
  }
}

// Exactly one of the three states holds for a given level: for current milestone 2, levels 0 and 1
// are completed, 2 is current and the rest are to complete.
void AdventureCheckpointElement::Init(int currentMilestone) {
  if (completed) completed.SetActive(levelNumber < currentMilestone);
  if (current) current.SetActive(levelNumber == currentMilestone);
  if (toComplete) toComplete.SetActive(levelNumber > currentMilestone);
}

void AdventureCheckpointElement::OpenChoosePanel() {
  ServiceLocator::Navigator()->Open(kAdventureChoosePanel).Forget();
}

// The poster.

void AdventurePosterElement::OnEnable() {
  // Not awaited: the date below needs only the local window and appears at once, while keys and
  // targets follow when both answers are in. If either read fails, Fill is not reached and the
  // poster keeps what it showed.
  Load().Forget();
  const DateTime last = ui::LastDayOf(MilestonesUtil::Data().active.End().ToUniversalTime());
  if (monthText) ShowTranslated(*monthText, ui::MonthName(last));
  if (dayText) dayText->SetText(ToText(last.Day()));
}

Task<> AdventurePosterElement::Load() {
  auto& controller = Shared<AdventureController>();
  milestones = co_await controller.GetMilestones();
  milestoneData = co_await controller.GetMilestoneProgressData();
  Fill();
}

void AdventurePosterElement::Fill() {
  const int n = milestones ? milestones->milestones.Count() : 0;
  const int next = CurrentMilestone();
  int keys = 0;
  if (adventureChest) {
    // Init recounts the keys for this milestone, so keysOwned must be read after it.
    adventureChest->Init(next);
    keys = adventureChest->keysOwned;
  }
  if (keysText) keysText->SetText(Format("{0}/{1}", keys, AdventureController::kKeys));
  // Every milestone, the chest's last one too, has a mission: the targets count all of them, as
  // the mission panel does.
  if (targetsText) targetsText->SetText(Format("{0}/{1}", std::min(next, n), n));
  // Reaching the last milestone is not enough: with five milestones, 5 reached and 4 redeemed show
  // 5/5 targets, yet the chest stays closed until its own prize is taken.
  const bool done = milestoneData && milestoneData->lastRedeemed == n;
  if (closedChest) closedChest.SetActive(!done);
  if (openedChest) openedChest.SetActive(done);
  if (completedText) completedText.SetActive(done);
}

void AdventurePosterElement::NavigateToMainPanel() {
  auto& controller = Shared<AdventureController>();
  // Both are required: otherwise the tap only brings a message asking the player to try again.
  if (controller.IsReady && controller.IsEnabled()) {
    ServiceLocator::Navigator()->Open(kAdventureMainPanelProxy).Forget();
    return;
  }
  kit::ShowToast("Adventure_RetryInASecond", "RIPROVA TRA UN ATTIMO...");
}

// The rules.

Promise<> AdventureInfoPopup::OnEnter() {
  const auto window = MilestonesUtil::Data().active;
  const List<std::string> texts = {
      Localization::TextOr("Adventure_Rule1",
                           "COMPLETA GLI OBBIETTIVI PER RAGGIUNGERE IL FORZIERE ALLA FINE DELLA "
                           "MAPPA."),
      Format(Culture::Current(),
             Localization::TextOr("Adventure_Rule2_newFormat",
                                  "L'EVENTO é ATTIVO DAL {0:dd/MM} AL {1:dd/MM}."),
             window.Start().ToLocalTime(), ui::LastDayOf(window.End()).ToLocalTime()),
      Localization::TextOr("Adventure_Rule3",
                           "OGNI OBIETTIVO é DIVERSO E TI PERMETTE DI VINCERE UN PREMIO."),
  };
  // Stops at the shorter list: spare labels keep their text, and a text without a label is
  // dropped.
  for (int i = 0; i < rules.Count() && i < texts.Count(); ++i) {
    if (rules[i]) rules[i]->SetText(texts[i]);
  }
  return AnimatedNavPanel::OnEnter();
}

}  // namespace tresk::progression
