/*
 * Opens the weekly popup with the round's dates and the player's row, and remembers when it may
 * open again. Enter checks the stored date, takes the parameters, fills the panel, waits for the
 * base panel to finish entering and only then stores the next Monday. The date is kept in
 * preferences in UTC under a key of the signed-in user, so each account on a device has its own
 * week.
 */
#include "competitions/leagues/elite_league_continue_popup.h"

#include "competitions/leagues/league_leaderboard.h"
#include "competitions/leagues/league_popup_controller.h"
#include "foundation/preferences/better_prefs.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

std::string LastSeenKey() {
  return Format(EliteLeagueContinuePopup::LAST_SEEN_POPUP_FMT, navigation::CurrentUserId());
}

// With nothing stored the minimum date comes back, so the first opening is allowed. A value that
// cannot be read counts as the present moment rather than blocking the popup for good.
DateTime StoredLastSeen() {
  try {
    return BetterPrefs::GetDateTime(LastSeenKey(), DateTime::MinValue()).ToUniversalTime();
  } catch (const Error&) {
    return ui::AppClock()->UtcNow();
  }
}

}  // namespace

// Going a day ahead first keeps a call made on a Monday from returning that same Monday. With
// Sunday as 0: from a Monday, d is Tuesday (2) and (8 - 2) % 7 = 6 days lead to the next Monday;
// from a Sunday, d is already Monday (1) and 7 % 7 adds nothing.
DateTime EliteLeagueContinuePopup::NextMonday(DateTime localNow) {
  const DateTime d = localNow.AddDays(1);
  const int weekday = static_cast<int>(d.DayOfWeek());
  return d.AddDays((8 - weekday) % 7).Date();
}

bool EliteLeagueContinuePopup::Due() { return ui::AppClock()->UtcNow() >= StoredLastSeen(); }

DateTime EliteLeagueContinuePopup::LastSeen() const { return StoredLastSeen(); }

void EliteLeagueContinuePopup::SetLastSeen(DateTime value) {
  BetterPrefs::SetDateTime(LastSeenKey(), value.ToUniversalTime());
}

Promise<> EliteLeagueContinuePopup::OnEnter() { return Enter(); }

Task<> EliteLeagueContinuePopup::Enter() {
  if (ui::AppClock()->UtcNow() < LastSeen()) {
    Shared<LeaguePopupController>().Exit();  // once the navigation that brought it here ends
    throw InvalidOperationError("panel was already opened this week");
  }
  auto parameters = navigationParameters.As<Parameters>();
  if (!parameters) {
    Shared<LeaguePopupController>().Exit();  // once the navigation that brought it here ends
    throw ArgumentNullError("navigationParameters");
  }
  // FillUI reads navParams, so it must be set first.
  navParams = parameters;
  FillUI();
  co_await AnimatedNavPanel::OnEnter();
  // Stored last, so an entry that throws earlier does not use up the week. The Monday is taken
  // from local time and SetLastSeen turns it into UTC.
  SetLastSeen(NextMonday(ui::AppClock()->LocalNow()));
}

void EliteLeagueContinuePopup::FillUI() {
  if (dates && navParams && navParams->roundInfo) {
    const auto& active = navParams->roundInfo->active;
    dates->SetText(Text::Literal(
        Format("{0:dd/MM} - {1:dd/MM}", active.Start(), ui::LastDayOf(active.End()))));
  }
  // The player's own row, as the booster popup shows it.
  if (myLeaderboard && navParams && navParams->leaderboard) {
    myLeaderboard->SimpleFill(*navParams->leaderboard, false, true);
  }
  // Without a leaderboard entry the whole row is hidden, so no unfilled row shows.
  if (myLeaderboard) myLeaderboard->GetNode().SetActive(navParams && navParams->leaderboard);
}

void BuildEliteLeagueContinuePopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Leagues_Elite_Title"});
  auto& panel = popup.Add<EliteLeagueContinuePopup>();
  panel.isPopup = true;
  kit::Body(card, "Text", "Leagues_Elite_Text");
  panel.dates = kit::Heading(card, "Dates");
  const auto row = kit::Area(card, "Row", {600, 112});
  // The row builder must run first, as the element is then fetched from the same node.
  BuildLeagueLeaderboardRow(row.node);
  panel.myLeaderboard = row.node.Get<LeagueLeaderboardElement>();
  kit::Button(card, "Continue", {.label = "Leagues_Continue", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::competitions
