/*
 * Spins a reel of prize amounts that lands on one chosen beforehand. Play clears the last spin,
 * builds slots and lines sized for the largest amount, places the won line last and starts Spin,
 * which sets off the animator. The animator's callbacks then drive the rest: LoopDone ends the
 * scaling, and PrizeDone shows the prize on the table's label. LateUpdate works on the lines and
 * texts that Play collected, and isPlaying tells it when it may.
 */
#include "events/prizes/prize_spinner.h"

#include <algorithm>

#include "app/audio/audio_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"

namespace tresk::events {
namespace {

// A negative amount counts as 0, so the result is at least 1.
int DigitCount(int64_t amount) {
  return static_cast<int>(ToText(std::max<int64_t>(amount, 0)).size());
}

std::string Grouped(int64_t amount) { return ToText(amount, "n0", Culture::Current()); }

// A height of zero or less leaves the cell's height alone, which BuildSlots relies on.
void Size(Node cell, float width, float height) {
  auto& layout = cell.GetOrAdd<LayoutElement>();
  layout.SetPreferredWidth(width);
  layout.SetMinWidth(width);
  if (height > 0) {
    layout.SetPreferredHeight(height);
    layout.SetMinHeight(height);
  }
}

}  // namespace

// The rest of the length divided by three comes first as single digits, so what follows splits
// evenly: 1234567 has 7 % 3 = 1 single and gives "1", "234", "567".
List<std::string> DigitGroups(int64_t amount) {
  const std::string digits = ToText(std::max<int64_t>(amount, 0));
  List<std::string> groups;
  const size_t singles = digits.size() % 3;
  for (size_t i = 0; i < singles; ++i) groups.Add(digits.substr(i, 1));
  for (size_t i = singles; i + 3 <= digits.size(); i += 3) groups.Add(digits.substr(i, 3));
  return groups;
}

// Adds 5 for each slot, the same as the gap in the slot rows. Five digits make two single slots
// and one triple, so at a slot width of 48 the result is 240 + 15 = 255.
float PrizeSpinner::SlotsWidth(int digits) const {
  const int slots = digits % 3 + (digits > 2 ? digits / 3 : 0);
  return slotWidth * static_cast<float>(digits) + 5.0f * static_cast<float>(slots);
}

void PrizeSpinner::Play(List<int64_t>& prizes, int64_t won, int64_t bet, bool specialTable,
                        Handle<Text> prizeLabel, Action<> rollDone, Action<> done) {
  // Lowered before the old lines go, so LateUpdate leaves them alone until the new spin starts.
  isPlaying = false;
  // Adds the won amount to the caller's own list when it is missing. This also makes sure the list
  // isn't empty, which taking the largest element below depends on.
  if (!prizes.Contains(won)) prizes.Add(won);
  target = {};
  selectedPrize = won;
  tablePrizeText = std::move(prizeLabel);
  isSpecialTable = specialTable;
  onRollDone = std::move(rollDone);
  onDone = std::move(done);
  // A bet of zero or less hides the whole bet row.
  if (betAmountObject) betAmountObject.SetActive(bet > 0);
  if (betAmount) betAmount->SetText(Grouped(bet < 0 ? -bet : bet));

  // A routine left from an earlier spin could otherwise raise isPlaying or scale the new label
  // while the reel is being rebuilt.
  StopAllRoutines();
  for (const Node& container : {linesContainer, slotsBGContainer, slotsFGContainer}) {
    if (!container) continue;
    // Counts down so that removing a child doesn't shift the ones still to be removed.
    for (int i = container.ChildCount() - 1; i >= 0; --i) container.Child(i).Destroy();
  }
  elements.Clear();
  listTexts.Clear();
  const int64_t largest = *std::ranges::max_element(prizes.Items());
  const int digits = DigitCount(largest);
  BuildSlots(digits);
  if (fullBody && mainContainer) {
    const float margin = fullBody.Size().x - mainContainer.Size().x;
    fullBody.SetSize({SlotsWidth(digits) + margin, fullBody.Size().y});
  }

  auto& random = Random::Shared();
  // Four prizes and three loops make twelve lines, each moved to a random place among those built
  // so far.
  for (int pass = 0; pass < loops; ++pass) {
    for (const int64_t amount : prizes) {
      const Node line = BuildLine(amount, largest);
      line.SetSiblingIndex(random.Next(0, linesContainer.ChildCount()));
      elements.Add(line);
    }
  }
  // Built after the shuffle and not moved, so the won line stays last in the container.
  target = BuildLine(won, largest);
  elements.Add(target);
  if (isSpecialTable && !specialTableSpinSprite.empty()) {
    target.GetOrAdd<Image>().SetSprite(specialTableSpinSprite);
  }
  // One more line hangs on the target outside the layout and moves with it. The anchors span
  // exactly one target height, shifted by 1.2: for a target 80 high they run from -96 to -16.
  const Node wrap = BuildLine(prizes[random.Next(0, std::max(prizes.Count() - 1, 1))], largest);
  wrap.SetParent(target, false);
  wrap.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  wrap.SetAnchors({0, -1.2f}, {1, -0.2f});
  wrap.SetPivot({0.5f, 1});
  wrap.SetOffsets({}, {});
  elements.Add(wrap);

  if (prizeText) prizeText->SetText(Grouped(won));
  // Scaled to nothing, the table's label stays unseen until ShowPrize grows it.
  if (tablePrizeText) tablePrizeText->GetNode().SetLocalScale(0);
  StartRoutine(Spin());
}

// Slots follow the grouping of DigitGroups: five digits give two slots of one width and one of
// three.
void PrizeSpinner::BuildSlots(int digits) {
  const int singles = digits % 3;
  const int triples = digits > 2 ? digits / 3 : 0;
  for (int i = 0; i < singles + triples; ++i) {
    const float width = slotWidth * (i < singles ? 1.0f : 3.0f);
    Size(Instantiate(slotBGPrefab, slotsBGContainer, Format("Slot{0}", i)), width, 0);
    Size(Instantiate(slotFGPrefab, slotsFGContainer, Format("Slot{0}", i)), width, 0);
  }
}

// Fills shorter amounts with leading star cells so that all lines have as many digit widths as the
// largest. For 50 beside 12345 there are 5 - 2 = 3 stars, then "5" and "0": five widths, just as
// "1", "2", "345" take.
Node PrizeSpinner::BuildLine(int64_t amount, int64_t largest) {
  const Node line = Instantiate(linePrefab, linesContainer, ToText(amount));
  const int own = DigitCount(amount);
  const int stars = DigitCount(largest) - own;
  // Half the window's height, so two lines fit in it.
  const float height = mainContainer ? mainContainer.Size().y / 2 : 0;
  const Color color = amount == largest ? maxColor : normalColor;
  List<std::string> cells;
  for (int i = 0; i < stars; ++i) cells.Add("");
  cells.AddRange(DigitGroups(amount));
  for (int i = 0; i < cells.Count(); ++i) {
    const Node cell = Instantiate(textPrefab, line, Format("Cell{0}", i));
    // A star cell has empty text but still takes one digit's width.
    Size(cell, slotWidth * static_cast<float>(std::max<size_t>(cells[i].size(), 1)), height);
    const Node star = cell.Find("Star");
    if (star) star.SetActive(cells[i].empty());
    if (const auto picture = star ? star.Get<Image>() : Handle<Image>()) picture->color = color;
    for (int d = 0; d < 3; ++d) {
      const Node digit = cell.Find(ToText(d));
      if (!digit) continue;
      const bool shown = d < static_cast<int>(cells[i].size());
      digit.SetActive(shown);
      if (!shown) continue;
      const auto text = digit.Get<Text>();
      text->SetText(cells[i].substr(d, 1));
      text->color = color;
      listTexts.Add(text);
    }
  }
  return line;
}

// Starts the animator a frame after the lines were built. isPlaying goes up last, so LateUpdate
// doesn't scale the lines before the spin has begun.
Routine PrizeSpinner::Spin() {
  co_await NextFrame();
  if (rollingSound) {
    if (const auto fx = ServiceLocator::FxController()) rolling_ = fx->PlaySound({});
  }
  if (animator) {
    animator->SetEnabled(true);
    animator->SetTrigger("spin");
  }
  isPlaying = true;
}

void PrizeSpinner::StopRoll() {
  if (const auto fx = ServiceLocator::FxController(); fx && rolling_) fx->StopSound(rolling_);
}

void PrizeSpinner::LoopDone() {
  isPlaying = false;
  onRollDone.InvokeIfSet();
}

void PrizeSpinner::PrizeDone() {
  if (prizeSound) {
    if (const auto fx = ServiceLocator::FxController()) fx->Play(prizeSound);
  }
  StartRoutine(ShowPrize());
}

// Grows the label from 0 to full size in 0.15 seconds. With frames of 0.06 seconds the steps are
// 0.4, 0.8 and 1.2, and the clamp keeps the last at 1. The animator is told to close after that,
// with or without a label.
Routine PrizeSpinner::ShowPrize() {
  if (tablePrizeText) tablePrizeText->SetText(Grouped(selectedPrize));
  for (float p = 0; p < 1;) {
    p += Clock::DeltaTime() / 0.15f;
    if (tablePrizeText) tablePrizeText->GetNode().SetLocalScale(std::clamp(p, 0.0f, 1.0f));
    co_await NextFrame();
  }
  if (animator) animator->SetTrigger("close");
}

void PrizeSpinner::LateUpdate() {
  if (!isPlaying || elements.IsEmpty()) return;
  animationTime = animator ? animator->CurrentState().normalizedTime : 1;
  const float centre = mainContainer ? mainContainer.Position().y : 0;
  for (const Node& line : elements) {
    const float t = std::clamp((line.Position().y - centre) * 1.5f, 0.0f, 1.0f);
    const Vector3 scale = centerScale + (borderScale - centerScale) * t;
    line.SetLocalScale({scale.x, scale.y});
  }
  for (const auto& text : listTexts) {
    // The digits' shadows fade as the spin nears its end.
    if (text) {
      text->shadow.color = text->color;
      // The shadow's alpha is 0.4 at the start, 0.2 at time 0.4 and reaches 0 at 0.8.
      text->shadow.color.a = (0.8f - animationTime) * 0.5f;
    }
  }
}

}  // namespace tresk::events
