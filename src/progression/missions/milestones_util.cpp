/*
 * Fetches and keeps the milestone ladder named by the config section, answers questions about
 * progress along it, and reports when a player's progress passes a milestone. A load waits for the
 * app's opening, asks for the ladder under the section's current id, and may re-read the section
 * once if that ladder is gone. The kept ladder is dropped when its active window ends or the
 * section's id changes. The progress queries are synchronous and see only the kept ladder, so they
 * give neutral answers until a load has finished; the listener at the end relies on the same
 * queries.
 */
#include "progression/missions/milestones_util.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "app/services/novrise_tresk_config.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/scope_guard.h"
#include "platform/net/api_errors.h"
#include "progression/progression_operations.h"
#include "ui/time/app_clock.h"

namespace tresk::progression {
namespace {

/// The server's refusal of a ladder that it does not serve now.
bool NoLongerServed(const ErrorPtr& error) {
  // Other kinds of error give a null here and so count as ordinary failures, which do not trigger
  // a new read of the section.
  const auto* refused = error.As<net::ApiResponseException>();
  return refused && refused->StatusCode() == 404;
}

}  // namespace

void MilestonesUtil::Inject(Container&) {
  milestones_ = {};
  keptUntil_ = {};
  loading_ = false;
}

// Parses the section afresh on each call, so callers see a replaced section at once. A missing or
// malformed section gives an empty value, the latter with a log entry, instead of an exception.
MilestonesData MilestonesUtil::Data() {
  const auto config = ServiceLocator::MainConfig();
  if (!config || !config->milestones.elements.IsObject()) return {};
  try {
    return FromJsonValue<MilestonesData>(config->milestones.elements);
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

bool MilestonesUtil::IsOpenAppDone() const {
  const auto initializer = ServiceLocator::AppInitializer();
  return initializer && initializer->OpenAppWasDone();
}

Promise<> MilestonesUtil::OpenAppDone() const {
  if (IsOpenAppDone()) return Promise<>::Fulfilled();
  return ServiceLocator::PromiseTimer()->WaitUntil(kNoOwner, [] {
    // The initializer is looked up on each check, so the wait also covers the time before it is
    // registered.
    const auto initializer = ServiceLocator::AppInitializer();
    return initializer && initializer->OpenAppWasDone();
  });
}

Promise<Milestones> MilestonesUtil::LoadMilestones() {
  return LoadMilestones(progression::GetMilestones);
}

Promise<Milestones> MilestonesUtil::LoadMilestones(Func<Promise<Milestones>(std::string id)> ask) {
  return Promise<Milestones>(Load(std::move(ask)));
}

Task<Milestones> MilestonesUtil::Load(Func<Promise<Milestones>(std::string id)> ask) {
  // A load under way is waited for; if it left nothing, this one asks again.
  if (loading_)
    co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return !loading_; });
  ForgetAnEndedLadder();
  if (milestones_) co_return *milestones_;
  loading_ = true;
  // Clears the flag on failure as well as success; otherwise one failed load would leave later
  // callers waiting forever.
  const ScopeGuard done([this] { loading_ = false; });
  co_await OpenAppDone();
  const Milestones loaded = co_await Ask(std::move(ask));
  // The section may have been read again on the way: the window is the one of the ladder served.
  const auto window = Data().active;
  milestones_ = loaded;
  // Without a valid window there is no end time, and the ladder stays until the section's id
  // changes or Inject resets it.
  keptUntil_ =
      window.IsValid() ? Optional<DateTime>(window.End().ToUniversalTime()) : Optional<DateTime>();
  co_return loaded;
}

// The end itself still belongs to the window: the ladder goes only once the clock is past it.
void MilestonesUtil::ForgetAnEndedLadder() {
  const auto clock = ui::AppClock();
  if (!milestones_ || !keptUntil_ || !clock) return;
  if (clock->UtcNow().ToUniversalTime() <= *keptUntil_) return;
  milestones_ = {};
  keptUntil_ = {};
}

Task<Milestones> MilestonesUtil::Ask(Func<Promise<Milestones>(std::string id)> ask) {
  auto asked = co_await Settled(ask(MilestonesId()));
  // The retry happens only if the new read changed the id, since asking again for the same id
  // would meet the same refusal. MilestonesId() is evaluated anew for the second request.
  if (!asked && NoLongerServed(asked.Error()) && co_await ReadSectionAgain()) {
    asked = co_await Settled(ask(MilestonesId()));
  }
  co_return asked.Value();
}

Task<bool> MilestonesUtil::ReadSectionAgain() {
  const std::string before = MilestonesId();
  TakeSection(co_await progression::GetMilestonesConfig());
  co_return MilestonesId() != before;
}

Promise<> MilestonesUtil::ReadSection() { return Promise<>(ReadSectionOrKeep()); }

// Unlike the read inside Ask, a failure here is logged and swallowed, and the present section and
// ladder stay in use.
Task<> MilestonesUtil::ReadSectionOrKeep() {
  co_await OpenAppDone();
  const auto read = co_await Settled(ReadSectionAgain());
  if (!read) {
    ServiceLocator::Log()->Warning("[MilestonesUtil] The ladder served now was not read: {0}",
                                   read.Error().Message());
  }
}

void MilestonesUtil::TakeSection(const Json& section) {
  const auto config = ServiceLocator::MainConfig();
  if (!config || !section.IsObject()) return;
  // Taken before the config is overwritten, as the comparison below needs the old id. A section
  // with an unchanged id leaves the loaded ladder in place.
  const std::string before = MilestonesId();
  const Json& elements = section["elements"];
  config->milestones.version = static_cast<int>(section["version"].Int64Or(0));
  config->milestones.elements = elements.IsObject() ? elements : Json::Object({});
  config->Save();
  if (MilestonesId() != before) {
    milestones_ = {};
    keptUntil_ = {};
  }
}

int MilestonesUtil::GlobalProgress() const {
  const auto user = data::CurrentUser();
  return user ? user->Milestone() : 0;
}

// Gives the index of the first target above the progress, which is also the number of milestones
// reached. With targets 10, 30 and 60, progress 10 gives 1, and 60 or more gives 3, one past the
// last index, so check it before indexing.
int MilestonesUtil::GetNextMilestone(int globalProgress) const {
  if (!ValidMilestones()) return 0;
  const auto& ladder = milestones_->milestones;
  if (globalProgress >= ladder.Last().target) return ladder.Count();
  return ladder.FindIndex([&](const Milestone& each) { return each.target > globalProgress; });
}

bool MilestonesUtil::GetAllComplete(int globalProgress) const {
  return ValidMilestones() && GetNextMilestone(globalProgress) == milestones_->milestones.Count();
}

bool MilestonesUtil::IsCompleted(const Milestone& milestone, int globalProgress) const {
  // A negative progress stands for the current player's own.
  if (globalProgress < 0) globalProgress = GlobalProgress();
  return globalProgress >= milestone.target;
}

// The share of the way from the previous target to this one. With targets 10, 30 and 60, progress
// 40 and index 2 give (40 - 30) / (60 - 30), about 0.33. An index past the end gives 0, so a
// finished ladder reads as 0 here, not 1.
float MilestonesUtil::GetProgressToMilestone(int globalProgress, int nextIdx) const {
  if (!ValidMilestones() || nextIdx >= milestones_->milestones.Count()) return 0;
  const auto& ladder = milestones_->milestones;
  const int previous = nextIdx < 1 ? 0 : ladder[nextIdx - 1].target;
  const int span = ladder[std::max(nextIdx, 0)].target - previous;
  if (span <= 0) return 1;
  return std::clamp(static_cast<float>(globalProgress - previous) / static_cast<float>(span), 0.F,
                    1.F);
}

float MilestonesUtil::GetProgressToNextMilestone(int globalProgress) const {
  return GetProgressToMilestone(globalProgress, GetNextMilestone(globalProgress));
}

// Not clamped: progress 90 against a last target of 60 gives 1.5.
float MilestonesUtil::GetNormalizedGlobalProgress(int globalProgress) const {
  if (!ValidMilestones() || milestones_->milestones.Last().target == 0) return 0;
  return static_cast<float>(globalProgress) /
         static_cast<float>(milestones_->milestones.Last().target);
}

int MilestonesUtil::GetMilestoneIndex(const Milestone& milestone) const {
  if (!milestones_) return -1;
  // The targets rise strictly, so a target names its milestone.
  return milestones_->milestones.FindIndex(
      [&](const Milestone& each) { return each.target == milestone.target; });
}

PrizeList MilestonesUtil::AggregatePrizes(const List<Milestone>& milestones) {
  PrizeList all;
  for (const Milestone& milestone : milestones) all.AddRange(milestone.Prizes());
  return data::AggregatePrizes(all);
}

void MilestoneCompletedListener::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, &MilestoneCompletedListener::OnUserChanged);
    // The progress is the player's data, which the server pushes apart from the answers.
    users->OnUserDataChanged.Subscribe(this, &MilestoneCompletedListener::OnUserChanged);
  }
}

void MilestoneCompletedListener::OnDisable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Unsubscribe(this);
    users->OnUserDataChanged.Unsubscribe(this);
  }
}

void MilestoneCompletedListener::OnUserChanged(const data::UserChangedEventArgs& change) {
  // A change with no user on one side, such as a first sign-in, has no earlier progress to compare
  // with.
  if (!change.oldValue || !change.newValue) return;
  const auto& util = Shared<MilestonesUtil>();
  const int before = util.GetNextMilestone(change.oldValue->Milestone());
  const int after = util.GetNextMilestone(change.newValue->Milestone());
  // Both events may bring the same step, as the answer and the push cross.
  if (after <= before || after <= told_) return;
  told_ = after;
  // Turns the count of reached milestones into the index of the last one. A jump from 1 reached to
  // 3 makes a single call, with index 2; the milestone skipped over gets none.
  OnMilestoneUnlocked(after - 1);
}

}  // namespace tresk::progression
