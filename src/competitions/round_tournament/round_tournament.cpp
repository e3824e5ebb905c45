/*
 * Works out where the player stands in a league's round tournament and shows it in a tab, a prize
 * popup and at the end of a match. On entry the tab reads the status and info from the leagues
 * panel's context, and SetupTournament turns them into one state that decides the leaderboard, the
 * greying and the animator's trigger. What is built for a challenge is kept until its id changes.
 * FillLeaderboard also records where the player's row lies, which TabSelected uses later to scroll
 * to it. The popup reads the same context, and the end of a match works from the match's own
 * answer instead.
 */
#include "competitions/round_tournament/round_tournament.h"

#include "competitions/leagues/league_contexts.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/league_graphics.h"
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_round_cache.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/currency/graphics.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "monetization/gifts/gift_box.h"
#include "navigation/navigator.h"
#include "navigation/panels/multi_panel.h"
#include "navigation/suppliers.h"
#include "navigation/tutorials/show_once.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

using State = RoundTournamentState;

// Text that does not parse becomes MinValue, which EndOf takes as having no date.
DateTime ReadUtc(const std::string& text) {
  const auto date = DateTime::TryParse(text, DateStyle::AssumeUniversal);
  return date ? date->ToUniversalTime() : DateTime::MinValue();
}

// MinValue is handed back as it is, since taking a second from it would fall below the earliest
// date.
DateTime EndOf(DateTime start, TimeSpan duration) {
  if (start == DateTime::MinValue()) return start;
  return start - TimeSpan::FromSeconds(1) + duration;
}

// The end passes through LastDayOf, as in the tab's two other date texts, so that they all name
// the same last day.
std::string DatesOf(const backend::DateRange& range) {
  return Format("{0:dd/MM} - {1:dd/MM}", range.Start(), ui::LastDayOf(range.End()));
}

}  // namespace

// The quoted names are the keys of the record, so a member can be renamed here only if its string
// stays.
void RoundTournamentStatus::Fields(Archive& field) {
  field("challengeId", challengeId);
  field("objective", objective);
  field("leaderboard", leaderboard);
  field("redeemed", redeemed);
  field("commonPrizes", commonPrizes);
}

void RoundTournament_GetInfo::Fields(Archive& field) {
  backend::ServerCallData::Fields(field);
  field("challengeId", challengeId);
}
void RoundTournament_GetInfoResponse::Fields(Archive& field) { field("info", info); }
void RoundTournament_GetStatusResponse::Fields(Archive& field) { field("status", status); }

void RoundConfig::Fields(Archive& field) {
  field("prizesCount", prizesCount);
  field("maxPlayers", maxPlayers);
  field("thisRound", thisRound);
  field("lastRound", lastRound);
}
DateTime RoundConfig::ThisRoundStart() const { return ReadUtc(thisRound); }
DateTime RoundConfig::LastRoundStart() const { return ReadUtc(lastRound); }
// The round's length is the gap between the two starts. With the last round starting on day 1 and
// this one on day 8, it is seven days, and this round ends on day 14 at 23:59:59.
DateTime RoundConfig::ThisRoundEnd() const { return EndOf(ThisRoundStart(), RoundDuration()); }
DateTime RoundConfig::LastRoundEnd() const { return EndOf(LastRoundStart(), RoundDuration()); }

void RoundData::RoundDataId::Fields(Archive& field) {
  field("userId", userId);
  field("period", period);
}
void RoundData::Fields(Archive& field) {
  field("_id", _id);
  field("round", round);
  field("redeemed", redeemed);
  field("leaderboard", leaderboard);
}
void CurrentRoundsData::Fields(Archive& field) {
  field("currentRound", currentRound);
  field("lastRound", lastRound);
  field("roundConfig", roundConfig);
}
void Round_LoadData_Response::Fields(Archive& field) { field("RoundData", RoundData); }
void Round_GetLeaderboard_Response::Fields(Archive& field) { field("leaderboard", leaderboard); }

// The names are looked up by the enum's number, without a range check: PLAYING is 3 and gives
// "playing". A state added to the enum needs its name at the same place here.
std::string TriggerOf(RoundTournamentState state) {
  static constexpr const char* kNames[] = {"no_tournament",   "not_started",    "started",
                                           "playing",         "ended",          "lost",
                                           "prize_available", "prize_redeemed", "prize_overdue"};
  return kNames[static_cast<int>(state)];
}

// The order of the tests matters, as each relies on those before it. With a target of 100, an
// amount of 40 and a score above zero, the answer is PLAYING during the active dates and LOST
// after them; an amount of 100 gives PRIZE_AVAILABLE at once, without waiting for the end.
RoundTournamentState SetupTournament(const RoundTournamentStatus& status,
                                     const cloud::RoundTournamentInfo& info, DateTime now) {
  if (status.challengeId.empty()) return State::NO_TOURNAMENT;
  // The status belongs to another challenge than the info, so the dates and target below would not
  // apply to it.
  if (info.challengeId != status.challengeId) return State::PRIZE_OVERDUE;
  const int64_t target = info.objective.value;
  const bool reached = status.objective >= target;
  // Outside the visible dates, whose end is exclusive, the tournament stays on show only for a
  // player who reached the target and has not redeemed the prize.
  if (now < info.visible.Start() || now >= info.visible.End()) {
    if (!reached || status.redeemed) return State::NO_TOURNAMENT;
  }
  if (now < info.active.Start()) return State::NOT_STARTED;
  const auto own = OwnRowOf(status.leaderboard);
  // Having a row is not enough: a score of zero counts as not having played, just like a missing
  // row.
  const bool played = own && own->score > 0;
  if (!reached) {
    if (now < info.active.End()) return played ? State::PLAYING : State::STARTED;
    return played ? State::LOST : State::ENDED;
  }
  // Reaching the target without a scoring row gives ENDED, whatever the active dates say, so the
  // prize needs both.
  if (!played) return State::ENDED;
  return status.redeemed ? State::PRIZE_REDEEMED : State::PRIZE_AVAILABLE;
}

// The tab.

void RoundTournamentFiller::EnterLeaguePanel(Ref<navigation::IPanelContext> context) {
  // The context comes either directly or wrapped in a MultiPanelContext, whose inner context is
  // then the one used.
  Ref<LeaguesPanelContext> leagues = context.As<LeaguesPanelContext>();
  if (const auto multi = context.As<navigation::MultiPanelContext>()) {
    leagues = multi->Context.As<LeaguesPanelContext>();
  }
  currentContext = leagues;
  // An error raised before SetupTournament has answered leaves this value, so the tab shows that
  // there is no tournament. A later error still shows the state already found.
  State reached = State::NO_TOURNAMENT;
  try {
    if (leagues && leagues->RoundTournament && leagues->RoundTournamentInfo) {
      const auto status = FromJsonValue<RoundTournamentStatus>(*leagues->RoundTournament);
      const auto& info = *leagues->RoundTournamentInfo;
      // A new challenge drops the box and the leaderboard flag of the one before. Without this the
      // tests further down would take both as done and keep the old challenge's rows.
      if (currentChallengeId != status.challengeId) {
        if (giftHolder) giftHolder.DestroyChildren();
        giftBox = {};
        leaderboardFilled = false;
        currentChallengeId = status.challengeId;
      }
      reached = SetupTournament(status, info, ui::AppClock()->UtcNow());
      // Kept for TabSelected, which writes it to its text when the tab is opened.
      datesText = DatesOf(info.active);
      const auto* looks = Shared<LeaguesManager>().BaseUIOf(info.league);
      // The handle keeps a second entry from building another box, and a league whose looks name
      // no prize gets none.
      if (!giftBox && giftHolder && looks && !looks->roundTournamentPrize.empty()) {
        giftBox = monetization::BuildGiftBox(giftHolder, "GiftBox");
      }
      if (objectiveIcon) {
        if (const auto graphics = ServiceLocator::Graphics()) {
          objectiveIcon->SetSprite(graphics->GetCurrencyIcon(data::Currency(info.objective).type));
        }
      }
      // In the three states left out no rows are made, so for a challenge not filled before the
      // flag stays false and TabSelected leaves the scroll alone.
      if (reached != State::NO_TOURNAMENT && reached != State::NOT_STARTED &&
          reached != State::PRIZE_OVERDUE) {
        FillLeaderboard(status);
      }
      if (giftBox) {
        // The box greys both for a tournament that ended unplayed and for a lost one, the slider
        // only for a lost one. The calls are made for the other states too, so that a look set on
        // an earlier entry is undone.
        giftBox->SetGreyscale(reached == State::ENDED || reached == State::LOST);
        giftBox->SetOpened(reached == State::PRIZE_REDEEMED);
        GreySlider(reached == State::LOST);
      }
      if (reached == State::PRIZE_OVERDUE) {
        // The leagues panel may still be on its way in, so this opening is chained behind that
        // navigation.
        ServiceLocator::Navigator()
            ->Open(kRoundTournamentPrizePanel, leagues, {.chainNavigation = true})
            .Forget();
      }
      ShowProgress(status, info);
      if (reached == State::NOT_STARTED && activeDatesInfo) {
        activeDatesInfo->SetText(Text::Literal(
            Format(Localization::TextOr("Leagues_RoundTournament_NotStarted",
                                        "EVENTO DI GIRONE\\nATTIVO DAL {0:dd/MM} AL {1:dd/MM}"),
                   info.active.Start(), ui::LastDayOf(info.active.End()))));
      }
      if (activeDatesBar) {
        activeDatesBar->SetText(
            Text::Literal(Format(Localization::TextOr("Leagues_RoundTournament_DatesBar",
                                                      "EVENTO ATTIVO DAL {0:dd/MM} AL {1:dd/MM}"),
                                 info.active.Start(), ui::LastDayOf(info.active.End()))));
      }
    }
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  // Outside the try block, so that the tab is given a state even after an error was logged.
  Show(reached);
}

// The slider greys as the box does when the tournament is lost.
void RoundTournamentFiller::GreySlider(bool lost) {
  if (!slider || !giftBox) return;
  // One new material is shared by the slider's images. When not lost it carries white and a
  // greyscale of 0, which takes back an earlier greying.
  auto material = MakeRef<Material>();
  material->color = lost ? giftBox->greyscaleColor : Color::White();
  material->greyscale = lost ? giftBox->greyscaleAmount : 0;
  for (const auto& image : slider->GetNode().GetAllInChildren<Image>()) image->material = material;
}

void RoundTournamentFiller::ShowProgress(const RoundTournamentStatus& status,
                                         const cloud::RoundTournamentInfo& info) {
  if (!slider) return;
  // The range comes before the value, so that the amount is placed against this tournament's
  // target: 40 of 100 fills two fifths. A float holds whole numbers exactly up to 16,777,216;
  // beyond that the bar may round, while SetupTournament compares the integers.
  slider->SetRange(0, static_cast<float>(info.objective.value));
  const std::string seenKey = Format(lastProgressSeenKeyBase, navigation::CurrentUserId());
  const float value = static_cast<float>(status.objective);
  // The key carries the user's id and holds the last challenge shown to that user, written only
  // when it changes.
  if (SelectablePrefs::GetString(seenKey) != status.challengeId) {
    SelectablePrefs::SetString(seenKey, status.challengeId);
  }
  SelectablePrefs::SetFloat(lastProgressValueKey, value);
  // Set without notifying, as this is a redraw and not a move of the slider by the player.
  slider->SetValueWithoutNotify(value);
}

// Switches between the two roots, then fires the state's trigger. EnterLeaguePanel ends here on
// each entry, so the trigger fires again even for an unchanged state.
void RoundTournamentFiller::Show(RoundTournamentState reached) {
  state = reached;
  if (noTournament) noTournament.SetActive(reached == State::NO_TOURNAMENT);
  if (tournament) tournament.SetActive(reached != State::NO_TOURNAMENT);
  if (stateAnimator) stateAnimator->SetTrigger(TriggerOf(reached));
}

void RoundTournamentFiller::FillLeaderboard(const RoundTournamentStatus& status) {
  // Once filled, the rows stay for the whole challenge, until EnterLeaguePanel clears the flag for
  // another one.
  if (leaderboardFilled || !leaderboardScroll || !rowTemplate) return;
  const Node content = leaderboardScroll->content;
  content.DestroyChildren();
  currentLeaderboard = status.leaderboard;
  // Reset before the loop, or a player without a row in the new list would keep the place held in
  // the old one.
  selfPosition = 0;
  selfHeight = 0;
  float height = 0;
  const std::string me = navigation::CurrentUserId();
  for (int i = 0; i < currentLeaderboard.Count(); ++i) {
    const auto& entry = currentLeaderboard[i];
    const auto row =
        Instantiate<LeagueLeaderboardElement>(rowTemplate, content, Format("Row{0}", i + 1));
    // With nobody signed in the id is empty, and without the first test it would match a row whose
    // own id is empty.
    const bool own = !me.empty() && entry.userId == me;
    if (row) {
      row->SimpleFill(entry, i % 2 == 0, own);
      height += row->Size();
    }
    if (own) {
      // The height is taken after the player's own row was added, so it reaches to that row's
      // bottom edge: third among rows of 112, it is 336.
      selfHeight = height;
      selfPosition = i + 1;
    }
  }
  leaderboardFilled = true;
}

// Scrolls to the player's row, with 1 as the top of the list and 0 as its bottom. It relies on the
// place and height that FillLeaderboard recorded.
void RoundTournamentFiller::TabSelected() {
  if (activeDates) activeDates->SetText(Text::Literal(datesText));
  if (!leaderboardFilled || !leaderboardScroll) return;
  float position = 1;
  // The last row goes straight to the bottom, whatever the heights say. An empty list also matches
  // here, as 0 equals 0.
  if (selfPosition == currentLeaderboard.Count()) {
    position = 0;
  } else if (selfPosition != 0) {
    const float content = leaderboardScroll->content.LocalRect().height;
    // In a content 1120 high, a row ending at 336 gives 1 - 0.3 = 0.7. A content without height
    // yet would divide by zero, so it falls back to the top.
    position = content > 0 ? std::clamp(1 - selfHeight / content, 0.0f, 1.0f) : 1;
  }
  leaderboardScroll->SetVerticalNormalizedPosition(position);
}

// Dresses the explanation with the league's and the objective's looks before showing it. It reads
// the context stored by EnterLeaguePanel, so it does nothing until the panel has been entered.
void RoundTournamentFiller::ShowRoundTournamentTutorial() {
  const auto leagues = currentContext.As<LeaguesPanelContext>();
  if (!leagues || !leagues->RoundTournament || !leagues->RoundTournamentInfo) return;
  const auto status = FromJsonValue<RoundTournamentStatus>(*leagues->RoundTournament);
  if (status.challengeId.empty() || !roundTournamentTutorial) return;
  if (roundTournamentTutorial->WasShown()) return;
  // The league comes from the round the player is in, with 0 when the context has no round.
  const int league = leagues->RoundInfo ? leagues->RoundInfo->league : 0;
  const auto* looks = Shared<LeaguesManager>().BaseUIOf(league);
  if (tutorialPrizeHolder && looks && !looks->roundTournamentPrize.empty()) {
    // Cleared first, as a second call made before the explanation counts as shown would otherwise
    // put another box beside the first.
    tutorialPrizeHolder.DestroyChildren();
    monetization::BuildGiftBox(tutorialPrizeHolder, "GiftBox");
  }
  if (const auto graphics = ServiceLocator::Graphics()) {
    const auto icon =
        graphics->GetCurrencyIcon(data::Currency(leagues->RoundTournamentInfo->objective).type);
    for (const auto& image : tutorialIcons) {
      if (image) image->SetSprite(icon);
    }
  }
  if (tutorialTitle && looks) {
    tutorialTitle->color = LeagueCategoryBaseUI::ColorOf(looks->categoryBaseUI.headerBackground);
  }
  roundTournamentTutorial->Show(currentContext);
}

// The badge.

void RoundTournamentNotificationSource::Dismiss(const std::string& type) {
  // An empty type stands for the current one. Without a type or an event start there is nothing to
  // record, and the count is left as it is.
  const std::string which = type.empty() ? currentType : type;
  if (which.empty() || currentEventStart <= DateTime::MinValue()) return;
  SetSeen(which, currentEventStart);
  count_ = 0;
  onNotificationUpdated.RaiseGuarded(0);
}

// Without a stored date, only an event that has no start counts as seen. With one, the event is
// seen when both are the same instant in UTC, so a later event of the same type is new again; a
// stored text that does not parse counts as seen.
bool RoundTournamentNotificationSource::WasSeen(const std::string& type,
                                                DateTime startEvent) const {
  const std::string key = Format("RoundTournament_{0}_{1}", navigation::CurrentUserId(), type);
  const auto stored =
      DateTime::TryParseExact(BetterPrefs::GetString(key), "O", DateStyle::RoundtripKind);
  if (!BetterPrefs::HasKey(key)) return DateTime::MinValue() == startEvent;
  return !stored || stored->ToUniversalTime() == startEvent.ToUniversalTime();
}

// The key and the "O" format must stay the same as in WasSeen, which parses this text exactly.
void RoundTournamentNotificationSource::SetSeen(const std::string& type, DateTime) {
  BetterPrefs::SetString(Format("RoundTournament_{0}_{1}", navigation::CurrentUserId(), type),
                         currentEventStart.ToUniversalTime().ToString("O"));
}

// The prize.

namespace {

/// What a redeemed tournament paid: its common prizes, then the player's row's.
List<Ref<data::IExtendedPrize>> PaidPrizes(const RoundTournamentStatus& status) {
  auto prizes = data::ReadPrizes(status.commonPrizes);
  const std::string me = navigation::CurrentUserId();
  for (const auto& row : status.leaderboard) {
    if (row.userId != me) continue;
    for (const auto& prize : row.Prizes()) prizes.Add(prize);
  }
  return prizes;
}

/// Lays the prizes out once over their slots, each slot shown only with a prize.
void LayOut(store::ExtendedPrizeFiller& filler, const List<Node>& slots,
            List<Ref<data::IExtendedPrize>> prizes) {
  // The slots are switched before the list is moved away, as its count can't be relied on
  // afterwards. Two prizes over three slots hide the last one; with more prizes than slots, all
  // slots show.
  for (int i = 0; i < slots.Count(); ++i) slots[i].SetActive(i < prizes.Count());
  filler.Fill(std::move(prizes), slots).Forget();
}

}  // namespace

void RoundTournamentPrizeFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto leagues = context.As<LeaguesPanelContext>();
  Optional<RoundTournamentStatus> status;
  if (leagues && leagues->RoundTournament) {
    status = FromJsonValue<RoundTournamentStatus>(*leagues->RoundTournament);
  }
  // A status is read only from a leagues context, so past the first test that pointer is known to
  // be set.
  if (!status || status->challengeId.empty() || !leagues->RoundTournamentInfo) {
    ServiceLocator::Log()->Error("Cannot enter prize panel without tournament status");
    return;
  }
  const auto& info = *leagues->RoundTournamentInfo;
  if (dates) dates->SetText(Text::Literal(DatesOf(info.active)));
  if (title) {
    // Turned off before the league is set, so that the title names the tournament's league and not
    // the player's current one.
    title->useCurrentLeague = false;
    title->SetLeague(info.league);
  }
  // Before the prize is redeemed nothing is laid out and the flag stays false, so a later call
  // with a redeemed status still fills the slots, once.
  if (status->redeemed && prizes && !prizesFilled_) {
    LayOut(*prizes, prizeSlots, PaidPrizes(*status));
    prizesFilled_ = true;
  }
  if (!giftBox && giftHolder) giftBox = monetization::BuildGiftBox(giftHolder, "GiftBox");
  redeemed = status->redeemed;
  if (animator) animator->SetBool("Opened", redeemed);
}

// Depends on Fill having built the box and noted whether the prize was redeemed. Losing focus
// changes nothing.
void RoundTournamentPrizeFiller::OnFocus(bool entering) {
  if (!entering || !giftBox) return;
  using Status = monetization::GiftBox::Status;
  // Going through NONE makes the next status a change even when the box already had it.
  giftBox->SetAnimationStatus(Status::NONE);
  giftBox->SetAnimationStatus(redeemed ? Status::OPEN : Status::READY_TO_OPEN);
}

// The answer to each entry is this rejection, also to the opening that EnterLeaguePanel asks for
// when a prize is overdue.
Promise<> RoundTournamentPrizePanel::OnEnter() {
  return Promise<>::Rejected(InvalidOperationError("No round tournament is served"));
}

void RoundTournamentPrizePanel::OnClick() {
  if (opening || !redeemed || goingBack_) return;
  // Set before the task starts, because GoBack waits for an answer and a second tap meanwhile
  // would go back twice.
  goingBack_ = true;
  GoBack().Forget();
}

Task<> RoundTournamentPrizePanel::GoBack() {
  // The tournament's status is asked for first, and the panel is left only once that has come
  // back.
  co_await Shared<LeagueRoundCache>().GetTournamentStatus(true);
  BackFromHere();
}

// The first list given is the one kept; later calls do nothing.
void RoundTournamentPrizePanel::FillPrizes(const List<Ref<data::IExtendedPrize>>& prizes) {
  if (prizesFilled_ || !prizeFiller) return;
  LayOut(*prizeFiller, prizeSlots, prizes);
  prizesFilled_ = true;
}

// The end of a match.

void OpenEndGameGiftBox(match::EndGameUI& screen, const match::SettledMatch& match) {
  const auto& info = match.response.roundTournamentInfo;
  // A range counts only when both of its texts are there, and is tested before the clock is
  // compared with it.
  const auto valid = [](const backend::DateRange& range) {
    return !range.start.empty() && !range.end.empty();
  };
  if (!info || !valid(info->visible) || !valid(info->active)) return;
  const DateTime now = ui::AppClock()->UtcNow();
  if (!info->active.IsActive(now)) return;
  const auto log = ServiceLocator::Log();
  auto& leagues = Shared<LeaguesManager>();
  // Checked ahead of BaseUIOf, which is asked for the league's looks below.
  if (!leagues.IsReady()) {
    log->Error("[EndGameUI] LeaguesManager is not ready for animation giftbox!");
    return;
  }
  const data::Currency objective(info->objective);
  const auto user = data::CurrentUser();
  // Stays 0 when either user is missing or the objective is none of the three currencies compared
  // here, and so leads to no box.
  int64_t delta = 0;
  using Kind = data::CurrencyType;
  if (user && match.oldUser &&
      (objective.type == Kind::Coins || objective.type == Kind::Tokens ||
       objective.type == Kind::XP)) {
    // The balance after the match less the one before it: 120 coins becoming 150 gives 30, while a
    // lost stake gives a negative number.
    delta =
        user->GetUserCurrency(objective).value - match.oldUser->GetUserCurrency(objective).value;
  }
  const auto* ui = leagues.BaseUIOf(info->league);
  log->Debug("[EndGameUI] Filling giftBox with currency: {0} and delta: {1} and UI: {2}",
             EnumName(objective.type), delta, ui ? ui->roundTournamentPrize : std::string());
  // The log line above is written even when no box follows. The preference is the one under which
  // the tab's explanation is kept, so a player who has not seen it yet gets no box.
  if (delta <= 0 || SelectablePrefs::GetInt("TutorialRoundTournamentSeen") != 1) return;
  auto& box = monetization::BuildGiftBox(screen.GetNode(), "EndGameGiftBox");
  box.SetAnimationStatus(monetization::GiftBox::Status::OPEN);
}

}  // namespace tresk::competitions
