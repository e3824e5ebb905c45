/*
 * Shows the season's tiers as a scrolling column of cells. The scroller copies the panel context's
 * status into one read-only snapshot and hands it to its cells, which draw themselves and answer
 * taps from it until the next copy replaces it. Cells are made strictly in tier order, with
 * `made_` counting them: a first batch on filling, the rest by a routine over the next frames, and
 * sooner when a jump, lookup or animation needs one. Tiers count from 0 in the code and from 1 on
 * screen.
 */
#include "progression/season_pass/season_pass_tiers.h"

#include <algorithm>

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/season_pass_ftue.h"
#include "ui/animation/animator_proxy.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

using enum SeasonPassChestStatus;

/// Past the cell that the panel opens on, enough to fill the screen below it; then so many
/// a frame. Each cell is a few hundred nodes, and all of them at once took a frame of 6 ms or more.
constexpr int kCellsAhead = 8;
constexpr int kCellsAFrame = 2;

// Lane names match in any letter case; another name gives an empty result, on which the click
// handlers do nothing.
Optional<SeasonPassPrizeType> LaneNamed(std::string_view name) {
  if (EqualsIgnoreCase(name, "Standard")) return SeasonPassPrizeType::Standard;
  if (EqualsIgnoreCase(name, "Extra")) return SeasonPassPrizeType::Extra;
  return {};
}

Ref<SeasonPassContext> SeasonContext(const Ref<navigation::IPanelContext>& context) {
  return context.As<SeasonPassContext>();
}

}  // namespace

Ref<SeasonPassConfig> SeasonPassScrollElement::Config() const {
  return Shared<SeasonPassController>().Config();
}

void SeasonPassScrollElement::Fill(int newTier, std::shared_ptr<const SeasonPassData> newData,
                                   Ref<SeasonPassGraphics> newGraphics) {
  tier = newTier;
  data = std::move(newData);
  graphics = std::move(newGraphics);
  RefreshCellView();
}

// Keeps the prize elements a lane has already made and shows the one whose `prizeId` equals the
// wanted code. A lane going from prize A to B and back to A makes two elements, not three. An
// element whose `prizeId` differed from its code would never be found again, and each refresh
// would add another.
Handle<SeasonPassPrizeBase> SeasonPassScrollElement::LaneElement(SeasonPassPrizeType type,
                                                                 const PrizeList& prizes,
                                                                 Node container) {
  const auto& manager = Shared<SeasonPassPrizeManager>();
  const std::string code = manager.GetNeededElementCode(prizes, tier);
  auto& elements = type == SeasonPassPrizeType::Standard ? standardElements : extraElements;
  Handle<SeasonPassPrizeBase> chosen;
  for (const auto& element : elements) {
    if (!element) continue;
    const bool match = element->prizeId == code;
    element->GetNode().SetActive(match);
    if (match) chosen = element;
  }
  if (chosen) return chosen;
  chosen = manager.InstantiateElement(code, container);
  // Only a made element is kept, so a failed one is tried again at the next refresh.
  if (chosen) elements.Add(chosen);
  return chosen;
}

// Serves the first fill and each later refresh, so it sets every state both ways, on and off,
// rather than counting on a fresh cell.
void SeasonPassScrollElement::RefreshCellView() {
  if (!data) return;
  if (tierNumber) tierNumber->SetText(ui::CoreMotraFormatter::FormatNumber(tier + 1));
  // The snapshot's own config comes first, so that prizes and status belong together; the
  // controller's is the fallback.
  const auto config = data->Config ? data->Config : Config();
  for (const auto type : {SeasonPassPrizeType::Standard, SeasonPassPrizeType::Extra}) {
    const auto chest = config ? config->GetChest(type, tier) : Optional<SeasonPassChest>();
    const auto status = data->GetChestStatus(type, tier);
    const Node container =
        type == SeasonPassPrizeType::Standard ? standardChestContainer : extraChestContainer;
    // A lane without a chest still goes through here with an empty list, which hides any element
    // whose code does not match.
    const auto element = LaneElement(type, chest ? chest->Prizes() : PrizeList(), container);
    (type == SeasonPassPrizeType::Standard ? standardChestInstance : extraChestInstance) = element;
    if (element) {
      element->Fill(
          SeasonPassPrizeBaseData(chest, graphics, type, tier, status, data->GetTierStatus(tier)));
    }
  }
  const auto tierStatus = data->GetTierStatus(tier);
  for (const auto type : {SeasonPassPrizeType::Standard, SeasonPassPrizeType::Extra}) {
    const auto& marks = type == SeasonPassPrizeType::Standard ? standardMarks : extraMarks;
    const auto status = data->GetChestStatus(type, tier);
    if (marks.redeemable) marks.redeemable.SetActive(status == Redeemable);
    if (marks.redeemed) marks.redeemed.SetActive(status == Redeemed);
    if (marks.locked) marks.locked.SetActive(status == Locked);
  }
  if (animator) {
    // `DisplayCurrentTier` counts from 1: a value of 5 highlights the cell whose `tier` is 4.
    animator->SetBool("Highlighted", data->DisplayCurrentTier() == tier + 1);
    // The animator gets the statuses as plain integers, so reordering the enumerators of
    // `SeasonPassChestStatus` would change which animation plays.
    animator->SetInteger(
        "FreeChest", static_cast<int>(data->GetChestStatus(SeasonPassPrizeType::Standard, tier)));
    animator->SetInteger("ExtraChest",
                         static_cast<int>(data->GetChestStatus(SeasonPassPrizeType::Extra, tier)));
    // Ends the unlocking state that `PlayUnlocking` switches on; nothing else in the cell clears
    // it.
    animator->SetBool("extraChestUnlocking", false);
    animator->SetInteger("Tier", static_cast<int>(tierStatus));
  }
  if (timer) {
    timer->GetNode().SetActive(tierStatus == SeasonPassChestStatus::Unlocking);
    if (tierStatus == SeasonPassChestStatus::Unlocking) {
      timer->Initialize(data->NextUnlock().ToUniversalTime(), ui::AppClock(), true);
      timer->StartTimer();
    }
  }
  // `unlockedTiers` is a count, so as an index it points just past the open tiers: with 10
  // unlocked, the lock stands on `tier` 10, the cell numbered 11.
  if (topLock) topLock.SetActive(tier == data->unlockedTiers);
}

void SeasonPassScrollElement::TierClicked() {
  if (!data) return;
  const auto status = data->GetTierStatus(tier);
  if (status == Locked) {
    kit::ShowToast("SeasonPass_TierLockedToast");
    return;
  }
  // Past this point the tier is merely closed. The tier in progress tells how much is left, so an
  // objective of 50 with 20 collected gives 30; a later one names the tier to complete first, so
  // with `currentTier` 3 it names 4.
  if (status != Closed) return;
  const auto config = data->Config ? data->Config : Config();
  if (tier == data->currentTier) {
    const int left = (config ? config->Objective() : 0) - data->objective;
    // The text is already localized and formatted, hence `Literal`, where the toast for a locked
    // tier passes a key.
    kit::ShowToast(kit::Literal(
        Format(Localization::TextOr("SeasonPass_CollectToUnlock",
                                    "Colleziona ancora {0} denari per sbloccare i premi!"),
               left)));
  } else if (tier > data->currentTier) {
    kit::ShowToast(
        kit::Literal(Format(Localization::TextOr("SeasonPass_LevelRequirement",
                                                 "Devi prima completare il livello numero {0}!"),
                            data->currentTier + 1)));
  }
}

// Without a prize element in the lane the tap does nothing, even on a redeemable chest.
void SeasonPassScrollElement::ChestClicked(std::string_view chestType) {
  const auto type = LaneNamed(chestType);
  if (!data || !type) return;
  const auto element = ElementOf(*type);
  if (!element) return;
  if (data->GetChestStatus(*type, tier) == Redeemable) {
    Shared<SeasonPassController>().OpenChest(*type, tier);
  } else {
    element->SeasonPassPrizePreview();
  }
}

void SeasonPassScrollElement::OpenChest(std::string_view chestType) {
  const auto type = LaneNamed(chestType);
  if (data && type) Shared<SeasonPassController>().OpenChest(*type, tier);
}

void SeasonPassScrollElement::TriggerRedeemedOverlay(SeasonPassPrizeType type, int redeemedTier) {
  if (!data) return;
  if (const auto element = ElementOf(type)) element->SeasonPassRedeemedOverlay(type, redeemedTier);
}

Promise<> SeasonPassScrollElement::AnimateUnlockingExtraChest() {
  return Promise<>(PlayUnlocking());
}

// The wait is a fixed 1.5 seconds, not tied to the animator, so a longer animation needs this
// number changed too. Without an animator the time still passes, and callers get the same timing.
Task<> SeasonPassScrollElement::PlayUnlocking() {
  if (animator) animator->SetBool("extraChestUnlocking", true);
  co_await ServiceLocator::PromiseTimer()->WaitFor(1.5F);
}

void SeasonPassScrollElement::ShowStatus() const {
  if (!data) return;
  ServiceLocator::Log()->Debug("Tier {0} element status: {1}", tier,
                               EnumName(data->GetTierStatus(tier)));
}

void SeasonPassScroller::OnEnable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onContextUpdated.Subscribe(this, &SeasonPassScroller::Refresh);
  controller.onContextChanged.Subscribe(this, &SeasonPassScroller::Refresh);
  // Takes up again the cells left to make if the panel was hidden midway. Before the first `Fill`,
  // `tiers_` is 0 and this does nothing.
  KeepMaking();
}

void SeasonPassScroller::OnDisable() {
  auto& controller = Shared<SeasonPassController>();
  controller.onContextUpdated.Unsubscribe(this);
  controller.onContextChanged.Unsubscribe(this);
}

void SeasonPassScroller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto season = SeasonContext(context);
  if (!season) return;
  data = std::make_shared<const SeasonPassData>(season->status);
  graphics = season->graphics;
  // One cell above the tier in progress: a displayed tier 7 has index 6, so the jump goes to 5. On
  // the first tier this is -1, which `JumpToIndex` takes as no move.
  jumpToIndex = data->DisplayCurrentTier() - 2;
  if (scrollAlreadyFilled) {
    Refresh(context);
  } else {
    activeCells.Clear();
    const auto config = data->Config ? data->Config : Shared<SeasonPassController>().Config();
    tiers_ = config ? config->Tiers() : 0;
    made_ = 0;
    scrollAlreadyFilled = true;
    // With a jump to 5 this makes tiers 0 to 12. Of 30 tiers 17 are then left, which take
    // `MakeTheRest` nine frames at two a frame.
    MakeCells(jumpToIndex + kCellsAhead);
    KeepMaking();
  }
  JumpWhenFree().Forget();
}

// `tiers` is an end, not a count to add, and is capped at `tiers_`, so asking for cells that
// exist, or for a negative end, costs nothing.
void SeasonPassScroller::MakeCells(int tiers) {
  if (made_ >= std::min(tiers, tiers_)) return;
  // The cells wake once wired and filled, as within the panel's own making.
  const BuildScope scope;
  for (; made_ < std::min(tiers, tiers_); ++made_) {
    const int i = made_;
    // The last cell is tested first, so a season of a single tier gets `lastCell`.
    const Template& build = i == tiers_ - 1 ? lastCell : i == 0 ? firstCell : middleCell;
    const Node node = cellContainer.AddChild(Format("Tier_{0}", i + 1));
    build(node);
    const auto cell = node.Get<SeasonPassScrollElement>();
    if (!cell || !graphics) continue;
    cell->Fill(i, data, graphics);
    // `JumpToIndex` and `GetElementAtIndex` use a place in this list as a tier's index, so cells
    // must be added in order and without gaps.
    activeCells.Add(cell);
  }
}

void SeasonPassScroller::KeepMaking() {
  // One routine at a time, and only on an active node; `OnEnable` calls again once the panel is
  // back.
  if (made_ >= tiers_ || making_.IsRunning() || !GetNode().ActiveInHierarchy()) return;
  making_ = StartRoutine(MakeTheRest());
}

Routine SeasonPassScroller::MakeTheRest() {
  while (made_ < tiers_) {
    co_await NextFrame();
    // Counts from the current `made_`, so cells that a jump or a lookup made in the meantime are
    // not made twice.
    MakeCells(made_ + kCellsAFrame);
  }
}

Task<> SeasonPassScroller::JumpWhenFree() {
  if (const auto navigator = ServiceLocator::Navigator()) co_await navigator->WaitUntilUnlocked();
  // A fresh status that a match brings may fill the list while its panel stands hidden under
  // another: it moves when it is seen again.
  if (!GetNode().ActiveInHierarchy()) co_return;
  // `jumpToIndex` is read after the wait, so a `Fill` that came meanwhile decides the target.
  // Until the tutorial flow is completed the list is not moved from here.
  if (Shared<SeasonPassFtueController>().FlowCompleted()) JumpToIndex(jumpToIndex);
}

// Updates the cells made so far and leaves the scroll where it is. Those still to come take the
// new `data` and `graphics` from the members when `MakeCells` reaches them.
void SeasonPassScroller::Refresh(const Ref<navigation::IPanelContext>& context) {
  const auto season = SeasonContext(context);
  if (!season) return;
  data = std::make_shared<const SeasonPassData>(season->status);
  graphics = season->graphics;
  for (const auto& cell : activeCells) {
    if (cell) cell->Fill(cell->Tier(), data, graphics);
  }
}

void SeasonPassScroller::JumpToIndex(int index) {
  // The cells below the target are needed as well: the content's height limits the scroll, and a
  // list ending at the target could not bring it up to the middle.
  MakeCells(index + kCellsAhead);
  if (index < 0 || index >= activeCells.Count() || !activeCells[index] || !cellContainer) return;
  // Cells just made have no final place until the layout has run, and the measuring below would
  // read stale rectangles.
  Layout::Flush();
  // Measured where the list laid the cell out, so the gaps between cells count too.
  const Node cell = activeCells[index]->GetNode();
  const Vector2 bottom = cellContainer.WorldToLocal(cell.LocalToWorld(cell.LocalRect().Min()));
  const float sum = cellContainer.LocalRect().YMax() - bottom.y;
  const float viewport = scrollRect ? scrollRect->Viewport().Size().y : 0;
  const float content = cellContainer.Size().y;
  // Puts the cell's bottom edge at mid-viewport. With a viewport of 800, a cell ending 1200 below
  // the top gives 800, and one ending at 300 gives 0.
  float target = sum < viewport / 2 ? 0 : sum - viewport / 2;
  // Stops at the content's end: for a content of 1400 that 800 becomes 600. The outer `max` covers
  // content shorter than the viewport, whose limit would be negative.
  target = std::max(0.F, std::min(target, content - viewport));
  StartRoutine(Tween(cellContainer.AnchoredPosition().y, target));
}

Promise<> SeasonPassScroller::Stopped() {
  return ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return !scrolling_; });
}

Routine SeasonPassScroller::Tween(float from, float to) {
  scrolling_ = true;
  // Clears the flag however the routine ends, even if it is destroyed midway; otherwise `Stopped`
  // would wait on.
  const ScopeGuard done([this] { scrolling_ = false; });
  float elapsed = 0;
  while (elapsed < animationTime) {
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
    // The last frame usually overshoots the time, and the clamp makes it land on `to` instead of
    // beyond it.
    const float t = std::clamp(elapsed / animationTime, 0.F, 1.F);
    const Vector2 at = cellContainer.AnchoredPosition();
    cellContainer.SetAnchoredPosition({at.x, from + (to - from) * t});
  }
}

// Makes no cells itself, so it gives null until `Fill` has made the first.
Handle<SeasonPassScrollElement> SeasonPassScroller::GetFirstElement() const {
  return activeCells.IsEmpty() ? nullptr : activeCells[0];
}

// Returns the cell just before the controller's index: for 10 it is `activeCells[9]`. The cell at
// the index must exist too, so an index of 0 or less, or past the list, gives null.
Handle<SeasonPassScrollElement> SeasonPassScroller::GetFirstLockedElement() {
  const int n = Shared<SeasonPassController>().GetFirstLockedElementIndex();
  MakeCells(n + 1);
  if (n <= 0 || n >= activeCells.Count()) return nullptr;
  return activeCells[n - 1];
}

Handle<SeasonPassScrollElement> SeasonPassScroller::GetElementAtIndex(int index) {
  MakeCells(index + 1);
  if (index <= 0 || index >= activeCells.Count()) return nullptr;
  return activeCells[index];
}

// Looks the cell up by its tier, not its place in the list, after making it if needed. False means
// that the list has no such tier.
bool SeasonPassScroller::TriggerCellRedeemedOverlay(SeasonPassPrizeType type, int tier) {
  MakeCells(tier + 1);
  const auto cell = activeCells.FirstOrDefault(
      [tier](const Handle<SeasonPassScrollElement>& each) { return each && each->Tier() == tier; });
  if (!cell) return false;
  cell->TriggerRedeemedOverlay(type, tier);
  return true;
}

Promise<> SeasonPassScroller::UnlockAllExtraChest() {
  // Each cell has to take part, so those left are made now, in one frame; a running `MakeTheRest`
  // then finds nothing more to do.
  MakeCells(tiers_);
  List<Promise<>> all;
  for (const auto& cell : activeCells) {
    if (cell) all.Add(cell->AnimateUnlockingExtraChest());
  }
  // The cells play together, so the wait is about 1.5 seconds for the whole list, not for each
  // cell in turn.
  return Promise<>::All(all);
}

}  // namespace tresk::progression
