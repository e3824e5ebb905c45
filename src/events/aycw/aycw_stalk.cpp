/*
 * Draws the climb as a stalk of leaves and moves the player's marker up it. The stalk's layout
 * builds or reuses leaves from a context's configuration and status, and the position animator
 * then indexes those same lists to find where the marker stands, so the layout must be filled
 * before the marker is placed or animated. A step counts the wins so far: step n puts the marker
 * on the leaf at index n, and a step past the last leaf puts it in the castle. Other components
 * fly a checkpoint's prizes into the insurance display, keep the goal's card in view and run the
 * castle's giant.
 */
#include "events/aycw/aycw_stalk.h"

#include <algorithm>
#include <cmath>

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/extended_prize_element.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"
#include "ui/kit/motion.h"
#include "ui/scroll/scroll_rect_extensions.h"

namespace tresk::events {

void AYCWLeaf::Fill(int n, Status status) {
  number->SetText(ToText(n, "n0", Culture::Current()));
  SetStatus(status);
}

void AYCWLeaf::SetStatus(Status status) {
  status_ = status;
  // The number shows only on an idle leaf; the success or failure node takes its place otherwise.
  number->GetNode().SetActive(status == Status::IDLE);
  success.SetActive(status == Status::SUCCESS);
  failure.SetActive(status == Status::FAILURE);
  const std::string& sprite = status == Status::SUCCESS   ? sprites.success
                              : status == Status::FAILURE ? sprites.failure
                                                          : sprites.idle;
  leafImage->SetSprite(sprite);
}

void AYCWInsuranceLeaf::Fill(const PrizeList& prizes,
                             Ref<store::ExtendedPrizeElementFactory> factory) {
  for (const auto& prize : prizes) {
    ServiceLocator::Log()->Verbose("[AYCWInsuranceLeaf] Filling with prize {0} and value {1}",
                                   prize->Type(), prize->Quantity());
  }
  // The filling runs on as a task of its own, so the caller can set the status before the prizes
  // stand. FillPrizes colours again at its end for that reason.
  FillPrizes(prizes, std::move(factory)).Forget();
}

Task<> AYCWInsuranceLeaf::FillPrizes(PrizeList prizes,
                                     Ref<store::ExtendedPrizeElementFactory> factory) {
  co_await prizeFiller->Fill(std::move(prizes), {}, false, std::move(factory), true);
  // Rebuilt only after the filler is done and with no wait in between, so Colour never meets a
  // half-built list. Inactive texts are included, as they may be shown later and need the colour
  // too.
  prizeValues.Clear();
  for (const auto& element : prizeFiller->PrizeElements()) {
    if (!element) continue;
    if (const auto value = element->GetNode().GetInChildren<Text>(Inactive::Include)) {
      prizeValues.Add(value);
    }
  }
  if (label) prizeValues.Add(label);
  Colour();
}

void AYCWInsuranceLeaf::SetStatus(Status status) {
  status_ = status;
  label->SetText(
      Localization::Text(status == Status::GAINED ? "AYCW_Insurance_Gained" : "AYCW_Insurance"));
  Colour();
}

void AYCWInsuranceLeaf::Colour() {
  for (const auto& text : prizeValues) {
    // The texts belong to prize elements that a later fill may replace, so each handle is tested
    // before use.
    if (text) text->color = status_ == Status::GAINED ? colors.gained : colors.idle;
  }
}

float AYCWGoalPrizesLayout::RowLength() const {
  float length = 0;
  int shown = 0;
  for (const Node& child : GetNode().Children()) {
    if (!child.ActiveSelf()) continue;
    length += child.Size().x;
    ++shown;
  }
  // The gaps number one less than the shown prizes, and the max keeps an empty row from a negative
  // gap. Three prizes of 40 with spacing 10 and padding 5 on both sides give 120 + 20 + 10 = 150.
  const LinearLayout settings = Settings();
  return length + settings.spacing * static_cast<float>(std::max(shown - 1, 0)) +
         settings.padding.left + settings.padding.right;
}

void AYCWGoalPrizesLayout::CopyTo(Node copy) const {
  auto& layout = copy.GetOrAdd<AYCWGoalPrizesLayout>();
  layout.Configure(Settings());
  // The copy takes over the direction too; with the settings alone it would start as a row.
  layout.SetStacked(stacked_);
}

void AYCWGoalPrizesLayout::CalculateAlongAxis(int axis) {
  // The direction is turned before the base class measures, so that sizes come from the way the
  // prizes are about to stand.
  TurnTo(stacked_ ? 1 : 0);
  LinearLayoutGroup::CalculateAlongAxis(axis);
}

void AYCWGoalCardInView::StackWithin(float room) {
  if (!prizes) return;
  const Node card = GetNode();
  // The card's width with its prizes side by side, whichever way they stand now.
  const float row =
      card.Size().x + (prizes->Stacked() ? prizes->RowLength() - prizes->GetNode().Size().x : 0);
  prizes->SetStacked(row > room);
}

void AYCWGoalCardInView::LateUpdate() {
  const Node card = GetNode();
  const auto canvas = card.GetInParent<Canvas>();
  const auto root = canvas ? canvas->RootCanvas() : Handle<Canvas>();
  const float scale = card.Parent().WorldScale().x;
  // Lengths are divided by the scale below, so a card scaled to nothing is left alone.
  if (!root || scale <= 0) return;
  // Measured at its own size, not as a pulse swells it, and as it would stand at home.
  const Vector2 at = card.AnchoredPosition();
  const float half = card.Size().x * scale / 2;
  // Works out the centre the card would have at home, not where an earlier pass moved it. Each
  // pass thus starts afresh and shifts don't add up.
  const float centre = card.WorldRect().Center().x + (home - at.x) * scale;
  // A margin from the window's edges, and nothing past the stalk's list, which cuts what stands
  // beyond its own edges: on a wide window the list is narrower than the window.
  const float edge = margin * scale;
  Rect room = root->GetNode().WorldRect();
  room = Rect{room.x + edge, room.y, room.width - 2 * edge, room.height};
  if (const auto mask = card.GetInParent<RectMask>()) {
    room = room.Intersection(mask->GetNode().WorldRect());
  }
  // Between the leaf's tip and that room's edge, on the card's side of the stalk.
  const float stalk = centre - home * scale;
  // The sign of home tells the side: negative is left of the stalk, so the room runs to the left
  // edge.
  const float reach = home < 0 ? stalk - room.x : room.XMax() - stalk;
  // Back in the card's own units, as tip and margin are. At scale 2, with a reach of 376, a tip of
  // 60 and a margin of 12, the prizes must fit in 188 - 60 - 12 = 116.
  StackWithin(reach / scale - tip - margin);
  float x = home;
  // The overrun is measured in world units and the shift in the card's own. With the room starting
  // at 24, a centre at 100 and a half width of 130 the card begins at -30, so at scale 2 it moves
  // right by 54 / 2 = 27. The left edge wins when both are overrun.
  if (centre - half < room.x) {
    x += (room.x - (centre - half)) / scale;
  } else if (centre + half > room.XMax()) {
    x -= (centre + half - room.XMax()) / scale;
  }
  // Half a unit of slack spares the card a new position for differences too small to see.
  if (std::abs(x - at.x) > 0.5f) card.SetAnchoredPosition({x, at.y});
}

void AYCWInsuranceLeaf::ActivateLeaf() {
  if (animator) animator->SetTrigger("Pulse");
}

namespace {

/// A balance as the label shows it, grouped in the current culture; 0 when it is no number.
std::int64_t ShownAmount(const Handle<Text>& label) {
  if (!label) return 0;
  std::string text = label->GetText();
  const std::string& group = Culture::Current().groupSeparator;
  // Strips the separators so that "1,234,567" parses as 1234567. An empty separator must end the
  // loop, since it is found at 0 each time and erasing it changes nothing.
  for (auto at = text.find(group); !group.empty() && at != std::string::npos;
       at = text.find(group)) {
    text.erase(at, group.size());
  }
  return TryParseInt64(text).ValueOr(0);
}

/// How much of the prize's kind the insurance holds.
std::int64_t HeldOf(const PrizeList& held, const data::IExtendedPrize& prize) {
  std::int64_t amount = 0;
  // Summed, because the same kind may stand in several entries.
  for (const auto& each : held) {
    if (each && each->Type() == prize.Type()) amount += each->Quantity();
  }
  return amount;
}

}  // namespace

void AYCWInsuranceCurrencyGainedAnimator::BuildTargets() {
  // Set before the checks, so a first call without a filler also counts as built and later calls
  // don't try again.
  built_ = true;
  if (!insurancePrizeFiller) return;
  for (const auto& element : insurancePrizeFiller->PrizeElements()) {
    if (!element) continue;
    const auto tile = element->CGATarget();
    if (!tile) continue;
    // The coins land on the tile's picture, as on a balance's icon. The flight draws what it lands
    // on over the display, and a copy of the whole tile would hide its figure while that counts.
    auto target = MakeRef<ui::CurrencyGainedAnimationTarget>();
    const Node icon = element->GetNode().FindDescendant("Icon");
    target->animationTarget = icon ? icon : tile->second->animationTarget;
    target->container = tile->second->container;
    target->label = tile->second->label;
    // try_emplace keeps the first tile of a currency; later tiles with the same one get no coins.
    targets_.try_emplace(tile->first, target);
  }
}

void AYCWInsuranceCurrencyGainedAnimator::PlayAnimation(
    const store::ExtendedPrizeFiller& sourceFiller, const PrizeList& held) {
  if (!built_) BuildTargets();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains) return;
  for (const auto& element : sourceFiller.PrizeElements()) {
    if (!element || !element->prize) continue;
    const auto source = element->CGASource();
    if (!source) continue;
    const auto target = targets_.find(source->first);
    // A prize whose currency has no tile on the display is passed over, with no flight and no
    // count.
    if (target == targets_.end()) continue;
    const Handle<Text>& label = target->second->label;
    const std::int64_t oldValue = ShownAmount(label);
    // The display may show this goal already, drawn again from a status that came during the
    // climb: the count ends at what the server holds, never on top of it.
    const std::int64_t newValue = std::max(
        oldValue, std::min(oldValue + element->prize->Quantity(), HeldOf(held, *element->prize)));
    ServiceLocator::Log()->Verbose("ENQUEUE from {0} to {1} with target label {2} ", oldValue,
                                   newValue, label ? label->GetNode().Name() : std::string());
    // The delta is the prize's full quantity even when the count itself is cut short or stands
    // still.
    gains->Enqueue({.currency = source->first,
                    .oldValue = oldValue,
                    .newValue = newValue,
                    .source = source->second,
                    .target = target->second,
                    .updateAllTargetValues = false,
                    .deltaAnimation = element->prize->Quantity(),
                    .forceAnimation = true});
  }
}

bool AYCWInsuranceCurrencyGainedAnimator::Landed(
    const store::ExtendedPrizeFiller& sourceFiller) const {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // Without a controller nothing can be in flight, so a caller that waits for the landing isn't
  // held up.
  if (!gains) return true;
  // A gain counts up on its display after its first coins land.
  if (gains->IsPlaying) return false;
  // Gains may still be queued while none is playing, so each of the source's currencies is asked
  // for as well.
  for (const auto& element : sourceFiller.PrizeElements()) {
    if (!element) continue;
    const auto source = element->CGASource();
    if (source && gains->IsPending(source->first)) return false;
  }
  return true;
}

void AYCWCastleFiller::Fill(const Ref<AYCWContext>& context) {
  RestGiant();
  const int length = context->Config ? context->Config->length : 10;
  const int step = context->UserData().currentStep;
  // With a length of 10 the giant rests up to step 8, wakes at 9 and bobs in the rapid way from
  // 10. RestGiant runs first, so a new climb from the foot also clears what the last one left.
  if (step >= length - 1) WakeGiant(step >= length);
  EnableFireWorks(false);
}

void AYCWCastleFiller::WakeGiant(bool isRapid) {
  rapid = isRapid;
  if (giant) {
    giant.SetActive(true);
    kit::Bob(giant, isRapid ? 16 : 8, isRapid ? 0 : 3);
  }
}

void AYCWCastleFiller::RestGiant() {
  rapid = false;
  if (giant) giant.SetActive(false);
}

void AYCWCastleFiller::WakeOnClick(float secondsAwake) {
  const auto context = Shared<AYCWController>().cachedContext;
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  // A tap while the giant is awake is ignored; otherwise the timer of the first tap would put it
  // to rest in the middle of the second's time.
  if (isAwake) return;
  isAwake = true;
  const int length = context->Config ? context->Config->length : 10;
  // From this step on Fill keeps the giant awake, so a tap must not start a timer that ends in
  // RestGiant.
  if (context->UserData().currentStep >= length - 1) return;
  WakeGiant(false);
  Wake(secondsAwake).Forget();
}

Task<> AYCWCastleFiller::Wake(float secondsAwake) {
  co_await Delay(secondsAwake);
  RestGiant();
  isAwake = false;
}

void AYCWCastleFiller::EmitFoglie() {
  // Leaves and shake go together: with either part missing, the tap does neither.
  if (!foglie || !castleAnimator) return;
  foglie->Emit(Random::Shared().Next(5, 11));
  castleAnimator->SetTrigger("Shake");
}

void AYCWCastleFiller::EnableFireWorks(bool enabled) {
  if (fireworks) fireworks.SetActive(enabled);
}

namespace {

/// The number of checkpoints at or below the step.
int CheckpointsUpTo(const List<AYCWCheckpoint>& checkpoints, int k) {
  // Needs positions in ascending order. For positions 3, 6 and 10, k = 6 gives 2 and k = 2 gives
  // 0.
  for (int i = checkpoints.Count() - 1; i >= 0; --i) {
    if (checkpoints[i].position <= k) return i + 1;
  }
  return 0;
}

}  // namespace

void AYCWStalkLayout::FillCenterBlocks(int length) {
  if (!centerBlockPlaceholder || leavesPerCenterBlock <= 0) return;
  // Integer division drops the remainder: with an offset of 2 and 4 leaves per block, length 10
  // gives 8 / 4 + 1 = 3 blocks and length 9 gives 7 / 4 + 1 = 2. The guard above keeps the divisor
  // from being zero.
  const int wanted = std::max(0, (length - leafEdgesOffset) / leavesPerCenterBlock + 1);
  while (centerBlockInstances.Count() > wanted) {
    centerBlockInstances.First().Destroy();
    centerBlockInstances.RemoveAt(0);
  }
  while (centerBlockInstances.Count() < wanted) {
    const Node block = Instantiate(centerBlockPrefab, centerBlockPlaceholder.Parent(),
                                   Format("CenterBlock{0}", centerBlockInstances.Count() + 1));
    block.SetSiblingIndex(centerBlockPlaceholder.SiblingIndex());
    centerBlockInstances.Add(block);
  }
}

void AYCWStalkLayout::Fill(const Ref<AYCWContext>& ctx) {
  const int length = ctx->Config ? ctx->Config->length : 10;
  const auto& checkpoints = ctx->Checkpoints();
  FillCenterBlocks(length);
  // Standing leaves are kept between fills, and only the difference is removed from or added to
  // the top. A kept leaf stays on the side it was created for.
  while (leafInstances.Count() > length) {
    leafInstances.Last()->GetNode().Destroy();
    leafInstances.RemoveAt(leafInstances.Count() - 1);
  }
  for (int k = leafInstances.Count(); k < length; ++k) {
    // Insurance leaves take a turn in the left and right alternation, so those at or below k are
    // counted in. With a checkpoint at 3, leaf index 2 is right, the insurance (0 + 3) left and
    // leaf index 3 (3 + 1) right again.
    const bool left = (k + CheckpointsUpTo(checkpoints, k)) % 2 == 1;
    const Node leaf = Instantiate(left ? leafLeftPrefab : leafRightPrefab, leavesContainer,
                                  Format("Leaf{0}", k + 1));
    // The children run from the top of the stalk down, so each higher leaf goes in front of the
    // others.
    leaf.SetAsFirstSibling();
    leafInstances.Add(leaf.Get<AYCWLeaf>());
  }
  int filled = 0;
  for (int i = 0; i < checkpoints.Count(); ++i) {
    const int p = checkpoints[i].position;
    // A checkpoint at the very top, such as position 10 of 10, gets no insurance leaf. The bounds
    // also keep the index p - 1 used below valid.
    if (p <= 0 || p >= leafInstances.Count()) continue;
    const bool left = (i + p) % 2 == 1;
    if (filled < insuranceLeafInstances.Count() && insuranceLeafInstances[filled]->isLeft != left) {
      insuranceLeafInstances[filled]->GetNode().Destroy();
      insuranceLeafInstances.RemoveAt(filled);
    }
    if (filled >= insuranceLeafInstances.Count()) {
      const Node leaf = Instantiate(left ? insuranceLeftPrefab : insuranceRightPrefab,
                                    leavesContainer, Format("Insurance{0}", p));
      auto insurance = leaf.Get<AYCWInsuranceLeaf>();
      insurance->isLeft = left;
      insuranceLeafInstances.Insert(filled, insurance);
    }
    const auto& insurance = insuranceLeafInstances[filled];
    insurance->Fill(checkpoints[i].Prizes(), factory);
    // Directly above the leaf of the step before it. Taken out first: a row that stands above
    // the leaf already would be moved in after it.
    const Node row = insurance->GetNode();
    row.SetAsLastSibling();
    row.SetSiblingIndex(leafInstances[p - 1]->GetNode().SiblingIndex());
    // Set after Fill has started the prizes' task, which reads this status when it colours the
    // texts at its end.
    insurance->SetStatus(ctx->UserData().currentStep >= p ? AYCWInsuranceLeaf::Status::GAINED
                                                          : AYCWInsuranceLeaf::Status::IDLE);
    ++filled;
  }
  while (insuranceLeafInstances.Count() > filled) {
    insuranceLeafInstances.Last()->GetNode().Destroy();
    insuranceLeafInstances.RemoveAt(insuranceLeafInstances.Count() - 1);
  }
  const auto& user = ctx->UserData();
  // Runs over kept and new leaves alike, so old statuses are overwritten. At step 4 with the last
  // step lost, leaves 1 to 4 show success, leaf 5 failure and the rest stay idle. A loss at step 0
  // leaves the first leaf idle.
  for (int i = 0; i < leafInstances.Count(); ++i) {
    AYCWLeaf::Status status = AYCWLeaf::Status::IDLE;
    if (i < user.currentStep) {
      status = AYCWLeaf::Status::SUCCESS;
    } else if (i > 0 && i == user.currentStep && user.lastStepLost) {
      status = AYCWLeaf::Status::FAILURE;
    }
    leafInstances[i]->Fill(i + 1, status);
  }
}

void AYCWCastleAnchor::Start() {
  // Until the timer is done LateUpdate leaves the position alone; from then on it follows the
  // anchor each frame.
  setPosition = false;
  SetAfterAWhile().Forget();
}

Task<> AYCWCastleAnchor::SetAfterAWhile() {
  co_await ServiceLocator::PromiseTimer()->WaitFor(0.1f);
  setPosition = true;
}

void AYCWCastleAnchor::LateUpdate() {
  if (!setPosition || !anchor || !reference) return;
  // The anchor in the reference's space, measured down from its top, where this one hangs.
  const Vector2 at = reference.WorldToLocal(anchor.LocalToWorld({0, 0}));
  const Vector2 shift = reference.AnchoredPosition();
  // With the reference's top at 500 and no shift, an anchor at 380 hangs at -120. One at 560 would
  // give 60, which the min cuts to 0, the top itself.
  GetNode().SetAnchoredPosition(
      {at.x + shift.x, std::min(shift.y, at.y - reference.LocalRect().YMax() + shift.y)});
}

int AYCWUserPositionAnimator::LeafCount() const { return stalkLayout->leafInstances.Count(); }

Node AYCWUserPositionAnimator::GetTarget(int step) const {
  // Steps outside the leaves lead to the castle, negative ones included, so a caller that wants
  // the foot has to clamp first.
  if (step >= 0 && step < LeafCount()) {
    return stalkLayout->leafInstances[step]->playerPositionPlaceholder;
  }
  return castleUserPositionPlaceholder;
}

Node AYCWUserPositionAnimator::GetScrollTarget(int step) const {
  if (LeafCount() == 0) return castleUserPositionPlaceholder;
  // Clamped where GetTarget is not: at the top the view scrolls to the last leaf while the marker
  // goes on to the castle.
  return stalkLayout->leafInstances[std::clamp(step, 0, LeafCount() - 1)]->GetNode();
}

int AYCWUserPositionAnimator::CrossingInsurance(const AYCWStatus& status, int step) {
  // The last checkpoint is left out, as its prizes wait at the top and not on a leaf between
  // steps. With positions 3, 6 and 10, step 6 gives 1 and step 10 gives -1.
  for (int i = 0; i + 1 < status.checkpoints.Count(); ++i) {
    if (status.checkpoints[i].position == step) return i;
  }
  return -1;
}

Handle<AYCWInsuranceLeaf> AYCWUserPositionAnimator::GetInsuranceTarget(int checkpoint) const {
  const auto& leaves = stalkLayout->insuranceLeafInstances;
  // Takes the -1 of CrossingInsurance and returns an empty handle for it. A checkpoint's index
  // fits this list only while no checkpoint before it was passed over by the layout.
  return checkpoint >= 0 && checkpoint < leaves.Count() ? leaves[checkpoint]
                                                        : Handle<AYCWInsuranceLeaf>();
}

int AYCWUserPositionAnimator::GetLastUserPosition() const {
  const auto user = data::CurrentUser();
  // A player with nothing saved counts as standing at step 0, so the first win is animated.
  return SelectablePrefs::GetInt(Format(USER_POSITION_PREF_FORMAT, user ? user->UserId : ""), 0);
}

void AYCWUserPositionAnimator::SetLastUserPosition(int step) const {
  const auto user = data::CurrentUser();
  SelectablePrefs::SetInt(Format(USER_POSITION_PREF_FORMAT, user ? user->UserId : ""), step);
}

void AYCWUserPositionAnimator::SetUserPosition(int currentStep, float normalizedCenterPosition) {
  if (scroll) {
    ui::ScrollRectExtensions::CenterTo(*scroll, GetScrollTarget(currentStep), 1,
                                       normalizedCenterPosition);
  }
  // The max sends a negative step to the first leaf; GetTarget would send it to the castle.
  userPosition.SetParent(GetParent(std::max(currentStep, 0)), true);
  userPosition.SetLocalPosition({});
  // This may lower the saved step, as when a new climb starts. Were the old height kept,
  // AnimateUserPosition would skip the wins up to it.
  SetLastUserPosition(currentStep);
  const bool inCastle = currentStep >= LeafCount();
  ServiceLocator::Log()->Debug("[AYCWUserPositionAnimator] Calling OnUserInCastle with {0}",
                               inCastle);
  OnUserInCastle.RaiseGuarded(inCastle);
}

Promise<> AYCWUserPositionAnimator::AnimateUserPosition(int currentStep,
                                                        float normalizedCenterPosition) {
  // A step already shown gives a fulfilled promise, so a caller can wait on the result either way.
  if (!ignorePlayerPref && GetLastUserPosition() >= currentStep) return Promise<>::Fulfilled();
  return Promise<>(Animate(currentStep, normalizedCenterPosition));
}

Task<> AYCWUserPositionAnimator::Animate(int step, float center) {
  // Scrolling by hand is held off during the climb, and the earlier setting comes back after the
  // last move.
  const bool scrolled = scroll && scroll->vertical;
  if (scroll) scroll->vertical = false;
  const Node target = GetTarget(step);
  const Node parent = GetParent(step);
  if (step >= LeafCount()) userPosition.SetParent(castleUserPositionPlaceholder, true);
  // Saved before the first wait, so a second request for this step during the climb finishes at
  // once instead of starting another.
  SetLastUserPosition(step);
  const auto context = Shared<AYCWController>().cachedContext;
  const int crossing = context ? CrossingInsurance(context->Status, step) : -1;
  ServiceLocator::Log()->Debug("[AYCWUserPositionAnimator] CROSSING {0}", crossing);
  if (scroll) {
    co_await Settled(ui::ScrollRectExtensions::CenterToAnimatedTime(
        *scroll, GetScrollTarget(step), 1, scrollTime, this, center, scrollAnimationCurve));
    // Sets the final scroll outright, so the marker's moves start from the exact view however the
    // animated scroll ended.
    ui::ScrollRectExtensions::CenterTo(*scroll, GetScrollTarget(step), 1, center);
  }
  OnUserInCastle.RaiseGuarded(step >= LeafCount());
  const auto insurance = GetInsuranceTarget(crossing);
  // A crossed checkpoint adds a leg by way of its insurance leaf. With the default times the climb
  // takes 4 for the scroll and 2 for each leg, 8 in all instead of 6.
  if (insurance) {
    co_await MoveUser(userPosition.Position(), insurance->userPlaceholder.Position(),
                      animationTime);
    insurance->ActivateLeaf();
    ServiceLocator::Log()->Debug("[AYCWUserPositionAnimator] Move to final destination");
  }
  // Starts from wherever the marker is now: the insurance leaf after a crossing, its old place
  // otherwise.
  co_await MoveUser(userPosition.Position(), target.Position(), animationTime);
  if (scroll) scroll->vertical = scrolled;
  // The marker joins its new parent only after the flight, and the zero offset closes any gap the
  // last frame left.
  userPosition.SetParent(parent, true);
  userPosition.SetLocalPosition({});
}

Task<> AYCWUserPositionAnimator::MoveUser(Vector3 from, Vector3 to, float duration) {
  for (float elapsed = 0; elapsed <= duration;) {
    // Clamped so that a curve which overshoots can't carry the marker past either end. The last
    // frame may fall short of the end: with a duration of 2 and frames of 0.3 it is drawn at 1.8,
    // and 2.1 ends the loop.
    const float k = std::clamp(userAnimationCurve.Evaluate(elapsed / duration), 0.0f, 1.0f);
    userPosition.SetPosition(from + (to - from) * k);
    co_await NextFrame();
    elapsed += Clock::DeltaTime();
  }
}

}  // namespace tresk::events
