/*
 * Fills the mission panel from the player's mission data, and drives the animators of the
 * milestone prize display and of the small popup. The panel derives its texts, arrows and bar
 * afresh from the arguments of each fill. The prize display remembers: the milestone it last
 * showed is kept in the preferences, written when the value changes and read back on enabling, to
 * run the animator quickly to that point. The animator's "Speed" links that run with the shaking,
 * which is skipped until normal speed returns. The popup is told of milestones through its base
 * class and plays only while the game table is open.
 */
#include "progression/missions/mission_views.h"

#include <algorithm>

#include "competitions/leagues/league_graphics.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::progression {
namespace {

void SetText(const Handle<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void Show(const Handle<Text>& label, bool shown) {
  if (label) label->GetNode().SetActive(shown);
}

/// The text of the key, or the key itself when it has none.
std::string TextOrKey(const std::string& key) { return Localization::TextOr(key, key); }

}  // namespace

// The mission panel.

void CurrentMissionPanel::Fill(const MissionUserData& missionData, const Mission& mission,
                               int currentMilestone) {
  // Milestones count from 0 but are shown from 1: a `currentMilestone` of 0 reads "Obiettivo 1"
  // with the fallback text.
  SetText(missionTitleText,
          Format(Localization::TextOr("Mission_Title", "Obiettivo {0}"), currentMilestone + 1));
  // Only a mission with a random card has its text formatted, with threshold, card and seed as
  // {0}, {1} and {2}; a translation has to use the placeholders in that sense.
  if (missionData.withRandomCard) {
    SetText(
        missionDescriptionText,
        Format(Localization::TextOr(mission.descriptionKey, "Prendi {0} volte la carta {1} di {2}"),
               mission.objective.threshold, TextOrKey(missionData.cardNumber),
               TextOrKey(missionData.cardSeed)));
  } else {
    SetText(missionDescriptionText,
            Localization::TextOr(mission.descriptionKey, "Descrizione missione"));
  }

  // The extra attempt comes on top of those still available: 2 and the extra one show as 3. At 0
  // the text is left as it was, since the label is hidden below.
  const int matchesLeft =
      missionData.GetAvailableAttempts(mission) + (missionData.extraAttempt ? 1 : 0);
  if (matchesLeft > 0) {
    SetText(availableMatchesText,
            Format(Culture::Current(),
                   Localization::TextOr("Mission_AvailableMatches", "Partite disponibili: {0}"),
                   Format(Culture::Current(), "{0:n0}", matchesLeft)));
  }
  // Reaching the threshold closes the mission: with a threshold of 3, an objective of 2 is open
  // and 3 is not. The conditions below exclude one another, so matches left, matches ended and
  // completed never show together.
  const bool open = missionData.objective < mission.objective.threshold;
  Show(availableMatchesText, open && matchesLeft > 0);
  Show(matchesEndedText, open && matchesLeft <= 0);
  Show(completedTextContainer, !open);
  Show(arrowsContainer, open);
  if (open) FillArrows(missionData, mission);

  SetText(missionShortDescriptionText, Localization::TextOr(mission.shortDescriptionKey, ""));
  SetText(missionCompletionText,
          Format("{0}/{1}", missionData.objective, mission.objective.threshold));
  if (sliderFillImage) {
    const std::string& sprite = open ? progressFillSprite : completedFillSprite;
    if (!sprite.empty()) sliderFillImage->SetSprite(sprite);
  }
  if (completionSlider) {
    // A threshold of 0 gives a full bar rather than a division by zero, which agrees with `open`
    // being false for 0 of 0. Otherwise 2 of 4 sets 0.5.
    const int threshold = mission.objective.threshold;
    completionSlider->SetValue(threshold > 0 ? static_cast<float>(missionData.objective) /
                                                   static_cast<float>(threshold)
                                             : 1.F);
  }
}

void CurrentMissionPanel::FillArrows(const MissionUserData& missionData,
                                     const Mission& mission) const {
  if (!arrowsContainer) return;
  // The row is rebuilt on each fill; without this the new arrows would be added after the old
  // ones.
  arrowsContainer.DestroyChildren();
  const bool redeemed = missionData.IsConsolationPrizeRedeemed(mission);
  // A prize already redeemed needs its own prefab to be marked. Without one the marker is dropped
  // here, or the branch below would draw the prize as still to take.
  const bool marker = missionData.HasConsolationPrize(mission) &&
                      (static_cast<bool>(usedConsolationPrizePrefab) || !redeemed);
  for (int slot = 0; slot < mission.attempts; ++slot) {
    // The marker goes in before the arrow whose slot equals the required attempts. With 5
    // attempts, 3 required and 2 used, the row is two used arrows, one unused, the prize, then two
    // unused.
    if (marker && slot == mission.consolationPrize.requiredAttempts) {
      if (redeemed && usedConsolationPrizePrefab) {
        Instantiate(usedConsolationPrizePrefab, arrowsContainer, "UsedConsolationPrize");
      } else if (consolationPrizePrefab) {
        Instantiate(consolationPrizePrefab, arrowsContainer, "ConsolationPrize");
      }
    }
    const bool used = slot < missionData.attempts;
    const Template& arrow = used ? usedArrowPrefab : arrowPrefab;
    if (arrow) Instantiate(arrow, arrowsContainer, used ? "UsedArrow" : "Arrow");
  }
  Show(extraArrowContainer, missionData.extraAttempt);
}

// The prize view.

std::string MilestonePrizeController::Key() const {
  // The ladder's id is part of the key, so a new ladder starts without a stored value, and players
  // sharing a device keep separate ones.
  return Format(kLastProgressKey, data::CurrentUserId(), Shared<MilestonesUtil>().MilestonesId());
}

int MilestonePrizeController::CurrentUserProgress() const {
  const int stored = BetterPrefs::GetInt(Key(), -1);
  // A stored -1 reads the same as no value, so a player who had reached nothing is measured again
  // next time, until a milestone of 0 or more is stored.
  if (stored >= 0) return stored;
  const auto& util = Shared<MilestonesUtil>();
  const int reached = util.GetNextMilestone(util.GlobalProgress()) - 1;
  SetCurrentUserProgress(reached);
  return reached;
}

void MilestonePrizeController::SetCurrentUserProgress(int value) const {
  BetterPrefs::SetInt(Key(), value);
}

void MilestonePrizeController::Awake() {
  Shared<competitions::LeaguesManager>().FollowLeaguesDataLoaded(this,
                                                                 [this] { ShowLeagueTickets(); });
}

void MilestonePrizeController::OnDestroy() {
  // The callback captures `this`, so the subscription has to end before the component does.
  Shared<competitions::LeaguesManager>().leaguesDataLoaded.Unsubscribe(this);
}

void MilestonePrizeController::ShowLeagueTickets() {
  const auto user = data::CurrentUser();
  if (!user) return;
  const competitions::LeagueBaseUI* graphics =
      Shared<competitions::LeaguesManager>().BaseUIOf(user->League().CurrentLeague());
  if (!graphics || graphics->ticket.iapIcon.empty()) return;
  for (const auto& image : extraTickets) {
    // Only images that already carry a sprite are changed; one left empty stays empty.
    if (image && image->GetSprite()) image->SetSprite(graphics->ticket.iapIcon);
  }
}

void MilestonePrizeController::OnEnable() { FastForward().Forget(); }

Task<> MilestonePrizeController::FastForward() {
  if (!animator) co_return;
  const auto timer = ServiceLocator::PromiseTimer();
  // The wait also ends when the animator is gone, or it could go on for an animator that never
  // becomes active; hence the check repeated after it.
  co_await timer->WaitUntil(this, [this] { return !animator || animator->IsActiveAndEnabled(); });
  if (!animator) co_return;
  const int progress = CurrentUserProgress();
  if (progress == -1) co_return;
  // The high speed makes the steps up to the stored milestone pass almost at once. It has to be
  // put back to 1 at the end, as `ShakeContainer` tests for exactly that value.
  animator->SetFloat("Speed", 1000);
  animator->SetInteger("Milestone", progress);
  // The short pause lets the animator take up the new "Milestone" first; asked at once,
  // `IsFinished` could still answer for the state it was resting in.
  co_await timer->WaitFor(0.02F);
  co_await timer->WaitUntil(this, [this] { return !animator || animator->IsFinished(); });
  if (animator) animator->SetFloat("Speed", 1);
}

void MilestonePrizeController::OnMilestoneValueChanged(int value) {
  if (animator) animator->SetInteger("Milestone", value);
  SetCurrentUserProgress(value);
}

void MilestonePrizeController::OnRedeem() {
  if (animator) animator->SetTrigger("Redeem");
}

void MilestonePrizeController::ShakeContainer() {
  if (animator && animator->GetFloat("Speed") == 1.F) animator->SetTrigger("Shake");
}

// The small popup.

void MilstoneCompletedSmallPopup::Awake() { animator = GetNode().Get<Animator>(); }

// The milestone's number is not needed, as the popup's text is fixed. Away from the table the
// event is dropped, not kept for later.
void MilstoneCompletedSmallPopup::OnMilestoneUnlocked(int /*milestoneValue*/) {
  const auto navigator = ServiceLocator::Navigator();
  if (animator && navigator && navigator->IsOpen(kGameTablePanel)) animator->SetTrigger("Show");
}

}  // namespace tresk::progression
