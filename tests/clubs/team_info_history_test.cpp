#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chat/service/chat_service.h"
#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "clubs/screens/team_info_panel.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "server/core/server_builder.h"
#include "support/engine/touch_test.h"
#include "support/game/chat_channels.h"
#include "ui/install.h"
#include "ui/toast/toast.h"

namespace tresk::clubs {
namespace {

// The clubs of a war in their row's order, and the names under them.
TEST(WarRows, ThePirateWarPutsTheOwnClubFirstOfTwoOtherwiseTheScoreOrdersTheClubs) {
  const auto war = [](std::initializer_list<std::pair<const char*, int>> clubs) {
    War result;
    for (const auto& [id, score] : clubs)
      result.teams.Add({.clubId = id, .score = score, .teamData = {.id = id}});
    return result;
  };
  const auto ids = [](const List<WarTeam>& teams) {
    return teams.Select([](const WarTeam& team) { return team.clubId; });
  };
  struct Case {
    const char* what;
    War war;
    bool medieval;
    List<std::string> order;
  };
  for (const auto& [what, cases, medieval, order] : {
           Case{"own club listed first", war({{"own", 1}, {"bot", 9}}), false, {"own", "bot"}},
           Case{"own club listed second", war({{"bot", 9}, {"own", 1}}), false, {"own", "bot"}},
           Case{"two others swap", war({{"a", 9}, {"b", 1}}), false, {"b", "a"}},
           Case{"three by score", war({{"a", 1}, {"own", 5}, {"c", 3}}), false, {"own", "c", "a"}},
           Case{"one", war({{"bot", 2}}), false, {"bot"}},
           Case{"none", war({}), false, {}},
           Case{"medieval two by score", war({{"own", 1}, {"bot", 9}}), true, {"bot", "own"}},
           Case{"medieval by score, ties as listed",
                war({{"a", 2}, {"b", 7}, {"own", 2}, {"d", 7}}),
                true,
                {"b", "d", "a", "own"}},
       }) {
    EXPECT_EQ(ids(WarRowTeams(cases, medieval, "own")), order) << what;
  }
  for (const auto& [name, shown] : {std::pair{"I Lupi", "I LUPI"},
                                    {"", "-"},
                                    {"città del mare", "CITTÀ DEL MARE"},
                                    {"-", "-"}}) {
    EXPECT_EQ(TeamWarClubName(name), shown) << name;
  }
}

/// One of a club's past wars: its clubs, each given as an id, a name, a place and a score.
struct PastWar {
  std::string start;
  std::vector<std::tuple<std::string, std::string, int, int>> teams;
};

/// As the server lists them: a bot club, whose id starts with "bot-", names no id in its club info.
std::string HistoryJson(const std::vector<PastWar>& wars) {
  std::string rows;
  for (const auto& war : wars) {
    std::string teams;
    for (const auto& [id, name, rank, score] : war.teams) {
      teams += Format(R"({0}{{"clubId": "{1}", "rank": {2}, "score": {3},
          "teamData": {{"id": "{4}", "name": "{5}", "logo": ""}}}})",
                      teams.empty() ? "" : ",", id, rank, score,
                      id.starts_with("bot-") ? std::string() : id, name);
    }
    rows += Format(R"({0}{{"start": "{1}T12:00:00.0000000Z", "end": "{1}T18:00:00.0000000Z",
        "teams": [{2}]}})",
                   rows.empty() ? "" : ",", war.start, teams);
  }
  return Format(R"({{"history": {{"wars": [{0}],
      "stats": {{"bestScore": 9, "worstScore": 3, "totalWars": {1}, "totalWins": 1}}}}}})",
                rows, wars.size());
}

/// Bruno's club, whose past pirate wars were fought against a bot club that only its war knew,
/// listed first by the server, and against a club of no name; and its past sieges, of four clubs.
class WarHistoryClubsTest : public InBrunosClubTest {
 protected:
  void SetUp() override {
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc("TeamWar_GetHistoryStats", [this](server::Call&, const Json&) {
        return Json::Parse(HistoryJson({
            {"2030-01-07",
             {{"bot-teamWar_20300107-1", "Bucanieri", 2, 3}, {clubId, "I Lupi", 1, 9}}},
            {"2030-01-14", {{clubId, "I Lupi", 2, 4}, {"gone", "", 1, 6}}},
        }));
      });
      builder.ReplaceRpc("MedievalWar_GetHistoryStats", [this](server::Call&, const Json&) {
        return Json::Parse(HistoryJson({
            {"2030-02-04",
             {{"c1", "Le Volpi", 3, 120},
              {clubId, "I Lupi", 2, 340},
              {orsi, "Gli Orsi", 1, 510},
              {"bot-medievalWar-20300203.1-3", "I Falchi", 4, 80}}},
        }));
      });
    };
    InBrunosClubTest::SetUp();
    StartInBrunosClub({navigation::Install, ui::Install, InstallChatChannels, Install});
    const auto carla = SignIn("carla");
    server.Run(carla->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
    orsi = Rpc(carla, "Club_Create", R"({"data":{"name":"Gli Orsi","open":true}})")["club"]["id"]
               .AsString();
    // The own club's records, read as the player joined, are read again with Carla's club.
    Shared<TeamInfoContextProvider>().InvalidateCachedContext();
  }

  /// Carla's club, which the server knows.
  std::string orsi;

  /// Opens a war's history popup of the own club.
  Node OpenHistory(const char* popupId) {
    const auto opened = ServiceLocator::Navigator()->OpenWith(
        popupId, MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
    EXPECT_TRUE(StepUntil([&] { return opened.State() != PromiseState::Pending; }));
    StepSeconds(0.5);
    return Scenes::World().FindDescendant(popupId);
  }

  /// The names of a row's clubs, slot by slot.
  static List<std::string> Names(Node row) {
    List<std::string> names;
    for (int slot = 0;; ++slot) {
      const Node team = row.FindDescendant(Format("Team_{0}", slot));
      if (!team) return names;
      names.Add(team.FindDescendant("Name").Get<Text>()->PlainText());
    }
  }

  /// Where the emblems and the names of a row's clubs stand, one height each when they line up.
  static std::set<std::pair<float, float>> Heights(Node row) {
    std::set<std::pair<float, float>> heights;
    for (int slot = 0;; ++slot) {
      const Node team = row.FindDescendant(Format("Team_{0}", slot));
      if (!team) return heights;
      heights.insert({team.FindDescendant("Emblem").WorldRect().Center().y,
                      team.FindDescendant("Name").WorldRect().Center().y});
    }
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
  const Node popup = OpenHistory("TeamInfoStatsTeamWarPopup");
  ASSERT_TRUE(popup);
  const Node war = popup.FindDescendant("War_1");
  ASSERT_TRUE(war);
  const Node bot = war.FindDescendant("Team_1");
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot.FindDescendant("Name").Get<Text>()->PlainText(), "BUCANIERI");
  TapOn(*this, bot);
  StepSeconds(1);
  Shot("team_war_history_bot_club");
  const Node none = Scenes::World().FindDescendant("TeamInfoPanel");
  EXPECT_FALSE(none && none.ActiveInHierarchy()) << "the screen of a club that is not there";
  EXPECT_EQ(Toasts(), List{Localization::Text("Teams_ClubNotFound")});

  TapOn(*this, war.FindDescendant("Team_0"));
  StepSeconds(1);
  const Node screen = Scenes::World().FindDescendant("TeamInfoPanel");
  ASSERT_TRUE(screen && screen.ActiveInHierarchy());
  EXPECT_EQ(screen.FindDescendant("Name").Get<Text>()->PlainText(), "I LUPI");
}

// A bot club of a past war, which the clubs do not know, is not asked for at a tap: the player is
// told at once that it is not to be found.
TEST_P(WarHistoryClubsTest, ABotClubOfAPastWarIsNotAskedOfTheClubs) {
  struct Bot {
    const char* popupId;
    const char* war;
    const char* slot;
  };
  for (const auto& [popupId, war, slot] :
       {Bot{"TeamInfoStatsTeamWarPopup", "War_1", "Team_1"},
        Bot{"TeamInfoStatsMedievalWarPopup", "War_0", "Team_3"}}) {
    const Node popup = OpenHistory(popupId);
    ASSERT_TRUE(popup) << popupId;
    TapOn(*this, popup.FindDescendant(war).FindDescendant(slot));
    StepSeconds(1);
    EXPECT_EQ(Toasts(), List{Localization::Text("Teams_ClubNotFound")}) << popupId;
    ServiceLocator::Navigator()->Back();
    StepSeconds(3);
  }
  for (const auto& warning : Logged(LogSeverity::Warning)) {
    EXPECT_FALSE(Contains(warning, "is not there any more")) << warning;
  }
}

// A club of a past siege, tapped in the history over the own club's screen, takes that screen.
TEST_P(WarHistoryClubsTest, AnotherClubOfTheHistoryTakesTheOwnClubsScreenUnderThePopup) {
  const auto shown = ServiceLocator::Navigator()->OpenWith(
      "TeamInfoPanel", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
  ASSERT_TRUE(StepUntil([&] { return shown.State() != PromiseState::Pending; }));
  StepSeconds(0.5);
  const Node siege = OpenHistory("TeamInfoStatsMedievalWarPopup");
  ASSERT_TRUE(siege);
  TapOn(*this, siege.FindDescendant("War_0").FindDescendant("Team_0"));
  StepSeconds(2);
  const Node screen = Scenes::World().FindDescendant("TeamInfoPanel");
  ASSERT_TRUE(screen && screen.ActiveInHierarchy());
  EXPECT_EQ(screen.FindDescendant("Name").Get<Text>()->PlainText(), "GLI ORSI");
}

// The pirate war's rows show the own club first, whichever way the server lists the two, with the
// names in upper case and "-" for a club of no name; the siege's rows go by score, names as given.
// Both popups fit their rows in every window, in both languages.
TEST_P(WarHistoryClubsTest, ThePirateWarsRowsPutTheOwnClubFirstAndTheSiegesGoByScore) {
  for (const char* language : {"en", "it"}) {
    Localization::SetLanguage(language);
    for (const Vector2 size : {Vector2{450, 800}, Vector2{1080, 2400}}) {
      Screen::Resize(size);
      const std::string at = Format("{0} {1}x{2}", language, size.x, size.y);
      const Node pirate = OpenHistory("TeamInfoStatsTeamWarPopup");
      ASSERT_TRUE(pirate) << at;
      Shot(Format("team_war_history_{0}x{1}_{2}", size.x, size.y, language));
      // The newest war first.
      EXPECT_EQ(Names(pirate.FindDescendant("War_0")), (List<std::string>{"I LUPI", "-"})) << at;
      EXPECT_EQ(Names(pirate.FindDescendant("War_1")), (List<std::string>{"I LUPI", "BUCANIERI"}))
          << at;
      EXPECT_FALSE(pirate.FindDescendant("War_1").FindDescendant("Second")) << "one crown: " << at;
      ServiceLocator::Navigator()->Back();
      StepSeconds(1);

      const Node siege = OpenHistory("TeamInfoStatsMedievalWarPopup");
      ASSERT_TRUE(siege) << at;
      Shot(Format("medieval_war_history_{0}x{1}_{2}", size.x, size.y, language));
      EXPECT_EQ(Names(siege.FindDescendant("War_0")),
                (List<std::string>{"Gli Orsi", "I Lupi", "Le Volpi", "I Falchi"}))
          << at;
      for (const Node& row : {pirate.FindDescendant("War_0"), pirate.FindDescendant("War_1"),
                              siege.FindDescendant("War_0")}) {
        EXPECT_EQ(Heights(row).size(), 1u) << at << ": a winner's emblem and name stand apart";
      }
      for (const Node& row : {pirate.FindDescendant("War_0"), siege.FindDescendant("War_0")}) {
        const Rect seen = View::WorldRect();
        for (const auto& text : row.GetAllInChildren<Text>()) {
          const Rect box = text->GetNode().WorldRect();
          EXPECT_FALSE(text->Overflows()) << at << ": \"" << text->PlainText() << "\"";
          EXPECT_TRUE(box.x >= seen.x && box.XMax() <= seen.XMax())
              << at << ": " << text->PlainText();
        }
      }
      ServiceLocator::Navigator()->Back();
      StepSeconds(1);
    }
  }
}

}  // namespace
}  // namespace tresk::clubs
