/*
 * Builds a column of amount lines in front of background tiles and lets animation clips scroll it
 * from the first line to the target. The amounts have to be prepared before a spin, which either
 * rebuilds the column or refills the lines it has. The clips then move it through SetScroll and
 * report their end, which releases a waiting promise or starts the next play-now pass. While
 * isPlaying is set, LateUpdate adjusts the lines by their distance from the window's centre.
 */
#include "match/reel/tresk_spin_prize.h"

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/reel/spin_background_mono.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/random.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/layout_group.h"
#include "ui/counters/spin_text.h"

namespace tresk::match {
namespace {

using Look = ui::SpinTextMono::Type;

void SetLayoutEnabled(const Node& node, bool enabled) {
  if (const auto group = node.Get<LayoutGroup>()) group->SetEnabled(enabled);
  if (const auto fitter = node.Get<ContentSizeFitter>()) fitter->SetEnabled(enabled);
}

int GroupsFor(const TreskSpinPrize::Prizes& prizes, int64_t selectedPrize) {
  // The widest amount decides, three characters to a group and rounded up: a text of 7 gives (7 +
  // 2) / 3 = 3 groups.
  const int64_t largest = prizes.Concat({selectedPrize}).Max();
  return (static_cast<int>(ToText(largest).size()) + 2) / 3;
}

}  // namespace

Promise<> TreskSpinPrize::Play(Prizes prizes, int64_t selectedPrize) {
  PrepareValues(prizes, selectedPrize, false);
  co_await StartSpinAnimation();
  co_await SetTargetGold(true);
}

void TreskSpinPrize::PrepareValues(const Prizes& prizes, int64_t selectedPrize, bool setGold) {
  // The deal needs at least one amount to draw from, so an empty list is replaced by the selected
  // amount alone.
  const Prizes fillers = prizes.IsEmpty() ? Prizes{selectedPrize} : prizes;
  const int groups = GroupsFor(prizes, selectedPrize);
  // The reel grows but does not shrink: one built with 3 groups is refilled, not rebuilt, for an
  // amount that needs 1.
  if (groups > currentBG.Count()) {
    Build(fillers, selectedPrize, groups);
  } else {
    SetLineValues(fillers, selectedPrize);
  }
  if (setGold) SetTargetGold(false);
}

void TreskSpinPrize::Build(const Prizes& prizes, int64_t selectedPrize, int groups) {
  currentBG.Clear();
  lines.Clear();
  for (const Node& container : {linesContainer, backgroundContainer}) {
    // DisableLayout may have switched the layout off, and the new lines need it to be placed.
    SetLayoutEnabled(container, true);
    Clean(container);
  }
  SetLayoutEnabled(GetNode(), true);
  // The tiles come before the lines, because AddLine gives a line as many text groups as there are
  // tiles.
  while (currentBG.Count() < groups) {
    currentBG.Add(
        Instantiate<SpinBackgroundMono>(spinBackgroundPrefab, backgroundContainer, "Tile"));
  }

  for (int pass = 0; pass < loops; ++pass) {
    for (const int64_t prize : prizes) {
      const Node line = AddLine(ToText(prize), prize)->GetNode();
      // The fillers are shuffled before the first line and the target are added, so those two keep
      // the ends of the column.
      line.SetSiblingIndex(Random::Shared().Next(linesContainer.ChildCount()));
    }
  }
  firstLine = AddLine("first", selectedPrize);
  firstLine->GetNode().SetAsFirstSibling();
  target = AddLine("target", selectedPrize);
  // Copies the line after the first, so the target is followed by the same amount at rest as the
  // first line is at the start. It hangs inside the target, which therefore stays the last child
  // of linesContainer.
  lastLine = AddLine("lastLine", LineAt(1)->CurrentValue());
  lastLine->GetNode().GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  lastLine->GetNode().SetParent(target->fakeContainer);
  lastLine->GetNode().Stretch();
}

void TreskSpinPrize::Clean(const Node& container) const {
  for (const Node& child : container.Children()) {
    const auto element = child.Get<LayoutElement>();
    // The children go at once, not later, because Build counts and indexes what is left right
    // afterwards.
    if (!ignoreClean.Contains(child) && !(element && element->IgnoreLayout())) child.DestroyNow();
  }
}

Handle<ui::SpinLineMono> TreskSpinPrize::AddLine(std::string name, int64_t value) {
  const auto line = Instantiate<ui::SpinLineMono>(spinLinePrefab, linesContainer, std::move(name));
  while (line->elements.Count() < currentBG.Count()) {
    line->elements.Add(Instantiate<ui::SpinTextMono>(spinTextPrefab, line->GetNode(), "Group"));
  }
  line->SetValue(value);
  line->Show(Look::Simple, false);
  lines.Add(line);
  return line;
}

void TreskSpinPrize::SetLineValues(const Prizes& prizes, int64_t selectedPrize) {
  Prizes undealt;
  for (const auto& line : lines) {
    if (line == firstLine || line == target || line == lastLine) continue;
    // Deals without repeats until the list is used up, then refills it: 9 fillers and 4 amounts
    // make two full rounds and one amount more.
    if (undealt.IsEmpty()) undealt = prizes;
    line->SetValue(undealt.RemoveAt(Random::Shared().Next(undealt.Count())));
    line->GetNode().SetName(ToText(line->CurrentValue()));
  }
  firstLine->SetValue(selectedPrize);
  target->SetValue(selectedPrize);
  // Has to follow the deal, which may have given a new amount to the line copied here.
  lastLine->SetValue(LineAt(1)->CurrentValue());
}

Handle<ui::SpinLineMono> TreskSpinPrize::LineAt(int index) const {
  // Counts siblings in the order of the column, whereas `lines` keeps the order of creation.
  return linesContainer.Child(index).Get<ui::SpinLineMono>();
}

Promise<> TreskSpinPrize::StartSpinAnimation() {
  SetParameter("Spin", true);
  isPlaying = true;
  co_await WaitForSignal(&TreskSpinPrize::spinAnimationEnded);
  isPlaying = false;
  SetParameter("Spin", false);
}

Promise<> TreskSpinPrize::EndLoop(int64_t selectedValue) {
  SetParameter("Loop", false);
  co_await WaitForSignal(&TreskSpinPrize::loopAnimationEnded);
  SetParameter("Loop", false);
  // The new amount is set only after the loop has ended, so it does not change during a pass.
  if (target) target->SetValue(selectedValue);
  co_await StartSpinAnimation();
}

Promise<> TreskSpinPrize::WaitForSignal(bool TreskSpinPrize::* signal) {
  // Drops a signal left over from an earlier clip, which would otherwise end this wait at once.
  this->*signal = false;
  return ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this, signal] { return this->*signal || !IsActiveAndEnabled(); });
}

Promise<> TreskSpinPrize::SetTargetGold(bool animated) {
  // A hidden reel takes the instant way below, so it is already gold when it is shown again.
  if (animated && IsActiveAndEnabled()) {
    const RoutineHandle highlight = StartRoutine(GoldHighlight());
    return ServiceLocator::PromiseTimer()->WaitWhile(this,
                                                     [highlight] { return highlight.IsRunning(); });
  }
  if (!target) return Promise<>::Fulfilled();
  for (const auto& tile : currentBG) tile->SetGold(0);
  for (const auto& line : lines) line->SetColors(goldText, goldStar, goldShadow);
  return target->Show(Look::TMP, false);
}

Routine TreskSpinPrize::GoldHighlight() {
  co_await Delay(0.25);
  for (const auto& tile : currentBG) tile->SetGold(backgroundfadeSpeed);
  target->Show(Look::TMP, true);
  // Fading out in blue and back in with gold puts the change of colour where the text is
  // transparent.
  co_await FadeLines(blueText, blueStar, false);
  co_await FadeLines(goldText, goldStar, true);
  co_await Delay(0.2);
}

/// The three lines that can be seen when the reel rests on its target.
Routine TreskSpinPrize::FadeLines(Color text, Color star, bool in) {
  for (float progress = 0; progress < 1;) {
    // At a speed of 1 a fade takes half a second. The clamp makes the last step exactly 1, so the
    // tint ends fully in or fully out.
    progress = Clamp01(progress + Clock::DeltaTime() * backgroundfadeSpeed * 2);
    const Color tint = emptyAlpha + (Color::White() - emptyAlpha) * (in ? progress : 1 - progress);
    for (const auto& line : {LineAt(linesContainer.ChildCount() - 2), target, lastLine}) {
      line->SetColors(text * tint, star * tint, emptyAlpha);
    }
    co_await NextFrame();
  }
}

void TreskSpinPrize::SetBlue(Color shadow) {
  for (const auto& line : lines) line->SetColors(blueText, blueStar, shadow);
  for (const auto& tile : currentBG) tile->SetBlue(0);
  if (target) target->Show(Look::Simple, false);
}

void TreskSpinPrize::StartPlayNowAnimation(const Prizes& prizes, int64_t selectedPrize) {
  loopPlayNowAnimation = true;
  // The amounts are prepared once here, and the passes that follow repeat them.
  PrepareValues(prizes, selectedPrize, false);
  PlayNowPass();
}

void TreskSpinPrize::PlayNowPass() {
  SetAllLinesBlue();
  SetParameter("PlayNow", true);
  isPlaying = true;
}

void TreskSpinPrize::EndedPlayNowAnimation() {
  isPlaying = false;
  if (loopPlayNowAnimation) return PlayNowPass();
  SetParameter("PlayNow", false);
}

void TreskSpinPrize::StartLoopPlayNowAnimation(const Prizes& prizes, int64_t selectedPrize) {
  SetParameter("LoopPlayNow", true);
  PrepareValues(prizes, selectedPrize, false);
  BlueAndHideAllShadows();
  DisableLayoutOnceShown().Forget();
}

Promise<> TreskSpinPrize::DisableLayoutOnceShown() {
  co_await ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this] { return !GetNode() || IsActiveAndEnabled(); });
  // One frame gives the layout time to place the lines before it is switched off. The node may be
  // gone by then, hence the second check.
  co_await NextFrame();
  if (GetNode()) DisableLayout();
}

void TreskSpinPrize::DisableLayout() {
  for (const Node& node : {GetNode(), backgroundContainer, linesContainer}) {
    SetLayoutEnabled(node, false);
  }
  for (const auto& tile : currentBG) SetLayoutEnabled(tile->GetNode(), false);
  for (const auto& line : lines) line->DisableLayout();
}

void TreskSpinPrize::SetScroll(float position) {
  if (!target) return;
  const float first = firstLine->GetNode().LocalPosition().y;
  const float last = target->GetNode().LocalPosition().y;
  // Moves the container against the lines: with the first at -50 and the target at -950, position
  // 0.5 gives 500.
  linesContainer.SetAnchoredPosition({0, -(first + (last - first) * position)});
}

void TreskSpinPrize::LateUpdate() {
  if (!isPlaying) return;
  for (const auto& line : lines) {
    const float distance = DistanceOf(*line);
    // Lines this far off are skipped and keep their last scale and shadow.
    if (distance > 2) continue;
    if (updateScale) {
      const float t = Clamp01(scalingCurve.Evaluate(distance * scalingMulti));
      line->GetNode().SetLocalScale(centerScale + (borderScale - centerScale) * t);
    }
    if (updateShadows) {
      // Uses the target's distance, not the line's own, so the lines handled in a frame share one
      // alpha of at most 0.5.
      const float alpha = Clamp01(scalingCurve.Evaluate(DistanceOf(*target))) / 2;
      line->SetShadowColor(blueShadow.WithAlpha(alpha));
    }
  }
}

float TreskSpinPrize::DistanceOf(const ui::SpinLineMono& line) const {
  // Divides by the height and then by 2: 62 off centre in a window 124 high gives 0.25, and a
  // whole height gives 0.5.
  return std::abs(line.GetNode().Position().y - mainContainer.Position().y) /
         mainContainer.Size().y / 2;
}

void TreskSpinPrize::SetParameter(const char* name, bool value) {
  // A value set while the animator is missing or inactive is dropped, not kept for later.
  if (animator && animator->GetNode().ActiveInHierarchy()) animator->SetBool(name, value);
}

}  // namespace tresk::match
