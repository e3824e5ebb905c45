#pragma once

#include <map>
#include <string>

#include "events/aycw/aycw_controller.h"
#include "events/leaderboards/leaf_sprites.h"
#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk {
class Animator;
class Image;
class ParticleSystem;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::store {
class ExtendedPrizeElementFactory;
class ExtendedPrizeFiller;
}  // namespace tresk::store

namespace tresk::events {

/// One step of the climb, numbered from 1 at the foot.
class AYCWLeaf : public Component {
 public:
  enum class Status { IDLE = 0, SUCCESS = 1, FAILURE = 2 };

  Handle<Image> leafImage;
  Handle<Text> number;
  Node success;
  Node failure;
  Node playerPositionPlaceholder;
  LeafSprites sprites;

  void Fill(int n, Status status);
  void SetStatus(Status status);
  Status CurrentStatus() const { return status_; }

 private:
  Status status_ = Status::IDLE;
};

/// The colours of an insurance leaf's texts, before and after its checkpoint is reached.
struct InsuranceLeafColors {
  Color idle;
  Color gained;
};

/// The leaf of a checkpoint, between two steps: the insurance that reaching it secures.
class AYCWInsuranceLeaf : public Component {
 public:
  enum class Status { IDLE = 0, GAINED = 1 };

  bool isLeft = false;
  Handle<Text> label;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  InsuranceLeafColors colors;
  Node userPlaceholder;
  /// Its trigger "Pulse" greets the marker.
  Handle<Animator> animator;
  /// The prizes' amounts and the label, coloured by the status.
  List<Handle<Text>> prizeValues;

  /// Draws the prizes with the factory's elements (the filler's own when none).
  void Fill(const PrizeList& prizes, Ref<store::ExtendedPrizeElementFactory> factory = {});
  void SetStatus(Status status);
  void ActivateLeaf();
  Status CurrentStatus() const { return status_; }

 private:
  Task<> FillPrizes(PrizeList prizes, Ref<store::ExtendedPrizeElementFactory> factory);
  void Colour();

  Status status_ = Status::IDLE;
};

/// The goal's prizes: side by side, or one above another while its card has no room for them so
/// beside its leaf.
class AYCWGoalPrizesLayout : public LinearLayoutGroup {
 public:
  explicit AYCWGoalPrizesLayout(const LinearLayout& settings = {})
      : LinearLayoutGroup(0, settings) {}

  bool Stacked() const { return stacked_; }
  void SetStacked(bool stacked) { Change(stacked_, stacked); }
  /// The length of its prizes side by side.
  float RowLength() const;
  void CopyTo(Node copy) const override;

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  bool stacked_ = false;
};

/// Keeps the goal's card in the window and beside its leaf: a card whose prizes side by side
/// would not stand between the leaf's tip and the window's edge stacks them; one still too wide
/// moves in over its leaf by as much as it would run past the edge.
class AYCWGoalCardInView : public Component {
 public:
  /// Where the card stands when it fits: its centre's offset beside the leaf's tip.
  float home = 0;
  /// How far the leaf's tip reaches from the stalk's middle, on the card's side.
  float tip = 0;
  float margin = 12;
  Handle<AYCWGoalPrizesLayout> prizes;

  void LateUpdate() override;

 private:
  void StackWithin(float room);
};

/// The castle at the top, with its giant that wakes near the top.
class AYCWCastleFiller : public Component {
 public:
  Node fireworks;
  Node giant;
  /// Leaves that a tap on the castle shakes loose.
  Handle<ParticleSystem> foglie;
  /// Its trigger "Shake" shakes the castle.
  Handle<Animator> castleAnimator;
  bool isAwake = false;
  bool rapid = false;

  void Fill(const Ref<AYCWContext>& context);
  void WakeOnClick(float secondsAwake);
  void EmitFoglie();
  void EnableFireWorks(bool enabled);

 private:
  void WakeGiant(bool isRapid);
  void RestGiant();
  Task<> Wake(float secondsAwake);
};

/// Flies the prizes of a crossed checkpoint's leaf into the panel's insurance held, each counting
/// up from what that shows by the prize's quantity, to at most what `held` holds of its kind. Its
/// targets are taken once, from the elements shown at the first flight.
class AYCWInsuranceCurrencyGainedAnimator : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> insurancePrizeFiller;

  void PlayAnimation(const store::ExtendedPrizeFiller& sourceFiller, const PrizeList& held);
  /// No prize kind of `sourceFiller` still has to reach its counter, and no gain still counts up.
  bool Landed(const store::ExtendedPrizeFiller& sourceFiller) const;

 private:
  void BuildTargets();

  std::map<data::CurrencyType, Ref<ui::CurrencyGainedAnimationTarget>> targets_;
  bool built_ = false;
};

/// Builds the stalk: a leaf for each step, bottom first, with the insurance leaves of the
/// checkpoints below the top between them, over the sky's blocks.
class AYCWStalkLayout : public Component {
 public:
  Template leafRightPrefab;
  Template leafLeftPrefab;
  Template insuranceRightPrefab;
  Template insuranceLeftPrefab;
  Node leavesContainer;
  /// The sky behind the stalk: one block for so many leaves, less the edges, and one more. The
  /// blocks go where the placeholder stands.
  Template centerBlockPrefab;
  Node centerBlockPlaceholder;
  int leafEdgesOffset = 2;
  int leavesPerCenterBlock = 4;
  /// The elements of the insurance leaves' prizes; the fillers' own when none.
  Ref<store::ExtendedPrizeElementFactory> factory;

  void Fill(const Ref<AYCWContext>& ctx);

  List<Node> centerBlockInstances;
  List<Handle<AYCWLeaf>> leafInstances;
  List<Handle<AYCWInsuranceLeaf>> insuranceLeafInstances;

 private:
  void FillCenterBlocks(int length);
};

/// Hangs from its anchor, but never rises above the reference's top: it is anchored at the top of
/// the reference, its parent.
class AYCWCastleAnchor : public Component {
 public:
  Node anchor;
  Node reference;
  bool setPosition = false;

  void Start() override;
  void LateUpdate() override;

 private:
  Task<> SetAfterAWhile();
};

/// The player's marker on the stalk: placed at once, or climbing after wins, once per win. The
/// last step shown is kept for each player.
class AYCWUserPositionAnimator : public Component {
 public:
  static constexpr char USER_POSITION_PREF_FORMAT[] = "AYCWLastUserPosition{0}";

  Handle<AYCWStalkLayout> stalkLayout;
  Node castleUserPositionPlaceholder;
  Node userPosition;
  Handle<ScrollRect> scroll;
  float animationTime = 2;
  float scrollTime = 4;
  /// The easing of the marker's moves and of the scroll.
  AnimationCurve userAnimationCurve = AnimationCurve::EaseInOut();
  AnimationCurve scrollAnimationCurve = AnimationCurve::EaseInOut();
  bool ignorePlayerPref = false;
  /// The step that the scene's test hooks place or climb to.
  int targetStep = 0;
  Event<bool> OnUserInCastle;

  Node GetTarget(int step) const;
  /// Where the marker stands at the step: the same place as `GetTarget`.
  Node GetParent(int step) const { return GetTarget(step); }
  Node GetScrollTarget(int step) const;
  static int CrossingInsurance(const AYCWStatus& status, int step);
  Handle<AYCWInsuranceLeaf> GetInsuranceTarget(int checkpoint) const;
  int GetLastUserPosition() const;
  void SetLastUserPosition(int step) const;

  void SetUserPosition(int currentStep, float normalizedCenterPosition);
  Promise<> AnimateUserPosition(int currentStep, float normalizedCenterPosition);
  void MovSetPositionTest() { SetUserPosition(targetStep, 0.5f); }
  void AnimateTest() { AnimateUserPosition(targetStep, 0.5f).Forget(); }

 private:
  Task<> Animate(int step, float center);
  Task<> MoveUser(Vector3 from, Vector3 to, float duration);
  int LeafCount() const;
};

}  // namespace tresk::events
