/*
 * Decides what appears by the player's place on the ladder. LeagueRange turns a league into an
 * index and tests it against bounds, and both the condition and EnableForLeague build on it.
 * Places on the ladder are known only when LeaguesManager is ready, so the asynchronous methods
 * wait for it, while the direct ones fall back to a default or to hidden. The tutorial waits in
 * the same way before it fills its frames and shows itself.
 */
#include "competitions/leagues/league_conditions.h"

#include <algorithm>

#include "cloud/i_user_manager.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/static.h"
#include "platform/engine/graphics/image.h"

namespace tresk::competitions {
namespace {

struct HeldTutorial {
  bool held = false;
};

LeaguesManager& LadderOwner() { return Shared<LeaguesManager>(); }

// A signed-out player counts as league 0.
int UserLeague() {
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

}  // namespace

// With 10 leagues, -1 becomes 9, -12 becomes -2 and is clamped to 0, and 15 is clamped to 9. The
// inner max keeps the upper bound at 0 for an empty ladder, since std::clamp needs a lower bound
// no greater than the upper one.
int LeagueRange::Normalize(int index) const {
  const int length = LadderOwner().Leagues().GetLength(category, false);
  if (index < 0) index += length;
  return std::clamp(index, 0, std::max(0, length - 1));
}

// Included leagues are tested first, so a league in both lists passes. The default bounds 0 and -1
// span the whole ladder. An index below zero fails, as a normalized minimum is at least 0.
bool LeagueRange::Passes(int league) const {
  if (includeLeagues.Contains(league)) return true;
  const int index = LadderOwner().Leagues().FindIndex(league, category, false);
  if (index < Normalize(minIndex) || index > Normalize(maxIndex)) return false;
  return !excludeLeagues.Contains(league);
}

int LeagueCondition::CurrentLeague() const {
  return currentLeagueSource ? currentLeagueSource->CurrentLeague() : UserLeague();
}

bool LeagueCondition::Evaluate() {
  if (!LadderOwner().IsReady()) return defaultValue;
  return range.Passes(CurrentLeague());
}

void LeagueCondition::RegisterConditionChanged(const Action<bool>& handler) {
  if (!registered) {
    // Set before Follow starts, so later registrations share one follower instead of raising the
    // event several times for a change.
    registered = true;
    Follow().Forget();
  }
  onConditionChanged.Subscribe(handler);
}

// Removes the handler alone; the login subscription stays and serves the handlers that remain or
// come later.
void LeagueCondition::UnregisterConditionChanged(const Owner& owner) {
  onConditionChanged.Unsubscribe(owner);
}

Task<> LeagueCondition::Follow() {
  co_await LadderOwner().WhenReady();
  // Evaluate gave the default until now, so listeners get the real answer once the ladder is
  // known. After that, each login or logout raises it again.
  onConditionChanged.RaiseGuarded(Evaluate());
  if (const auto users = ServiceLocator::UserManager()) {
    loginLogout_ =
        users->LoginLogout.Subscribe(this, [this] { onConditionChanged.RaiseGuarded(Evaluate()); });
  }
}

bool LeagueRoundInfoHasNextLeagueCondition::Evaluate() {
  if (!roundInfoSource) return defaultValue;
  const auto info = roundInfoSource->RoundInfo();
  // A negative next league means that there is none above.
  return info ? info->nextLeague >= 0 : defaultValue;
}

void EnableForLeague::Start() { WaitAndSet().Forget(); }

Task<> EnableForLeague::WaitAndSet() {
  co_await LadderOwner().WhenReady();
  SetState();
}

// Called before the leagues are ready, this hides all the objects. The league is read once per
// call, so call it again after the player's league changes.
void EnableForLeague::SetState() {
  const bool shown = LadderOwner().IsReady() && range.Passes(UserLeague());
  for (const Node& node : gameObjects) node.SetActive(shown);
}

bool& LeagueTutorialHeld() { return Singleton<HeldTutorial>().held; }

void LeagueTutorial::Show(Ref<navigation::IPanelContext> context) {
  const auto user = data::CurrentUser();
  // These checks need no league data and run before the wait; being held is not checked again
  // after it.
  if (LeagueTutorialHeld() || !user || user->CompareJoinVersion(minimalVersion) < 0) return;
  ShowWhenReady(std::move(context)).Forget();
}

bool LeagueTutorial::Offered() const {
  const auto user = data::CurrentUser();
  return !LeagueTutorialHeld() && user && user->CompareJoinVersion(minimalVersion) >= 0 &&
         !WasShown();
}

Task<> LeagueTutorial::ShowWhenReady(Ref<navigation::IPanelContext> context) {
  co_await LadderOwner().WhenReady();
  // Checked after the wait, since the tutorial may have been seen while the leagues were loading.
  if (WasShown()) co_return;
  Fill();
  ShowOnce::Show(std::move(context));
}

void LeagueTutorial::Fill() {
  const auto& leagues = LadderOwner().Leagues();
  const int first = leagues.GetByIndex(0, {}, false);
  // Index -1 asks for the top league, as in LeagueRange.
  const int last = leagues.GetByIndex(-1, {}, false);
  if (const auto* ui = LadderOwner().BaseUIOf(first); ui && leagueFrameContainerStart) {
    ui->InstantiateRoundFrame(leagueFrameContainerStart);
  }
  const auto* top = LadderOwner().BaseUIOf(last);
  if (top && leagueFrameContainerEnd) top->InstantiateRoundFrame(leagueFrameContainerEnd);
  if (top && chestContainer && !top->chestPreview.empty()) {
    chestContainer->SetSprite(top->chestPreview);
  }
}

void BoosterPopupData::Fields(Archive& field) {
  field("enabled", enabled);
  field("guaranteeShortCode", guaranteeShortCode);
  field("promotionShortCode", promotionShortCode);
}

}  // namespace tresk::competitions
