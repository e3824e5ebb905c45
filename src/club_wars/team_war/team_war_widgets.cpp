/*
 * Draws the pieces of the battle screen from a war's status. Each Fill pushes its values into the
 * linked controls and skips those that are not set. The ships show score and ammunition at once,
 * while the emblem follows when the shared controller has delivered the clubs' data. The cannon
 * and the score card start timers, and the island and the matchmaking texts run routines that
 * start and stop with their component. On the score card, a tap, the balloon's fade-out and a new
 * Fill share one pause flag that guards the animator's speed.
 */
#include "club_wars/team_war/team_war_widgets.h"

#include "club_wars/team_war/team_war_controller.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_data.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

// In UTC, so whatever is compared with it must be converted to UTC first.
DateTime Now() { return ui::AppClock()->UtcNow(); }

std::string Number(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

}  // namespace

void OpenClubInfo(const std::string& clubId) {
  if (clubId.empty()) return;
  navigation::NavigationArgs args;
  args.forceUpdateContext = true;
  ServiceLocator::Navigator()
      ->OpenWith("TeamInfoPanel", MakeRef<navigation::StringPanelContextProviderArgs>(clubId), args)
      .Forget();
}

bool ClubInfoOffered(const TeamWarStatus& status, bool ours) {
  const auto& club = ours ? status.TeamUs() : status.TeamThem();
  return !club.clubId.empty() &&
         !(ours ? status.ParticipantsUs() : status.ParticipantsThem()).IsEmpty();
}

// The ships.

void TeamWarShipController::Fill(TeamWarStatus status, TeamWarInfo info, int score, int result,
                                 bool isMyTeamShip) {
  // Kept in a member because DrawEmblem and OpenTeamInfo still need the club after Fill has
  // returned.
  currentTeam_ = std::move(info);
  infoOffered_ = ClubInfoOffered(status, isMyTeamShip);
  if (teamInfo) teamInfo->SetInteractable(infoOffered_);
  // Moves the status away, so everything read from it has to come before this line, as
  // infoOffered_ does. The task is not awaited, and the score below is drawn without waiting for
  // it.
  DrawEmblem(std::move(status), isMyTeamShip).Forget();
  if (ammoCount) {
    ammoCount->SetText(Number(score));
    Color color = defaultScoreColor;
    // The result is seen from the player's club, so the rival's ship turns it round. With -1, the
    // player's ship compares false with true and takes the loser's colour, and the rival's
    // compares false with false and takes the winner's. A result of 0 keeps the default colour.
    if (result != 0) color = (result > 0) == isMyTeamShip ? winnerScoreColor : loserScoreColor;
    ammoCount->color = color;
  }
  for (const auto& ammo : ammos) {
    // Switches off as well as on, so a later Fill with a lower score is shown correctly. With
    // thresholds 10, 50 and 100, a score of 50 shows the first two.
    if (ammo.ammo) ammo.ammo.SetActive(score >= ammo.threshold);
  }
}

// Takes the status by value because the coroutine goes on after the caller's copy is gone.
Task<> TeamWarShipController::DrawEmblem(TeamWarStatus status, bool isMyTeamShip) {
  const auto clubs = co_await Shared<TeamWarController>().GetClubsData(std::move(status));
  if (!emblem) co_return;
  // The player's club is first in the list and the rival second. With fewer than two clubs an
  // empty one stands in, so neither index is read out of range.
  const auto& club = clubs && clubs->Count() >= 2 ? (*clubs)[isMyTeamShip ? 0 : 1]
                                                  : Optional<clubs::ClubData>().ValueOrDefault();
  // A club without members is drawn from the logo that came with the war.
  if (!clubs || clubs->Count() < 2 || club.members.IsEmpty()) {
    emblem->Fill(Optional<data::EmblemData>(currentTeam_.logo));
    co_return;
  }
  emblem->Fill(clubs::TeamData(club));
}

void TeamWarShipController::OpenLeaderboard() {
  ServiceLocator::Navigator()->Open(kTeamWarLeaderboardPanel).Forget();
}

void TeamWarShipController::OpenTeamInfo() {
  // Repeats the button's condition, so a call by another way, or before the first Fill, opens
  // nothing.
  if (currentTeam_.clubId.empty() || !infoOffered_) return;
  OpenClubInfo(currentTeam_.clubId);
}

// The cannon.

int64_t TeamWarCannonController::GetInstanceTime(const ui::DateRange& window) {
  // Whole-number division drops the fraction: a window of 90.7 seconds gives 90.
  return (window.End().ToUniversalTime() - window.Start().ToUniversalTime()).Ticks() /
         TimeSpan::kTicksPerSecond;
}

void TeamWarCannonController::Fill(const TeamWarStatus& status) {
  try {
    const auto& window = status.CurrentWarTimeWindow();
    const DateTime end = window.End().ToUniversalTime();
    // A war that is over leaves the timer and slider as they were.
    if (end <= Now()) return;
    if (timerController) {
      timerController->Initialize(end, {}, true);
      timerController->StartTimer();
    }
    // The maximum is the whole window, not the time left: 48 hours give 172800 even when the
    // screen opens halfway through.
    if (timerSlider) timerSlider->SetMaxValue(static_cast<float>(GetInstanceTime(window)));
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

// The island.

void TeamWarIslandController::EnableSmokeCycle(bool status) {
  if (!status) {
    StopAllRoutines();
    return;
  }
  // Stopping first means that enabling twice still leaves a single smoke loop.
  StopAllRoutines();
  StartRoutine(Smoke());
}

Routine TeamWarIslandController::Smoke() {
  // Worked out once per start, so a changed fireDelay counts only after the next enabling. A delay
  // of 2 and a smoke duration of 3 give a puff every 5 seconds.
  const float period = fireDelay + (smokeVolcano ? smokeVolcano->settings.duration : 0);
  while (true) {
    if (smokeVolcano) smokeVolcano->Play();
    co_await Delay(period);
  }
}

// The pirates.

void TeamWarPirateController::Play(int type) {
  if (!animator) return;
  // The type is set before the trigger, so the animator already has it when "Show" fires.
  animator->SetInteger("AnimationType", type);
  animator->SetTrigger("Show");
}

// The score card.

void TeamWarScoreInfoFiller::Awake() {
  if (imagePaper) imagePaper->GetNode().SetActive(false);
}

void TeamWarScoreInfoFiller::Fill(bool boosterTime, ui::DateRange boostTime, int boostMultiplier,
                                  int64_t myScore, int redeemThreshold) {
  const DateTime now = Now();
  // The caller decides whether the boost is on, and the clock whether it is still to come. For a
  // boost from 18:00 to 19:00 UTC, 17:30 is incoming; 19:30, with boosterTime false, is general.
  const bool incoming = boostTime.IsValid() && now < boostTime.Start().ToUniversalTime();
  const bool belowThreshold = myScore < redeemThreshold;
  // This local hides the member of the same name, which is why the node is reached through this->
  // further down.
  const bool general = !boosterTime && !incoming;
  if (boosterTime && timerController) {
    timerController->Initialize(boostTime.End().ToUniversalTime(), {}, true);
    timerController->StartTimer();
  }
  if (boosterTimeContainer) boosterTimeContainer.SetActive(boosterTime);
  if (bombContainer) bombContainer.SetActive(incoming);
  if (buttonPaper) buttonPaper->GetNode().SetActive(incoming);
  if (balloonBoosterTime) balloonBoosterTime->alpha = 0;
  if (animator) {
    // A tap may have left the animator at speed 0, where the flip below would not move. The pause
    // ends here, along with the balloon hidden above.
    if (paused_) {
      animator->speed = 1;
      paused_ = false;
    }
    // The flags are all set before "Flip" fires, so the transition sees the new state and none
    // left from the last Fill. Reaching the threshold exactly is enough: with 100, a score of 99
    // picks the no-score variants and 100 the others.
    animator->SetBool("EnterBoost", incoming);
    animator->SetBool("ShowBoosterTime", boosterTime);
    animator->SetBool("FlipGeneralBoost", incoming && !belowThreshold);
    animator->SetBool("FlipNoScoreGeneralBoost", incoming && belowThreshold);
    animator->SetBool("ShowGeneral", general && !belowThreshold);
    animator->SetBool("FlipNoScoreGeneral", general && belowThreshold);
    animator->SetTrigger("Flip");
  }
  // Below the threshold the card says how many balls are missing; above it, that they are loaded.
  if (this->general) this->general.SetActive(!belowThreshold);
  if (noScore) noScore->GetNode().SetActive(belowThreshold);
  const std::string multiplier = Number(boostMultiplier);
  if (!multiplier.empty()) {
    if (bombLabel1) bombLabel1->SetText("x" + multiplier);
    if (bombLabel2) bombLabel2->SetText("x" + multiplier);
  }
  if (noScore) {
    noScore->SetText(
        Format(Culture::Current(),
               Localization::TextOr("TeamWar_Active_NotEnoughPoints",
                                    "Score at least {0} points to get the final prize!"),
               redeemThreshold));
  }
  // Shown in the player's local time, though the comparisons above use UTC.
  if (boosterIncoming && boostTime.IsValid()) {
    boosterIncoming->SetText(Format(
        Culture::Current(),
        Localization::TextOr("TeamWar_LateralScroll_BoosterIncomingLabel",
                             "Booster Time will be active from <color=#BC4E23>{0}</color> to "
                             "<color=#BC4E23>{1}</color>"),
        Format("{0:HH:mm}", boostTime.Start().ToLocalTime()),
        Format("{0:HH:mm}", boostTime.End().ToLocalTime())));
  }
}

void TeamWarScoreInfoFiller::OnPaperClicked() {
  // While the card is paused, further taps do nothing and the balloon's fade does not start again.
  if (!animator || paused_) return;
  animator->speed = 0;
  paused_ = true;
  if (balloonBoosterTime) tween::Fade(balloonBoosterTime->GetNode(), 1, 0.3f);
}

void TeamWarScoreInfoFiller::OnBalloonFadeOut() {
  // Lifts only a pause set by OnPaperClicked; if Fill has already lifted it, nothing happens.
  if (!animator || !paused_) return;
  animator->speed = 1;
  paused_ = false;
}

// The matchmaking's texts.

void TeamWarScrollingTextAnimation::OnEnable() {
  // Ends a run still going, so two routines never write to the same text.
  StopAllRoutines();
  StartRoutine(Scroll());
}

void TeamWarScrollingTextAnimation::OnDisable() { StopAllRoutines(); }

void TeamWarScrollingTextAnimation::SetText() {
  if (matchmakingText) matchmakingText->SetText(nextText);
}

Routine TeamWarScrollingTextAnimation::Scroll() {
  // Starts from the fallback and replaces it only once the configuration is found; a failure is
  // logged and the fallback stays. The list is a copy, so it outlives the configuration reference
  // across the delays below.
  List<MatchmakingText> texts = fallbackAnimatedTexts;
  try {
    const auto config = CurrentTeamWarConfig();
    if (!config) throw InvalidOperationError("TeamWar - no configuration for the texts");
    texts = config->AnimatedText();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  if (matchmakingText) matchmakingText->SetText(std::string());
  // Runs through the texts once, and the last one stays on screen. An entry whose key has no
  // translation shows the key itself.
  for (const auto& entry : texts) {
    nextText = Localization::TextOr(entry.leanKey, entry.leanKey);
    SetText();
    if (anim) anim->SetTrigger("Transition");
    co_await Delay(static_cast<float>(entry.duration));
  }
}

// The prize balloon.

void TeamWarBalloonFiller::Fill(const PrizeList& prizes) {
  // Without prizes the balloon keeps what it showed before.
  if (prizes.IsEmpty() || !prizeFiller) return;
  prizeFiller->Fill(prizes, {}, true, {}, true).Forget();
}

}  // namespace tresk::club_wars
