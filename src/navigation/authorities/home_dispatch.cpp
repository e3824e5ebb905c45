#include "navigation/authorities/home_dispatch.h"

#include "navigation/authorities/screen_overlay.h"
#include "navigation/legacy/nav_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/settings.h"
#include "platform/sdk/device_services.h"

namespace tresk::navigation {

const Static<bool> HomeDispatcherAuthority::firstTime([] { return true; });
const Static<bool> HomeDispatcherAuthority::fromHelpDesk;
const Static<bool> HomeDispatcherAuthority::interstitialOnStartMatch;
const Static<std::string> CheckpointAuthority::checkpoint;

namespace {

/// Home's openings whose authorities have not all been asked yet, outside their passes, which
/// count themselves.
const Static<int> openingsOffering;

bool OpeningsOffering() {
  const int* openings = openingsOffering.Peek();
  return openings && *openings > 0;
}

/// Some authority of home is being asked, or is about to be. A pass that waits for the ask of the
/// authority that claimed it is not: that ask is what looks whether home is free.
bool AskingAuthorities() { return OpeningsOffering() || AuthorityRunner::AnyPassAsking(); }

}  // namespace

bool HomeDispatcherAuthority::OfferingPopups() {
  return OpeningsOffering() || AuthorityRunner::AnyPassUnderWay();
}

bool HomeDispatcherAuthority::Free() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator && !navigator->IsNavigating() && navigator->CurrentPanel == kHomePanel &&
         !AskingAuthorities() && !LevelUpShowing() && !ScreenOverlay::OverHome();
}

Task<> HomeDispatcherAuthority::UntilAuthoritiesAsked() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  while (navigator->IsNavigating() || AskingAuthorities() || LevelUpShowing() ||
         ScreenOverlay::OverHome()) {
    if (navigator->IsNavigating()) {
      co_await navigator->WaitUntilUnlocked();
    } else if (!AskingAuthorities() && !LevelUpShowing()) {
      co_await ScreenOverlay::UntilNoneOverHome();
    } else {
      co_await NextFrame();
    }
  }
}

Task<bool> HomeDispatcherAuthority::AnotherPopupHolds(List<std::string> own) {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return false;
  // A pass of home's authorities still under way may yet open a popup of its own, over this one.
  co_await UntilAuthoritiesAsked();
  const List<std::string> visible = navigator->GetCurrentVisiblePanels();
  if (visible.IsEmpty() || own.Contains(visible.Last())) co_return false;
  const auto descriptor = navigator->GetPanelDescriptor(visible.Last());
  co_return descriptor && descriptor->Stackability == Stackability::POPUP;
}

AuthorityDirective HomeDispatcherAuthority::Execute(const FirstTimeHomeEntryPoint&,
                                                    AuthorityRunner&) {
  StartRoutine(Runner().RunAsync(HomeLaunchEntryPoint{shownChangelog_}));
  return AuthorityDirective::Continue;
}

void HomeDispatcherAuthority::OnFocus(bool entering) {
  if (entering) StartRoutine(EnterHomeRoutine());
}

void HomeDispatcherAuthority::Quit() { Application::Quit(); }

void HomeDispatcherAuthority::FacebookHome() {
  if (const auto user = Supplied<INavigationUser>()) user->MarkFollowFacebook();
  OpenSocialPage("facebook");
}

Routine HomeDispatcherAuthority::EnterHomeRoutine() {
  Optional<ScopedCount> offering;
  offering.Emplace(openingsOffering);
  // Home gains the focus while its navigation still holds the lock, which would refuse the popup
  // of the first authority to be asked; so would any navigation that follows at once.
  // A player who has left home meanwhile is not followed by what home would show: the next visit
  // asks again.
  const auto stillHome = [] {
    const auto navigator = ServiceLocator::Navigator();
    return navigator->IsOpen(kHomePanel) || navigator->IsOpen(kLegacyHomePanel);
  };
  co_await NextFrame();
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  if (!stillHome()) co_return;
  // Each pass counts itself from its start, in the same frame.
  if (*firstTime) {
    offering.Reset();
    co_await Runner().RunAsync<FirstTimeHomeEntryPoint>();
    offering.Emplace(openingsOffering);
    co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
    if (!stillHome()) co_return;
  }
  offering.Reset();
  co_await Runner().RunAsync<EnterHomePanelEntryPoint>();
  *fromHelpDesk = false;
  *firstTime = false;
  *interstitialOnStartMatch = true;
}

void HomeDispatcherAuthority::OpenSocialPage(const std::string& network) {
  leftApp_ = false;
  sdk::Links().Open(Settings::Get("social." + network + "AppLink"));
  StartRoutine(AppCallback(Settings::Get("social." + network + "Page")));
}

// If the network's own app has not taken over by now, there is none: use the browser.
Routine HomeDispatcherAuthority::AppCallback(std::string url) {
  co_await Delay(0.5);
  if (!std::exchange(leftApp_, false)) sdk::Links().Open(url);
}

void ExitGamePanelListener::OnEnable() {
  transitions_ = ServiceLocator::Navigator()->AddPanelTransitionEvent(
      "GameTablePanel", TransitionType::END_TRANSITION_FROM,
      {this, [this](std::string from, std::string to, TransitionType) { OnTableLeft(from, to); }});
}

// A screen that opens over the table, as a tapped notification's, takes the table's scene away
// while Back still leads to it: the table has not been left, and what greets the player on leaving
// it waits until then, rather than open unseen under that screen.
void ExitGamePanelListener::OnTableLeft(const std::string& from, const std::string& to) {
  const auto navigator = ServiceLocator::Navigator();
  if (from == to || navigator->IsOpen(from) || navigator->HistoryStack().Contains(from)) return;
  StartRoutine(authorityRunner->RunAsync(ExitGamePanelEntryPoint{to}));
}

AuthorityDirective CheckpointAuthority::Execute(const EnterHomePanelEntryPoint&, AuthorityRunner&) {
  return checkpoint->empty() ? AuthorityDirective::Continue : AuthorityDirective::Break;
}

void CheckpointAuthority::SetCheckpoint(std::string, std::string to) {
  if (checkpointPanelsIds.Contains(to)) *checkpoint = std::move(to);
}

void CheckpointAuthority::Awake() {
  for (const auto& panel : checkpointPanels) {
    if (panel) checkpointPanelsIds.Add(panel->ID());
  }
  ServiceLocator::Navigator()->OnStartTransition.Subscribe(this,
                                                           &CheckpointAuthority::SetCheckpoint);
}

HomeDispatcherAuthority& AddHomeDispatch(const Node& homePanel) {
  auto& runner = AddAuthorityRunner(homePanel, AuthoritySite::Home);
  homePanel.Add<ExitGamePanelListener>().authorityRunner = runner;
  homePanel.Add<CheckpointAuthority>();
  auto& dispatcher = homePanel.Add<HomeDispatcherAuthority>();
  PanelOf(homePanel).OnFocus.Subscribe(dispatcher, &HomeDispatcherAuthority::OnFocus);
  return dispatcher;
}

}  // namespace tresk::navigation
