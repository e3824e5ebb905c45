/*
 * Shows a digging minigame and turns taps into digs. ZarovAzarFiller subscribes while enabled to
 * the controller, map, overlay and timer, and hands each status to the mission, prize, map and
 * pickaxe views. A tapped cell reports through the map to the panel, which opens the overlay when
 * no shovel is left or else asks the controller to dig; the outcome returns as a controller event
 * that breaks the cell or sets it idle. After a successful dig the status is fetched again, and it
 * either refills the panel or, once all prizes are won, clears the map and opens the end popup.
 */
#include "minigames/zarov_azar/zarov_azar_views.h"

#include <algorithm>

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "minigames/hub/minigame_cells.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::minigames {
namespace {

std::string Text(std::string_view key, std::string_view fallback) {
  return Localization::TextOr(key, fallback);
}

// Puts the current user's id into the key, so that two accounts on one device keep separate flags
// and slider values.
std::string UserKey(const char* format) { return Format(format, data::CurrentUserId()); }

// Completed is a later stage than IsTargetReached: a mission whose target is reached stays in
// progress, with its claim button showing, until this turns true.
bool MissionDone(const ZarovAzarStatus& status) { return status.mission.IsCompleted(); }

// Each cell draws its own delay between 0 and 4 seconds, so the cells do not bob in step.
float RandomIdleDelay() { return Random::Shared().NextFloat(0, 4); }

}  // namespace

// A cell

void ZarovAzarCellFiller::Fill(bool isAlreadyDigged, float wait, bool willFade) {
  if (cellBaseTransform) cellBaseY = cellBaseTransform.AnchoredPosition().y;
  if (cellGraphics) cellGraphics.SetActive(!isAlreadyDigged);
  // A fading fill leaves the scale to FadeIn, which the map calls right after Fill.
  if (!willFade) GetNode().SetLocalScale(1.0f);
  if (prizeView) prizeView.SetActive(false);
  idleDelay_ = wait;
  // The guard matters for a dug cell filled while Break is still running, since Break hides the
  // pickaxe itself. An undug cell goes on to IdleAnimate, which hides it in either case.
  if (!breaking_ && pickaxeContainer) pickaxeContainer.SetActive(false);
  if (!isAlreadyDigged) IdleAnimate().Forget();
}

// Besides starting the idle bob, this is the way back from a failed dig: it hides the pickaxe that
// PickaxeTheCell showed. The bob loops without end, so the promise is returned already fulfilled
// and nobody waits on the loop.
Promise<> ZarovAzarCellFiller::IdleAnimate() {
  pickaxePlaying = false;
  if (pickaxeContainer) pickaxeContainer.SetActive(false);
  if (cellGraphics) {
    // Fill runs again with each new status; without this Kill every refill would add one more
    // endless relative move to the same node.
    tween::Kill(cellGraphics);
    tween::MoveAnchoredY(cellGraphics, -5, 5)
        .SetRelative()
        .SetDelay(idleDelay_)
        .SetLoops(-1, LoopType::Yoyo);
  }
  return Promise<>::Fulfilled();
}

void ZarovAzarCellFiller::FadeIn() {
  const Node fader = cellCanvasGroup ? cellCanvasGroup : GetNode();
  GetNode().SetLocalScale(1.0f);
  // The zero-length fade makes the cell transparent at once, so the three-second fade after it
  // starts from nothing.
  tween::Fade(fader, 0, 0);
  tween::Fade(fader, 1, 3);
}

// Plays from the tap until the dig is answered, however long that takes. Break then ends it on
// success and IdleAnimate hides it on failure.
void ZarovAzarCellFiller::PickaxeTheCell() {
  pickaxePlaying = true;
  if (!pickaxeContainer) return;
  pickaxeContainer.SetActive(true);
  // IdleAnimate hides the container without killing its swing, so an earlier loop may still be
  // attached when the cell is tapped again.
  tween::Kill(pickaxeContainer);
  if (pickaxeGraphics) {
    pickaxeGraphics.SetLocalScale(0.0f);
    tween::Scale(pickaxeGraphics, 1, 0.6f).SetEase(Ease::OutBack);
  }
  // The swing starts from -10 and goes to 15 and back. Its 0.6 second delay equals the time the
  // pickaxe takes to pop in, so it strikes only at full size.
  pickaxeContainer.SetLocalRotation(-10);
  pickaxeSequence = tween::Rotate(pickaxeContainer, 15, 0.4f)
                        .SetDelay(0.6f)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetEase(Ease::InOutSine);
}

Promise<> ZarovAzarCellFiller::BreakCell(DiggedHoleData data,
                                         Handle<ZarovAzarController> controller,
                                         bool shouldAnimateAxe) {
  // Wraps the coroutine in a promise, so that the map can chain a step after one break or wait for
  // many at once.
  return Promise<>(Break(std::move(data), std::move(controller), shouldAnimateAxe));
}

// Data and controller are taken by value because the coroutine goes on after its caller has
// returned; references would dangle after the first wait. With the axe and a prize it lasts 1.05 +
// 1.5 + 0.5 = 3.05 seconds plus particleLifetime; with neither, particleLifetime alone.
Task<> ZarovAzarCellFiller::Break(DiggedHoleData data, Handle<ZarovAzarController> controller,
                                  bool animateAxe) {
  breaking_ = true;
  // The prize view is filled while still hidden, so it never appears with an earlier prize's
  // contents.
  if (data.prizeFound && filler) filler->Fill(data.prizeDetails);
  // Even if the dig was answered at once, the pickaxe gets its 0.6 seconds to pop in and 0.45 more
  // to swing, just over one stroke of 0.4. Cells broken in the final cleanup were not tapped and
  // skip this wait.
  if (animateAxe) co_await Delay(1.05);
  if (pickaxeContainer) {
    tween::Kill(pickaxeContainer);
    pickaxeContainer.SetActive(false);
  }
  if (cellGraphics) {
    tween::Kill(cellGraphics);
    cellGraphics.SetActive(false);
  }
  for (const Node& particles : {particleContainer, graphicParticleL, graphicParticleR}) {
    if (particles) particles.SetActive(true);
  }
  if (data.prizeFound && prizeView) {
    prizeView.SetActive(true);
    prizeView.SetLocalScale(0.0f);
    tween::Scale(prizeView, 1, 0.5f);
    // The rise lasts as long as the wait below, so the prize has stopped moving when the
    // controller is told and the fade begins.
    breakdownSequence = tween::MoveAnchoredY(prizeView, 30, 1.5f).SetRelative();
    co_await Delay(1.5);
    // Hands over the user as it was before the dig, and only now, after the player has seen the
    // prize come out of the hole.
    if (controller) controller->AfterDelta(data.oldUser);
    if (prizeFillerCanvasGroup) tween::Fade(prizeFillerCanvasGroup, 0, 0.5f);
    co_await Delay(0.5);
    prizeView.SetActive(false);
    // Restores full opacity once the view is hidden; otherwise the next prize shown in this cell
    // would be invisible.
    if (prizeFillerCanvasGroup) tween::Fade(prizeFillerCanvasGroup, 1, 0);
  }
  co_await Delay(particleLifetime);
  for (const Node& particles : {particleContainer, graphicParticleL, graphicParticleR}) {
    if (particles) particles.SetActive(false);
  }
  // Cleared last, after the particles are gone, so a Fill arriving at any moment of the break
  // still sees it as running.
  breaking_ = false;
  pickaxePlaying = false;
}

// A null sprite leaves the picture the cell already has, so a skin may replace the ground and keep
// the pickaxe. The material name is stored whatever the sprites are.
void ZarovAzarCellFiller::ApplySeasonality(Ref<Sprite> graphics, Ref<Sprite> pickaxe,
                                           std::string material) {
  particleMaterial = std::move(material);
  if (graphics && cellGraphicReference) cellGraphicReference->SetSprite(graphics);
  if (pickaxe && pickaxeImage) pickaxeImage->SetSprite(pickaxe);
}

// The hand

void ZarovAzarHandAnimator::Fill(const List<Handle<ZarovAzarCellFiller>>& cells,
                                 const ZarovAzarStatus& status) {
  activePositions.Clear();
  // Keeps only the targets over undug holes, and stops at the shorter list if holes and positions
  // differ in number.
  for (int i = 0; i < status.holes.Count() && i < targetPositions.Count(); ++i) {
    if (!status.holes[i]) activePositions.Add(targetPositions[i]);
  }
  (void)cells;
}

void ZarovAzarHandAnimator::PlayAnimation() {
  // With no undug hole there is nothing to point at, and the tour does not start.
  if (hand && !activePositions.IsEmpty()) StartRoutine(Tour());
}

Routine ZarovAzarHandAnimator::Tour() {
  // The shuffle works on a copy, so activePositions keeps its order and a Fill during the tour
  // does not change the stops under the loop.
  List<Node> order = activePositions;
  std::shuffle(order.begin(), order.end(), Random::Shared());
  hand.SetPosition(startingPosition.Position());
  tween::Fade(hand, 0, 0);
  tween::Fade(hand, 1, 1);
  co_await Delay(1);
  // Visits at most four holes at 1.5 seconds each: the move takes 1 second, the tilt is reversed
  // halfway, and the hand rests for the last 0.5. Four stops make 1 + 6 + 6 = 13 seconds for the
  // whole tour, two stops 10.
  for (int i = 0; i < order.Count() && i < 4; ++i) {
    tween::Rotate(hand, START_TRAVEL_ROTATION, 0.5f);
    tween::Move(hand, order[i].Position(), 1);
    co_await Delay(0.5);
    tween::Rotate(hand, END_TRAVEL_ROTATION, 0.5f);
    co_await Delay(1);
  }
  tween::Fade(hand, 0, 1);
  tween::Move(hand, startingPosition.Position(), 1);
  // The hand is gone after 1 second, but the node stays active for all 6. The map's Update does
  // not count idle time while it is active, so this also puts off the next hint.
  co_await Delay(6);
  GetNode().SetActive(false);
}

// The three-step illustration

void ZarovAzarTristepEvents::SetupCellLeft() {
  // Break moves the graphic relative to this height, so SetupCellLeft must run before
  // BreakCellLeft.
  baseY = GetNode().AnchoredPosition().y;
  if (cellLeftGraphics) {
    cellLeftGraphics.SetActive(true);
    cellLeftGraphics.SetAnchoredPosition({cellLeftGraphics.AnchoredPosition().x, baseY});
  }
  if (particleContainer) particleContainer.SetActive(false);
}

void ZarovAzarTristepEvents::BreakCellLeft() { StartRoutine(Break()); }

Routine ZarovAzarTristepEvents::Break() {
  if (cellLeftGraphics) {
    cellLeftGraphics.SetActive(true);
    // Two loops of 0.3 seconds, down and back up, fill exactly the 0.6 second wait after which the
    // cell disappears.
    tween::MoveAnchoredY(cellLeftGraphics, baseY - 5, 0.3f).SetLoops(2, LoopType::Yoyo);
  }
  co_await Delay(0.6);
  if (cellLeftGraphics) cellLeftGraphics.SetActive(false);
  if (particleContainer) particleContainer.SetActive(true);
  co_await Delay(particleLifetime);
  if (particleContainer) particleContainer.SetActive(false);
}

// The map

bool ZarovAzarMapFiller::HasSeenFTUE() const {
  return SelectablePrefs::GetInt(UserKey(FTUE_SEEN)) != 0;
}
void ZarovAzarMapFiller::SetHasSeenFTUE(bool seen) {
  SelectablePrefs::SetInt(UserKey(FTUE_SEEN), seen ? 1 : 0);
}

void ZarovAzarMapFiller::Fill(Ref<ZarovAzarStatus> context) {
  currentContext = context;
  // The order of the tests matters: a null context stops the expression before it is dereferenced.
  // The map is open only between claiming the mission and digging the last hole.
  const bool playable = context && MissionDone(*context) && !IsAllDigged(*context);
  if (foreground) foreground.SetActive(!playable);
  if (!playable) {
    // Behind the foreground every cell is drawn as undug, whatever the status says, and the hint
    // clock stands still.
    for (const auto& cell : cells) cell->Fill(false, RandomIdleDelay(), false);
    shouldCountSeconds = false;
    return;
  }
  for (int i = 0; i < context->holes.Count() && i < cells.Count(); ++i) {
    cells[i]->Fill(context->holes[i], RandomIdleDelay(), false);
    // Fill runs once per status, so the old subscription is dropped first; otherwise a tap after
    // three fills could be reported three times.
    cells[i]->CellClicked.Unsubscribe(this);
    cells[i]->CellClicked.Subscribe(this, &ZarovAzarMapFiller::OnCellClicked);
  }
  if (handAnimator) {
    handAnimator->Fill(cells, *context);
    // On a user's first playable map the hand appears at once and the flag is saved straight away.
    // From then on it comes only after the idle timeout counted in Update.
    if (!HasSeenFTUE()) {
      handAnimator->GetNode().SetActive(true);
      SetHasSeenFTUE(true);
    }
  }
  shouldCountSeconds = true;
}

// Used when the panel asks for a fade: the foreground covers the map and all cells fade in as
// undug ground. Click subscriptions are left as they were, and the hint clock stays off until a
// plain Fill of a playable map.
void ZarovAzarMapFiller::FillWithFade(Ref<ZarovAzarStatus> context) {
  currentContext = context;
  if (foreground) foreground.SetActive(true);
  for (const auto& cell : cells) {
    cell->Fill(false, RandomIdleDelay(), true);
    cell->FadeIn();
  }
  shouldCountSeconds = false;
}

void ZarovAzarMapFiller::Update() {
  // Time is not counted while the hand is on screen, so the timeout measures idle time since it
  // last went away.
  if (!shouldCountSeconds || !handAnimator || handAnimator->GetNode().ActiveSelf()) return;
  timer += Clock::DeltaTime();
  if (timer > handAnimatorTimeout) {
    handAnimator->GetNode().SetActive(true);
    timer = 0;
  }
}

void ZarovAzarMapFiller::OnCellClicked(int cellId) {
  if (!currentContext) return;
  // Raised before the checks below, so a tap on a dug cell or without shovels still reaches the
  // panel, which may open the overlay. Only the pickaxe animation depends on those checks.
  OnCellClick.Raise(cellId);
  timer = 0;
  if (handAnimator) handAnimator->GetNode().SetActive(false);
  // The hint stays off while the dig is under way; the next playable Fill turns the clock on
  // again.
  shouldCountSeconds = false;
  const bool dug = cellId < currentContext->holes.Count() && currentContext->holes[cellId];
  if (!dug && HasShovels(*currentContext) && cellId < cells.Count())
    cells[cellId]->PickaxeTheCell();
}

void ZarovAzarMapFiller::OnForegroundClick() { OnForegroundClickEvent.Raise(); }

Promise<> ZarovAzarMapFiller::OnHoleFailedToDig(DiggedHoleData holeData) {
  // Valid ids run from 0 to cells.Count() - 1. Anything else gives a rejected promise instead of
  // an access outside the list.
  if (holeData.holeId < 0 || holeData.holeId >= cells.Count()) {
    return Promise<>::Rejected(ArgumentError("holeId out of range"));
  }
  return cells[holeData.holeId]->IdleAnimate();
}

Promise<> ZarovAzarMapFiller::OnHoleDigged(DiggedHoleData holeData) {
  if (holeData.holeId < 0 || holeData.holeId >= cells.Count()) {
    return Promise<>::Rejected(ArgumentError("holeId out of range"));
  }
  // This cell was tapped, so its pickaxe is already swinging, and passing true gives it time to
  // strike before the ground breaks.
  return cells[holeData.holeId]->BreakCell(holeData, controller, true).Then(this, [this] {
    shouldCountSeconds = false;
  });
}

Promise<> ZarovAzarMapFiller::HoleCleanup() {
  if (!currentContext) return Promise<>::Rejected(InvalidOperationError("NO CONTEXT"));
  List<Promise<>> breaks;
  for (int i = 0; i < cells.Count(); ++i) {
    // A cell beyond the end of the holes list counts as undug and is broken too, so no ground is
    // left standing.
    const bool dug = i < currentContext->holes.Count() && currentContext->holes[i];
    if (!dug) breaks.Add(cells[i]->BreakCell({}, controller, false));
  }
  // All breaks run together; the wait ends with the slowest, then holds 0.6 seconds more so the
  // emptied map can be seen before the caller goes on.
  return Promise<>::All(breaks).Then(this, [] { return Promise<>(Delay(0.6)); });
}

// The prizes

void ZarovAzarPrizeFiller::Fill(const Optional<ZarovAzarPrize>& prizeData) {
  currentPrizeData = prizeData;
  // Without prize data the whole node is hidden, and the return below leaves its contents
  // untouched.
  GetNode().SetActive(static_cast<bool>(prizeData));
  if (!prizeData) return;
  if (sack) sack->color = prizeData->redeemed ? redeemedColor : activeColor;
  if (shiny) shiny.SetActive(!prizeData->redeemed);
  if (check) check.SetActive(prizeData->redeemed);
  if (stars) stars.SetActive(!prizeData->redeemed);
  if (balloonText) {
    balloonText->SetText(Format(Text("ZarovAzar_PrizeBalloon_Range", "{0} - {1}"),
                                ui::CoreMotraFormatter::FormatNumber(prizeData->prizeRangeMin),
                                ui::CoreMotraFormatter::FormatNumber(prizeData->prizeRangeMax)));
  }
}

void ZarovAzarPrizeFiller::OnClick() {
  if (!currentPrizeData) return;
  // A redeemed prize answers with a toast only: its balloon does not toggle and the other balloons
  // stay as they are.
  if (currentPrizeData->redeemed) {
    kit::ShowToast("ZarovAzar_Toast_PrizeAlreadyRedeemed", "Hai già ottenuto questo premio");
    return;
  }
  if (balloon) balloon.SetActive(!balloon.ActiveSelf());
  // Raised after this balloon has toggled itself. The container then closes the others, so at most
  // one stays open.
  OnValidClick.Raise(prizeId);
}

void ZarovAzarPrizeFiller::CloseBalloon() {
  if (balloon) balloon.SetActive(false);
}

void ZarovAzarPrizeContainerFiller::Awake() {
  for (const auto& prize : prizeFillers) {
    prize->OnValidClick.Subscribe(this, &ZarovAzarPrizeContainerFiller::CloseOtherBalloons);
  }
}

void ZarovAzarPrizeContainerFiller::Fill(const ZarovAzarStatus& ctx, bool fadeOnExit) {
  // Falls back to the container itself when no separate alpha node is set.
  const Node fader =
      prizePreviewContainerAlpha ? prizePreviewContainerAlpha : prizePreviewContainer;
  if (!fadeOnExit) {
    // An earlier exit fade leaves the alpha at 0, so a plain fill restores it before showing the
    // container.
    if (fader) tween::Fade(fader, 1, 0);
    if (prizePreviewContainer) prizePreviewContainer.SetActive(!IsAllDigged(ctx));
  } else if (fader && prizePreviewContainer && prizePreviewContainer.ActiveSelf()) {
    // The container is deactivated only when the fade has finished; doing it at once would cut the
    // fade off.
    tween::Fade(fader, 0, 0.5f).OnComplete(this, [this] {
      prizePreviewContainer.SetActive(false);
    });
  }
  for (const auto& view : prizeFillers) {
    // Prizes are matched by type against the view's prizeId. A search that finds nothing yields a
    // default prize, recognised by its empty type, and the view then receives an empty Optional
    // and hides.
    view->Fill(
        ctx.prizes.FirstOrDefault([&](const ZarovAzarPrize& p) { return p.type == view->prizeId; })
                .type.empty()
            ? Optional<ZarovAzarPrize>()
            : Optional<ZarovAzarPrize>(ctx.prizes.FirstOrDefault(
                  [&](const ZarovAzarPrize& p) { return p.type == view->prizeId; })));
  }
}

void ZarovAzarPrizeContainerFiller::CloseOtherBalloons(const std::string& clickedId) {
  for (const auto& view : prizeFillers) {
    if (view->prizeId != clickedId) view->CloseBalloon();
  }
}

// The mission

int ZarovAzarMissionFiller::GetLastSliderValue() {
  return SelectablePrefs::GetInt(UserKey(SLIDER_KEY), 0);
}

void ZarovAzarMissionFiller::SetSliderValue(float val) {
  if (missionSlider) missionSlider->SetValue(val);
}

void ZarovAzarMissionFiller::Fill(Ref<ZarovAzarStatus> context) {
  // Exactly one of the three states is shown: no context, in progress or completed. The flag is
  // tested first in each condition so a null context is never dereferenced.
  const bool has = static_cast<bool>(context);
  if (noContext) noContext.SetActive(!has);
  if (missionInProgress) missionInProgress.SetActive(has && !MissionDone(*context));
  if (missionCompleted) missionCompleted.SetActive(has && MissionDone(*context));
  if (!has) {
    currentContext = nullptr;
    shouldAnimateSlider = false;
    return;
  }
  currentContext = context;
  const auto& mission = context->mission;
  if (MissionDone(*context)) {
    if (description) {
      description->SetText(IsAllDigged(*context)
                               ? Text("ZarovAzar_Top_MissionCompleted_LabelB",
                                      "Torna domani per una nuova missione!")
                               : Text("ZarovAzar_Top_MissionCompleted_LabelA",
                                      "Usa i picconi per scavare in cerca di tesori nascosti."));
    }
    if (bannerObject) bannerObject.SetActive(!IsAllDigged(*context));
    // A completed mission has no progress to show, so the slider, the saved value and the last
    // mission shown stay as they were.
    return;
  }
  if (missionDescription) missionDescription->SetText(GetTranslatedDescription(mission));
  if (sliderDescription) {
    sliderDescription->SetText(
        Format(ShortMissionDescription(mission), mission.currentValue, mission.targetValue));
  }
  if (pickaxeQuantity) {
    pickaxeQuantity->SetText(Format(Text("ZarovAzar_Top_PickaxeReward", "x{0}"), mission.reward));
  }
  const int v = std::min(mission.targetValue, mission.currentValue);
  const bool reached = mission.IsTargetReached();
  // A target of 0 would give the slider an empty range, so the upper end is at least 1.
  if (missionSlider)
    missionSlider->SetRange(0, static_cast<float>(std::max(1, mission.targetValue)));
  // Decides whether progress is replayed. If 3 was saved for this mission and the value is now 7,
  // the bar waits at 3 and OnFocus runs it to 7. If 7 was already saved, or the mission is another
  // one, whose saved value would mean nothing here, the bar is set at once.
  if (mission.missionInstanceId != ZarovAzarController::LastMissionShown() ||
      GetLastSliderValue() >= v) {
    shouldAnimateSlider = false;
    SetSliderValue(static_cast<float>(v));
    if (redeemMission) redeemMission.SetActive(reached);
    if (pickaxeRays) pickaxeRays.SetActive(reached);
    if (playTresk) playTresk.SetActive(!reached);
    if (reached && redeemMission) {
      tween::Scale(redeemMission, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
  } else {
    shouldAnimateSlider = true;
    SetSliderValue(static_cast<float>(GetLastSliderValue()));
    // Both buttons stay hidden until OnFocus has started the bar, so the result is not given away
    // before the animation.
    if (redeemMission) redeemMission.SetActive(false);
    if (playTresk) playTresk.SetActive(false);
  }
  // These two writes must follow the comparison above, which reads the values they replace. The
  // saved progress is unclamped, so 12 of 10 still compares as not less than 10 and is not
  // replayed.
  ZarovAzarController::SetLastMissionShown(mission.missionInstanceId);
  SelectablePrefs::SetInt(UserKey(SLIDER_KEY), mission.currentValue);
  if (playTreskText) {
    const std::string action = ActionDescriptionKey(mission);
    playTreskText->SetText(action.empty() ? Text("ZarovAzar_Top_PlayTresk", "Gioca a Tresk")
                                          : action);
  }
}

void ZarovAzarMissionFiller::OnFocus() {
  // The flag is cleared on first use, so coming back to the panel does not replay the progress
  // until another Fill sets it.
  if (!currentContext || !shouldAnimateSlider) return;
  shouldAnimateSlider = false;
  const auto& mission = currentContext->mission;
  const int v = std::min(mission.targetValue, mission.currentValue);
  if (missionSlider) tween::SliderValue(missionSlider, static_cast<float>(v), 1);
  const bool reached = mission.IsTargetReached();
  if (playTresk) playTresk.SetActive(!reached);
  if (redeemMission) redeemMission.SetActive(reached);
  if (pickaxeRays) pickaxeRays.SetActive(reached);
  if (!reached) return;
  if (pickaxeContainer) {
    // The bar runs for 1 second, and the 0.8 second delay here and below lets the reward react
    // just as it is about to fill up.
    tween::Punch(pickaxeContainer, property::kScale, Vector2{0.3f, 0.3f}, 0.5f).SetDelay(0.8f);
  }
  if (pickaxeRays) {
    pickaxeRays.SetLocalScale(0.0f);
    tween::Scale(pickaxeRays, 1, 0.25f).SetDelay(0.8f).SetEase(Ease::OutBack);
  }
  if (redeemMission) {
    redeemMission.SetLocalScale(0.0f);
    // The endless pulse starts only when the button has reached full size, at 0.8 + 0.5 = 1.3
    // seconds, because two tweens would otherwise compete for the same scale.
    tween::Scale(redeemMission, 1, 0.5f).SetDelay(0.8f).OnComplete(this, [this] {
      if (redeemMission) tween::Scale(redeemMission, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    });
  }
}

void ZarovAzarMissionFiller::OnMissionInProgressButtonClick() {
  if (!currentContext) return;
  const std::string& panel = currentContext->mission.actionPanel;
  const auto navigator = ServiceLocator::Navigator();
  // A tap as the screen is being left is refused, as the navigator would refuse its open.
  if (navigator->IsNavigating()) return;
  // Three routes: no panel named leads to the table choice, TeamPanelDispatcher is replaced by the
  // team panel with an argument of its own, and any other name is opened as it stands, with a
  // failure logged.
  if (panel.empty()) {
    navigator->Open("ChooseTablePanel").Forget();
  } else if (panel == "TeamPanelDispatcher") {
    navigator->OpenWith("TeamMainPanel", MakeRef<navigation::BoolPanelContextProviderArgs>(true))
        .Forget();
  } else {
    navigator->Open(panel)
        .Catch(kNoOwner, [](const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); })
        .Forget();
  }
}

// The overlay

void ZarovAzarOverlayFiller::OnEnable() {
  if (controller) controller->OnShovelsAdded.Subscribe(this, &ZarovAzarOverlayFiller::OnShovelAdd);
}

void ZarovAzarOverlayFiller::OnDisable() {
  if (controller) controller->OnShovelsAdded.Unsubscribe(this);
}

void ZarovAzarOverlayFiller::Fill(Ref<ZarovAzarStatus> context) {
  // Without a status the overlay keeps its earlier contents and context.
  if (!context) {
    ServiceLocator::Log()->Warning("[ZarovAzarOverlayFiller] No Context");
    return;
  }
  currentContext = context;
  if (overlayTitle) {
    // The mission's claim tells of the mission; a pack on sale, also the first, offers more.
    overlayTitle->SetText(
        context->shovelsUsed < 1
            ? Text("ZarovAzar_Overlay_TitleA", "Hai completato la missione!\nRicevi:")
        : context->iap_purchased <= 1
            ? Text("ZarovAzar_Overlay_TitleB", "ZarovAzar_Overlay_TitleB")
            : Text("ZarovAzar_Overlay_TitleC", "Non lasciarti sfuggire i tesori nascosti!"));
  }
  const auto pack = NextIAP(*context, ZarovAzarLocalConfig());
  if (shovelsReward) {
    // The amount follows the same split: with no shovel used and a mission reward of 3 it is 3,
    // later with a pack of 5 on offer it is 5.
    const std::string amount = context->shovelsUsed < 1 ? ToText(context->mission.reward)
                               : pack                   ? ToText(pack->value)
                                                        : std::string();
    shovelsReward->SetText(Format(Text("ZarovAzar_Overlay_PickaxeReward", "x{0}"), amount));
  }
  // The two areas exclude each other: purchase controls once a shovel has been used, overButton
  // before that.
  if (buttonArea) buttonArea.SetActive(context->shovelsUsed > 0);
  if (overButton) overButton.SetActive(context->shovelsUsed < 1);
  if (pack && buyShovelPriceSetter) buyShovelPriceSetter->SetPrice(pack->shortCode).Forget();
  if (pickaxeToAnimate) pickaxeToAnimate.SetActive(false);
  AnimatePickaxeLoop();
}

void ZarovAzarOverlayFiller::AnimatePickaxeLoop() {
  if (!pickaxeInMainContainer) return;
  // The punch repeats without end, so the loop of an earlier Fill is stopped before a new one
  // starts.
  tween::Kill(pickaxeInMainContainer);
  pickaxeLoopSequence =
      tween::Punch(pickaxeInMainContainer, property::kScale, Vector2{0.1f, 0.1f}, 1).SetLoops(-1);
}

void ZarovAzarOverlayFiller::OnShovelAdd() {
  // Hidden before the flight starts, so the button cannot be tapped again while the pickaxe is on
  // its way.
  if (overButton) overButton.SetActive(false);
  if (!currentContext) return;
  StartRoutine(FlyPickaxe());
}

Routine ZarovAzarOverlayFiller::FlyPickaxe() {
  if (pickaxeInMainContainer) tween::Kill(pickaxeInMainContainer);
  if (animationContainer) animationContainer.SetActive(true);
  if (animatorVisible) animatorVisible->SetEnabled(false);
  // A separate pickaxe makes the flight and the one in the container is hidden meanwhile, so the
  // player sees a single pickaxe leaving its place.
  if (pickaxeToAnimate && animationStart && animationTarget) {
    pickaxeToAnimate.SetPosition(animationStart.Position());
    pickaxeToAnimate.SetLocalScale(1.0f);
    pickaxeToAnimate.SetActive(true);
    if (pickaxeInMainContainer) pickaxeInMainContainer.SetActive(false);
    tween::Move(pickaxeToAnimate, animationTarget.Position(), 1);
    tween::Scale(pickaxeToAnimate, 0.2f, 1);
  }
  if (mainContainer) tween::Fade(mainContainer, 0, 1);
  // The shade dims the dig by its own measure, which the next opening shows again.
  const float shade = background ? background->color.a : 1;
  if (background) tween::FadeGraphic(background, 0, 1);
  // All the tweens above last 1 second, so everything has arrived or faded out when the reset
  // below begins.
  co_await Delay(1.0);
  // The overlay is put back to its opening look before it closes, because its nodes are reused the
  // next time it is shown.
  if (mainContainer) tween::Fade(mainContainer, 1, 0);
  if (background) tween::FadeGraphic(background, shade, 0);
  if (pickaxeToAnimate) pickaxeToAnimate.SetActive(false);
  if (pickaxeInMainContainer) pickaxeInMainContainer.SetActive(true);
  if (animationContainer) animationContainer.SetActive(false);
  if (animatorVisible) animatorVisible->SetEnabled(true);
  Close();
  // Raised after Close, so the panel's handler finds the overlay inactive when it moves the shovel
  // bar.
  OnShovelAddAnimationEnd.Raise();
}

void ZarovAzarOverlayFiller::Claim() {
  // Only passes the request on. Neither this nor Buy closes the overlay; the flight started by
  // OnShovelsAdded does that when it ends.
  if (controller) controller->CompleteMission();
}

void ZarovAzarOverlayFiller::Buy() {
  if (controller) controller->BuyShovels();
}

void ZarovAzarOverlayFiller::Close() { GetNode().SetActive(false); }

// The panel

void ZarovAzarFiller::OnEnable() {
  // Without a controller nothing at all is subscribed. Each subscription made below has its
  // counterpart in OnDisable, and a new one needs both.
  if (!controller) return;
  controller->OnContextUpdated.Subscribe(this, &ZarovAzarFiller::Fill);
  controller->OnHoleDigged.Subscribe(this, &ZarovAzarFiller::OnHoleSuccessfullyDigged);
  controller->OnHoleFailedToDig.Subscribe(this, &ZarovAzarFiller::OnCellFailedToDig);
  controller->OnCloseEndOverlay.Subscribe(this, &ZarovAzarFiller::OnBackFromEndPanel);
  if (overlayFiller) {
    overlayFiller->OnShovelAddAnimationEnd.Subscribe(this,
                                                     &ZarovAzarFiller::CompleteAddShovelAnimation);
  }
  if (mapFiller) {
    mapFiller->OnCellClick.Subscribe(this, &ZarovAzarFiller::OnCellClicked);
    mapFiller->OnForegroundClickEvent.Subscribe(this, &ZarovAzarFiller::OnForegroundClick);
  }
  if (bottomTimer) {
    seconds_ = bottomTimer->OnSecondChanged.Subscribe(this, &ZarovAzarFiller::OnSecondChanged);
    ended_ = bottomTimer->OnEndTimer.Subscribe(this, &ZarovAzarFiller::OnDigOver);
  }
}

void ZarovAzarFiller::OnSecondChanged() {
  if (controller) controller->ReadTheNewDay();
}

void ZarovAzarFiller::OnDigOver() {
  // Its countdown has reached the dig's end: nothing is played for it any more.
  LeaveTheEndedEvent("ZarovAzar_EventEnd", "La caccia al tesoro è finita!");
}

void ZarovAzarFiller::OnDisable() {
  // The timer's subscriptions are held as tokens and cancelled, while the other events are
  // released by owner.
  seconds_.Cancel();
  ended_.Cancel();
  if (controller) {
    controller->OnContextUpdated.Unsubscribe(this);
    controller->OnHoleDigged.Unsubscribe(this);
    controller->OnHoleFailedToDig.Unsubscribe(this);
    controller->OnCloseEndOverlay.Unsubscribe(this);
  }
  if (overlayFiller) overlayFiller->OnShovelAddAnimationEnd.Unsubscribe(this);
  if (mapFiller) {
    mapFiller->OnCellClick.Unsubscribe(this);
    mapFiller->OnForegroundClickEvent.Unsubscribe(this);
  }
}

void ZarovAzarFiller::FillWithFade(Ref<ZarovAzarStatus> context, bool shouldFade) {
  if (!context) {
    // No server serves the event: its panel shows the mission's empty state, and nothing moves.
    if (bottomTimerContainer) bottomTimerContainer.SetActive(false);
    if (missionFiller) missionFiller->Fill(nullptr);
    if (mapFiller) mapFiller->Fill(nullptr);
    if (pickaxeContainer) pickaxeContainer.SetActive(false);
    if (gnomeContainer) gnomeContainer.SetActive(false);
    if (prizeContainerFiller && prizeContainerFiller->prizePreviewContainer) {
      prizeContainerFiller->prizePreviewContainer.SetActive(false);
    }
    ServiceLocator::Log()->Warning("[ZarovAzarFiller] No Context");
    return;
  }
  // Lifts the blocker that OnCellClicked raised, so taps are accepted again once the new status
  // arrives.
  if (clickBlocker) clickBlocker.SetActive(false);
  currentContext = context;
  if (missionFiller) missionFiller->Fill(context);
  if (prizeContainerFiller) prizeContainerFiller->Fill(*context, false);
  if (mapFiller) shouldFade ? mapFiller->FillWithFade(context) : mapFiller->Fill(context);
  FillPickaxeContainer(*context, false);
  // With the text below this gives three stages: target not reached asks the player to finish the
  // mission, reached but unclaimed asks to collect the pickaxes, and completed hides the gnome.
  if (gnomeContainer) gnomeContainer.SetActive(!MissionDone(*context));
  if (gnomeHintText) {
    gnomeHintText->SetText(
        !context->mission.IsTargetReached()
            ? Text("ZarovAzar_Balloon_CompleteHint",
                   "Completa la missione del giorno per scavare alla ricerca di premi!")
            : Text("ZarovAzar_Balloon_MissionCompletedHint",
                   "Hai completato la missione! Ritira i tuoi picconi!"));
  }
  if (bottomTimerContainer) bottomTimerContainer.SetActive(true);
  if (bottomTimer) {
    // The timer is set again from the end time of each status, so a changed end takes effect at
    // the next fill.
    bottomTimer->Initialize(context->instanceEndTime, {}, true);
    bottomTimer->StartTimer();
  }
}

// The container is shown or faded out the same way as the prize preview, so the two leave the
// screen together when all prizes are won.
void ZarovAzarFiller::FillPickaxeContainer(const ZarovAzarStatus& ctx, bool fadeOnExit) {
  const Node fader = pickaxeContainerAlpha ? pickaxeContainerAlpha : pickaxeContainer;
  if (!fadeOnExit) {
    if (fader) tween::Fade(fader, 1, 0);
    if (pickaxeContainer) pickaxeContainer.SetActive(!IsAllDigged(ctx));
  } else if (fader && pickaxeContainer && pickaxeContainer.ActiveSelf()) {
    tween::Fade(fader, 0, 0.5f).OnComplete(this, [this] { pickaxeContainer.SetActive(false); });
  }
  if (buyPickaxeButtonContainer) {
    // Shovels are offered only when they are of use: the mission is claimed, none is left and some
    // hole is still undug.
    buyPickaxeButtonContainer.SetActive(MissionDone(ctx) && ctx.shovels < 1 && !IsAllDigged(ctx));
  }
  if (pickaxeSlider) {
    pickaxeSlider->SetRange(0, static_cast<float>(std::max(1, ZarovAzarLocalConfig().maxShovels)));
    const bool overlayShown = overlayFiller && overlayFiller->GetNode().ActiveSelf();
    // OnCellClicked clears this flag, so the fill after a successful dig always runs the bar to
    // the new count, for instance from 3 to 2. While it is set and the overlay is open, the bar is
    // left alone for CompleteAddShovelAnimation to move.
    if (!sliderAnimationShown) {
      tween::SliderValue(pickaxeSlider, static_cast<float>(ctx.shovels), 0.5f);
      sliderAnimationShown = true;
    } else if (!overlayShown && pickaxeSlider->Value() != static_cast<float>(ctx.shovels)) {
      // Shovels claimed from the banner: no overlay's flight will bring them to the bar.
      tween::SliderValue(pickaxeSlider, static_cast<float>(ctx.shovels), 0.5f);
    }
  }
  UpdatePickaxeSliderText(static_cast<float>(ctx.shovels));
}

void ZarovAzarFiller::UpdatePickaxeSliderText(float v) {
  if (pickaxeCounter) pickaxeCounter->SetText(ToText(static_cast<int>(v)));
}

void ZarovAzarFiller::OnCellClicked(int c) {
  if (!currentContext) return;
  // Tested before the dug check, so with no shovels a tap on any cell, dug or not, opens the
  // overlay.
  if (currentContext->shovels < 1) {
    OpenPickaxeOverlay();
    return;
  }
  if (c < currentContext->holes.Count() && currentContext->holes[c]) return;
  // Stays up from here until the panel is refilled or the dig fails, so a second cell cannot be
  // tapped while this one is being dug.
  if (clickBlocker) clickBlocker.SetActive(true);
  sliderAnimationShown = false;
  controller->DigHole(c);
}

void ZarovAzarFiller::OpenPickaxeOverlay() {
  if (!overlayFiller || !currentContext) return;
  // Filled while still inactive, so it does not appear with the texts and price of its last
  // opening.
  overlayFiller->Fill(currentContext);
  overlayFiller->GetNode().SetActive(true);
}

void ZarovAzarFiller::OnForegroundClick() {
  if (!currentContext) return;
  // If holes remain, the foreground usually means an unclaimed mission, and the gnome's hint is
  // nudged. If all are dug, the toast points to tomorrow.
  if (!IsAllDigged(*currentContext)) {
    AnimateGnomeBalloon();
  } else {
    kit::ShowToast("ZarovAzar_Foreground_Toast", "Torna domani per una nuova missione!");
  }
}

void ZarovAzarFiller::AnimateGnomeBalloon() {
  if (!currentContext || MissionDone(*currentContext)) return;
  const Node balloon = gnomeHint ? gnomeHint : gnomeHintText ? gnomeHintText->GetNode() : Node();
  // Taps during the 0.7 second punch are ignored, so punches do not pile up on the balloon's
  // scale.
  if (!balloon || (hintAnimation && hintAnimation.IsPlaying())) return;
  hintAnimation = tween::Punch(balloon, property::kScale, Vector2{0.1f, 0.1f}, 0.7f);
}

void ZarovAzarFiller::OnCellFailedToDig(const DiggedHoleData& data) {
  if (clickBlocker) clickBlocker.SetActive(false);
  // OnCellClicked cleared this in expectation of a spent shovel. The dig failed, so it is set back
  // and the next fill does not animate the bar without a change.
  sliderAnimationShown = true;
  if (mapFiller) mapFiller->OnHoleFailedToDig(data).Forget();
  kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
}

void ZarovAzarFiller::OnHoleSuccessfullyDigged(const DiggedHoleData& data) {
  // An event handler cannot be awaited, so the sequence runs on its own as a coroutine.
  HandleHoleDigged(data).Forget();
}

Task<> ZarovAzarFiller::HandleHoleDigged(DiggedHoleData data) {
  // The break is played to its end before any refill, because filling the map would hide the dug
  // cell's ground at once and cut the animation short.
  if (mapFiller) co_await mapFiller->OnHoleDigged(data);
  const auto context = co_await controller->GetTypedContext();
  if (!context) co_return;
  // Winning every prize ends the round even if some holes are undug: the prizes and pickaxes fade,
  // the remaining ground breaks, and only then does the popup open.
  if (GotAllPrizes(*context)) {
    if (prizeContainerFiller) prizeContainerFiller->Fill(*context, true);
    FillPickaxeContainer(*context, true);
    if (mapFiller) co_await mapFiller->HoleCleanup();
    co_await ServiceLocator::Navigator()->Open(kZarovAzarEndPopup);
  } else {
    FillWithFade(context, false);
  }
}

void ZarovAzarFiller::CompleteAddShovelAnimation() {
  if (!currentContext) return;
  if (pickaxeImage) tween::Punch(pickaxeImage, property::kScale, Vector2{0.3f, 0.3f}, 0.5f);
  if (pickaxeSlider)
    tween::SliderValue(pickaxeSlider, static_cast<float>(currentContext->shovels), 0.5f);
  // Runs when the flying pickaxe has landed, and brings bar and counter to the current total
  // together.
  UpdatePickaxeSliderText(static_cast<float>(currentContext->shovels));
}

void ZarovAzarFiller::OnExit() {
  if (controller) controller->InvalidateContextOnExit();
}

// The home popup and the skin

void ZarovAzarAuthorityFiller::Fill(Ref<navigation::BoolPanelContext> context) {
  if (!context) return;
  // True means the day's target has been reached, false that a new mission is waiting; title and
  // label both follow it.
  const bool reached = context->Data;
  if (title) {
    title->SetText(reached ? Text("ZarovAzar_Authority_MissionComplete", "OBIETTIVO RAGGIUNTO")
                           : Text("ZarovAzar_Authority_NewMission", "MISSIONE DEL GIORNO"));
  }
  if (label) {
    label->SetText(reached ? Text("ZarovAzar_Authority_MissionCompleteLabel",
                                  "Hai raggiunto l'obiettivo della missione giornaliera!\nCorri a "
                                  "completarla!")
                           : Text("ZarovAzar_Authority_NewMissionLabel",
                                  "Hey, una nuova missione giornaliera è disponibile!\nVai a dare "
                                  "un'occhiata!"));
  }
}

events::ISeasonalityController* ZarovAzarSkinUIHandler::Controller() {
  return &Shared<ZarovAzarController>();
}

void ZarovAzarSkinUIHandler::InternalFill() {
  // A skin of any other type leaves the whole view as it was built.
  const auto skin = Skin.As<ZarovAzarSkinUIHomeButton>();
  if (!skin) return;
  if (backgroundGradient.Count() >= 2) {
    backgroundGradient[0]->color = skin->backgroundGradientColorA;
    backgroundGradient[1]->color = skin->backgroundGradientColorB;
  }
  if (!bgDecorationImages.IsEmpty() && !skin->bgDecorationImages.IsEmpty()) {
    for (const auto& entry : bgDecorationImages) {
      const auto& data = skin->bgDecorationImages.FirstOrDefault(
          [&](const SkinUIImageData& image) { return image.id == entry.id; });
      // An image whose id is not in the skin takes the skin's first entry. The check above that
      // the list is not empty is what makes index 0 valid.
      const auto& chosen = data.id.empty() ? skin->bgDecorationImages[0] : data;
      for (const auto& image : entry.images) {
        image->SetSprite(chosen.sprite);
        image->color = chosen.color;
      }
    }
  }
  if (bottomImage) bottomImage->color = skin->bottomImageColor;
  const auto place = [](const List<Template>& prefabs, const Node& anchor) {
    // A missing anchor skips its whole decoration layer, so a view may carry only some of the
    // anchors.
    if (!anchor) return;
    for (const auto& prefab : prefabs) InstantiatePrefab(prefab, anchor);
  };
  place(skin->firstDecorationLevelPrefab, firstDecorationLevelAnchor);
  place(skin->secondDecorationLevelPrefab, secondDecorationLevelAnchor);
  place(skin->authorityDecorationPrefabs, authorityDecorationAnchor);
  if (gnomeContainer && skin->gnomePrefab) InstantiatePrefab(skin->gnomePrefab, gnomeContainer);
  if (gnomeContainerEndGame && skin->gnomePrefabEndGame) {
    InstantiatePrefab(skin->gnomePrefabEndGame, gnomeContainerEndGame);
  }
  const auto paint = [](const List<Handle<Image>>& images, const Ref<Sprite>& sprite) {
    // A skin without this sprite leaves the view's own picture in place.
    if (!sprite) return;
    for (const auto& image : images) image->SetSprite(sprite);
  };
  paint(banners, skin->banner);
  paint(sliderBGs, skin->sliderBg);
  paint(sliders, skin->slider);
  paint(pickaxeContainersBGs, skin->pickaxeContainer);
  paint(pickaxes, skin->pickaxe);
  for (const auto& text : bannerTexts) text->color = skin->bannerTextColor;
  for (const auto& outline : sliderOutlines) outline.SetActive(skin->needSliderOutline);
  // Cells change only when the skin has both ground and particles, so the debris matches what
  // breaks. The pickaxe may be null here, since ApplySeasonality checks it.
  if (skin->cellGraphics && !skin->cellParticleMaterial.empty()) {
    for (const auto& cell : cellFillers)
      cell->ApplySeasonality(skin->cellGraphics, skin->pickaxe, skin->cellParticleMaterial);
  }
}

}  // namespace tresk::minigames
