/*
 * Checks that the news popup opens on the first launch and stops the run of authorities with
 * Break, while later launches pass with Continue.
 */
#include "app/news/change_log_authority.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/entry_points.h"
#include "support/game/navigation_test.h"
#include "ui/kit/kit.h"

namespace tresk::app {
namespace {

using navigation::AuthorityDirective;

class ChangeLog : public NavigationTest {};

TEST_F(ChangeLog, IsOfferedOnceAndOnlyWhileNotShown) {
  navigation::AddScreen(app, "Home", [](Node node) { kit::PanelFrame(node); });
  AddChangeLog(app);
  Start();
  Open("Home");
  ChangeLogAuthority authority;
  auto& runner = Node::Create("Runner").Add<navigation::AuthorityRunner>();
  navigation::HomeLaunchEntryPoint launch{BetterPersistentBool("shownChangelogTest")};

  EXPECT_EQ(authority.Execute(launch, runner), AuthorityDirective::Break);
  StepSeconds(1);
  EXPECT_EQ(Visible(), "Home,News Popup");
  Shot("news_popup");
  // The same launch object is used again, so what the first call noted is what turns the answer to
  // Continue.
  EXPECT_EQ(authority.Execute(launch, runner), AuthorityDirective::Continue);
  // An empty entry point never opens the popup.
  EXPECT_EQ(authority.Execute({}, runner), AuthorityDirective::Continue);
}

}  // namespace
}  // namespace tresk::app
