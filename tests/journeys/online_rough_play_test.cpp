#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "journeys/club_journeys.h"
#include "journeys/kills.h"
#include "journeys/rough_play.h"
#include "platform/base/date_time.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/optional.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

/// Anna plays at random against a `tresk_server`, and meets its faults: calls that fail, stall or
/// lose their answer, a cut socket, no network. Bruno, on the same server, gives her someone real
/// to meet: he searches, invites her, plays his turns and asks for rematches.
class RoughOnline {
 public:
  struct Options {
    int seed = 1;
    std::string size = "720x1280";
    std::string language = "en";
    /// How often each fault comes before a round of actions, against a round with none, as
    /// "fail=1,stall=1,lose=1,cut=1,offline=1,none=5".
    std::string faults = "fail=1,stall=1,lose=1,cut=1,offline=1,none=5";
    /// Days that `NextDay` moves the clock on by, before its few hours.
    int days = 1;
    /// Between two faults.
    int actionsPerRound = 50;
    /// Where to keep what each game logged, if anywhere.
    std::string logs;
    /// Whether Bruno plays too.
    bool withBruno = true;
    /// Whether every feature is open from the first level, and Anna and Bruno share a club, so that
    /// random taps reach the events, leagues, wars, truck, pass, minigames and tombola.
    bool everythingOpen = false;
    /// The least severity that both games log, as TRESK_LOG names it for their standard error
    /// ("info", "debug"); as they ship when empty.
    std::string logLevel;
    /// A panel that each round of actions starts from, as "TournamentPanel"; wherever the last
    /// round left Anna when empty.
    std::string at;
    /// Whether Anna, at a table once a round of actions is over, plays its match out half the time,
    /// under the round's fault: random taps alone never end one, and a match's end is where the
    /// tables, events, wars, pass and leagues count and pay.
    bool finishesMatches = false;
  };

  explicit RoughOnline(const Options& options)
      : options_(options),
        online_(options.withBruno ? 2 : 1, PlayersOf(options)),
        random_(options.seed),
        faults_(ParseFaults(options.faults)) {
    for (Player* player : online_.All()) {
      for (const char* text : kNetworkFailures) player->Expect(text);
      for (const char* text : kExpectedOutcomes) player->Expect(text);
    }
    if (options.everythingOpen) OpenEverything();
    if (!options.logLevel.empty()) SetLogLevel(options.logLevel);
    online_.StartAtHome();
    annaId_ = IdOf(anna());
    if (options.withBruno) brunoName_ = NameOf(bruno());
    if (options.withBruno) brunoId_ = IdOf(bruno());
    if (options.everythingOpen && options.withBruno) club_journeys::FoundAndJoin(anna(), bruno());
  }

  ~RoughOnline() {
    if (!options_.logs.empty()) KeepLogs();
  }

  /// With every feature open, home opens its popups by itself as it ships: the last league
  /// round's result and its prize, a new season's, the dig's invitation, the newest broadcast, the
  /// war's call, the coming championship's and the daily bonus.
  static PlayerOptions PlayersOf(const Options& options) {
    const bool asShipped = options.everythingOpen;
    return {.language = options.language,
            .size = options.size,
            .seed = options.seed,
            .pickaxePopup = asShipped,
            .leaguePopups = asShipped,
            .seasonPopups = asShipped,
            .broadcastPopups = asShipped,
            .warPopups = asShipped,
            .championshipPopups = asShipped,
            .dailyBonusPopup = asShipped};
  }

  Player& anna() { return online_[0]; }
  Player& bruno() { return online_[1]; }

  /// So many actions of Anna's, then she finds her way home; whether she does.
  bool Play(int actions) {
    for (; actions > 0; actions -= options_.actionsPerRound) {
      // Where a round that logged an unexpected error ended, which its log alone does not tell.
      const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      };
      const int failedBefore = failures();
      // The way there meets none of the round's faults, which are the game's to meet from there.
      if (!options_.at.empty()) {
        OpenTheRoundsPanel();
        ++rounds_;
        if (anna().Sees(options_.at)) ++roundsStartedAt_;
      }
      const std::string fault = InjectFault();
      anna().Do(Format("monkey {0}", std::min(actions, options_.actionsPerRound)));
      if (options_.finishesMatches && random_() % 2 == 0) AnnaPlaysTheMatchOut();
      const Json screen = anna().Do("screen");
      const Json panels = screen["panels"];
      if (failures() != failedBefore) {
        std::cout << "[monkey] the round after \"" << fault << "\" ended on " << panels.ToString()
                  << std::endl;
      }
      TellALongNavigation(screen, fault);
      for (const Json& panel : panels.Items()) ++seen_[panel.AsString()];
      if (anna().Sees("WaitingTombolaPanel")) WatchTheDraw();
      if (fault.starts_with("stall") || fault == "offline" || random_() % 3 == 0) Heal();
      if (options_.withBruno) BrunoActs();
    }
    Heal();
    if (ComeHome(anna())) return true;
    // Stuck: the rest of the run goes on from a game started again, whose log would hide this one.
    if (!options_.logs.empty()) KeepLogs(Format("-stuck-{0}", ++stuck_));
    anna().Kill();
    anna().StartAtHome();
    return false;
  }

  /// A navigation that has held the screens for long as a round ends, which refuses every other
  /// one and Back, is told with what it waits for.
  static void TellALongNavigation(const Json& screen, const std::string& fault) {
    if (!screen.Contains("changing")) return;
    const std::string changing = screen["changing"].AsString();
    const auto words = Split(changing, ' ');
    const int frames = words.Count() >= 2 ? TryParseInt(words[words.Count() - 2]).ValueOr(0) : 0;
    if (frames < kLongNavigationFrames) return;
    std::cout << "[monkey] the round after \"" << fault << "\" ended while " << changing
              << std::endl;
  }

  /// At a table, Anna plays each hand to its end and goes on to the next, up to the match's end,
  /// which she leaves; wherever a step cannot be taken, as under the round's fault, the random
  /// taps go on from there.
  void AnnaPlaysTheMatchOut() {
    if (!anna().Do("turn")["atTable"].AsBool()) return;
    for (int hands = 0; hands < kMostHands; ++hands) {
      const Json hand = anna().Try("hand");
      if (!hand["ok"].AsBool()) return;
      if (hand["finished"].AsBool()) {
        anna().Try("tap Choices/Leave");
        ++matchesPlayedOut_;
        return;
      }
      if (!anna().Try("tap Choices/Continue")["ok"].AsBool()) return;
    }
  }

  /// The matches that Anna played to their end.
  int MatchesPlayedOut() const { return matchesPlayedOut_; }

  /// Of the rounds that were to start at the panel asked for, how many did, and of how many.
  std::pair<int, int> RoundsStartedAt() const { return {roundsStartedAt_, rounds_}; }

  /// Anna goes to the panel that the rounds start from, unless she is at a table, whose match
  /// goes on.
  void OpenTheRoundsPanel() {
    if (anna().Sees(options_.at)) return;
    if (options_.at == "RefundTablePopup") return KillAMatchUnderWay();
    if (anna().Sees("GameTablePanel")) return;
    if (!ComeHome(anna())) return;
    if (options_.at == "DailyBonusPopup") return OfferTheDailyBonus();
    if (options_.at == "AdventureMainPanelProxy") return OpenTheAdventure();
    if (options_.at == "WordGamePanel") return OpenTheWordGame();
    if (options_.at == "TombolaPanel") return SitAtTheDraw();
    if (options_.at == "NewUserProfilePopup") return OpenBrunosCard();
    if (options_.at == "TeamInfoPanel") {
      return ToTheClubs({"tap ClubPage/Buttons/Info", "wait TeamInfoPanel"});
    }
    if (options_.at == "TeamEditorPanel") {
      return ToTheClubs({"wait TeamMenu", "tap TeamMenu", "wait TeamMenuBalloon/Edit",
                         "tap TeamMenuBalloon/Edit", "wait TeamEditorPanel"});
    }
    if (options_.at == "DivisionsPage") {
      return ToTheClubs({"tap TeamMainPanel/Tabs/Divisions", "wait DivisionsPage"});
    }
    // A feature's screen opens only while its event runs, as the adventure's outside its seasons:
    // the round goes on from home then.
    const Json opened = anna().Try("open " + options_.at);
    if (!opened["ok"].AsBool()) {
      std::cout << "[monkey] " << options_.at << " is not open: " << opened["error"].AsString()
                << std::endl;
      return;
    }
    anna().Step(2);
  }

  /// A player's card opens on a player: Bruno's, from the members of the club that they share, as
  /// a player reaches it. Anna alone goes on from home.
  void OpenBrunosCard() {
    if (!options_.withBruno) return;
    for (const std::string& command :
         {std::string("open TeamMainPanel"), std::string("wait TeamMainPanel/Tabs/Club"),
          std::string("tap TeamMainPanel/Tabs/Club"), std::string("wait ClubPage/Buttons/Info"),
          std::string("tap ClubPage/Buttons/Info"),
          std::string("wait TeamInfoPanel/MembersHeading/All"),
          std::string("tap TeamInfoPanel/MembersHeading/All"),
          std::string("wait TeamInfoMembersPopup"),
          "tap TeamInfoMembersPopup/Member_" + brunoName_ + "/Badge/Picture",
          std::string("wait NewUserProfilePopup")}) {
      const Json answer = anna().Try(command);
      if (!answer["ok"].AsBool()) {
        std::cout << "[monkey] no card of Bruno's: \"" << command
                  << "\" failed: " << answer["error"].AsString() << std::endl;
        return;
      }
      anna().Step(1);
    }
  }

  /// The club's info, its editor and its divisions open from the page of Anna's club, which the
  /// club's tab shows: `steps` lead on from there. Anna, out of every club since a round left hers,
  /// joins Bruno's again, or founds another where she cannot; for the editor, which only a club's
  /// founder and vices have, she leaves a club where she is neither and founds another.
  void ToTheClubs(const std::vector<std::string>& steps) {
    const std::string database = online_.server.DatabaseFile();
    const auto members = [&](const std::string& roles) {
      return kills::Count(database, "SELECT COUNT(*) FROM club_members WHERE user_id = ?" + roles,
                          {annaId_});
    };
    const bool editor = options_.at == "TeamEditorPanel";
    bool inAClub = members("") > 0;
    if (inAClub && editor && members(" AND role IN ('Founder', 'Vice')") == 0) {
      club_journeys::Call(anna(), "Club_Leave");
      inAClub = false;
    }
    if (!inAClub && !editor && options_.withBruno) {
      std::string brunos;
      kills::Query(database, "SELECT club_id FROM club_members WHERE user_id = ?", {brunoId_},
                   [&](sqlite3_stmt* row) {
                     brunos = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
                   });
      inAClub = !brunos.empty() && club_journeys::JoinsTheClub(anna(), brunos);
      if (inAClub) std::cout << "[monkey] Anna joins Bruno's club again" << std::endl;
    }
    if (!inAClub) {
      const Json founded = club_journeys::Call(
          anna(), "Club_Create",
          Json::Object({{"data", Json::Object({{"name", Format("I Lupi {0}", ++clubsFounded_)},
                                               {"open", true}})}}));
      std::cout << "[monkey] Anna founds another club: "
                << (founded["operationCompleted"] == Json(true) ? "founded" : founded.ToString())
                << std::endl;
    }
    std::vector<std::string> way = {"open TeamMainPanel", "wait TeamMainPanel/Tabs/Club",
                                    "tap TeamMainPanel/Tabs/Club", "wait ClubPage/Buttons/Info"};
    way.insert(way.end(), steps.begin(), steps.end());
    for (const std::string& command : way) {
      const Json answer = anna().Try(command);
      if (!answer["ok"].AsBool()) {
        std::cout << "[monkey] no way to " << options_.at << ": \"" << command
                  << "\" failed: " << answer["error"].AsString() << std::endl;
        return;
      }
      anna().Step(1);
    }
  }

  /// Home offers a match's stake back once the game has been killed at its table, and started
  /// again: Anna's game is killed at the table she is at, if its match has cost her something, or
  /// else at the first table, which she sits at from home. She makes a move first, so that the
  /// match has begun: a start whose table had yet to deal is called off at home, and offers
  /// nothing. The way there meets no fault left by the last round, which could keep the start
  /// from the server, and home's other popups, which may come first, are closed on the way to the
  /// refund's.
  void KillAMatchUnderWay() {
    Heal();
    if (anna().Sees("GameTablePanel")) {
      anna().Try("move");
      anna().Step(2);
    }
    if (!anna().Sees("GameTablePanel") || !StakedMatchOpen()) {
      if (!ComeHome(anna())) return;
      const Json chosen = anna().Try("choose Table_1");
      if (!chosen["ok"].AsBool()) {
        std::cout << "[monkey] no match to kill: " << chosen["error"].AsString() << std::endl;
        return;
      }
      anna().Try("move");
      anna().Step(2);
    }
    const bool staked = StakedMatchOpen();
    anna().Kill();
    startedAtRow_ = kills::LastMatchRow(online_.server.DatabaseFile());
    anna().StartAtHome();
    if (!SeesPastHomesPopups(anna(), "RefundTablePopup")) {
      std::cout << "[monkey] no refund offered"
                << (staked ? "" : " for a match that the server holds no stake of") << ", on "
                << anna().Screen()["panels"].ToString() << std::endl;
      return;
    }
    anna().Step(2);
  }

  /// Whether the server holds a stake of Anna's match under way, which a kill leaves for the
  /// refund: her last match, started since her game last started, neither ended nor given back,
  /// has cost something. A table that costs nothing, as the training's or a free tournament's,
  /// offers nothing back.
  bool StakedMatchOpen() {
    return kills::Count(online_.server.DatabaseFile(),
                        "SELECT COUNT(*) FROM played_matches WHERE user_id = ? AND rowid > ? AND "
                        "rowid = (SELECT MAX(rowid) FROM played_matches WHERE user_id = ?) AND "
                        "end_answer IS NULL AND refunded = 0 AND "
                        "json_array_length(stakes, '$.cost') > 0",
                        {annaId_, ToText(startedAtRow_), annaId_}) == 1;
  }

  /// The adventure's screen opens from its button on home, which shows while a season runs.
  void OpenTheAdventure() {
    if (!anna().CanTap("adventure")) {
      std::cout << "[monkey] no season of the adventure runs" << std::endl;
      return;
    }
    anna().Tap("adventure");
    anna().Try("wait AdventureMainPanelProxy");
    anna().Step(2);
  }

  /// The word game opens from its card in the minigames' hub, which its Back leads to: opened
  /// straight from home, its Back and the hub's would lead to each other for good.
  void OpenTheWordGame() {
    anna().Try("open MetagamesPanel");
    anna().Step(1);
    anna().Try("tap guessTheWord/Column/Play");
    anna().Try("wait WordGamePanel");
    anna().Step(2);
  }

  /// The tombola's draw room shows a draw only to a seat in it, which the join screen that its
  /// Back leads to gives: opened straight, it shows none, and its Back and the join screen's lead
  /// to each other for good. Anna takes a seat of one token card through the minigames' hub, or
  /// goes back to the one she holds, and the clock is brought to its draw.
  void SitAtTheDraw() {
    anna().Try("tap MetaGamesButton");
    anna().Try("wait MetagamesPanel");
    anna().Step(1);
    anna().Try("drag MetagamesPanel/Screen/Body/Stack/List 0 600");
    anna().Step(1);
    if (!TakeTheStep("tap tombola/Column/Play") || !TakeTheStep("wait JoinTombolaPanel")) return;
    anna().Step(2);
    BringTheTokenCardsPage();
    if (!TakeTheStep("tap Play_tombola_tokenCard")) return;
    anna().Step(2);
    if (anna().Sees("TombolaSelectCardQuantityPanel")) {
      for (int fewer = 0; fewer < kMostCardsASeat && anna().CanTap("Less"); ++fewer) {
        anna().Tap("Less");
      }
      if (!TakeTheStep("tap TombolaSelectCardQuantityPanel/Screen/Card/Play")) return;
    }
    for (int waited = 0;
         waited < 10 && !anna().Sees("WaitingTombolaPanel") && !anna().Sees("TombolaPanel");
         ++waited) {
      anna().Step(1);
    }
    if (anna().Sees("WaitingTombolaPanel")) anna().Skip(TimeSpan::FromSeconds(kDrawsApart));
    if (!TakeTheStep("wait TombolaPanel")) return;
    anna().Step(2);
  }

  /// The join screen's pages stay where the last taps left them: the token cards' page, between
  /// the free cards' and the paid cards', is brought to the front.
  void BringTheTokenCardsPage() {
    for (const int side : {-1, 1, 1}) {
      if (anna().CanTap("Play_tombola_tokenCard")) return;
      const Json pages = anna().Where("Pages");
      if (pages.IsNull()) return;
      anna().Try(Format("drag Pages {0} 0", side * static_cast<int>(pages[2].AsDouble() * 3 / 4)));
      anna().Step(1);
    }
  }

  /// A driver's command on the way to a panel, a question that stands over its screens and keeps
  /// their buttons from Anna's taps, as the device's, the store's or an invite, declined on the
  /// way; whether it was taken, and why not when it was not.
  bool TakeTheStep(const std::string& command) {
    Json answer = anna().Try(command);
    for (int declined = 0; !answer["ok"].AsBool() && declined < 3 && anna().CanTap("Decline");
         ++declined) {
      anna().Tap("Decline");
      anna().Step(1);
      answer = anna().Try(command);
    }
    if (answer["ok"].AsBool()) return true;
    std::cout << "[monkey] no seat at the tombola: \"" << command
              << "\" failed: " << answer["error"].AsString() << std::endl;
    return false;
  }

  /// Home does not offer the daily bonus while the season pass shows, as it does with every lock
  /// open: Anna is offered the server's own cycle, as home would offer it.
  void OfferTheDailyBonus() {
    const Json loaded = anna().Try("call DailyBonus_Load {}");
    if (!loaded["ok"].AsBool()) {
      std::cout << "[monkey] no daily bonus: " << loaded["error"].AsString() << std::endl;
      return;
    }
    const Json cycle = Json::Parse(loaded["answer"].AsString())["dailyBonus"];
    anna().Do("daily-bonus " + cycle.ToString());
    anna().WaitFor("DailyBonusPopup");
    anna().Step(2);
  }

  /// The panels that Anna has stood on after a round of actions so far, and after how many.
  const std::map<std::string, int>& Seen() const { return seen_; }

  /// The clock moves on by a day (or the days asked for) and some hours, for both, so that the
  /// events' rounds go by.
  void NextDay() {
    anna().Skip(TimeSpan::FromHours(24 * options_.days + static_cast<int>(random_() % 12)));
  }

  /// From home, Anna takes a seat at the tombola with her token cards and watches its draw; the
  /// random taps go on from where it leaves her. A question that stands over the tombola's
  /// screens and keeps their buttons from her taps, as the device's, the store's or an invite, is
  /// declined on the way.
  void PlayATombolaDraw() {
    for (const char* command :
         {"open JoinTombolaPanel", "step 1", "tap Play_tombola_tokenCard",
          "wait TombolaSelectCardQuantityPanel", "step 1",
          "tap TombolaSelectCardQuantityPanel/Screen/Card/Play", "wait WaitingTombolaPanel"}) {
      if (!TakeTheStep(command)) return;
    }
    WatchTheDraw();
  }

  /// The tombola's draws that Anna waited for, and how many of them she saw to their end screen.
  std::pair<int, int> Draws() const { return {drawsWaited_, drawsEnded_}; }

  /// What Bruno does after each round of Anna's.
  void BrunoTakesHisTurn() { BrunoActs(); }

 private:
  /// Every lock of the catalogue opens at the first level, and the week's ticketed event and the
  /// adventure's seasons run as they ship; tokens enough for the club's tables, and token cards for
  /// the tombola's draws.
  void OpenEverything() {
    online_.server.WriteConfig("new_player.json",
                               NewPlayerWith(R"("tokens": 500, "tombola.tokenCard": 60)"));
    online_.server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(true));
    online_.server.WriteConfig(kAdventureFile, AdventureSchedule(true));
    // Rounds that start at the refund's popup have a stake back within the hour, not the day, so
    // that the refund is paid, and not only told lost, many times a run.
    if (options_.at == "RefundTablePopup") {
      online_.server.WriteConfig("prize_timeouts.json", R"({"type": "prizeTimeouts",
          "tags": ["startup"], "content": {"refundEndMatchFailed": 1}})");
    }
    const std::string locks = JoinPath(ExecutableDirectory(), "../assets/server/config/ftue/locks");
    for (const std::string& path : ListFiles(locks)) {
      Json lock = Json::Parse(ReadFile(path));
      Json content = lock["content"];
      lock.Set("content", content.Set("level", 1).Set("version", "99.0.0"));
      // The name of the first run's own unlocked files, which this replaces.
      online_.server.WriteConfig("unlocked_" + lock["name"].AsString() + ".json", lock.ToString());
    }
    online_.server.Start();
  }

  /// Before the first start, as a developer would choose it in the developer tools ("Info").
  void SetLogLevel(std::string level) {
    level[0] = static_cast<char>(std::toupper(level[0]));
    for (Player* player : online_.All()) {
      CreateDirectories(player->ProfileFolder());
      WriteFile(JoinPath(player->ProfileFolder(), "preferences.json"),
                Json::Object({{"localLogsLevel", level}}).ToString());
    }
  }

  /// What each game has logged, as `anna.log` and `anna.tresk.log`, with the suffix after the name.
  void KeepLogs(const std::string& suffix = {}) {
    const std::string& folder = options_.logs;
    CreateDirectories(folder);
    for (int i = 0; i < online_.Count(); ++i) {
      const std::string profile = online_[i].ProfileFolder();
      const std::string name = (i == 0 ? "anna" : "bruno") + suffix;
      WriteFile(JoinPath(folder, Format("{0}.log", name)),
                TryReadFile(JoinPath(profile, "../log")).ValueOrDefault());
      WriteFile(JoinPath(folder, Format("{0}.tresk.log", name)),
                TryReadFile(JoinPath(profile, "logs/tresk.log")).ValueOrDefault());
    }
  }

  /// Errors that are the ordinary end of what the players do, or of a fault arranged for them.
  static constexpr const char* kExpectedOutcomes[] = {
      // An invite accepted just after it ended: a heading, then what ended it.
      "[MULTIPLAYER] Unknown exception",
      // An accepted invite whose match the network keeps from being joined: the same, with the
      // wait's own heading before it.
      "Exception while waiting for challenge matchmaking",
      "Challenge id does not correspond",
      // A leave that the server is not told of, as when LeaveMatch fails: a heading, then the
      // network's failure. The match ends here all the same.
      "[MULTIPLAYER] Error while leaving match",
      // A move that an arranged fault keeps from the server, with the same heading and failure.
      "could not send match state",
      // The same for the start of a turn, which the turn timer announces with its own heading.
      "[TURN HANDLER] Error in turn timer handler message",
      // A sign-in that the network fails, offline or by an arranged fault: the same again.
      "Could not authenticate",
      // The sign-in's migration step failed by the network in the same way: "Migration failed",
      // then the migration's error holding the network's.
      "Migration failed",
      // A team war's screen shown again after the clock has passed its event's end, as the long
      // run moves the clock a day on.
      "[TeamWarPanelFiller] NO WINDOW",
      // A gift claimed again once the server has paid it, as after a lost answer to the first
      // claim: the server refuses the second one, and the game logs the refusal as an error, for a
      // broadcast's gift and a team war's notification alike.
      "[RewardNotification] not redeemed",
      "Notification Not Redeemed",
      // The fat race's boost mission completed again, from a popup that still offers it after the
      // answer to the first completion was lost: the server refuses, and the game logs the
      // refusal, reloads the race and says so.
      "The mission is already complete",
      // A block of the dig tapped again after the answer to its break was lost and the grid could
      // not be read again, the network still failing: the server refuses, and the game logs it.
      "Already broken",
      // A broadcast read or deleted from the inbox's list, which keeps what it loaded until a
      // change, after the clock has closed its window or a lost answer hid the delete that the
      // server made: the server knows no such broadcast, and the game logs so.
      "No such broadcast",
      // A match whose way back the network cuts, the rejoin and the search for the match moved
      // elsewhere both failing: the player is told that the match is lost and leaves the table.
      "[MULTIPLAYER] Cannot rejoin match",
      // The ticketed events' list that the network failed to bring, which the events' controller
      // asks for again a few times, counting down the tries left as an error each time.
      "[SpecialEventsController] Wait attempts",
  };
  /// Calls that only an online match makes, and every call.
  static constexpr const char* kTargets[] = {
      "*",          "*",        "AddMatchmaker",  "RemoveMatchmaker", "JoinMatch",
      "StartMatch", "EndMatch", "SendMatchState", "LeaveMatch",       "OpenApp"};

  static std::string IdOf(Player& player) {
    const auto answer = player.Do("call OpenApp {}")["answer"].AsString();
    return Json::Parse(answer)["user"]["id"].AsString();
  }
  static std::string NameOf(Player& player) {
    const auto answer = player.Do("call OpenApp {}")["answer"].AsString();
    return Json::Parse(answer)["user"]["name"].AsString();
  }

  /// Each fault ("none" for a round without one) with its weight.
  static std::vector<std::pair<std::string, int>> ParseFaults(const std::string& text) {
    std::vector<std::pair<std::string, int>> faults;
    for (const std::string& item : Split(text, ',')) {
      const auto parts = Split(item, '=');
      static const List<std::string> kKinds = {"fail", "stall", "lose", "cut", "offline", "none"};
      if (parts.Count() != 2 || !kKinds.Contains(parts[0])) {
        throw Error(Format("A fault is \"name=weight\", the name one of {0}, not \"{1}\"",
                           Join(", ", kKinds), item));
      }
      faults.emplace_back(parts[0], ParseInt(parts[1]));
    }
    return faults;
  }

  std::string InjectFault() {
    const auto target = [&] { return kTargets[random_() % std::size(kTargets)]; };
    const int times = 1 + static_cast<int>(random_() % 3);
    int total = 0;
    for (const auto& [name, weight] : faults_) total += weight;
    int drawn = static_cast<int>(random_() % total);
    std::string kind;
    for (const auto& [name, weight] : faults_) {
      if (drawn < weight) {
        kind = name;
        break;
      }
      drawn -= weight;
    }
    std::string fault;
    if (kind == "fail" || kind == "stall" || kind == "lose") {
      fault = Format("{0} {1} {2}", kind, target(), times);
    } else if (kind == "cut" || kind == "offline") {
      fault = kind;
    } else {
      return {};
    }
    anna().Do(fault);
    return fault;
  }

  void Heal() {
    anna().Do("heal");
    anna().Do("online");
  }

  /// Seated in the tombola's waiting room, Anna waits for the draw, which random taps would leave
  /// long before it comes: the clock is brought to it, and she watches it to its end screen.
  void WatchTheDraw() {
    Heal();
    // The round's last tap may have been the room's Leave, whose screen shows for a few frames
    // more as it goes: a seat left before its draw is not watched.
    anna().Step(2);
    if (!anna().Sees("WaitingTombolaPanel") && !anna().Sees("TombolaPanel") &&
        !anna().Sees("TombolaEndGame")) {
      std::cout << "[monkey] the tombola's waiting room was left as the round ended, on "
                << anna().Screen()["panels"].ToString() << std::endl;
      return;
    }
    ++drawsWaited_;
    anna().Skip(TimeSpan::FromSeconds(kDrawsApart));
    for (int waited = 0; waited < kLongestDraw && !anna().Sees("TombolaEndGame"); waited += 5) {
      anna().Step(5);
    }
    if (anna().Sees("TombolaEndGame")) {
      ++drawsEnded_;
      return;
    }
    // What kept it from its end, for the run's report.
    const Json screen = anna().Screen();
    std::string texts;
    for (const Json& text : screen["texts"].Items()) texts += " | " + text["text"].AsString();
    std::cout << "[monkey] a draw not seen to its end, on " << screen["panels"].ToString()
              << ", showing" << texts << std::endl;
  }

  /// Bruno meets no faults of his own, so a search of his ends within seconds: at a table, with
  /// Anna or with bots. Whether it still runs, as it may.
  bool BrunoWaitsForHisSearch() {
    if (!brunoSearchedAt_ || !bruno().Sees("JoinRoomSpinner")) {
      brunoSearchedAt_.Reset();
      return false;
    }
    const TimeSpan waited = Now(bruno()) - *brunoSearchedAt_;
    if (waited.TotalSeconds() < kLongestSearch) return true;
    ADD_FAILURE() << "Bruno's search has lasted " << waited.TotalSeconds()
                  << " s: " << bruno().Screen().ToString();
    brunoSearchedAt_.Reset();
    return false;
  }

  static DateTime Now(Player& player) {
    return DateTime::Parse(player.Do("clock")["now"].AsString());
  }

  void BrunoSearches() {
    bruno().Try("choose Table_1");
    if (!brunoSearchedAt_) brunoSearchedAt_ = Now(bruno());
  }

  /// A table where nothing has moved for long, as one that his own taps left paused under its menu
  /// or with his turn under its chat, would otherwise hold him for the rest of the run.
  bool BrunoHasIdledAtTheTable() {
    if (!brunoIdleSince_) brunoIdleSince_ = Now(bruno());
    return (Now(bruno()) - *brunoIdleSince_).TotalSeconds() >= kLongestIdle;
  }

  /// Back to the match from its menu, or away from the table by it; whatever covers the table, as
  /// its chat, is closed first.
  void BrunoGetsGoing() {
    brunoIdleSince_.Reset();
    const Json panels = bruno().Screen()["panels"];
    if (panels.Count() > 0 && panels[panels.Count() - 1].AsString() != "GameTablePanel") {
      bruno().Back();
      return;
    }
    if (bruno().CanTap("Main/Buttons/Resume") && random_() % 2 == 0) {
      bruno().Try("tap Main/Buttons/Resume");
      return;
    }
    for (const char* button : {"Strip/Menu", "Main/Buttons/Leave", "ConfirmLeave"}) {
      if (bruno().CanTap(button)) bruno().Try(Format("tap {0}", button));
    }
  }

  /// One thing that a real opponent would do now.
  void BrunoActs() {
    if (BrunoWaitsForHisSearch()) return;
    const Json turn = bruno().Do("turn");
    if (turn["atTable"].AsBool()) {
      // His turn counts as idling too while its move cannot be made, as under the table's chat.
      bool movedOn = false;
      if (turn["mine"].AsBool()) {
        movedOn = bruno().Try("move")["ok"].AsBool();
      } else if (turn.Contains("score")) {
        constexpr const char* kWaysOn[] = {"Choices/Rematch", "Choices/Continue", "Choices/Leave"};
        const char* way = kWaysOn[random_() % std::size(kWaysOn)];
        if (bruno().CanTap(way)) bruno().Try(Format("tap {0}", way));
        movedOn = true;  // the sheet offers a way on, which one of these rounds takes
      }
      if (movedOn) {
        brunoIdleSince_.Reset();
      } else if (BrunoHasIdledAtTheTable()) {
        BrunoGetsGoing();
      }
      return;
    }
    brunoIdleSince_.Reset();
    switch (random_() % 6) {
      case 0:
        BrunoSearches();
        break;
      case 1:
        bruno().Try("invite " + annaId_);
        bruno().Step(1);
        BrunoSearches();
        break;
      case 2:
        bruno().Do("monkey 10");
        break;
      default:
        // Where he is stuck, what both games logged is kept as for Anna.
        if (!IsAtHome(bruno()) && !ComeHome(bruno()) && !options_.logs.empty()) {
          KeepLogs(Format("-stuck-{0}", ++stuck_));
        }
    }
  }

  /// Ten seconds of frames.
  static constexpr int kLongNavigationFrames = 600;
  /// Seconds: a search, a second one and the bots, with time to spare.
  static constexpr double kLongestSearch = 20;
  /// Seconds at a table with neither his turn nor a score: a rival's turn that times out, twice.
  static constexpr double kLongestIdle = 60;
  /// More hands than a match of the longest length takes.
  static constexpr int kMostHands = 12;
  /// Seconds between two draws of the tombola, as it ships; and a draw's ninety numbers at most,
  /// with time to spare, after the wait for a later slot that a join failed before leaves.
  static constexpr int kDrawsApart = 300;
  static constexpr int kLongestDraw = kDrawsApart + 600;
  /// Token cards that a seat takes at most, as the tombola ships.
  static constexpr int kMostCardsASeat = 6;

  Options options_;
  Online online_;
  std::mt19937 random_;
  std::vector<std::pair<std::string, int>> faults_;
  std::string annaId_;
  std::string brunoName_;
  std::string brunoId_;
  /// The clubs that Anna founded again, as rounds left her in none that she could join or edit.
  int clubsFounded_ = 0;
  /// When Bruno's search began, while it runs.
  Optional<DateTime> brunoSearchedAt_;
  /// Since when Bruno has sat at a table with neither his turn nor a score.
  Optional<DateTime> brunoIdleSince_;
  /// How many times Anna's or Bruno's game could not come home.
  int stuck_ = 0;
  /// The server's last match row as Anna's game last started after a kill.
  int64_t startedAtRow_ = 0;
  int drawsWaited_ = 0;
  int drawsEnded_ = 0;
  int matchesPlayedOut_ = 0;
  int rounds_ = 0, roundsStartedAt_ = 0;
  std::map<std::string, int> seen_;
};

TEST(RoughPlayOnline, RandomTapsAgainstAServerThatFailsBreakNothing) {
  // TRESK_MONKEY_LOGS keeps what the games logged, as for the soak run.
  const char* logs = std::getenv("TRESK_MONKEY_LOGS");
  RoughOnline run({.seed = 31, .actionsPerRound = 40, .logs = logs ? logs : ""});
  for (int round = 0; round < 3; ++round) run.Play(120);
}

// Bruno's own random taps opened the table's chat at his turn, which keeps his cards from his
// taps, or its menu, which pauses the match: he still gets going, back to the match or away from
// the table, once it has idled a minute.
TEST(RoughPlayOnline, BrunoWhoseTurnIsCoveredAtTheTableDoesNotSitThereForGood) {
  for (const char* cover : {"ChatButton", "Strip/Menu"}) {
    SCOPED_TRACE(cover);
    RoughOnline run({.seed = 3});
    Player& bruno = run.bruno();
    bruno.Tap("Training");
    bruno.Tap("TwoPlayers/Start");
    bruno.Do("move");
    for (int waited = 0; !bruno.Do("turn")["mine"].AsBool(); ++waited) {
      ASSERT_LT(waited, 60) << "his turn never came back";
      bruno.Step(0.5);
    }
    const int plays = bruno.Do("turn")["plays"].AsInt();
    bruno.Tap(cover);
    bruno.Step(1);
    const auto movedOn = [&] {
      const Json turn = bruno.Do("turn");
      return !turn["atTable"].AsBool() || turn["plays"].AsInt() > plays;
    };
    for (int round = 0; round < 12 && !movedOn(); ++round) {
      run.BrunoTakesHisTurn();
      bruno.Step(10);
    }
    EXPECT_TRUE(movedOn()) << "still at the table: " << bruno.Screen().ToString();
  }
}

// A question left over home, as the device's of notifications, stood over the tombola's screen as
// the soak sat Anna down for a draw, its buttons over the tombola's: she declines it and takes her
// seat all the same.
TEST(RoughPlayOnline, ATombolaDrawIsTakenUnderAQuestionLeftOverHome) {
  RoughOnline run({.seed = 5, .everythingOpen = true});
  // Home's own popups closed, its question comes, and stays.
  for (int closed = 0; closed < 20 && !run.anna().Sees("SystemDialog"); ++closed) {
    run.anna().Try("tap Close");
    run.anna().Step(1);
  }
  run.anna().WaitFor("SystemDialog");
  run.PlayATombolaDraw();
  EXPECT_EQ(run.Draws().first, 1) << run.anna().Screen().ToString();
}

// The rounds asked to start at the tombola's draw start in a draw that Anna holds a seat in, taken
// through the minigames' hub and the join screen as a player takes it: the draw's Back leads to the
// join screen, and the join screen's away from the tombola, not back to a draw room with no draw.
TEST(RoughPlayOnline, RoundsAtTheTombolaStartInADrawThatAnnaIsSeatedAt) {
  RoughOnline run({.seed = 5, .withBruno = false, .everythingOpen = true, .at = "TombolaPanel"});
  Player& anna = run.anna();
  run.OpenTheRoundsPanel();
  ASSERT_TRUE(anna.Sees("TombolaPanel")) << anna.Screen().ToString();
  EXPECT_TRUE(anna.Where("CardView_0/Card/Overlay/Empty").IsNull()) << "her card in the draw";
  anna.Tap("TombolaPanel/Screen/TopBar/Back");
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  anna.Back();
  anna.WaitUntilGone("JoinTombolaPanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("TombolaPanel")) << anna.Screen().ToString();
  ASSERT_TRUE(ComeHome(anna));
  // The join screen's pages, turned by random taps to the free cards' or the paid cards', stay
  // there: the next round's way to the draw turns them back to the token cards'.
  for (const int side : {1, -1}) {
    TapTheTombolaOnTheHub(anna);
    anna.WaitFor("JoinTombolaPanel");
    anna.Step(2);
    anna.Do(Format("drag Pages {0} 0", side * 1400));
    anna.Step(2);
    EXPECT_FALSE(anna.CanTap("Play_tombola_tokenCard"));
    ASSERT_TRUE(ComeHome(anna));
    run.OpenTheRoundsPanel();
    EXPECT_TRUE(anna.Sees("TombolaPanel")) << anna.Screen().ToString();
    ASSERT_TRUE(ComeHome(anna));
  }
}

// The rounds asked to start at a player's card start at Bruno's, opened from the members of the
// club that Anna shares with him, with what she may do about him.
TEST(RoughPlayOnline, RoundsAtAPlayersCardStartAtBrunosFromTheClubsMembers) {
  RoughOnline run({.seed = 5, .everythingOpen = true, .at = "NewUserProfilePopup"});
  Player& anna = run.anna();
  run.OpenTheRoundsPanel();
  ASSERT_TRUE(anna.Sees("NewUserProfilePopup")) << anna.Screen().ToString();
  EXPECT_TRUE(anna.Sees("NewUserProfilePopup/AddFriend")) << "the card of another player";
  ASSERT_TRUE(ComeHome(anna));
  run.OpenTheRoundsPanel();
  EXPECT_TRUE(anna.Sees("NewUserProfilePopup")) << anna.Screen().ToString();
}

// The rounds asked to start at a club's info, its editor or its divisions start there, from the
// page of Anna's club, and once she has left it, from that of a club that she founds again.
TEST(RoughPlayOnline, RoundsAtAClubsScreensStartThereAlsoOnceAnnaHasLeftHerClub) {
  for (const char* panel : {"TeamInfoPanel", "TeamEditorPanel", "DivisionsPage"}) {
    SCOPED_TRACE(panel);
    RoughOnline run({.seed = 5, .everythingOpen = true, .at = panel});
    Player& anna = run.anna();
    run.OpenTheRoundsPanel();
    EXPECT_TRUE(anna.Sees(panel)) << anna.Screen().ToString();
    ASSERT_TRUE(ComeHome(anna));
    // Bruno leaves first: a founder leaves only a club of her own.
    club_journeys::Call(run.bruno(), "Club_Leave");
    club_journeys::Call(anna, "Club_Leave");
    run.OpenTheRoundsPanel();
    EXPECT_TRUE(anna.Sees(panel)) << anna.Screen().ToString();
  }
}

// The rounds asked to start at the refund's popup start at home with a match's stake offered back:
// Anna's game is killed at the table that the last round left her at, if its match cost her
// something, or else at the first table, which she sits at from home, and started again.
TEST(RoughPlayOnline, RoundsAtTheRefundStartAtHomeWithAKilledMatchsStakeOffered) {
  RoughOnline run(
      {.seed = 5, .withBruno = false, .everythingOpen = true, .at = "RefundTablePopup"});
  Player& anna = run.anna();
  // The first table's stake, which a second refund within the hour only tells lost.
  const auto offered = [&] {
    ASSERT_TRUE(anna.Sees("RefundTablePopup")) << anna.Screen().ToString();
    EXPECT_EQ(anna.Text("RefundCoins/Amount"), "100");
  };
  const std::string refund = "RefundTablePopup/Screen/Card/Body/Refund";
  run.OpenTheRoundsPanel();
  offered();
  anna.Tap(refund);
  anna.WaitUntilGone("RefundTablePopup");
  ASSERT_TRUE(ComeHome(anna));
  run.OpenTheRoundsPanel();
  offered();
  EXPECT_FALSE(anna.CanTap(refund));
  anna.Tap("RefundTablePopup/Screen/Card/Body/Close");
  anna.WaitUntilGone("RefundTablePopup");
  ASSERT_TRUE(ComeHome(anna));
  anna.Skip(TimeSpan::FromMinutes(61));
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  run.OpenTheRoundsPanel();
  offered();
  EXPECT_TRUE(anna.CanTap(refund));
  // The last round left her at the training's table, whose match costs nothing and has nothing to
  // give back: the round is killed at the first table instead, whose stake is told lost within the
  // hour.
  anna.Tap(refund);
  anna.WaitUntilGone("RefundTablePopup");
  ASSERT_TRUE(ComeHome(anna));
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  anna.WaitFor("GameTablePanel");
  run.OpenTheRoundsPanel();
  offered();
  EXPECT_FALSE(anna.CanTap(refund));
}

// The search finds Bruno, and Anna gives up while her device is still joining their match: that
// join ends late, yet opens no table, and the next table she taps is hers.
TEST(RoughPlayOnline, AJoinGivenUpWhileItsMatchIsJoinedLeavesTheNextTableFree) {
  Online online(2);
  online.SetTable("Table_1");
  online.StartAtHome();
  Player& anna = online[0];
  Player& bruno = online[1];
  anna.Do("stall JoinMatch 1");
  bruno.Do("choose Table_1");
  anna.Do("choose Table_1");
  anna.Tap("JoinRoomSpinner/Cancel");
  anna.WaitUntilGone("JoinRoomSpinner");
  anna.Do("heal");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  bruno.Kill();

  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
}

// Killed while she searches, while she plays Bruno, and while a rematch counts down, Anna's game
// always starts again, with the coins that the server holds and with her settings.
TEST(RoughPlayOnline, AGameKilledOnlineStartsAgainWithItsCoinsAndSettings) {
  Online online(2);
  online.SetTable("Table_1", R"({"points": 1})");
  online.StartAtHome();
  Player& anna = online[0];
  Player& bruno = online[1];
  anna.Tap("Settings");
  anna.Tap("Tabs/Rules");
  anna.Tap("Level/Next");
  anna.Back();
  anna.Step(2);

  std::mt19937 random(7);
  const auto soon = [&](double most) { return std::uniform_real_distribution(0.0, most)(random); };
  const auto sitDown = [&] {
    for (Player* player : online.All()) player->Do("choose Table_1");
    for (int round = 0; round < 300 && !online.Turns().All([](const Json& turn) {
           return turn["atTable"].AsBool();
         });
         ++round) {
      anna.Step(0.2);
    }
  };
  const auto killAndStartAgain = [&] {
    anna.Kill();
    ComeHome(bruno);
    anna.StartAtHome();
    // A match that the kill left unsettled offers its stake back.
    if (anna.Sees("RefundTablePopup")) anna.Tap(soon(1) < 0.5 ? "Refund" : "Close");
    ComeHome(anna);
    EXPECT_EQ(anna.Balance(), online.ServerCoins()[0]);
    anna.Tap("Settings");
    anna.Tap("Tabs/Rules");
    EXPECT_THAT(anna.Text("Variants/Level"), testing::HasSubstr("Hard"));
    ComeHome(anna);
  };
  // While the search runs, alone.
  anna.Do("choose Table_1");
  anna.Step(soon(5));
  killAndStartAgain();
  // In the middle of a hand against Bruno.
  sitDown();
  online.PlayMoves(static_cast<int>(soon(6)));
  killAndStartAgain();
  // Once the match is over and Bruno asks for a rematch, while its time runs.
  sitDown();
  for (auto scores = online.PlayHand(); !scores[0]["finished"].AsBool();) {
    for (Player* player : online.All()) player->Tap("Choices/Continue");
    scores = online.PlayHand();
  }
  bruno.Tap("Choices/Rematch");
  anna.Step(soon(10));
  killAndStartAgain();
}

/// A soak run, too long for every build: scripts/monkey runs it.
TEST(RoughPlayOnline, DISABLED_Soak) {
  const auto setting = [](const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return std::string(value ? value : otherwise);
  };
  const int actions = ParseInt(setting("TRESK_MONKEY_ACTIONS", "20000"));
  RoughOnline run(
      {.seed = ParseInt(setting("TRESK_MONKEY_SEED", "1")),
       .size = setting("TRESK_MONKEY_SIZE", "720x1280"),
       .language = setting("TRESK_MONKEY_LANGUAGE", "en"),
       .faults = setting("TRESK_MONKEY_FAULTS", "fail=1,stall=1,lose=1,cut=1,offline=1,none=5"),
       .days = ParseInt(setting("TRESK_MONKEY_DAYS", "1")),
       .actionsPerRound = ParseInt(setting("TRESK_MONKEY_ROUND", "50")),
       .logs = setting("TRESK_MONKEY_LOGS", ""),
       .withBruno = setting("TRESK_MONKEY_ALONE", "").empty(),
       .everythingOpen = true,
       .logLevel = setting("TRESK_LOG", ""),
       .at = setting("TRESK_MONKEY_AT", ""),
       .finishesMatches = true});
  for (int done = 0; done < actions; done += 1000) {
    const bool home = run.Play(std::min(1000, actions - done));
    std::cout << "[monkey] " << std::min(done + 1000, actions) << " actions, home "
              << (home ? "reached" : "NOT reached") << std::endl;
    run.NextDay();
    // A draw of the tombola every few days, which random taps seldom take a seat for.
    if (done % 5000 == 2000) run.PlayATombolaDraw();
  }
  const auto [waited, ended] = run.Draws();
  std::cout << "[monkey] tombola draws waited for: " << waited << ", seen to their end: " << ended
            << std::endl;
  std::cout << "[monkey] matches that Anna played out: " << run.MatchesPlayedOut() << std::endl;
  if (const auto [started, rounds] = run.RoundsStartedAt(); rounds > 0) {
    std::cout << "[monkey] rounds that started at " << setting("TRESK_MONKEY_AT", "") << ": "
              << started << " of " << rounds << std::endl;
  }
  std::cout << "[monkey] panels seen, with the rounds of actions that ended on each:";
  for (const auto& [panel, rounds] : run.Seen()) std::cout << " " << panel << "=" << rounds;
  std::cout << std::endl;
}

}  // namespace
}  // namespace tresk
