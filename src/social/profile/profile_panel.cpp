/*
 * Shows the signed-in player's record on the tabbed profile screen and in a separate badge.
 * ProfilePanel::FillUI hands the work to the statistics and achievements tabs, then fills the
 * player's head itself. StatsUI reads the user's totals anew on each fill and keeps its sticky
 * title in step with the scrolling. Without a current user the panel's own head and the statistics
 * stay as they are, while ProfileButton waits frame by frame for one.
 */
#include "social/profile/profile_panel.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/entry_points.h"
#include "social/achievements/achievements_ui.h"
#include "ui/badge/user_info_panel.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::social {
namespace {

// A row that is not wired up is skipped, so a fill can run before the scene has all its rows.
void Fill(const Handle<ui::StatValueUI>& row, int64_t value, int64_t total,
          std::string_view format = "{0}") {
  if (row) row->Fill(value, total, format);
}

}  // namespace

void StatsUI::FillUI() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user) return;
  const auto& s = user->Statistics().Total;
  Fill(sp2p, s.SingleWins2p, s.SinglePlayed2p);
  Fill(sp4p, s.SingleWins4p, s.SinglePlayed4p);
  Fill(spTreskone, s.SingleTreskoneWins, s.SingleTreskonePlayed);
  Fill(spHands, s.SingleHandsWon(), s.SingleHandsPlayed());
  Fill(spMatches, s.SingleGameWon(), s.SingleGamePlayed());
  // From here on the total is hands played, not matches: 30 denari in 120 hands pass 30 and 120.
  Fill(spDenari, s.SingleDenari, s.SingleHandsPlayed());
  Fill(spPrimiera, s.SinglePrimiera, s.SingleHandsPlayed());
  Fill(spSettebello, s.SingleSette, s.SingleHandsPlayed());
  Fill(spTreske, s.SingleTreske, s.SingleHandsPlayed());
  Fill(spCards, s.SingleCarte, s.SingleHandsPlayed());
  if (exp) {
    const auto range = user->ExperienceRange();
    // Progress is counted from the start of the level: with a range of 1000 to 1500 and 1200
    // points, the row gets 200 and 500.
    Fill(exp, user->Experience() - range.min, range.max - range.min, "{0}/{1}");
    if (level) level->SetText(ToText(user->Level()));
  }
  Fill(mp2p, s.MultiWins2p, s.MultiPlayed2p);
  Fill(mp4p, s.MultiWins4p, s.MultiPlayed4p);
  Fill(mpTreskone, s.MultiTreskoneWins, s.MultiTreskonePlayed);
  Fill(mpHands, s.MultiHandsWon(), s.MultiHandsPlayed());
  Fill(mpMatches, s.MultiGameWon(), s.MultiGamePlayed());
  Fill(mpDenari, s.MultiDenari, s.MultiHandsPlayed());
  Fill(mpPrimiera, s.MultiPrimiera, s.MultiHandsPlayed());
  Fill(mpSettebello, s.MultiSette, s.MultiHandsPlayed());
  Fill(mpTreske, s.MultiTreske, s.MultiHandsPlayed());
  Fill(mpCards, s.MultiCarte, s.MultiHandsPlayed());
  if (const auto scroll = scrollRect ? scrollRect.Get<ScrollRect>() : nullptr) {
    scroll->SetNormalizedPosition({0, 1});
  }
  // Comes after the jump to the top, since UpdateTabTitle leaves the old title standing when no
  // section has passed.
  if (tabTitle && !internalTitles.IsEmpty() && internalTitles[0]) {
    tabTitle->SetText(internalTitles[0]->GetText());
  }
}

void StatsUI::OnScrollValueChanged(Vector2) { UpdateTabTitle(); }

void StatsUI::UpdateTabTitle() {
  if (!scrollRect || !tabTitle) return;
  // Before the first layout nothing has a place yet.
  if (scrollRect.WorldRect().height <= 0) return;
  const float top = scrollRect.WorldRect().YMax();
  // Goes from the bottom section up, so the first match is the last one passed; this needs
  // internalTitles in screen order.
  for (int i = internalTitles.Count() - 1; i >= 0; --i) {
    const auto& title = internalTitles[i];
    if (!title || !title->GetNode().ActiveInHierarchy()) continue;
    const Rect rect = title->GetNode().WorldRect();
    // With the top at 900, a title 40 high whose upper edge is at 930 has its middle at 910 and
    // has passed; at 915 the middle is 895 and an earlier section is tried.
    if (rect.height > 0 && rect.YMax() - rect.height / 2 >= top) {
      tabTitle->SetText(title->GetText());
      return;
    }
  }
}

void ProfilePanel::Awake() {
  AnimatedNavPanel::Awake();
  OnEnterPanel.Subscribe(this, &ProfilePanel::OnEnterPanelHandler);
}

void ProfilePanel::OnDestroy() { OnEnterPanel.Unsubscribe(this); }

// The tutorial may go on with a step of its own.
void ProfilePanel::OnEnterPanelHandler() {
  if (authorityRunner) authorityRunner->Run(navigation::EnterProfilePanelEntryPoint{});
}

Promise<> ProfilePanel::OnEnter() {
  if (tabs) tabs->SelectTabInstant(0);
  FillUserInfo();
  return AnimatedNavPanel::OnEnter();
}

Promise<> ProfilePanel::OnExit() {
  // FillUserInfo turns the tabs on again at the next entry, but only if there is a user.
  if (tabs) tabs->GetNode().SetActive(false);
  return AnimatedNavPanel::OnExit();
}

void ProfilePanel::FillUI() {
  AnimatedNavPanel::FillUI();
  if (stats) stats->FillUI();
  if (achievements) achievements->FillUI();
  FillUserInfo();
}

void ProfilePanel::FillUserInfo() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user) return;
  if (tabs) tabs->GetNode().SetActive(true);
  if (userInfo) userInfo->Fill(user);
  const std::string id = user->QFID();
  if (qfIdContainer) qfIdContainer.SetActive(!id.empty());
  if (qfId) qfId->SetText(id.empty() ? std::string("-") : id);
}

void ProfileButton::Fill() {
  // Stops an earlier wait first, so that enabling the badge again does not leave two routines
  // filling it.
  filling_.Stop();
  filling_ = StartRoutine(Filling());
}

Routine ProfileButton::Filling() {
  const auto users = ServiceLocator::UserManager();
  // Both conditions are tested anew each frame, as the user may arrive or the badge be hidden
  // during the wait.
  while (!users->CurrentUser() || !userInfo || !userInfo->GetNode().ActiveInHierarchy()) {
    co_await NextFrame();
  }
  userInfo->Fill(users->CurrentUser());
  filling_ = nullptr;
}

}  // namespace tresk::social
