#pragma once

#include <map>
#include <string>

#include "events/aycw/aycw_controller.h"
#include "events/leaderboards/leaf_sprites.h"
#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "ui/currency_gain/currency_gain.h"

namespace tresk {
class Image;
class ScrollRect;
class Text;
}  // namespace tresk
namespace tresk::store {
class ExtendedPrizeFiller;
}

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

/// The leaf of a checkpoint, between two steps: the insurance that reaching it secures.
class AYCWInsuranceLeaf : public Component {
 public:
  enum class Status { IDLE = 0, GAINED = 1 };

  bool isLeft = false;
  Handle<Text> label;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  Node userPlaceholder;

  void Fill(const PrizeList& prizes);
  void SetStatus(Status status);
  void ActivateLeaf();
  Status CurrentStatus() const { return status_; }

 private:
  Status status_ = Status::IDLE;
};

/// The castle at the top, with its giant that wakes near the top.
class AYCWCastleFiller : public Component {
 public:
  Node fireworks;
  Node giant;
  bool isAwake = false;
  bool rapid = false;

  void Fill(const Ref<AYCWContext>& context);
  void WakeOnClick(float secondsAwake);
  void EnableFireWorks(bool enabled);

 private:
  void WakeGiant(bool isRapid);
  void RestGiant();
  Task<> Wake(float secondsAwake);
};

/// Flies the prizes of a crossed checkpoint's leaf into the panel's insurance held, each counting
/// up from what that shows. Its targets are taken once, from the elements shown at the first
/// flight.
class AYCWInsuranceCurrencyGainedAnimator : public Component {
 public:
  Handle<store::ExtendedPrizeFiller> insurancePrizeFiller;

  void PlayAnimation(const store::ExtendedPrizeFiller& sourceFiller);

 private:
  void BuildTargets();

  std::map<data::CurrencyType, Ref<ui::CurrencyGainedAnimationTarget>> targets_;
  bool built_ = false;
};

/// Builds the stalk: a leaf for each step, bottom first, with the insurance leaves of the
/// checkpoints below the top between them.
class AYCWStalkLayout : public Component {
 public:
  Template leafRightPrefab;
  Template leafLeftPrefab;
  Template insuranceRightPrefab;
  Template insuranceLeftPrefab;
  Node leavesContainer;

  void Fill(const Ref<AYCWContext>& ctx);

  List<Handle<AYCWLeaf>> leafInstances;
  List<Handle<AYCWInsuranceLeaf>> insuranceLeafInstances;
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
  bool ignorePlayerPref = false;
  Event<bool> OnUserInCastle;

  Node GetTarget(int step) const;
  Node GetScrollTarget(int step) const;
  static int CrossingInsurance(const AYCWStatus& status, int step);
  Handle<AYCWInsuranceLeaf> GetInsuranceTarget(int checkpoint) const;
  int GetLastUserPosition() const;
  void SetLastUserPosition(int step) const;

  void SetUserPosition(int currentStep, float normalizedCenterPosition);
  Promise<> AnimateUserPosition(int currentStep, float normalizedCenterPosition);

 private:
  Task<> Animate(int step, float center);
  Task<> MoveUser(Vector3 from, Vector3 to, float duration);
  int LeafCount() const;
};

}  // namespace tresk::events
