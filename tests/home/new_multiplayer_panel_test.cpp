/*
 * Opens the online modes panel through the navigator in a signed-in session and follows one invite
 * from opening to cancelling. InstallPanels registers the screens that the navigator needs, with a
 * bare panel in place of the table list, so the test can read back the parameters that a mode
 * button passes on. OpenWith returns the live panel, and the test then calls its button handlers
 * directly and checks which groups of buttons are shown.
 */
#include "home/legacy/new_multiplayer_panel.h"
#include "home/legacy/new_choose_table_panel.h"
#include "navigation/install.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "support/engine/canvas_test.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// Keeps what it was opened with.
struct Chooser : navigation::AnimatedNavPanel {};

void InstallPanels(AppBuilder& app) {
  navigation::AddScreen(app, navigation::kHomePanel, [](Node node) { kit::PanelFrame(node); });
  navigation::AddScreen(app, kNewMultiplayerPanel, BuildNewMultiplayerPanel);
  // No tables are listed here. The node needs Chooser only because its navigationParameters are
  // cast back to ChooseTableFlow further down.
  navigation::AddScreen(app, kNewChooseTablePanel, [](Node node) {
    node.Add<Chooser>();
    kit::PanelFrame(node);
  });
}

class OnlineModes : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallPanels});
  }

  Handle<NewMultiplayerPanel> OpenWith(Ref<match::InviteData> invite) {
    // The invite travels inside a wrapper as the screen's parameters. Time is stepped after the
    // open and before the lookup, so the checks see a panel that has had two seconds to run.
    Await(ServiceLocator::Navigator()->Open(
        kNewMultiplayerPanel, MakeRef<navigation::NavigationParametersWrapper>(invite)));
    StepSeconds(2);
    return Scenes::FindComponent<NewMultiplayerPanel>();
  }
};
INSTANTIATE_TEST_SUITE_P(Direct, OnlineModes, ::testing::Values(TransportKind::Direct));

TEST_P(OnlineModes, AnInvitedFriendIsOfferedAsPartnerOrOpponentOfTheCentredKind) {
  const auto invite = MakeRef<match::InviteData>();
  invite->user = MakeRef<data::TreskUser>();
  invite->user->UserId = "franca";
  invite->user->name = "Franca";
  const auto panel = OpenWith(invite);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->CurrentInvite(), invite);
  EXPECT_TRUE(panel->currentInviteUser.ActiveInHierarchy());
  EXPECT_EQ(panel->title->GetText(), Localization::Text("MultiplayerChooseMode"));
  // Index 0 is the centred kind. With an invite its play button gives way to its invite buttons,
  // while the neighbour at index 1 keeps its invite buttons hidden.
  EXPECT_FALSE(panel->playButtons[0].ActiveInHierarchy());
  EXPECT_TRUE(panel->inviteButtons[0].ActiveInHierarchy()) << "the centred kind";
  EXPECT_FALSE(panel->inviteButtons[1].ActiveInHierarchy());
  Shot("online_modes_invite_en");
  Localization::SetLanguage("it");
  panel->SetCurrentInvite(invite);
  StepSeconds(1);
  Shot("online_modes_invite_it");

  // Called directly, a handler runs even though its button is hidden, so the panel itself has to
  // ignore it while an invite is held. Otherwise a table flow would start without the friend.
  panel->FourPlayers();  // a button of the other group
  Step(5);
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kNewMultiplayerPanel));
  panel->FourPlayersInviteAsFriend();
  // The handler returns nothing to await, so frames are stepped until the chooser is open.
  ASSERT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen(kNewChooseTablePanel); }));
  const auto chooser = Scenes::FindComponent<Chooser>();
  const auto flow = chooser->navigationParameters.As<ChooseTableFlow>();
  ASSERT_TRUE(flow && flow->invite);
  EXPECT_EQ(flow->invite->user, invite->user);
  EXPECT_EQ(flow->invite->position, NewMultiplayerPanel::kAsFriend);
  EXPECT_EQ(flow->table->maxPlayers, 4);

  // Back from the chooser the invite stays; cancelled, the plain kinds come back.
  Await(ServiceLocator::Navigator()->Back());
  StepSeconds(1);
  EXPECT_EQ(panel->CurrentInvite(), invite);
  // Cancelling undoes each part of the invite state: the friend's display, the swapped button
  // groups and the title.
  panel->CancelInvite();
  StepSeconds(1);
  EXPECT_FALSE(panel->currentInviteUser.ActiveInHierarchy());
  EXPECT_TRUE(panel->playButtons[0].ActiveInHierarchy());
  EXPECT_FALSE(panel->inviteButtons[0].ActiveInHierarchy());
  EXPECT_EQ(panel->title->GetText(), Localization::Text("MultiplayerTitle"));
}

}  // namespace
}  // namespace tresk::home
