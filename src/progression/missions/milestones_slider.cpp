/*
 * Shows a ladder of milestones on the special events screen and plays the player's new progress
 * along it. A refresh loads the ladder, draws it at the progress last seen, and then fills the bar
 * milestone by milestone up to the current global progress. Two bars share the track: the fake one
 * covers the part already completed, and the main one spans the stretch to the next milestone.
 * Their ends are computed from the elements' positions, so the layout has to be placed before the
 * bars are. The last seen progress is kept in the preferences, so what was already shown is not
 * played again.
 */
#include "progression/missions/milestones_slider.h"

#include <algorithm>
#include <cmath>

#include "competitions/leagues/leagues_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/text/text.h"
#include "progression/missions/milestones_util.h"
#include "progression/progression_operations.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/animation/state_handler.h"

namespace tresk::progression {
namespace {

using Layout = MilestonesLayout::Layout;

// Groups the digits by the player's culture, so 12500 reads "12,500" in an English one.
std::string Grouped(int value) { return Format(Culture::Current(), "{0:n0}", value); }

MilestonesUtil& Util() { return Shared<MilestonesUtil>(); }

const List<Milestone>& Ladder() {
  // An empty list that outlives the call lets callers take a reference even when no ladder is
  // loaded; they then see a count of 0.
  static const List<Milestone> none;
  const auto& loaded = Util().GetMilestones();
  return loaded ? loaded->milestones : none;
}

}  // namespace

// The element.

void MilestoneElement::Awake() {
  // Inactive children are included because a button may sit under a look that is switched off now
  // and shown later.
  for (const auto& button : GetNode().GetAllInChildren<Button>(Inactive::Include)) {
    button->onClick.Subscribe(this, [this] { onClick.Raise(); });
  }
}

void MilestoneElement::Fill(const Milestone& milestone, const std::string& milestoneState) {
  for (const auto& label : milestoneText) {
    if (label) label->SetText(Grouped(milestone.target));
  }
  if (stateHandler) stateHandler->SetState(milestoneState);
}

void MilestoneElement::SetSelected(bool selected) {
  // The selected look belongs to the object of the current state, which carries a handler of its
  // own. Until a state is set there is no such object, so Fill or SetMilestoneState has to come
  // first.
  if (!stateHandler || stateHandler->CurrentState().empty()) return;
  const Node current = stateHandler->CurrentStateObject();
  if (const auto looks = current ? current.Get<ui::StateHandler>() : Handle<ui::StateHandler>()) {
    looks->SetState(selected ? selectedState : idleState);
  }
}

// The layout.

float MilestonesLayout::GetNormalizedPosition(Layout layout, int next, int index) const {
  const int count = milestones.Count();
  if (layout == Layout::Spread) {
    // Even spacing: of five milestones, index 2 stands at 2 / 4 = 0.5. A lone milestone stands at
    // 0, which also avoids dividing by zero.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.F;
  }
  // Milestones before next gather at the left and the rest at the right, leaving the gap between
  // them for the main bar. With five milestones, a spacing of 0.1 and next at 2, they stand at 0,
  // 0.1, 0.8, 0.9 and 1.
  if (index < next) return normalizedPackedSpacing * static_cast<float>(index);
  return 1 - normalizedPackedSpacing * static_cast<float>(count - 1 - index);
}

Vector3 MilestonesLayout::GetLocalPosition(Layout layout, int next, int index) const {
  const Rect rect = GetNode().LocalRect();
  const float usable = rect.width - offsetLeft - offsetRight;
  // The rectangle's x is its left edge in local space. With x at -500, a width of 1000 and offsets
  // of 50, a normalized 0.5 lands at -500 + 50 + 450 = 0.
  return {rect.x + offsetLeft + usable * GetNormalizedPosition(layout, next, index), 0, 0};
}

List<Vector3> MilestonesLayout::GetLocalPositions(Layout layout, int next) const {
  List<Vector3> positions;
  for (int i = 0; i < milestones.Count(); ++i) positions.Add(GetLocalPosition(layout, next, i));
  return positions;
}

void MilestonesLayout::RebuildLayout(bool animate) {
  const auto targets = GetLocalPositions(currentLayout, nextMilestone);
  if (animate) {
    Animate(targets, ++runs_).Forget();
    return;
  }
  // A new run number makes an animation still under way stop at its next frame, before it can move
  // the elements again. That animation leaves without clearing the flag, so it is cleared here.
  ++runs_;
  animating_ = false;
  for (int i = 0; i < milestones.Count(); ++i) {
    if (milestones[i]) milestones[i]->GetNode().SetLocalPosition(targets[i]);
  }
}

Promise<> MilestonesLayout::RebuildLayoutAnimated(Layout layout, int next) {
  currentLayout = layout;
  nextMilestone = next;
  return Promise<>(Animate(GetLocalPositions(layout, next), ++runs_));
}

Task<> MilestonesLayout::Animate(List<Vector3> targets, int run) {
  animating_ = true;
  List<Vector3> starts;
  for (const auto& element : milestones) {
    // A missing element still adds an entry, which keeps the starts in step with the elements'
    // indices.
    starts.Add(element ? element->GetNode().LocalPosition() : Vector3());
  }
  float elapsed = 0;
  while (elapsed < animationTime) {
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
    // A newer run owns the elements and the animating flag by now, so this one leaves both alone.
    if (run != runs_) co_return;
    const float t = std::clamp(animationCurve.Evaluate(elapsed / animationTime), 0.F, 1.F);
    for (int i = 0; i < milestones.Count(); ++i) {
      if (!milestones[i]) continue;
      const Vector3 at = {starts[i].x + (targets[i].x - starts[i].x) * t, 0, 0};
      milestones[i]->GetNode().SetLocalPosition(at);
    }
  }
  if (run != runs_) co_return;
  // Puts the elements exactly on their targets, since the curve need not end at 1. With an
  // animation time of 0 this is the only step.
  for (int i = 0; i < milestones.Count(); ++i) {
    if (milestones[i]) milestones[i]->GetNode().SetLocalPosition(targets[i]);
  }
  animating_ = false;
}

// The prize panel.

void MilestonePrizes::Fill(const PrizeList& prizes) {
  for (const auto& filler : prizeFillers) {
    if (filler) filler->Fill(prizes, {}, true, {}, true).Forget();
  }
}

void MilestonePrizes::SetArrowPosition(float xGlobal) {
  for (const Node& arrow : arrows) {
    if (!arrow) continue;
    // Only x changes, in global space, because the arrow and the milestone it points at may have
    // different parents.
    Vector3 at = arrow.Position();
    at.x = xGlobal;
    arrow.SetPosition(at);
  }
}

// The slider.

void MilestonesSlider::Awake() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || !specialEventsUI) return;
  // The handle is kept so that OnDestroy can cancel the callback, which holds this object.
  navigation_ = navigator->AddPanelTransitionEvent(
      events::kSpecialEventsUIProxy, navigation::TransitionType::END_TRANSITION_TO,
      {this,
       [this](const std::string&, const std::string&, navigation::TransitionType) { Refresh(); }});
  // A screen left open into the next round shows that round's ladder.
  specialEventsUI->OnTurned.Subscribe(this, &MilestonesSlider::Refresh);
}

void MilestonesSlider::Start() {
  const auto navigator = ServiceLocator::Navigator();
  // Covers a screen that had already arrived before Awake subscribed. While a transition is still
  // running, its end event does the refresh instead, so the two do not overlap.
  if (navigator && specialEventsUI && navigator->IsOpen(events::kSpecialEventsUIProxy) &&
      !navigator->IsNavigating()) {
    Refresh();
  }
}

void MilestonesSlider::OnDestroy() { navigation_.Cancel(); }

std::string MilestonesSlider::Key() const {
  // The key holds both ladder and user, so progress seen on one ladder or by one player does not
  // count for another.
  return Format(kLastSeenKey, Util().MilestonesId(), data::CurrentUserId());
}

int MilestonesSlider::Count() const { return Ladder().Count(); }

int MilestonesSlider::LastSeenProgress() {
  // The cached value holds only for the ladder it was read for; a negative one means nothing has
  // been read yet.
  if (lastSeenProgress_ >= 0 && seenLadder_ == Util().MilestonesId()) return lastSeenProgress_;
  // With nothing stored the current global progress is the default, so a ladder met for the first
  // time opens where the player stands, with no fill to play.
  SetLastSeenProgress(BetterPrefs::GetInt(Key(), Util().GlobalProgress()));
  return lastSeenProgress_;
}

void MilestonesSlider::SetLastSeenProgress(int value) {
  const auto& ladder = Ladder();
  // The value in memory is capped at the last target while the stored one is not: with a last
  // target of 100, a progress of 130 is remembered as 100 and saved as 130.
  lastSeenProgress_ = ladder.IsEmpty() ? value : std::min(value, ladder.Last().target);
  seenLadder_ = Util().MilestonesId();
  BetterPrefs::SetInt(Key(), value);
}

Promise<> MilestonesSlider::Populate() { return Promise<>(PopulateTask()); }

Task<> MilestonesSlider::PopulateTask() {
  // A screen that lives on past its ladder's turn shows the ladder served now.
  if (populated_ && populatedLadder_ == Util().MilestonesId()) co_return;
  try {
    if (spinner) spinner.SetActive(true);
    co_await Util().LoadMilestones();
    // A ladder played at a table of its own is the adventure's, served in the event's place while
    // a season runs: the event's matches never move it, nor is its completion sold here.
    if (!Util().Data().tableId.empty()) {
      if (spinner) spinner.SetActive(false);
      if (section) section.SetActive(false);
      co_return;
    }
    co_await Shared<competitions::LeaguesManager>().WhenReady();
    if (spinner) spinner.SetActive(false);
    if (section) section.SetActive(true);
    if (milestonesHolder) milestonesHolder.SetActive(true);
    populatedLadder_ = Util().MilestonesId();
    // Everything below is drawn at the progress last seen, not the current one, so that
    // AnimateProgress has a start to move from.
    const int seen = LastSeenProgress();
    const auto& ladder = Ladder();
    // Has to come before the loop, which looks elements up in the list that this call cuts to the
    // ladder's length.
    FitToLadder(ladder.Count());
    for (int i = 0; i < ladder.Count(); ++i) {
      const std::string& state =
          Util().IsCompleted(ladder[i], seen) ? completedState : notCompletedState;
      if (milestonesLayout && i < milestonesLayout->milestones.Count() &&
          milestonesLayout->milestones[i]) {
        milestonesLayout->milestones[i]->Fill(ladder[i], state);
      }
      if (i < milestonePrizes.Count() && milestonePrizes[i]) {
        milestonePrizes[i]->Fill(ladder[i].Prizes());
      }
      SetMilestoneState(i, state);
    }
    const bool allComplete = Util().GetAllComplete(seen);
    // The packed layout serves only a ladder under way. An untouched or finished one is spread
    // evenly.
    const Layout layout = seen >= 1 && !allComplete ? Layout::Packed : Layout::Spread;
    const int next = Util().GetNextMilestone(seen);
    // Placed without animation, because SetSliders reads the elements' positions right after.
    SetMilestonesLayout(layout, next, false);
    SetSliders(layout, next);
    SetProgressSlider(seen, allComplete ? 1.F : Util().GetProgressToNextMilestone(seen));
    // Set only once all is drawn: when the first load fails it stays false, and RefreshTask stops
    // there.
    populated_ = true;
  } catch (...) {
    // Between ladders the slider has none to show, which is no failure.
    if (const auto error = ErrorPtr::Current(); error.Is<MilestonesNotServed>()) {
      ServiceLocator::Log()->Warning("[MilestonesSlider] {0}", error.Message());
    } else {
      ServiceLocator::Log()->LogException(error);
    }
    if (spinner) spinner.SetActive(false);
    if (section) section.SetActive(false);
  }
}

void MilestonesSlider::FitToLadder(int count) {
  if (!milestonesLayout) return;
  // The elements as built, for the longest ladder: a ladder served later may be longer.
  if (builtElements_.IsEmpty()) builtElements_ = milestonesLayout->milestones;
  auto& elements = milestonesLayout->milestones;
  elements.Clear();
  for (int i = 0; i < builtElements_.Count(); ++i) {
    // With five elements built and a ladder of three, the first three are listed and shown, and
    // the last two are hidden with their prize panels. The panels of used elements are left to
    // SelectMilestone. A ladder longer than the built elements gets none for its extra milestones,
    // hence the index checks elsewhere.
    const bool used = i < count;
    if (builtElements_[i]) builtElements_[i]->GetNode().SetActive(used);
    if (used) {
      elements.Add(builtElements_[i]);
    } else if (i < milestonePrizes.Count() && milestonePrizes[i]) {
      milestonePrizes[i]->GetNode().SetActive(false);
    }
  }
}

void MilestonesSlider::SetMilestoneState(int i, const std::string& state) {
  if (milestonesLayout && i < milestonesLayout->milestones.Count() &&
      milestonesLayout->milestones[i] && milestonesLayout->milestones[i]->stateHandler) {
    milestonesLayout->milestones[i]->stateHandler->SetState(state);
  }
  if (i < prizesStateHandlers.Count() && prizesStateHandlers[i]) {
    prizesStateHandlers[i]->SetState(state);
  }
}

void MilestonesSlider::SetMilestonesLayout(Layout type, int next, bool animate) {
  if (!milestonesLayout) return;
  milestonesLayout->currentLayout = type;
  milestonesLayout->nextMilestone = next;
  milestonesLayout->RebuildLayout(animate);
}

float MilestonesSlider::ElementX(int index) const {
  if (!milestonesLayout || index < 0 || index >= milestonesLayout->milestones.Count() ||
      !milestonesLayout->milestones[index]) {
    return 0;
  }
  return milestonesLayout->milestones[index]->GetNode().LocalPosition().x;
}

float MilestonesSlider::AnchorOf(float x) const {
  if (!milestonesLayout) return 0;
  const Rect rect = milestonesLayout->GetNode().LocalRect();
  // Turns a local x into a fraction of the layout's width: with a left edge at -500 and a width of
  // 1000, x = 0 gives 0.5. A layout without width gives 0.
  return rect.width > 0 ? (x - rect.x) / rect.width : 0;
}

void MilestonesSlider::SetMainBar(float start, float end) const {
  if (!mainSlider) return;
  const Node bar = mainSlider->GetNode();
  // Only the horizontal anchors move; the bar keeps its height.
  bar.SetAnchors({start, bar.AnchorMin().y}, {end, bar.AnchorMax().y});
}

void MilestonesSlider::SetFakeEnd(float end) const {
  if (fakeSlider) fakeSlider->GetNode().SetAnchorMax({end, fakeSlider->GetNode().AnchorMax().y});
}

void MilestonesSlider::SetSliders(Layout type, int next) {
  const int seen = LastSeenProgress();
  const bool allComplete = Util().GetAllComplete(seen);
  // The covered part ends at the last milestone reached, which is the one before next. With no
  // offsets, a spacing of 0.1, five milestones and next at 2, it ends at 0.1 and the main bar runs
  // from 0.1 to 0.8.
  SetFakeEnd(next == 0 ? 0 : allComplete ? 1 : AnchorOf(ElementX(next - 1)));
  const float start = next >= 1 && !allComplete ? AnchorOf(ElementX(next - 1)) : 0;
  float end = 0;
  if (type == Layout::Packed && milestonesLayout) {
    end = AnchorOf(milestonesLayout->GetLocalPosition(Layout::Packed, next, next).x);
  } else {
    // A spread ladder that is not finished gives the main bar no width; AnimateProgress opens it
    // with the first progress.
    end = allComplete ? 1 : 0;
  }
  SetMainBar(start, end);
}

void MilestonesSlider::SetProgressSlider(int progress, float progressToNext) {
  // The bar takes the fraction of the current stretch, while the label shows the progress as a
  // whole number.
  if (mainSlider) mainSlider->SetValue(progressToNext);
  if (progressNumber) progressNumber->SetText(Grouped(progress));
}

bool MilestonesSlider::Overridden() const {
  const auto user = data::CurrentUser();
  return !overrideVgood.empty() && user && user->GetItemCount(overrideVgood) > 0;
}

void MilestonesSlider::ShowEventMatches() {
  const auto& current = Shared<events::SpecialEventsController>().CurrentEvent;
  const int played = current && current->userData ? current->userData->played : 0;
  const int most = current ? current->maxMatches : 0;
  // Three matches of twelve fill the bar to 0.25; without an event, or with no maximum, it stays
  // at 0.
  SetProgressSlider(played, most > 0 ? static_cast<float>(played) / static_cast<float>(most) : 0);
  if (!milestonesLayout) return;
  for (const auto& element : milestonesLayout->milestones) {
    if (element) element->GetNode().SetActive(false);
  }
}

void MilestonesSlider::SelectMilestone(int idx) {
  // The index -1 stands for the start marker, 0 to count - 1 for the milestones and count for the
  // end marker. While the override item is owned, a negative index changes nothing.
  if (idx < 0 && Overridden()) return;
  const int count = Count();
  const int seen = LastSeenProgress();
  for (int i = 0; i < count; ++i) {
    if (i < milestonePrizes.Count() && milestonePrizes[i]) {
      milestonePrizes[i]->GetNode().SetActive(i == idx);
      if (milestonesLayout && i < milestonesLayout->milestones.Count() &&
          milestonesLayout->milestones[i]) {
        milestonePrizes[i]->SetArrowPosition(
            milestonesLayout->milestones[i]->GetNode().Position().x);
      }
    }
    if (milestonesLayout && i < milestonesLayout->milestones.Count() &&
        milestonesLayout->milestones[i]) {
      milestonesLayout->milestones[i]->SetSelected(i == idx);
    }
  }
  if (milestoneStart) {
    milestoneStart->GetNode().SetActive(idx == -1);
    milestoneStart->SetState(seen >= 1 ? completedState : notCompletedState);
  }
  if (milestoneEnd) {
    milestoneEnd->GetNode().SetActive(idx == count);
    milestoneEnd->SetState(Util().GetAllComplete(seen) ? completedState : notCompletedState);
  }
}

void MilestonesSlider::SelectDefaultMilestone() {
  const int seen = LastSeenProgress();
  // A player who has seen no progress gets the start marker; otherwise the milestone being worked
  // towards is selected.
  SelectMilestone(seen == 0 ? -1 : Util().GetNextMilestone(seen));
}

Task<> MilestonesSlider::RefreshTask() {
  // The section is read before Populate, which compares ladder ids to decide whether to draw
  // again.
  co_await Util().ReadSection();
  co_await Populate();
  if (!populated_) co_return;
  if (Overridden()) ShowEventMatches();
  SelectDefaultMilestone();
  const auto timer = ServiceLocator::PromiseTimer();
  // Holds the fill back while the screen's own spinner covers it. Without a screen or spinner the
  // wait has nothing to hold it.
  co_await timer->WaitWhile(this, [this] {
    return specialEventsUI && specialEventsUI->spinner &&
           specialEventsUI->spinner.ActiveInHierarchy();
  });
  co_await timer->WaitFor(0.5F);
  co_await AnimateProgress();
}

// A wait on the promise timer made while it checks its waits would end in the same check, with no
// time gone, and the fill would never advance: each step waits for the next frame.
Task<float> MilestonesSlider::FrameDelta() {
  co_await NextFrame();
  co_return Clock::DeltaTime();
}

Task<> MilestonesSlider::Fill(float from, float to, int labelFrom, int labelTo) {
  float t = 0;
  while (t < 1) {
    // The speed is in fills per second, so 0.5 takes two seconds whatever the distance. Halfway
    // from 0.2 to 1 with labels from 20 to 100, the bar is at 0.6 and the label reads 60.
    t += sliderSpeed * co_await FrameDelta();
    const float at = std::min(t, 1.F);
    SetProgressSlider(static_cast<int>(std::lround(labelFrom + (labelTo - labelFrom) * at)),
                      from + (to - from) * at);
  }
  SetProgressSlider(labelTo, to);
}

Task<> MilestonesSlider::AnimateProgress() {
  auto& util = Util();
  const auto& ladder = Ladder();
  const int count = ladder.Count();
  if (util.GetAllComplete(LastSeenProgress()) || util.GlobalProgress() == LastSeenProgress()) {
    co_return;
  }
  const int first = util.GetNextMilestone(LastSeenProgress());
  const auto timer = ServiceLocator::PromiseTimer();
  // One round for each milestone. With targets 10, 20 and 30, a seen progress of 5 and a global
  // one of 25, the labels run 5 to 10, 10 to 20 and 20 to 25. The round after that finds next
  // behind i and ends.
  for (int i = first;; ++i) {
    // Read again in each round, so progress that arrives during the animation is played too.
    const int global = util.GlobalProgress();
    const int next = util.GetNextMilestone(global);
    if (next < i) {
      // Saved only when the whole fill is done, so one cut short starts again from the old value.
      SetLastSeenProgress(global);
      SelectMilestone(next);
      co_return;
    }
    if (i == 0 && LastSeenProgress() == 0 && milestonesLayout) {
      // The first progress finds the ladder spread and the main bar without width. The move is
      // awaited, so that ElementX(0) gives the place where the first milestone comes to rest.
      co_await milestonesLayout->RebuildLayoutAnimated(Layout::Packed, 0);
      SetMainBar(mainSlider ? mainSlider->GetNode().AnchorMin().x : 0, AnchorOf(ElementX(0)));
    }
    if (i < count) {
      SelectMilestone(i);
      const float from = mainSlider ? mainSlider->Value() : 0;
      const int labelFrom = i == first ? LastSeenProgress() : ladder[i - 1].target;
      co_await Fill(from, util.GetProgressToMilestone(global, i), labelFrom,
                    std::min(global, ladder[i].target));
      // This milestone is not reached yet, so the fill stops partway and the next round ends the
      // loop.
      if (i == next) continue;
      SetMilestoneState(i, completedState);
      OnMilestoneCompleted.Raise(i);
      co_await timer->WaitFor(waitAfterMilestoneComplete);
      SetFakeEnd(AnchorOf(ElementX(i)));
      const bool last = i == count - 1;
      if (milestonesLayout) {
        // Not awaited, because the bars have to follow the elements while they move.
        milestonesLayout->RebuildLayoutAnimated(last ? Layout::Spread : Layout::Packed, i + 1)
            .Forget();
      }
      const float end = mainSlider ? mainSlider->GetNode().AnchorMax().x : 0;
      SetMainBar(AnchorOf(ElementX(i)),
                 last && milestonesLayout
                     ? AnchorOf(milestonesLayout->GetLocalPosition(Layout::Spread, i + 1, i).x)
                     : end);
      // The stretch just filled now belongs to the fake bar, so the main one starts the next
      // stretch empty.
      if (mainSlider) mainSlider->SetValue(0);
      // The covered part ends where the milestone reached moves to, not where it stood.
      const auto follow = [&] {
        SetFakeEnd(AnchorOf(ElementX(i)));
        // After the last milestone there is no next element, and ElementX would give 0, so the bar
        // keeps its right end.
        SetMainBar(AnchorOf(ElementX(i)),
                   last ? mainSlider->GetNode().AnchorMax().x : AnchorOf(ElementX(i + 1)));
        if (i < milestonePrizes.Count() && milestonePrizes[i]) {
          milestonePrizes[i]->SetArrowPosition(
              milestonesLayout->milestones[i]->GetNode().Position().x);
        }
      };
      while (milestonesLayout && milestonesLayout->Animating()) {
        co_await NextFrame();
        follow();
      }
      // Once more after the animation, to settle the bars on the final positions.
      if (milestonesLayout && mainSlider) follow();
      co_await timer->WaitFor(0.5F);
      SelectMilestone(i + 1);
    } else {
      // Reached when every milestone is complete and i has come to count: the covered part then
      // spans the whole track.
      SetFakeEnd(1);
    }
  }
}

void MilestonesSlider::MilestonesFilled(int value) {
  const auto& ladder = Ladder();
  // The value is a milestone's index, and its target becomes the progress seen: with targets 10,
  // 20 and 30, index 1 records 20. An index outside the ladder only refreshes.
  if (value >= 0 && value < ladder.Count()) SetLastSeenProgress(ladder[value].target);
  // Makes Populate draw again even though the ladder's id is unchanged.
  populated_ = false;
  Refresh();
}

void MilestonesSlider::EnableFillEggButton(const std::string& state) {
  if (fillEggButton) fillEggButton.SetActive(state == completedState);
}

}  // namespace tresk::progression
