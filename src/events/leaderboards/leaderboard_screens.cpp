/*
 * Fills the rows of the player and club rankings, and takes the two ranking screens from a choice
 * to a shown list. Choosing a tab, or everyone or the friends, ends in FillUI, which leads to
 * FillLeaderboard: it empties the list, shows the spinner and starts Load. Load waits for the rows
 * and compares typeSelector with its value at the start before showing them. The rows test their
 * parts before use, so a layout may leave some out.
 */
#include "events/leaderboards/leaderboard_screens.h"

#include "clubs/model/team_controller.h"
#include "clubs/model/team_data_filler.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::events {
namespace {

// The caller decides what counts as none. A score of 0 shows as "-" in an event's ranking, which
// tests for less than 1, but as a number on the leaderboard screens, which test for less than 0.
std::string OrDash(int64_t value, bool none) {
  return none ? std::string("-") : ui::CoreMotraFormatter::FormatNumber(value);
}

// An empty id matches nobody, even if the current user's id is empty as well.
bool IsMe(const std::string& userId) {
  const auto me = data::CurrentUser();
  return me && !userId.empty() && me->UserId == userId;
}

}  // namespace

void BasePlayerScrollElement::Fill(Ref<data::TreskUser> user, bool alternate, bool highlight) {
  if (userInfo && user) userInfo->Fill(user);
  if (alternateBackground) alternateBackground.SetActive(alternate);
  if (animator) animator->SetBool("Highlighted", highlight);
}

void BasePlayerLeaderboardScrollElement::Fill(const clubs::TreskLeaderboardEntry& entry,
                                              bool alternate, bool highlight) {
  BasePlayerScrollElement::Fill(entry.user, alternate, highlight);
  if (rank) rank->SetText(OrDash(entry.rank, entry.rank < 1));
  if (score) score->SetText(OrDash(entry.score, entry.score < 1));
}

void TeamLeaderboardElement::Fill(const TeamLeaderboardEntry& team, bool backgroundEnabled,
                                  bool highlighted) {
  // Kept so that the row can be filled again or tapped later. On a refresh, team is shown_ itself,
  // so shown_ must not be cleared before team has been read.
  shown_ = team;
  backgroundEnabled_ = backgroundEnabled;
  highlighted_ = highlighted;
  if (background) background.SetActive(backgroundEnabled);
  if (teamFiller && team.team) teamFiller->Fill(*team.team);
  if (rank) rank->SetText(ToText(team.rank));
  if (score) score->SetText(ui::CoreMotraFormatter::FormatNumber(team.score));
  if (rankImage) {
    const Ref<Sprite> sprite = rankSprites[ToText(team.rank)];
    rankImage->SetSprite(sprite);
    rankImage->GetNode().SetActive(static_cast<bool>(sprite));
  }
  const List<data::Currency>& won = team.Prizes();
  if (prizesContainer) prizesContainer.SetActive(!won.IsEmpty());
  // Goes over the panels, not the prizes. With four panels and two prizes, the first two are
  // filled and the others hidden; with five prizes, the fifth is not shown.
  for (int k = 0; k < prizes.Count(); ++k) {
    if (!prizes[k]) continue;
    prizes[k]->GetNode().SetActive(k < won.Count());
    if (k < won.Count()) prizes[k]->SetCurrency(won[k]);
  }
  if (animator) animator->SetBool("Highlighted", highlighted);
}

void TeamLeaderboardElement::RefreshCellView() {
  if (shown_ && shown_->Valid()) Fill(*shown_, backgroundEnabled_, highlighted_);
}

void TeamLeaderboardElement::OpenTeamInfo() {
  // Tested first because the next line reaches through the club to its id.
  if (shown_ && shown_->Valid())
    Shared<clubs::TeamController>().OpenSpecificTeamInfo(shown_->team->ID());
}

void LeaderboardScrollElement::Fill(const clubs::TreskLeaderboardEntry& e,
                                    bool alternateBackEnabled) {
  if (alternateBackground) alternateBackground->SetEnabled(alternateBackEnabled);
  // An entry without a user stands for skipped ranks: only the gap's part is shown, and the rest
  // of the row is left as it was.
  const bool gap = !e.user;
  if (spaceElement) spaceElement.SetActive(gap);
  if (userElement) userElement.SetActive(!gap);
  if (gap) return;
  shownUserId = e.userId;
  const bool me = IsMe(e.userId);
  if (position) {
    // Set in both cases, because a cell used again may still have the other colour.
    position->color = me ? currentUserTextColor : defaultPositionColor;
    position->SetText(Format("{0}°", e.rank));
  }
  if (score) {
    score->color = me ? currentUserTextColor : defaultNameColor;
    score->SetText(OrDash(e.score, e.score < 0));
  }
  if (currentUserBackground) currentUserBackground.SetActive(me);
  if (userInfo) userInfo->Fill(e.user);
}

void LeaderboardFillerBase::OnTypeSelectorChanged(int value) {
  // Stored before FillUI, as the request and the check in Load both depend on it.
  typeSelector = value;
  for (int i = 0; i < typeMarks.Count(); ++i) typeMarks[i].SetActive(i == value);
  FillUI();
}

void LeaderboardFillerBase::FillLeaderboard(const Leaderboard& leaderboard, bool friendsAsked) {
  if (scrollview) scrollview->Fill({});
  if (spinner) spinner.SetActive(true);
  if (noFriends) noFriends.SetActive(false);
  // The friends' rows are asked for only if the screen wants them and the choice is 1. The choice
  // is also passed by value, as the mark that Load checks later.
  Load(leaderboard, friendsAsked && typeSelector == 1, typeSelector).Forget();
}

// The leaderboard is taken by value, since a reference from the caller could end while the task
// waits.
Task<> LeaderboardFillerBase::Load(Leaderboard leaderboard, bool friendsOnly, int selected) {
  const auto answer =
      co_await Settled(Shared<LeaderboardController>().GetLeaderboard(leaderboard.id, friendsOnly));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());  // the spinner stays
    co_return;
  }
  // If the friends were chosen and then everyone, the first answer carries 1 while typeSelector is
  // 0. It is dropped, and the spinner stays for the second.
  if (selected != typeSelector) co_return;
  const LeaderboardRows& rows = answer.Value();
  if (scrollview) scrollview->Fill(rows);
  // The note is for an empty friends' list only; an empty list of everyone shows no rows and no
  // note.
  if (noFriends) noFriends.SetActive(rows.IsEmpty() && typeSelector == 1);
  if (spinner) spinner.SetActive(false);
}

void LeaderboardPanel::Start() {
  // Raises the mark that goes with typeSelector's initial 0, as nothing has been chosen yet.
  if (!typeMarks.IsEmpty()) typeMarks[0].SetActive(true);
}

void LeaderboardPanel::Fill() {
  // With a tabs controller the choice goes through it; without one the first tab is selected
  // directly.
  if (tabsController) return tabsController->SelectTabInstant(0);
  SelectTab(0);
}

void LeaderboardPanel::SelectTab(int index) {
  // Comes first, because the description and FillUI both read the current leaderboard.
  SetCurrentLeaderboard(tabs.At(index));
  if (descriptionText) descriptionText->SetText(Text::Literal(CurrentLeaderboard().Description()));
  FillUI();
}

void MultiplayerLeaderboardPopup::Start() {
  if (!typeMarks.IsEmpty()) typeMarks[0].SetActive(true);
}

}  // namespace tresk::events
