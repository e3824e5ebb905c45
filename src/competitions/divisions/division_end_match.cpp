/*
 * Shows the division points of a finished match, counts them up when a double booster is held, and
 * holds back the end screen's ad meanwhile. HoldTheAdUntilShown comes first and leaves an open
 * promise in held_; OnEndMatch takes it, works out the points and starts ShowScore, which sets up
 * the row and leaves the timing to Play. Both entry points ask PointsOf, where 0 means that there
 * is nothing to show.
 */
#include "competitions/divisions/division_end_match.h"

#include <algorithm>

#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_boosters.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_extensions.h"
#include "match/end_game/end_game_ui.h"
#include "match/rooms/i_current_room.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_extensions.h"
#include "ui/counters/counter_animator.h"

namespace tresk::competitions {

void DivisionEndMatchAnimator::Inject(Container& container) { container.Fill(room); }

int DivisionEndMatchAnimator::PointsOf(const rules::TreskEndGame& endGame) const {
  const auto config = TeamDivisionController::DivisionConfig();
  const auto user = data::CurrentUser();
  if (!config || !config->EndMatchAnimation() || !user || !user->HasTeam()) return 0;
  if (endGame.Result == rules::MatchResult::Unfinished) return 0;
  if (!room) return 0;
  const auto table = room->Table();
  if (!table || table->playMode != data::PlayMode::Multiplayer || table->material == "Table_0" ||
      room->IsInvitedMatch()) {
    return 0;
  }
  // Seats alternate between the teams: 0 and 2 play for team 0, 1 and 3 for team 1.
  const int team = room->GetExternalPlayerIndex(0) % 2;
  const bool won = (endGame.Result == rules::MatchResult::Won0 && team == 0) ||
                   (endGame.Result == rules::MatchResult::Won1 && team == 1) ||
                   endGame.Result == rules::MatchResult::Draw;
  if (endGame.PreviousScores.empty()) return 0;
  const int points = match::EndGameExtensions::GetMatchScores(endGame)[team];
  const int divisionPoints = points * room->MatchMultiplier();
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  const bool inChampionship = championship && championship->IsCurrentUserInChampionship();
  // The condition is the whole of the or. With 15 points and a match multiplier of 2, a losing
  // team gets 30, but 0 when the user is in the championship, where only a win or a draw counts.
  return divisionPoints < 1 || (inChampionship && !won) ? 0 : divisionPoints;
}

void DivisionEndMatchAnimator::HoldTheAdUntilShown(match::EndGameUI& screen,
                                                   const rules::TreskEndGame& endGame) {
  if (PointsOf(endGame) < 1) return;
  // Must be made before OnEndMatch runs, as that is where the promise is fulfilled.
  held_ = PromiseResolutionSource<>();
  screen.HoldTheAdFor(held_->Promise());
}

void DivisionEndMatchAnimator::OnEndMatch(const rules::TreskEndGame& endGame) {
  // Taken out of the field, so that a later call without a new hold finds none and does not fulfil
  // the same promise twice.
  const Optional<PromiseResolutionSource<>> held = std::exchange(held_, {});
  const int divisionPoints = PointsOf(endGame);
  if (divisionPoints < 1) {
    // The points are worked out anew and may be 0 by now, as when the configuration has changed;
    // the promise must still be fulfilled, or it would stay open.
    if (held) held->Fulfill();
    return;
  }
  const Task<> shown = ShowScore(divisionPoints);
  // A player who leaves at once still sees them before a full-screen ad.
  if (const auto screen = GetNode().GetInParent<match::EndGameUI>()) screen->HoldTheAdFor(shown);
  if (held) shown.Then(kNoOwner, [source = *held] { source.Fulfill(); }).Forget();
  shown.Forget();
}

Task<> DivisionEndMatchAnimator::ShowScore(int myScore) {
  const auto boosters = DivisionBoosters::OfCurrentUser();
  const auto config = TeamDivisionController::DivisionConfig();
  // A triple item decides over a double one. Without any booster the double's multiplier is still
  // read, but Play then does not count up to the result.
  const double multiplier = !config                 ? 1
                            : boosters.triples >= 1 ? config->BoosterMultiplierX3()
                                                    : config->BoosterMultiplier();
  if (boosterMultiplier) {
    boosterMultiplier->SetText(Format("x{0:0.##}", multiplier));
    // Beside a booster only: alone it would read as points that were multiplied.
    boosterMultiplier->GetNode().SetActive(boosters.doubles >= 1 || boosters.triples >= 1);
  }
  if (pointCounter) pointCounter->SetValue(myScore);
  const int boosted = RoundToInt(multiplier * myScore);
  // With 20 points, a multiplier of 2 and 10 numbers a second, boosted is 40 and counting takes 2
  // seconds. If minAnimationTime is 3, shown is 3.
  const float counting = static_cast<float>(boosted - myScore) / counterNumbersPerSecond;
  const float shown = std::max(counting, minAnimationTime);
  if (pointCounter) pointCounter->animationTime = counting;
  if (booster) booster.SetActive(boosters.triples < 1 && boosters.doubles >= 1);
  if (boosterX3) boosterX3.SetActive(boosters.triples >= 1);
  // The row keeps the room it takes once shown, so that nothing moves under a finger as it goes.
  if (const auto element = GetNode().Get<LayoutElement>()) element->SetIgnoreLayout(false);
  if (animator) {
    animator->SetBool("Visible", true);
    // An animator without this parameter keeps its own speed.
    if (ui::AnimatorExtensions::ContainsParam(animator, "Speed")) {
      animator->SetFloat("Speed", counterNumbersPerSecond);
    }
  }
  // Hidden again at the end, whether the chain finished or failed.
  static_cast<void>(
      co_await Settled(Play(myScore, boosted, counting, shown, boosters.doubles >= 1)));
  if (animator) animator->SetBool("Visible", false);
}

Task<> DivisionEndMatchAnimator::Play(int myScore, int boosted, float counting, float shown,
                                      bool boostedByDouble) {
  // A row hidden with its screen, as when the player has left it, has no entrance to wait for.
  if (animator && GetNode().ActiveInHierarchy()) {
    co_await ui::AnimatorExtensions::WaitAnimation(animator, *this);
  }
  // Only a double item makes the number grow; otherwise the row simply stays for the shown time.
  if (!boostedByDouble) {
    co_await Delay(shown);
    co_return;
  }
  // Leaves the unmultiplied points standing for a moment before they grow.
  co_await Delay(pauseBeforeCounter);
  if (pointCounter) co_await pointCounter->AnimateUpdateValue(myScore, boosted);
  // Fills up the minimum time: 2 seconds of counting against a minimum of 3 leave 1 more, and a
  // count longer than the minimum leaves none.
  co_await Delay(std::max(0.0f, minAnimationTime - counting));
}

}  // namespace tresk::competitions
