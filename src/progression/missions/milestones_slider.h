#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/scene/component.h"
#include "progression/missions/milestones_records.h"

namespace tresk {
class Slider;
class Text;
}  // namespace tresk
namespace tresk::events {
class SpecialEventsUI;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}
namespace tresk::ui {
class StateHandler;
}

namespace tresk::progression {

/// One milestone on the line: its target and its reached or unreached look.
class MilestoneElement : public Component {
 public:
  void Awake() override;
  void Fill(const Milestone& milestone, const std::string& milestoneState);
  void SetSelected(bool selected);

  Handle<ui::StateHandler> stateHandler;
  List<Handle<Text>> milestoneText;
  std::string selectedState = "Selected";
  std::string idleState = "Idle";
  Event<> onClick;
};

/// Places the milestone elements on one line: spread evenly, or packed with a gap opening at the
/// next milestone.
class MilestonesLayout : public Component {
 public:
  enum class Layout { Spread = 0, Packed = 1 };

  void RebuildLayout(bool animate);
  Promise<> RebuildLayoutAnimated(Layout layout, int nextMilestone);
  List<Vector3> GetLocalPositions(Layout layout, int nextMilestone) const;
  Vector3 GetLocalPosition(Layout layout, int nextMilestone, int index) const;
  float GetNormalizedPosition(Layout layout, int nextMilestone, int index) const;
  bool Animating() const { return animating_; }

  List<Handle<MilestoneElement>> milestones;
  float offsetLeft = 0;
  float offsetRight = 0;
  float normalizedPackedSpacing = 0.1F;
  float animationTime = 0.4F;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut();
  Layout currentLayout = Layout::Spread;
  int nextMilestone = 0;

 private:
  Task<> Animate(List<Vector3> targets, int run);

  bool animating_ = false;
  int runs_ = 0;
};

/// The prize panel under a milestone.
class MilestonePrizes : public Component {
 public:
  void Fill(const PrizeList& prizes);
  void SetArrowPosition(float xGlobal);

  List<Handle<store::ExtendedPrizeFiller>> prizeFillers;
  List<Node> arrows;
};

/// The ladder as a horizontal slider, which on each return fills from the progress last seen
/// milestone by milestone and then remembers the new progress.
class MilestonesSlider : public Component {
 public:
  static constexpr char kLastSeenKey[] = "last_seen_progress_{0}_{1}";

  void Awake() override;
  /// A screen made after its arrival (the way back from a match) hears none: it refreshes itself.
  void Start() override;
  void OnDestroy() override;

  void Refresh() { RefreshTask().Forget(); }
  Promise<> Populate();
  void SelectMilestone(int idx);
  void SelectDefaultMilestone();
  void SetMilestoneState(int i, const std::string& state);
  void SetMilestonesLayout(MilestonesLayout::Layout type, int nextMilestone, bool animate);
  void SetSliders(MilestonesLayout::Layout type, int nextMilestone);
  void SetProgressSlider(int progress, float progressToNext);
  int LastSeenProgress();
  void SetLastSeenProgress(int value);
  void MilestonesFilled(int value);
  void EnableFillEggButton(const std::string& state);
  bool Populated() const { return populated_; }

  /// The ticketed events' screen the slider lives on: a navigation to it that ends refreshes the
  /// slider, as does its turn to another event, and the slider waits for that screen's loading
  /// indicator before animating.
  Handle<events::SpecialEventsUI> specialEventsUI;
  Node milestonesHolder;
  Node spinner;
  /// What holds the slider on its screen: hidden, with its spinner, when the ladder cannot be had.
  Node section;
  Handle<MilestonesLayout> milestonesLayout;
  std::string completedState = "Completed";
  std::string notCompletedState = "NotCompleted";
  Handle<Slider> fakeSlider;
  Handle<Slider> mainSlider;
  Handle<Text> progressNumber;
  List<Handle<MilestonePrizes>> milestonePrizes;
  List<Handle<ui::StateHandler>> prizesStateHandlers;
  Handle<ui::StateHandler> milestoneStart;
  Handle<ui::StateHandler> milestoneEnd;
  Node fillEggButton;
  float sliderSpeed = 1;
  float waitAfterMilestoneComplete = 1.5F;
  /// While the player holds one of this item, the slider counts the ticketed event's matches.
  std::string overrideVgood;
  Event<int> OnMilestoneCompleted;

 private:
  Task<> RefreshTask();
  bool Overridden() const;
  /// The screen holds elements for the longest ladder: those beyond this one go.
  void FitToLadder(int count);
  void ShowEventMatches();
  Task<> PopulateTask();
  Task<> AnimateProgress();
  Task<> Fill(float from, float to, int labelFrom, int labelTo);
  Task<float> FrameDelta();
  std::string Key() const;
  int Count() const;
  float ElementX(int index) const;
  float AnchorOf(float x) const;
  void SetMainBar(float start, float end) const;
  void SetFakeEnd(float end) const;

  bool populated_ = false;
  /// The ladders that the elements and the last seen progress are of.
  std::string populatedLadder_;
  std::string seenLadder_;
  List<Handle<MilestoneElement>> builtElements_;
  int lastSeenProgress_ = -1;
  Subscription navigation_;
};

}  // namespace tresk::progression
