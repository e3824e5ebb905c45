#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/action.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "progression/missions/milestones_records.h"

namespace tresk::data {
struct UserChangedEventArgs;
}

namespace tresk::progression {

/// The configured ladder (the local `milestones` section), loaded once after open-app, and every
/// question of progress on it, read from the current player's `milestone`:
/// `Shared<MilestonesUtil>()`. Without a ladder every answer is 0, -1 or false.
class MilestonesUtil : public SharedAsset {
 public:
  void Inject(Container& container) override;

  /// The configured ladder's schedule, whatever its window.
  static MilestonesData Data();
  std::string MilestonesId() const { return Data().milestonesId; }

  /// The ladder, loaded once and kept while its window lasts: callers of one frame share the load,
  /// and a failed one is asked again. A game left open past the end of the window (the turn of the
  /// week's event or of a season) asks again, and names a ladder that the server no longer serves:
  /// then the server says which it serves now, and that one is asked, once.
  Promise<Milestones> LoadMilestones();
  /// The same, asking `ask` for the ladder by its name.
  Promise<Milestones> LoadMilestones(Func<Promise<Milestones>(std::string id)> ask);
  const Optional<Milestones>& GetMilestones() const { return milestones_; }
  bool ValidMilestones() const { return milestones_ && !milestones_->milestones.IsEmpty(); }
  PrizeList TotalPrizes() const { return milestones_ ? milestones_->totalPrizes : PrizeList(); }
  /// The current player's progress.
  int GlobalProgress() const;

  int GetNextMilestone(int globalProgress) const;
  int NextMilestone() const { return GetNextMilestone(GlobalProgress()); }
  int GetCompletedMilestone(int globalProgress) const {
    return GetNextMilestone(globalProgress) - 1;
  }
  int CompletedMilestone() const { return GetCompletedMilestone(GlobalProgress()); }
  bool GetAllComplete(int globalProgress) const;
  bool AllComplete() const { return GetAllComplete(GlobalProgress()); }
  /// A negative progress stands for the current one.
  bool IsCompleted(const Milestone& milestone, int globalProgress = -1) const;
  float GetProgressToMilestone(int globalProgress, int nextIdx) const;
  float GetProgressToNextMilestone(int globalProgress) const;
  float ProgressToNextMilestone() const { return GetProgressToNextMilestone(GlobalProgress()); }
  float GetNormalizedGlobalProgress(int globalProgress) const;
  float NormalizedGlobalProgress() const { return GetNormalizedGlobalProgress(GlobalProgress()); }
  int GetMilestoneIndex(const Milestone& milestone) const;

  /// The prizes summed: each that can merge with one already listed adds to it, any other is
  /// copied. The milestones' own prizes are left as they are.
  static PrizeList AggregatePrizes(const List<Milestone>& milestones);

  /// Fulfilled once open-app is done.
  Promise<> OpenAppDone() const;
  bool IsOpenAppDone() const;

  /// Asks the server which ladder it serves now, as a screen that shows the ladder does: the turn
  /// of the week's event or of a season changes it while the game stays open. The section stays
  /// as it was when the server cannot say.
  Promise<> ReadSection();
  /// Keeps the server's section of the ladder served now (`MilestonesConfig`, as the open-app
  /// carries it) as the local one; a ladder of another id is loaded afresh.
  void TakeSection(const Json& section);

  /// For tests and the driver: the ladder as if it had been loaded, kept for the run.
  void SetMilestones(Optional<Milestones> value) {
    milestones_ = std::move(value);
    keptUntil_ = {};
  }

 private:
  Task<Milestones> Load(Func<Promise<Milestones>(std::string id)> ask);
  Task<Milestones> Ask(Func<Promise<Milestones>(std::string id)> ask);
  /// Whether the section read again names another ladder.
  Task<bool> ReadSectionAgain();
  Task<> ReadSectionOrKeep();
  /// Forgets the ladder kept once its window has ended by the game's clock.
  void ForgetAnEndedLadder();

  Optional<Milestones> milestones_;
  /// The end of the window that the kept ladder was loaded in; none keeps it for the run.
  Optional<DateTime> keptUntil_;
  bool loading_ = false;
};

/// A view that reacts when a milestone is reached: while shown, it hears the player and the
/// player's data change, and calls `OnMilestoneUnlocked` once with the last milestone passed.
class MilestoneCompletedListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnMilestoneUnlocked(int milestoneValue) = 0;

 private:
  void OnUserChanged(const data::UserChangedEventArgs& change);

  int told_ = 0;
};

}  // namespace tresk::progression
