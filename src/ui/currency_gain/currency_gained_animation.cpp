/*
 * Plays one gain from the flight of its icons to the end of the count. StartAnimation finds source
 * and target, stretches `content` between them and triggers the animator, whose clip calls the
 * report methods. TargetWasReached starts UpdateValues, which swells the balance, counts, waits
 * for AnimationDone, shrinks the balance and destroys the object. When nothing flies,
 * StartAnimation makes the reports itself, and OnDisable makes those still owed, so the controller
 * is not left waiting.
 */
#include "ui/currency_gain/currency_gained_animation.h"

#include <algorithm>
#include <utility>

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "ui/animation/progress.h"
#include "ui/format/formatter.h"
#include "ui/layout/joined_rect_transform.h"

namespace tresk::ui {
namespace {

constexpr float kBumpSeconds = 0.04f;
constexpr float kBumpHeight = 5;
constexpr float kBumpFlash = 0.2f;
constexpr Vector2 kOutOfSight{1e6f, 1e6f};

// The share of the icons that stay hidden, from each number of units upwards.
float HideShare(CurrencyType currency, std::int64_t units) {
  using enum CurrencyType;
  struct Tier {
    CurrencyType currency;
    std::int64_t fromUnits;
    float share;
  };
  // The first match wins, so the tiers of a currency must run from the highest threshold down. 30
  // Tokens miss 60, 45 and 35, reach 25 and hide 0.4 of the icons. A currency without tiers hides
  // none.
  static constexpr Tier kTiers[] = {
      {Coins, 1'700'000, 0}, {Coins, 450'000, 0.1f}, {Coins, 90'000, 0.15f}, {Coins, 24'000, 0.2f},
      {Coins, 5'000, 0.3f},  {Coins, 0, 0.4f},       {Tokens, 60, 0},        {Tokens, 45, 0.15f},
      {Tokens, 35, 0.3f},    {Tokens, 25, 0.4f},     {Tokens, 16, 0.5f},     {Tokens, 0, 0.6f},
      {XP, 0, 0.5f},
  };
  for (const Tier& tier : kTiers) {
    if (tier.currency == currency && units >= tier.fromUnits) return tier.share;
  }
  return 0;
}

// Keeps the texts of a copy laid over a counter as the counter's own, so that the copy shows what
// the counter shows while it changes underneath: a count, or a level that a celebration raises.
class CoverTexts : public Component {
 public:
  void Follow(const Node& original, const Node& copy) {
    // Texts are paired by their position in the list, so inactive ones are included on both sides
    // to keep the positions equal.
    const auto originals = original.GetAllInChildren<Text>(Inactive::Include);
    const auto copies = copy.GetAllInChildren<Text>(Inactive::Include);
    for (int i = 0; i < std::min(originals.Count(), copies.Count()); ++i) {
      pairs_.Add({originals[i], copies[i]});
    }
  }

  void LateUpdate() override {
    for (const auto& [original, copy] : pairs_) {
      // Either text may be gone while the other still exists.
      if (original && copy) copy->SetText(original->GetText());
    }
  }

 private:
  List<std::pair<Handle<Text>, Handle<Text>>> pairs_;
};

// How far along its parent an object is anchored, on each axis.
const Property kFlight{
    2, [](const Node& node) { return AnimatedValue(node.AnchorMin()); },
    [](const Node& node, AnimatedValue at) { node.SetAnchors(at.XY(), at.XY()); }};

}  // namespace

void CurrencyGainedAnimation::StartAnimation(
    CurrencyGainedAnimationParams parameters,
    Handle<ICurrencyGainedAnimationsController> controller) {
  parameters_ = std::move(parameters);
  controller_ = std::move(controller);
  ResetTarget();
  calledAnimationDone_ = false;
  SetupAnimation();

  const auto animator = GetNode().Get<Animator>();
  if (parameters_->newValue > parameters_->oldValue || parameters_->forceAnimation) {
    return animator->SetTrigger(animationTrigger);
  }
  // Nothing flies, so the clip must not run and repeat the reports made here. The count still
  // starts from TargetWasReached, which is how a loss reaches the label.
  animator->SetEnabled(false);
  TargetWasReached();
  ControllerCanMoveOn();
  AnimationDone();
}

void CurrencyGainedAnimation::ResetTarget() {
  const CurrencyType currency = parameters_->currency;
  // What the gain names itself comes before the controller's current choice.
  source_ = parameters_->source ? parameters_->source : controller_->GetCurrentSource(currency);
  target_ = parameters_->target ? parameters_->target : controller_->GetCurrentTarget(currency);
}

// The icons burst out around the source, then leave for the target one after the other.
Clip CurrencyGainedAnimation::FlightClip(const List<Node>& icons) {
  // Icon 0 lands after 0.35 + 0.55 = 0.9 seconds. Each further icon waits 0.045 longer, so icon 10
  // lands at 1.35.
  constexpr float kBurst = 0.35f, kTravel = 0.55f, kStagger = 0.045f, kGoldenAngle = 137.5f;
  using Self = CurrencyGainedAnimation;
  Clip clip;
  // Stands when there are no icons, so that AnimationDone is still called, at 0.9 seconds.
  float landing = kBurst + kTravel;
  for (int i = 0; i < icons.Count(); ++i) {
    const auto order = static_cast<float>(i);
    const float wait = order * kStagger;
    // Each icon turns 137.5 degrees further and sits further out, which spreads them without
    // overlapping rays: icon 0 is 38 units from the centre, icon 3 is 38 * 2 = 76.
    const Vector2 scatter =
        Affine::Rotation(order * kGoldenAngle).xAxis * 38 * std::sqrt(order + 1);
    landing = kBurst + wait + kTravel;
    clip.Add(anim::Move(0, 0)
                 .To(scatter, kBurst, Ease::OutCubic)
                 .Wait(wait)
                 .To(0, kTravel, Ease::InQuad)
                 .Of(icons[i]));
    // The anchor travels from the source corner of `content` to the target corner while the
    // scatter above shrinks to 0. No screen position is stored in the clip, so SetContainer can
    // aim it again in mid-flight.
    clip.Add(Track(kFlight, 0.f).Wait(kBurst + wait).To(1, kTravel, Ease::InCubic).Of(icons[i]));
    clip.Add(anim::Scale(0)
                 .To(1, kBurst, Ease::OutBack)
                 .Wait(wait)
                 .To(0.7f, kTravel, Ease::InQuad)
                 .Set(0, 0)
                 .Of(icons[i]));
    clip.Add(anim::Call(landing, &Self::Collision, i));
  }
  // The first landing starts the count and lets the controller move on; only AnimationDone waits
  // for the last icon.
  clip.Add(anim::Call(kBurst + kTravel, &Self::TargetWasReached));
  clip.Add(anim::Call(kBurst + kTravel, &Self::ControllerCanMoveOn));
  clip.Add(anim::Call(landing, &Self::AnimationDone));
  return clip;
}

void CurrencyGainedAnimation::Collision(int icon) {
  // The clip calls this for each icon, also for those that SetIcons has hidden, and they must not
  // bump the target. The index is the icon's place in the list given to SetIcons.
  if (!icons_.HasIndex(icon) || !icons_[icon].ActiveSelf()) return;
  if (controller_) controller_->OnCollision(*this);
  // Two bumps at once would both write the target's position, so the earlier one ends first.
  collisionAnimation_.Stop();
  collisionAnimation_ = StartRoutine(CollisionAnimation());
}

void CurrencyGainedAnimation::TargetWasReached() {
  // Set before the controller is called, so that if the call disables this object, OnDisable does
  // not report again.
  calledTargetWasReached_ = true;
  if (!controller_) return;
  controller_->TargetReached(*this);
  // Without a count nothing else would tell the controller that this gain is over.
  if (!IsActiveAndEnabled()) return controller_->AfterAnimation();

  UpdateValuesParams tuning;
  const CurrencyType currency = parameters_->currency;
  const bool isMatchPrize =
      currency == CurrencyType::Consonant || currency == CurrencyType::GameTickets;
  // In the match scene these prizes swell more and faster, and their labels swell too; elsewhere a
  // label scale of 1 leaves the labels alone.
  if (isMatchPrize && controller_->IsInMatchScene()) {
    tuning = {.scaleContainerSize = 1.1f, .scaleContainerSpeed = 0.1f, .scaleLabelSize = 1.1f};
  }
  StartRoutine(UpdateValues(tuning));
}

void CurrencyGainedAnimation::ControllerCanMoveOn() {
  calledCanMoveOn_ = true;
  if (controller_) controller_->MoveOn();
}

void CurrencyGainedAnimation::AnimationDone() {
  calledAnimationDone_ = true;
  if (controller_) controller_->AnimationDone(*this);
}

void CurrencyGainedAnimation::OnDisable() {
  // The flags keep each report from being made twice. TargetWasReached comes last and, once the
  // object is inactive, reports the end of the count instead of starting one.
  if (!calledAnimationDone_) AnimationDone();
  if (!calledCanMoveOn_) ControllerCanMoveOn();
  if (!calledTargetWasReached_) TargetWasReached();
}

void CurrencyGainedAnimation::SetupAnimation() {
  SetTarget();
  SetDeltaLabel();
  SetContainer();
  SetCollision();
}

void CurrencyGainedAnimation::SetTarget() {
  if (!TargetRect()) return;
  const Node cover = Clone(TargetRect(), content);
  auto& joined = cover.Add<JoinedRectTransform>();
  joined.source = TargetRect();
  joined.ApplySource();
  cover.Add<CoverTexts>().Follow(TargetRect(), cover);
}

void CurrencyGainedAnimation::SetDeltaLabel() {
  if (!deltaLabel || !parameters_) return;
  if (deltaFormat.empty()) deltaFormat = "+ {0}";
  const std::int64_t gain = parameters_->newValue - parameters_->oldValue;
  // With the default format, a change from 100 to 150 reads "+ 50"; a loss or no change leaves the
  // label empty.
  deltaLabel->SetText(gain > 0 ? Format(deltaFormat, gain) : "");
}

void CurrencyGainedAnimation::SetContainer() {
  const auto centerOf = [this](const Node& rect) {
    // A missing source yields this object's own origin, so the icons set out from there.
    return rect ? GetNode().WorldToLocal(rect.WorldRect().Center()) : Vector2{};
  };
  // Without a target both ends lie far outside the view and the size is zero. The clip still runs
  // and makes its reports.
  const Vector2 start = TargetRect() ? centerOf(source_) : kOutOfSight;
  const Vector2 end = TargetRect() ? centerOf(TargetRect()) : kOutOfSight;
  content.SetPivot({0, 0});
  // With the pivot at (0, 0), one corner sits on the source and the opposite one on the target.
  // The size may be negative: from (100, 0) to (-50, 200) it is (-150, 200).
  content.SetSizeDelta(end - start);
  content.SetLocalPosition(start);
}

void CurrencyGainedAnimation::SetCollision() {
  // Another gain may be bumping the same target now. If it stands at 203 with a lift of 3, its
  // resting height is 200; without the subtraction it would settle too high.
  if (TargetRect())
    targetStartPosition_ = TargetRect().AnchoredPosition() - Vector2{0, target_->lift};
  if (!TargetContainer()) return;
  for (const auto& image : TargetContainer().GetAllInChildren<Image>()) {
    // Each image gets a material of its own, so the flash does not spread to others that share the
    // old one.
    image->material = image->material ? MakeRef<Material>(*image->material) : MakeRef<Material>();
    image->material->flashColor = Color::White();
    image->material->flashAmount = 0;
    flashGraphics_.Add(image->material);
  }
}

void CurrencyGainedAnimation::SetIcons(List<Node> currencyIcons) {
  icons_ = std::move(currencyIcons);
  const CurrencyGainedAnimationParams& gain = *parameters_;
  const bool countsResources = gain.currency == CurrencyType::TransResource && gain.resourceIds;
  // Resources are counted by their ids; otherwise `deltaAnimation` replaces the real difference if
  // it is set.
  const std::int64_t units = countsResources
                                 ? gain.resourceIds->Count()
                                 : gain.deltaAnimation.ValueOr(gain.newValue - gain.oldValue);
  const float hideShare = HideShare(gain.currency, units);
  for (int i = 0; i < icons_.Count(); ++i) {
    // A small gain shows one icon per unit: 3 units light the first 3 of 10. Above the number of
    // icons each one is drawn by chance, so 5,000 Coins show about 70 percent of them.
    icons_[i].SetActive(units <= icons_.Count() ? i < units
                                                : Random::Shared().NextFloat() >= hideShare);
  }
}

Routine CurrencyGainedAnimation::UpdateValues(UpdateValuesParams tuning) {
  // The balances are chosen once, at the start, and the same list serves the swelling, the count
  // and the clean-up.
  Targets targets = parameters_->updateAllTargetValues
                        ? controller_->GetActiveTargets(parameters_->currency)
                        : Targets{target_};
  // A gain without a target would otherwise put a null in the list.
  targets.Remove(nullptr);
  counting_ = true;
  {
    // Runs when the inner block ends or the routine is cut short, so the balance returns to its
    // size and the controller hears of the end either way. The block closes before the delay, so
    // the report does not wait for it.
    const ScopeGuard cleanUp([&] {
      counting_ = false;
      ShowSwell(tuning, targets, 0);
      if (controller_) controller_->AfterAnimation();
    });
    co_await Swell(tuning, targets, true);
    co_await CountUp(tuning.changeLabelSpeed, targets);
    while (!calledAnimationDone_) co_await NextFrame();
    // The loop above keeps the balance swollen until the last icon has landed, which may be after
    // the count has ended.
    co_await Swell(tuning, targets, false);
  }
  co_await Delay(1);
  GetNode().Destroy();
}

Routine CurrencyGainedAnimation::Swell(UpdateValuesParams tuning, Targets targets, bool growing) {
  // Returns without waiting, so the count starts at once and the labels do not swell either.
  if (!TargetContainer()) {
    ServiceLocator::Log()->Warning("Target is null in UpdateValues for object {0}",
                                   GetNode().Name());
    co_return;
  }
  co_await Progress(tuning.scaleContainerSpeed,
                    [&](float share) { ShowSwell(tuning, targets, growing ? share : 1 - share); });
}

void CurrencyGainedAnimation::ShowSwell(const UpdateValuesParams& tuning, const Targets& targets,
                                        float share) const {
  // A share of 0 gives scale 1, which is how the clean-up in UpdateValues restores the size.
  if (TargetContainer()) TargetContainer().SetLocalScale(Lerp(1, tuning.scaleContainerSize, share));
  if (tuning.scaleLabelSize == 1) return;
  for (const auto& target : targets) {
    if (!target->label) continue;
    const Node label = target->label->GetNode();
    // Label and parent are both scaled, so the label grows by the product: 1.1 on each makes it
    // 1.21 times as large.
    for (const Node& node : {label, label.Parent()}) {
      node.SetLocalScale(Lerp(1, tuning.scaleLabelSize, share));
    }
  }
}

Routine CurrencyGainedAnimation::CountUp(float seconds, Targets targets) {
  const auto show = [&](std::int64_t value) {
    for (const auto& target : targets) target->UpdateLabel(CoreMotraFormatter::FormatNumber(value));
  };
  // A float holds every whole number only up to 16,777,216, so figures on the way may be rounded.
  // The last one comes from the integers in the guard.
  const auto from = static_cast<float>(parameters_->oldValue);
  const auto to = static_cast<float>(parameters_->newValue);
  // Also when it is cut short, so that no balance stays on a figure in between.
  const ScopeGuard exact([&] {
    // From here IsCounting is false, already before the controller is asked for the final figure
    // and while the balance is still shrinking.
    counting_ = false;
    show(controller_ ? controller_->FinalValue(*parameters_) : parameters_->newValue);
  });
  co_await Progress(seconds,
                    [&](float share) { show(SaturateToInt<std::int64_t>(Lerp(from, to, share))); });
}

Routine CurrencyGainedAnimation::CollisionAnimation() {
  // Kept in the routine, so the warning does not need the node when the guard runs.
  const std::string name = GetNode().Name();
  // Puts target and flash back to rest when the bump ends, is replaced by the next one or finds no
  // target.
  const ScopeGuard settle([&] {
    ShowBump(0);
    if (!TargetRect()) ServiceLocator::Log()->Warning("Target is null for animation {0}", name);
  });
  if (!TargetRect()) co_return;
  co_await Progress(kBumpSeconds, [this](float share) { ShowBump(share); });
  co_await Progress(kBumpSeconds, [this](float share) { ShowBump(1 - share); });
}

void CurrencyGainedAnimation::ShowBump(float share) {
  for (const auto& material : flashGraphics_) material->flashAmount = kBumpFlash * share;
  if (!TargetRect()) return;
  // Shared through the target, so a gain that starts during this bump can subtract it in
  // SetCollision. At a share of 0.5 the lift is 2.5 and the flash 0.1.
  target_->lift = kBumpHeight * share;
  TargetRect().SetAnchoredPosition(targetStartPosition_ + Vector2{0, target_->lift});
}

}  // namespace tresk::ui
