/*
 * Draws the dig and plays out each break of a block: grid, door, chests, video offer, and the
 * panel that holds them. The controller's context is the shared state; parts derived from
 * PickaxeFillerBase keep the last one given and redraw from it, by a direct Fill or on
 * onContextChanged. A tap on a block goes to the controller, whose break-start and break-end
 * events return to the main panel. Between the two the panel freezes grid, door and steps, so the
 * old pictures stay in place for a found mineral to fly from the grid to its socket. Refresh then
 * thaws the parts and redraws them from the newest context.
 */
#include "minigames/pickaxe/pickaxe_screens.h"

#include <algorithm>
#include <cmath>

#include "cloud/i_user_manager.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "ftue/steps/ftue_controller.h"
#include "minigames/hub/minigame_cells.h"
#include "minigames/pickaxe/pickaxe_views.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::minigames {
namespace {

// Awaited before the tutorial opens and before an ended event is left, since both can be asked for
// while another navigation is still running.
Promise<> NoNavigationInProgress() { return ServiceLocator::Navigator()->WaitUntilUnlocked(); }

/// The configuration's video of a step, the last one for a step beyond the list.
Optional<StepConfig> VideoOf(const PickaxeContext& context, int stepIndex) {
  // With three configured steps, index 5 gives min(5, 2) = 2, the last entry. A negative index
  // means there is no current step, so it yields nothing instead of being clamped to the first.
  if (!context.Config || context.Config->steps.IsEmpty() || stepIndex < 0) return {};
  return context.Config->steps[std::min(stepIndex, context.Config->steps.Count() - 1)];
}

}  // namespace

// The base of the dig's parts.

void PickaxeFillerBase::Fill(const Ref<PickaxeContext>& pickaxeContext) {
  // The context is stored before CustomFill because the overrides take no argument and read
  // CurrentPickaxeContext. A null context leaves the previous one in place, and CustomFill then
  // redraws from that.
  AssignContext(pickaxeContext);
  CustomFill();
}

void PickaxeFillerBase::AssignContext(const Ref<PickaxeContext>& context) {
  // Null never overwrites a context, so once a part has had one it keeps something to draw.
  if (context) CurrentPickaxeContext = context;
}

// Subscribed only while enabled. A disabled part misses changes and holds its older context until
// the next Fill or the next change after it is enabled again.
void PickaxeFillerBase::OnEnable() {
  Controller().onContextChanged.Subscribe(this, &PickaxeFillerBase::ContextChangedHandler);
}

void PickaxeFillerBase::OnDisable() { Controller().onContextChanged.Unsubscribe(*this); }

void PickaxeFillerBase::ContextChangedHandler(const Ref<PickaxeContext>& context) {
  // The context is stored even when redrawing is switched off, so a frozen part already holds the
  // newest one when it is filled again.
  AssignContext(context);
  if (fillOnContextChanged) CustomFill();
}

// The grid.

void PickaxeGridBlockAnimationHandler::Play() {
  tween::Scale(debris, 1.4f, 0.3f).SetEase(Ease::OutCubic);
  // The fade's end closes the animation. The scale tween runs for the same 0.3, so neither
  // outlasts the other.
  tween::Fade(debris, 0, 0.3f)
      .OnComplete(this, &PickaxeGridBlockAnimationHandler::BreakBlockHandler);
}

void PickaxeGridBlockAnimationHandler::BreakBlockHandler() {
  // Listeners hear of the end before the node is destroyed, because the event belongs to this very
  // component.
  onAnimationEnd.Raise();
  GetNode().Destroy();
}

// Sets everything a block carries from its last use, since blocks come back from a pool: cell,
// place, scale, whether it can be tapped and the broken flag. The anchors and pivot at (0, 0) make
// the position that of the block's own corner, measured from the same corner of the container.
void PickaxeGridBlockFiller::Fill(int x, int y, Vector2 anchoredPosition, float sizeMultiplier,
                                  bool interactable) {
  _x = x;
  _y = y;
  const Node node = GetNode();
  node.SetAnchors({0, 0}, {0, 0});
  node.SetPivot({0, 0});
  node.SetAnchoredPosition(anchoredPosition);
  node.SetLocalScale(sizeMultiplier);
  node.SetName(Format("Block_{0}_{1}", x, y));
  _sizeMultiplier = sizeMultiplier;
  _interactable = interactable;
  _broken = false;
}

void PickaxeGridBlockFiller::OnClick() {
  // Blocks of a step that has not started are drawn but not interactable, so a tap on them ends
  // here without a toast.
  if (!_interactable) return;
  const auto user = data::CurrentUser();
  // Having no user counts as having no pickaxes. The check comes before the event, so the
  // controller is asked to break a block only when at least one pickaxe is shown for the user.
  if (!user || user->Pickaxe() < 1) {
    kit::ShowToast(TranslationKeyNotEnoughPickaxes, FallbackTextNotEnoughPickaxes);
    return;
  }
  onBlockClick.Raise(Position());
}

void PickaxeGridBlockFiller::Break() {
  const Node node = GetNode();
  // The debris hangs under the block's parent, not under the block: the block is deactivated
  // below, and a child would disappear with it.
  const Node animation = Instantiate(prefabBreakAnimation, node.Parent(), "Break");
  animation.SetAnchors({0, 0}, {0, 0});
  animation.SetPivot({0, 0});
  animation.SetAnchoredPosition(node.AnchoredPosition());
  animation.SetLocalScale(_sizeMultiplier);
  if (const auto handler = animation.GetInChildren<PickaxeGridBlockAnimationHandler>()) {
    // Subscribed before Play so that the end cannot be missed. The flag set here is what
    // WaitForBrokenBlockAnimation polls.
    handler->onAnimationEnd.Subscribe(this, [this] { _broken = true; });
    handler->Play();
  } else {
    // Without a handler nobody would report an end, and a wait for this block would never finish,
    // so it counts as broken at once.
    _broken = true;
  }
  node.SetActive(false);
}

void PickaxeMineralFiller::Fill(std::string id, PickaxeVector2 position) {
  Id = std::move(id);
  Position = position;
}

// Picks one of three views. No current step shows the "all finished" container; a blocked step
// shows its grid under a countdown, with blocks that cannot be tapped; a step in progress shows a
// grid that can be dug. In the other states the blocks and minerals are hidden and the grid is not
// dealt again.
void PickaxeGridFiller::CustomFill() {
  if (!CurrentPickaxeContext) return;
  const auto& status = CurrentPickaxeContext->Status;
  const int index = status.CurrentStepIndex();
  const auto step = status.CurrentStep();
  const auto state = step ? step->State() : PickaxeStepState::Redeemed;
  const bool blocked = step && state == PickaxeStepState::Blocked;
  const bool inProgress = step && state == PickaxeStepState::InProgress;
  containerGrid.SetActive(step.HasValue());
  containerAllStepsFinished.SetActive(!step);
  containerStepBlocked.SetActive(blocked);
  if (blocked) {
    timerControllerStepBlocked->Initialize(step->StartDate().ToUniversalTime());
    timerControllerStepBlocked->StartTimer();
  } else {
    timerControllerStepBlocked->StopTimer(false);
  }
  containerGridBlocks.SetActive(inProgress || blocked);
  containerGridMinerals.SetActive(inProgress || blocked);
  if (inProgress || blocked) InstantiateGrid(*step, index, inProgress);
}

void PickaxeGridFiller::ClosedStepTapped() {
  if (lockStepBlocked) lockStepBlocked->SetTrigger("Shake");
}

// Hands out an active block with exactly one click subscription from this filler. InstantiateGrid
// unsubscribes a block before it returns it to the pool; without that pairing a reused block would
// report one tap several times. The caller must still call Fill, as a pooled block keeps its old
// cell and state.
Handle<PickaxeGridBlockFiller> PickaxeGridFiller::TakeBlock() {
  Handle<PickaxeGridBlockFiller> block;
  if (!_poolBlocks.IsEmpty()) {
    block = _poolBlocks.RemoveLast();
  } else {
    const auto& bundle = CurrentPickaxeContext->BundleData;
    const Node node = Instantiate([art = bundle.bundle + "/" + bundle.gridBlock](
                                      Node made) { BuildPickaxeGridBlock(made, art); },
                                  containerGridBlocks, "Block");
    block = node.GetInChildren<PickaxeGridBlockFiller>(Inactive::Include);
  }
  block->onBlockClick.Subscribe(this, &PickaxeGridFiller::BlockClickHandler);
  block->GetNode().SetActive(true);
  return block;
}

void PickaxeBoardFit::LateUpdate() {
  const Vector2 room = GetNode().Size();
  for (const Node& board : boards) {
    const Vector2 size = board.Size();
    // A board that has no size yet is skipped, which also avoids dividing by zero.
    if (size.x <= 0 || size.y <= 0) continue;
    // Shrinks a board to fit but never enlarges it. In a room of 600 by 500, a board of 800 by 400
    // gives min(1, 0.75, 1.25) = 0.75, while one of 300 by 200 stays at 1.
    const float fit = std::min({1.f, room.x / size.x, room.y / size.y});
    // The tolerance keeps the scale from being written again each frame for tiny differences.
    if (std::abs(board.LocalScale().x - fit) > 0.005f) board.SetLocalScale(fit);
  }
}

// Deals the whole grid anew from the step: blocks go back to the pool, mineral pictures are
// destroyed and made again. Handles to mineral fillers from an earlier deal are therefore of no
// use afterwards.
void PickaxeGridFiller::InstantiateGrid(const PickaxeStep& step, int stepIndex, bool interactable) {
  // The blocks are dealt again, so a break's block is no longer there to wait for: its debris
  // falls apart from it, and a block taken back from the pool starts unbroken.
  _latestBrokenBlock = {};
  for (const auto& block : _instantiatedBlocks) {
    if (!block) continue;
    block->onBlockClick.Unsubscribe(*this);
    block->GetNode().SetActive(false);
    _poolBlocks.Add(block);
  }
  _instantiatedBlocks.Clear();
  containerGridMinerals.DestroyChildren();
  _instantiatedMineralFillers.Clear();

  const auto& bundle = CurrentPickaxeContext->BundleData;
  float scale = 1;
  if (stepIndex >= 0 && stepIndex < bundle.steps.Count()) {
    scale = bundle.steps[stepIndex].gridScaleMultiplier;
  } else {
    // A step without bundle data is logged and still drawn, at scale 1.
    ServiceLocator::Log()->Error(
        Format("Could not find StepBundleData with index - {0} -", stepIndex));
  }
  const float cell = kCellSize * scale;
  const auto& grid = step.gridDimension;
  const Vector2 size{cell * static_cast<float>(grid.x), cell * static_cast<float>(grid.y)};
  // The blocked overlay gets the same size as the grid so that it covers it exactly. With a cell
  // of 50, a grid of 5 by 4 measures 250 by 200, and the block at (2, 1) sits at offset (100, 50).
  containerGrid.SetSize(size);
  containerStepBlocked.SetSize(size);
  for (int x = 0; x < grid.x; ++x) {
    for (int y = 0; y < grid.y; ++y) {
      const Vector2 offset{cell * static_cast<float>(x), cell * static_cast<float>(y)};
      // Only partly found minerals get a picture, and only at the cell that is their own position;
      // the picture itself spans the kind's width and height from there. When no mineral matches,
      // the default one has an empty id, which the next check reads as "nothing here".
      const auto mineral = step.mineralsPosition.FirstOrDefault([&](const PickaxeMineral& each) {
        return each.State() == PickaxeMineralState::PartialFound &&
               each.position == PickaxeVector2{x, y};
      });
      if (!mineral.id.empty()) {
        const std::string art = bundle.MineralArt(mineral.id);
        const auto kind = Controller().MineralById(mineral.id);
        // Both the art and the kind are needed to build a picture. If either is missing the
        // mineral is logged and left out, and the cell still gets its block.
        if (art.empty() || !kind) {
          ServiceLocator::Log()->Error("Mineral - " + mineral.id + " - NOT found in bundle!");
        } else {
          const Node made = Instantiate(
              [art = bundle.bundle + "/" + art, kind = *kind](Node node) {
                BuildPickaxeMineral(node, art, kind.width, kind.height);
              },
              containerGridMinerals, "Mineral_" + mineral.id);
          made.SetAnchors({0, 0}, {0, 0});
          made.SetPivot({0, 0});
          made.SetAnchoredPosition(offset);
          made.SetLocalScale(scale);
          const auto filler = made.GetInChildren<PickaxeMineralFiller>(Inactive::Include);
          filler->Fill(mineral.id, {x, y});
          _instantiatedMineralFillers.Add(filler);
        }
      }
      // Tested after the mineral, because a mineral's own cell may still be covered while another
      // of its cells is already open. Its picture has to be made either way.
      if (step.IsBroken({x, y})) continue;
      const auto block = TakeBlock();
      block->Fill(x, y, offset, scale, interactable);
      _instantiatedBlocks.Add(block);
    }
  }
}

void PickaxeGridFiller::BlockClickHandler(const PickaxeVector2& blockPosition) {
  Controller().PickaxeBreakBlock(blockPosition).Forget();
}

// When the countdown ends, the step's state is read afresh, so a step that has just started
// becomes diggable.
void PickaxeGridFiller::TimerStepBlockEndHandler() { CustomFill(); }

void PickaxeGridFiller::BreakBlock(const PickaxeVector2& blockPosition) {
  for (const auto& block : _instantiatedBlocks) {
    // The tracked block is set before Break, so a wait begun right afterwards watches the right
    // one. A position with no block on the grid changes nothing.
    if (block && block->Position() == blockPosition) {
      _latestBrokenBlock = block;
      block->Break();
      return;
    }
  }
}

Promise<> PickaxeGridFiller::WaitForBrokenBlockAnimation() {
  // Also satisfied at once when no block is being tracked, as before the first break or after the
  // grid has been dealt again.
  return ServiceLocator::PromiseTimer()->WaitUntil(
      this, [this] { return !_latestBrokenBlock || _latestBrokenBlock->Broken(); });
}

// Finds the picture left from the last deal for a mineral that has just been completed. The broken
// cell must lie on that mineral, and the picture must stand at the mineral's position. An empty
// handle means there is nothing to fly.
Handle<PickaxeMineralFiller> PickaxeGridFiller::GetFoundMineraFiller(
    const PickaxeMineral& mineralFound, const PickaxeVector2& position) const {
  const auto kind = Shared<PickaxeController>().MineralById(mineralFound.id);
  if (!kind) return {};
  for (const auto& filler : _instantiatedMineralFillers) {
    if (filler && filler->Position == mineralFound.position &&
        Overlaps(position, mineralFound.position, *kind)) {
      return filler;
    }
  }
  return {};
}

// The door.

void PickaxeSocketFiller::Fill(const PickaxeMineral& pickaxeMineral) {
  _pickaxeMineral = pickaxeMineral;
  // Only a fully found mineral shows in its socket. A partly found one leaves the socket free,
  // which GetSocketTransform relies on.
  mineral.SetActive(pickaxeMineral.State() == PickaxeMineralState::Found);
}

bool PickaxeSocketFiller::MineralActive() const { return mineral.ActiveSelf(); }

void PickaxeDoorStepFiller::Fill(const List<PickaxeMineral>& minerals,
                                 const PickaxeBundleData& bundleData) {
  // The old sockets go first, so repeated fills do not stack sockets in the same containers.
  Clear();
  const int count = std::min(minerals.Count(), socketContainers.Count());
  for (int k = 0; k < count; ++k) {
    const std::string art = bundleData.SocketArt(minerals[k].id);
    const std::string mineralArt = bundleData.MineralArt(minerals[k].id);
    // Minerals and containers are paired by index, so a mineral without socket art leaves its own
    // container empty and does not shift the later ones. Minerals beyond the last container are
    // not shown.
    if (art.empty()) continue;
    const Node made = Instantiate(
        [socket = bundleData.bundle + "/" + art,
         gem = mineralArt.empty() ? std::string() : bundleData.bundle + "/" + mineralArt](
            Node node) { BuildPickaxeSocket(node, socket, gem); },
        socketContainers[k], "Socket_" + minerals[k].id);
    const auto socket = made.GetInChildren<PickaxeSocketFiller>(Inactive::Include);
    socket->Fill(minerals[k]);
    _instantiatedSockets.Add(socket);
  }
}

void PickaxeDoorStepFiller::Clear() {
  for (int i = _instantiatedSockets.Count() - 1; i >= 0; --i) {
    if (_instantiatedSockets[i]) _instantiatedSockets[i]->GetNode().Destroy();
  }
  _instantiatedSockets.Clear();
}

Handle<PickaxeSocketFiller> PickaxeDoorStepFiller::GetSocketTransform(
    const PickaxeMineral& mineralFound) const {
  for (const auto& socket : _instantiatedSockets) {
    // Matched by position, and only while the socket is still empty. This finds a target during a
    // break because the frozen door has not yet been filled with the new state.
    if (socket && socket->GetPickaxeMineral().position == mineralFound.position &&
        !socket->MineralActive()) {
      return socket;
    }
  }
  return {};
}

void PickaxeDoorFiller::CustomFill() {
  if (!CurrentPickaxeContext) return;
  const auto& status = CurrentPickaxeContext->Status;
  const auto step = status.CurrentStep();
  if (!step) {
    DestroyDoorStep();
    return;
  }
  const int index = status.CurrentStepIndex();
  const auto& doors = CurrentPickaxeContext->BundleData.doors;
  // The door is built again only when the step changes or no door exists; otherwise just its
  // sockets are refilled. DestroyDoorStep clears the handle, so a step that comes back after a gap
  // gets a new door even under the same index.
  if (index != _stepIndex || !_doorStep) {
    DestroyDoorStep();
    // A step beyond the bundle's doors shows the last one.
    if (doors.IsEmpty()) return;
    const auto& door = doors[std::min(index, doors.Count() - 1)];
    const Node made = Instantiate(
        [door, bundle = CurrentPickaxeContext->BundleData.bundle](Node node) {
          BuildPickaxeDoor(node, bundle + "/" + door.art, door.sockets);
        },
        doorContainer, "Door");
    _doorStep = made.GetInChildren<PickaxeDoorStepFiller>(Inactive::Include);
    _stepIndex = index;
  }
  _doorStep->Fill(step->mineralsPosition, CurrentPickaxeContext->BundleData);
  // Completion is reported from the door's fill. As the door is not refilled while frozen, a step
  // finished by a break is reported at Refresh, after the last mineral has landed.
  if (!step->chestRedeemed && step->State() == PickaxeStepState::ToRedeem) {
    Controller().StepCompleted(_stepIndex).Forget();
  }
}

void PickaxeDoorFiller::DestroyDoorStep() {
  if (!_doorStep) return;
  _doorStep->Clear();
  _doorStep->GetNode().Destroy();
  _doorStep = {};
}

Handle<PickaxeSocketFiller> PickaxeDoorFiller::GetSocketTransform(
    const PickaxeMineral& mineralFound) const {
  return _doorStep ? _doorStep->GetSocketTransform(mineralFound) : Handle<PickaxeSocketFiller>();
}

// The steps and their chests.

void PickaxeChestFiller::Fill(int stepIndex, PickaxeStepState stepState,
                              List<Ref<data::IExtendedPrize>> prizes, bool isCurrentStep) {
  _prizes = std::move(prizes);
  switch (stepState) {
    case PickaxeStepState::InProgress:
      UpdateState(stepIndex, colorLevelInProgress, colorChestInProgress, false, false, false,
                  isCurrentStep);
      break;
    case PickaxeStepState::Blocked:
      // A blocked step that is also the current one keeps the in-progress colour on its level
      // label, while its chest looks blocked and chained like the others.
      UpdateState(stepIndex, isCurrentStep ? colorLevelInProgress : colorLevelBlocked,
                  colorChestBlocked, true, false, false, isCurrentStep);
      break;
    case PickaxeStepState::ToRedeem:
      UpdateState(stepIndex, colorLevelToRedeem, colorChestToRedeem, false, true, false,
                  isCurrentStep);
      break;
    case PickaxeStepState::Redeemed:
      UpdateState(stepIndex, colorLevelRedeemed, colorChestRedeemed, false, false, true,
                  isCurrentStep);
      break;
  }
}

void PickaxeChestFiller::UpdateState(int stepIndex, Color colorLevel, Color colorChest,
                                     bool isBlocked, bool isReady, bool isOpen,
                                     bool activateOutline) {
  // Steps count from 0 but are shown from 1, so step 0 reads as level 1.
  textLevel->SetText(
      Format(Localization::TextOr(LocalizationKeyLevel, FallbackTextLevel), stepIndex + 1));
  textLevel->color = colorLevel;
  for (const auto& image : {imageChestBottom, imageChestClosed, imageChestOpen}) {
    if (image) image->color = colorChest;
  }
  imageChains.SetActive(isBlocked);
  SetOutline(activateOutline);
  SetAnimatorLater(isReady, isOpen).Forget();
}

Task<> PickaxeChestFiller::SetAnimatorLater(bool isReady, bool isOpen) {
  co_await Delay(0.5);
  // The animator is checked after the delay, not before it, since it may have gone in the
  // meantime.
  if (!chestAnimator) co_return;
  chestAnimator->SetBool("Ready", isReady);
  chestAnimator->SetBool("Open", isOpen);
}

void PickaxeChestFiller::OpenBalloon() {
  if (_prizes.IsEmpty()) return;
  const auto balloon = MakeRef<PickaxeBalloonContext>();
  balloon->prizes = _prizes;
  // A tap while another screen opens is refused, and so forgotten.
  ServiceLocator::Navigator()->Open(
      kPickaxeBalloonPanel,
      MakeRef<navigation::BalloonPanelContext>(
          chestContainer, preferredPosition, navigation::BalloonPanelContext::BalloonAxis::Vertical,
          Node(), positionOffset, balloon));
}

void PickaxeChestFiller::SetOutline(bool active) {
  for (const Node& outline : chestOutlines) outline.SetActive(active);
}

void PickaxePathFiller::Fill(bool isDone) {
  const auto sprite = Sprite::Load(isDone ? pathDone : pathNormal);
  for (const auto& image : pathImages) {
    if (image) image->SetSprite(sprite);
  }
}

void PickaxeChestsAndPathsFiller::Fill(const List<PickaxeStep>& steps, int currentStepIndex) {
  // Stops at the shorter of steps and chests. Paths may be fewer than chests, and the path at an
  // index turns "done" only when the step of that index is redeemed.
  for (int k = 0; k < steps.Count() && k < chests.Count(); ++k) {
    const auto state = steps[k].State();
    chests[k]->Fill(k, state, steps[k].ChestPrizes(), k == currentStepIndex);
    if (k < paths.Count()) paths[k]->Fill(state == PickaxeStepState::Redeemed);
  }
}

void PickaxeStepsFiller::CustomFill() {
  if (!CurrentPickaxeContext) return;
  const auto& steps = CurrentPickaxeContext->Status.Steps();
  // The countdown belongs to the first blocked step in the list, which need not be the current
  // one.
  const int blocked = steps.FindIndex(
      [](const PickaxeStep& step) { return step.State() == PickaxeStepState::Blocked; });
  unlockContainer.SetActive(blocked >= 0);
  if (blocked >= 0) {
    timerControllerStepUnlock->Initialize(steps[blocked].StartDate().ToUniversalTime());
    timerControllerStepUnlock->StartTimer();
  }
  chestsAndPathsFiller->Fill(steps, CurrentPickaxeContext->Status.CurrentStepIndex());
}

void PickaxeStepsFiller::TimerStepUnlockEndHandler() { CustomFill(); }

void PickaxeBalloonFiller::Fill(const Ref<PickaxeBalloonContext>& context) {
  if (context) prizeFiller->Fill(context->prizes, {}, true, {}, true).Forget();
}

// The video.

void PickaxeMatchesDoneFiller::Fill(int matchesRequired, int matchesDone) {
  // At least 1, so the slider has a real range and the share below does not divide by zero.
  const int required = std::max(matchesRequired, 1);
  slider->SetRange(0, static_cast<float>(required));
  slider->SetValue(static_cast<float>(std::min(matchesDone, required)));
  if (label) label->SetText(Format("{0}/{1}", std::min(matchesDone, required), required));
  // Separators stand between matches, so there is one fewer than the matches. With 4 required and
  // 6 done, the label reads 4/4 and three ticks stand at 0.25, 0.5 and 0.75; spare separators are
  // hidden.
  const int ticks = std::min(required - 1, separators.Count());
  const float step = 1.0f / static_cast<float>(required);
  float share = 0;
  for (int k = 0; k < separators.Count(); ++k) {
    const Node& tick = separators[k];
    if (k >= ticks) {
      tick.SetActive(false);
      continue;
    }
    share += step;
    tick.SetAnchors({share, 0}, {share, 1});
    tick.SetAnchoredPosition({0, 0});
    tick.SetActive(true);
  }
}

void PickaxeAdvButtonFiller::CustomFill() {
  if (!CurrentPickaxeContext) return;
  const auto& status = CurrentPickaxeContext->Status;
  const int index = status.CurrentStepIndex();
  const auto video = VideoOf(*CurrentPickaxeContext, index);
  // The button is hidden when there is no current step, and shown again by a later fill when there
  // is one.
  GetNode().SetActive(index >= 0);
  if (index < 0) return;
  const int required = video ? video->videoMatchesRequired : 0;
  const int done = status.rewardVideoMatchesDone;
  matchesDoneFiller->Fill(required, done);
  if (done >= required && !Controller().HasShownAdvPopup()) OpenPopupOnce().Forget();
}

// After the rules, which open by themselves the first time too.
Task<> PickaxeAdvButtonFiller::OpenPopupOnce() {
  co_await ServiceLocator::PromiseTimer()->WaitUntil(kNoOwner, [] {
    const auto navigator = ServiceLocator::Navigator();
    const auto steps = ServiceLocator::FTUEController();
    const bool rulesSeen =
        !steps || steps->CheckStep(ftue::FTUEController::PickaxeTutorialPopupFtue);
    return rulesSeen && !navigator->IsNavigating() && !navigator->IsOpen(kPickaxeTriStepPanel) &&
           navigator->IsOpen(kPickaxeMainPanel);
  });
  // Each fill that finds enough matches starts its own wait, so several may be pending. Whichever
  // resumes after the popup has been marked as shown stops here.
  if (Controller().HasShownAdvPopup()) co_return;
  co_await ServiceLocator::Navigator()->Open(kPickaxeAdvPopup);
  Controller().SetHasShownAdvPopup(true);
}

void PickaxeAdvPopupFiller::Fill(const Ref<PickaxeContext>& context) {
  if (!context) return;
  const auto& status = context->Status;
  const auto video = VideoOf(*context, status.CurrentStepIndex());
  const int required = video ? video->videoMatchesRequired : 0;
  // Without a configured video nothing can be claimed, even though the required count then falls
  // to 0.
  _canClaimReward = video && status.rewardVideoMatchesDone >= required;
  matchesDoneFiller->Fill(required, status.rewardVideoMatchesDone);
  _pickaxeReward = video ? video->videoPicksReward : 0;
  textPickaxeReward->SetText(ToText(_pickaxeReward));
  buttonGradientNormal.SetActive(_canClaimReward);
  buttonGradientDisabled.SetActive(!_canClaimReward);
}

void PickaxeAdvPopupFiller::OnClaim() {
  if (!_canClaimReward) {
    // The words name what the step's video gives, as the popup shows it.
    kit::ShowToast(kit::Literal(
        Format(Localization::TextOr(ToastMessageKey, ToastMessageFallback), _pickaxeReward)));
    return;
  }
  // Keeps a second tap from starting another claim while the video or the redeem call is still
  // running.
  if (_claiming) return;
  Claim().Forget();
}

// Plays the video, redeems it, then fetches the status so the new amounts arrive. Each step runs
// only if the one before succeeded, but the panel closes even when no reward was earned. An
// exception is logged, and the flag is reset on both paths so the button works again.
Task<> PickaxeAdvPopupFiller::Claim() {
  _claiming = true;
  // Lives until the coroutine ends, so the cover spans all the awaits below, whichever way they
  // end.
  const LoadingCover cover;
  auto& controller = Shared<PickaxeController>();
  try {
    const bool rewarded = co_await controller.WatchRewardedVideo("Pickaxe");
    Optional<PickaxeOperationResult> result;
    if (rewarded) result = co_await controller.PickaxeVideoRedeem();
    if (result && result->success) co_await controller.PickaxeGetStatus(true);
    _claiming = false;
    co_await navigation::CloseItsPanel(*this);
  } catch (...) {
    _claiming = false;
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void PickaxeSpecialEventButtonFiller::Fill(Ref<events::UnifiedSpecialEvent>) {
  FillWhenLoaded().Forget();
}

Task<> PickaxeSpecialEventButtonFiller::FillWhenLoaded() {
  // The awaited result is not used; it only makes sure loading has been tried before the current
  // context is read, which may still be null.
  co_await Shared<PickaxeController>().GetContext();
  const auto& context = Shared<PickaxeController>().CurrentContext();
  if (!context) co_return;
  timerTextUpdater->format =
      Localization::TextOr("HomeV2_SpecialEventButton_EndsIn", "Finisce tra:\\n{0}");
  // A context fetched before the dig's end may be all there is after it: its countdown ends at
  // once.
  timerController->Initialize(context->Status.dateRange.End().ToUniversalTime(), {}, true);
  timerController->StartTimer();
}

// The main panel.

void PickaxeMainPanelFiller::OnEnable() {
  // The pickaxe count has three sources of change, the context, the inventory and the user, and
  // each triggers ShowPickaxes. The last two services may be absent and are then skipped here and
  // in OnDisable.
  auto& controller = Shared<PickaxeController>();
  controller.onBreakBlockStart.Subscribe(this, &PickaxeMainPanelFiller::BreakBlockStartHandler);
  controller.onBreakBlockEnd.Subscribe(this, &PickaxeMainPanelFiller::BreakBlockEndHandler);
  controller.onContextChanged.Subscribe(this, [this](const Ref<PickaxeContext>& context) {
    // Unlike the parts' redraw, this is not held back by a freeze: FinishBreak and Refresh need
    // the newest context while the parts still show the old one.
    if (context) _currentPickaxeContext = context;
    ShowPickaxes();
  });
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, [this](const auto&) { ShowPickaxes(); });
  }
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, [this](const auto&) { ShowPickaxes(); });
  }
  ShowPickaxes();
}

void PickaxeMainPanelFiller::OnDisable() {
  // The next Fill after the panel is enabled again fetches the status once more.
  _refreshed = false;
  auto& controller = Shared<PickaxeController>();
  controller.onBreakBlockStart.Unsubscribe(*this);
  controller.onBreakBlockEnd.Unsubscribe(*this);
  controller.onContextChanged.Unsubscribe(*this);
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Unsubscribe(*this);
  }
  if (const auto users = ServiceLocator::UserManager()) users->OnUserChanged.Unsubscribe(*this);
  // A panel closed in the middle of a break would otherwise stay non-interactive, with parts that
  // ignore context changes.
  if (_breaking) {
    _breaking = false;
    SetFrozen(false);
  }
}

void PickaxeMainPanelFiller::ShowPickaxes() {
  const auto user = data::CurrentUser();
  if (pickaxes) pickaxes->SetText(ToText(user ? user->Pickaxe() : 0));
}

void PickaxeMainPanelFiller::Fill(const Ref<PickaxeContext>& context) {
  _currentPickaxeContext = context;
  // Between two digs the controller has no dig to give, and there is nothing to dig: the event is
  // over, as when its countdown ends. So it is when the only dig it has, fetched before, has ended.
  const bool ended =
      context && context->Status.dateRange.End().ToUniversalTime() <= TrustedUtcNow();
  if (!context || !context->Status.EventActive() || ended) {
    LeaveEndedEvent().Forget();
    return;
  }
  // A player who came in by the dig's button needs no invitation to it from home.
  if (PickaxeAuthority::lastOpenDateTime() <= Shared<PickaxeController>().EventStart()) {
    PickaxeAuthority::SetLastOpenDateTime(TrustedUtcNow());
  }
  timerControllerEvent->Initialize(context->Status.dateRange.End().ToUniversalTime(), {}, true);
  timerControllerEvent->StartTimer();
  doorFiller->Fill(context);
  stepsFiller->Fill(context);
  gridFiller->Fill(context);
  advButtonFiller->Fill(context);
  ShowPickaxes();
  // What matches counted since the dig was loaded shows at once.
  if (!_refreshed) {
    // Set before the request, so fills that come while it is running do not send another.
    _refreshed = true;
    Shared<PickaxeController>().PickaxeGetStatus(true).Forget();
  }
  if (const auto steps = ServiceLocator::FTUEController();
      steps && !steps->CheckStep(ftue::FTUEController::PickaxeTutorialPopupFtue)) {
    ShowTutorialOnce().Forget();
  }
}

Task<> PickaxeMainPanelFiller::ShowTutorialOnce() {
  try {
    co_await NoNavigationInProgress();
    co_await ServiceLocator::Navigator()->Open(kPickaxeTriStepPanel);
    // Marked as seen only after the panel has opened. If opening throws, the step stays unset and
    // the tutorial is offered again at a later fill.
    co_await ServiceLocator::FTUEController()->SetStep(
        std::string(ftue::FTUEController::PickaxeTutorialPopupFtue), true);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

Task<> PickaxeMainPanelFiller::LeaveEndedEvent() {
  co_await NoNavigationInProgress();
  EventTimerEndHandler();
}

void PickaxeMainPanelFiller::EventTimerEndHandler() {
  LeaveTheEndedEvent(TranslationKeyEventEnded, FallbackTextEventEnded);
}

// Blocks input and automatic redraws together for the length of a break. The video button is not
// among the frozen parts and keeps following the context.
void PickaxeMainPanelFiller::SetFrozen(bool frozen) {
  if (canvasGroup) canvasGroup->interactable = !frozen;
  for (PickaxeFillerBase* part : std::initializer_list<PickaxeFillerBase*>{
           gridFiller ? &*gridFiller : nullptr, doorFiller ? &*doorFiller : nullptr,
           stepsFiller ? &*stepsFiller : nullptr}) {
    if (part) part->fillOnContextChanged = !frozen;
  }
}

void PickaxeMainPanelFiller::BreakBlockStartHandler(const PickaxeVector2& blockPosition) {
  // Order matters: the freeze comes first so that no context change replaces the blocks and
  // pictures, and the found minerals are noted now, before the result of the break arrives, for
  // FinishBreak to compare against.
  _breaking = true;
  SetFrozen(true);
  gridFiller->BreakBlock(blockPosition);
  _latestFoundMinerals.Clear();
  if (!_currentPickaxeContext) return;
  if (const auto step = _currentPickaxeContext->Status.CurrentStep()) {
    _latestFoundMinerals = step->mineralsPosition.Where([](const PickaxeMineral& mineral) {
      return mineral.State() == PickaxeMineralState::Found;
    });
  }
}

void PickaxeMainPanelFiller::BreakBlockEndHandler(const PickaxeVector2& blockPosition) {
  FinishBreak(blockPosition).Forget();
}

Task<> PickaxeMainPanelFiller::FinishBreak(PickaxeVector2 blockPosition) {
  Optional<PickaxeMineral> found;
  if (_currentPickaxeContext) {
    if (const auto step = _currentPickaxeContext->Status.CurrentStep()) {
      for (const PickaxeMineral& mineral : step->mineralsPosition) {
        // Compares by position, not by id, so two minerals of the same id are told apart. Only the
        // first newly found one is taken; any other from the same break appears in its socket at
        // Refresh.
        const bool before = _latestFoundMinerals.Any(
            [&](const PickaxeMineral& old) { return old.position == mineral.position; });
        if (mineral.State() == PickaxeMineralState::Found && !before) {
          found = mineral;
          break;
        }
      }
    }
  }
  if (!found) {
    // A direct Fill works in spite of the freeze, so a mineral the break has just partly uncovered
    // appears now, while the door and steps wait for Refresh.
    gridFiller->Fill(_currentPickaxeContext);
    co_await gridFiller->WaitForBrokenBlockAnimation();
    Refresh();
    co_return;
  }
  co_await gridFiller->WaitForBrokenBlockAnimation();
  // When a flight starts, its last callback calls Refresh; otherwise it must happen here, or the
  // panel would stay frozen.
  if (!Fly(*found, blockPosition)) Refresh();
}

// A mineral found in one break had no picture on the grid, and may have no free socket: it
// simply shows in its socket at the refresh.
bool PickaxeMainPanelFiller::Fly(const PickaxeMineral& mineral, PickaxeVector2 blockPosition) {
  const auto graphic = gridFiller->GetFoundMineraFiller(mineral, blockPosition);
  const auto socket = doorFiller->GetSocketTransform(mineral);
  if (!graphic || !socket || !graphic->imageRectTransform) return false;
  const Node picture = graphic->imageRectTransform;
  // Keeps the picture's place and size on screen while moving it to the flight layer. It also
  // takes it out of the minerals container, whose children are destroyed at the next deal, so the
  // callback below has to destroy it itself.
  picture.SetParent(flightLayer, true);
  const Vector2 from = picture.WorldScale();
  const Vector2 to = socket->mineral.WorldScale();
  const Vector2 grown = from * 1.2f;
  auto sequence =
      tween::NewSequence()
          .Append(tween::Scale(picture, grown.x, 0.7f).SetEase(Ease::OutElastic))
          .Append(tween::Move(picture, socket->mineral.Position(), 0.7f).SetEase(Ease::InCubic))
          .Join(tween::Scale(picture, grown.x * (to.x / std::max(from.x, 0.01f)) / 1.2f, 0.7f)
                    .SetEase(Ease::InCubic));
  const auto step = _currentPickaxeContext->Status.CurrentStep();
  // A mineral that completes the step rests for 0.5 in its socket before Refresh lets the door
  // report the completion. The sequence then lasts 1.9 instead of 1.4.
  if (step && step->State() == PickaxeStepState::ToRedeem) sequence = sequence.AppendInterval(0.5f);
  sequence.AppendCallback(this, [this, picture] {
    picture.Destroy();
    Refresh();
  });
  return true;
}

void PickaxeMainPanelFiller::Refresh() {
  _breaking = false;
  // Thawed before the null check, so the panel becomes usable again even without a context to
  // draw.
  SetFrozen(false);
  if (!_currentPickaxeContext) return;
  gridFiller->Fill(_currentPickaxeContext);
  doorFiller->Fill(_currentPickaxeContext);
  stepsFiller->Fill(_currentPickaxeContext);
  ShowPickaxes();
}

void PickaxeMainPanelFiller::OpenAdvPopup() { navigation::Opens(kPickaxeAdvPopup)(); }

void PickaxeCurrencyGainAnimation::SetupAnimation() {
  SetDeltaLabel();
  SetContainer();
  SetCollision();
  SetIcons(images);
}

}  // namespace tresk::minigames
