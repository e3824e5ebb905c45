#include "chat/service/chat_service.h"
#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "server/core/server_builder.h"
#include "support/engine/touch_test.h"
#include "support/game/chat_channels.h"
#include "ui/install.h"
#include "ui/toast/toast.h"

namespace tresk::clubs {
namespace {

/// Bruno's club, whose one past pirate war was fought against a bot club that only the war knew.
class WarHistoryClubsTest : public InBrunosClubTest {
 protected:
  void SetUp() override {
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc("TeamWar_GetHistoryStats", [this](server::Call&, const Json&) {
        const auto team = [](const std::string& id, const char* name, int rank) {
          return Format(R"({{"clubId": "{0}", "rank": {1}, "score": 3,
              "teamData": {{"id": "{0}", "name": "{2}", "logo": ""}}}})",
                        id, rank, name);
        };
        return Json::Parse(Format(
            R"({{"history": {{"wars": [{{"start": "2030-01-07T12:00:00.0000000Z",
                "end": "2030-01-11T12:00:00.0000000Z", "teams": [{0}, {1}]}}],
                "stats": {{"bestScore": 3, "worstScore": 3, "totalWars": 1, "totalWins": 1}}}}}})",
            team(clubId, "I Lupi", 1), team("bot-teamWar_20300107-1", "Bucanieri", 2)));
      });
    };
    InBrunosClubTest::SetUp();
    StartInBrunosClub({navigation::Install, ui::Install, InstallChatChannels, Install});
  }

  List<std::string> Toasts() {
    return Scenes::World().GetAllInChildren<ui::Toast>().Select(
        [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  }
};
TRESK_OVER_BOTH_TRANSPORTS(WarHistoryClubsTest);

// A tap on the bot club of a past war says that the club is not to be found, where it opened the
// club's screen on a club of no name that offered to join it; the player's own club opens its own.
TEST_P(WarHistoryClubsTest, ABotClubOfAPastWarIsNotFoundWhereTheOwnClubOpensItsScreen) {
  const auto opened = ServiceLocator::Navigator()->OpenWith(
      "TeamInfoStatsTeamWarPopup", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
  ASSERT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
  StepSeconds(0.5);
  const Node popup = Scenes::World().FindDescendant("TeamInfoStatsTeamWarPopup");
  ASSERT_TRUE(popup);
  const Node bot = popup.FindDescendant("Team_1");
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot.FindDescendant("Name").Get<Text>()->PlainText(), "Bucanieri");
  TapOn(*this, bot);
  StepSeconds(1);
  Shot("team_war_history_bot_club");
  const Node none = Scenes::World().FindDescendant("TeamInfoPanel");
  EXPECT_FALSE(none && none.ActiveInHierarchy()) << "the screen of a club that is not there";
  EXPECT_EQ(Toasts(), List{Localization::Text("Teams_ClubNotFound")});

  TapOn(*this, popup.FindDescendant("Team_0"));
  StepSeconds(1);
  const Node screen = Scenes::World().FindDescendant("TeamInfoPanel");
  ASSERT_TRUE(screen && screen.ActiveInHierarchy());
  EXPECT_EQ(screen.FindDescendant("Name").Get<Text>()->PlainText(), "I LUPI");
}

}  // namespace
}  // namespace tresk::clubs
