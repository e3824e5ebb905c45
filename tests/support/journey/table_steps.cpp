/*
 * Drives a running game and its server through the steps a journey is made of: developer settings,
 * chests, refunds, matches and held or lost answers. Steps that write server configuration only
 * take effect at the server's next start, so they belong before `Start` or between `Kill` and
 * `Start`. Steps on a `Player` tap objects by name, wait for what the tap brings and step on until
 * it rests. Deals, clock changes and network faults go through the text commands of `Player::Do`,
 * and a fault set by one step can stay on until a later step heals it.
 */
#include "support/journey/table_steps.h"

#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk {

// The id is taken while the game still runs, and the list is written while the server is down,
// since it is read at a start. The game is left quit, so the caller starts it again.
void MakeDeveloper(ServerProcess& server, Player& player) {
  const std::string id = UserId(player);
  player.Quit();
  server.Kill();
  server.WriteDevelopers({id});
  server.Start();
}

void OpenTheDeveloperPage(Player& player) {
  player.Tap("Settings");
  player.WaitFor("SettingsPanel");
  player.Step(1);
  player.Tap("Developer");
  player.WaitFor("DeveloperPanel");
  player.Step(1);
}

// The long first drag gives a known starting point whatever was scrolled before; then come at most
// 15 drags of 150, so 2250 in all. Running out of drags is not reported here: the caller's next
// step has to notice it. With `tap`, being in sight is not enough and the scroll goes on until the
// object can be tapped.
void ScrollTheDeveloperPageTo(Player& player, const std::string& name, bool tap) {
  player.Drag("Page", 0, -3000);
  player.Step(1);
  for (int drag = 0; drag < 15 && !(tap ? player.CanTap(name) : player.Sees(name)); ++drag) {
    player.Drag("Page", 0, 150);
    player.Step(1);
  }
}

void ChooseTheLanguage(Player& player, const std::string& language) {
  ScrollTheDeveloperPageTo(player, "Language", true);
  player.Tap("Language");
  player.Step(1);
  player.Tap(language);
  player.Step(1);
}

void MeetWeakBots(ServerProcess& server) {
  server.WriteConfig("difficulties.json", R"({"type": "botDifficulties", "tags": ["startup"],
      "content": {"training": "weak", "multiplayer": "weak", "multiplayer_treskone": "weak"}})");
}

void BotsAlwaysCome(ServerProcess& server) {
  server.WriteConfig("bots.json", R"({"type": "botMatchmaking", "tags": ["startup"],
      "content": {"firstMatches": 1000, "matches": -1, "botOnTimeout": true}})");
}

// Both bot files are needed: one makes a bot come to every match, the other makes it weak.
void PlayAgainstWeakBots(ServerProcess& server,
                         std::initializer_list<std::pair<std::string, std::string_view>> tables) {
  for (const auto& [id, fields] : tables) server.WriteTable(id, {fields});
  BotsAlwaysCome(server);
  MeetWeakBots(server);
}

namespace {

/// Full-screen ads once a player has played more than `games` matches.
void AdsAfter(ServerProcess& server, int games) {
  // Only one member of the shipped file is changed, so the other settings stay as they ship. The
  // searched text has to match that file to the letter, its spaces and the 3 included.
  const std::string shipped =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/ads/interstitial.json"));
  server.WriteConfig("interstitial.json",
                     Replace(shipped, R"("gamesWithoutInterstitial": 3)",
                             Format(R"("gamesWithoutInterstitial": {0})", games)));
}

}  // namespace

// Ads need more than 0 matches played, so the first match itself has none.
void AdsAfterTheFirstMatch(ServerProcess& server) { AdsAfter(server, 0); }

// More than -1 holds for a player with 0 matches, so ads may come at once.
void AdsInTheFirstMatch(ServerProcess& server) { AdsAfter(server, -1); }

void NewPlayersGetTokens(ServerProcess& server, int tokens) {
  const std::string newPlayer =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json"));
  // The closing brace is part of the searched text, so this matches only where `tokens` ends its
  // object. In the format `}}` stands for one brace: 50 gives `"tokens": 50}`.
  server.WriteConfig("new_player.json",
                     Replace(newPlayer, R"("tokens": 30})", Format(R"("tokens": {0}}})", tokens)));
}

// The clock command needs a running game, so the first run serves only to carry it; the second is
// the one that opens on the new date.
void StartAtHomeOnDate(ServerProcess& server, Player& player, const std::string& clock) {
  server.Start();
  player.Start();
  player.Do(clock);
  player.Kill();
  player.StartAtHome();
}

void OpenTheChest(Player& player, int frames) {
  player.WaitFor("ChestRedeemPanel");
  player.Step(1);
  player.Tap("Stage");
  player.Step(frames);
}

void AtTheRefundsOffer(Player& player) {
  player.WaitFor("RefundTablePopup/Refund");
  player.Step(1);
}

void TakeTheRefund(Player& player) {
  player.Tap("RefundTablePopup/Refund");
  player.WaitUntilGone("RefundTablePopup");
  player.Step(2);
}

// An empty `coins` chooses the panel that says the chest is already opened, any other value the
// one that reveals prizes. False means that the expected panel did not come within 30 seconds, and
// leaves the chest panel open. A wrong text or a toast only adds a failure: the panel is still
// closed and the result is true.
bool OpenTheChestWithItsAnswerLost(Player& player, const std::string& coins,
                                   const std::string& call) {
  player.Do("lose " + call + " 1");
  player.Tap("Stage");
  if (coins.empty()) {
    if (!player.SeesWithin("ChestRedeemPanel/AlreadyRedeemed", 30)) {
      ADD_FAILURE() << "the chest whose answer was lost is not shown opened";
      return false;
    }
    EXPECT_EQ(player.Text("ChestRedeemPanel/AlreadyRedeemed"),
              "Your chest has been opened: its prizes are already yours");
    EXPECT_FALSE(player.Sees("ChestRedeemPanel/Title"));
    // The toast's text is read only when the check fails, that is, when there is a toast to read.
    EXPECT_FALSE(player.SeesWithin("Toast", 2)) << player.Text("Toast");
    player.Tap("ChestRedeemPanel/Close");
    player.WaitUntilGone("ChestRedeemPanel");
    return true;
  }
  if (!player.SeesWithin("ChestRedeemPanel/Next", 30)) {
    ADD_FAILURE() << "the chest whose answer was lost does not show its prizes";
    return false;
  }
  EXPECT_EQ(player.Text("ChestRedeemPanel/Prizes/Coins/Tile/Amount"), coins);
  EXPECT_FALSE(player.Sees("ChestRedeemPanel/AlreadyRedeemed"));
  EXPECT_FALSE(player.Sees("Toast")) << player.Text("Toast");
  // Collect is looked for before each tap, so a chest that already offers it gets no Next; six
  // taps bound the loop.
  for (int tap = 0; tap < 6 && !player.CanTap("ChestRedeemPanel/Collect"); ++tap) {
    player.Tap("ChestRedeemPanel/Next");
    player.Step(1.5);
  }
  player.Tap("ChestRedeemPanel/Collect");
  player.WaitUntilGone("ChestRedeemPanel");
  return true;
}

bool RedeemTheChestWithItsAnswerLost(Player& player, const std::string& redeem,
                                     const std::string& coins, const std::string& call) {
  player.Tap(redeem);
  player.WaitFor("ChestRedeemPanel");
  player.Step(1);
  if (!OpenTheChestWithItsAnswerLost(player, coins, call)) return false;
  player.Step(2);
  // An offer still there fails the test but does not turn the result false.
  EXPECT_FALSE(player.Sees(redeem)) << "the chest offered again";
  return true;
}

void ChooseWithTheStartsAnswerLost(Player& player, const std::string& table) {
  for (const char* text : {"Request timeout", "while calling Api", "MatchDeniedException"}) {
    player.Expect(text);
  }
  player.Do("lose StartMatch 1");
  player.Do("choose " + table);
  player.Step(30);
  EXPECT_FALSE(player.Sees("GameTablePanel")) << "a table shown for a start given up";
}

void LeaveTheTableTo(Player& player, const std::string& panel, double seconds) {
  player.Tap("Choices/Leave");
  player.WaitFor(panel);
  player.Step(seconds);
  // Looked for only after the panel has settled, and closed once; `CloseTheTablesUnlocked` goes on
  // until no such popup is left.
  if (player.Sees("UnlockTablePopup")) {
    player.Tap("UnlockTablePopup/Close");
    player.WaitUntilGone("UnlockTablePopup");
    player.Step(1);
  }
}

bool PlayTheHandAndLeaveTo(Player& player, const std::string& panel, double seconds) {
  const bool won = player.Do("hand")["won"].AsBool();
  LeaveTheTableTo(player, panel, seconds);
  return won;
}

void CloseTheTablesUnlocked(Player& player) {
  while (player.Sees("UnlockTablePopup")) {
    player.Tap("UnlockTablePopup/Close");
    player.WaitUntilGone("UnlockTablePopup");
  }
}

void HomeFromTheChooser(Player& player) {
  player.Step(1);
  CloseTheTablesUnlocked(player);
  // A win past the tenth match asks for a rating, once.
  if (player.Sees("RatingPopup")) {
    player.Tap("RatingPopup/Close");
    player.WaitUntilGone("RatingPopup");
  }
  player.Tap("Back");
  player.WaitFor("New Home");
}

// The count starts at 1 because the first hand is played before the loop: with `mostHands` 3 there
// are at most two Continues. When the limit ends the loop, the returned hand has `finished` false.
Json PlayTheMatchOut(Player& player, int mostHands) {
  Json hand = player.Do("hand");
  for (int hands = 1; !hand["finished"].AsBool() && hands < mostHands; ++hands) {
    player.Tap("Choices/Continue");
    hand = player.Do("hand");
  }
  return hand;
}

// The push arrives between pause and resume, so the game meets its link on coming back, as with a
// notification tapped outside it.
void TapANotificationToTheStore(Player& player) {
  player.Do("pause");
  player.Do(R"(push {"link": "panelID=Store"})");
  player.Do("resume");
  player.WaitFor("Store");
}

void BuildTheTableAgain(Player& player) {
  TapANotificationToTheStore(player);
  player.Step(1);
  player.Back();
  player.WaitFor("GameTablePanel");
}

// Each of the 400 rounds plays a card or waits 0.2 s, so waiting alone gives up after 80 s. `FAIL`
// leaves only this function, so a caller that must stop too wraps the call in
// `ASSERT_NO_FATAL_FAILURE`.
void PlayUntilTheHandIsOver(Player& player) {
  for (int step = 0; step < 400; ++step) {
    const Json turn = player.Do("turn");
    if (turn["atTable"].AsBool() && turn["over"].AsBool()) return;
    if (turn["atTable"].AsBool() && turn["mine"].AsBool()) {
      player.Do("move");
    } else {
      player.Step(0.2);
    }
  }
  FAIL() << "the hand never ended";
}

// The caller sets the `EndMatch` fault first. The hand is played by single moves, which do not
// depend on the end screen that the fault holds back.
void WinAtTheFirstTableWithTheEndHeld(Player& player, const std::string& button) {
  player.Do(Format("deal {0}", kWonDeal));
  player.Do("choose Table_1");
  ASSERT_NO_FATAL_FAILURE(PlayUntilTheHandIsOver(player));
  player.Step(2);
  ASSERT_FALSE(player.Sees(button)) << "the answer is held";
}

// With `answeredAway` the answer lands while the store is open, and the table has to show the end
// on return; `heldFor` is then not used. Otherwise the table is rebuilt first, has to stay without
// `button`, and gets the answer while it shows.
void HealTheHeldEnd(Player& player, bool answeredAway, double heldFor, const std::string& button) {
  if (answeredAway) {
    TapANotificationToTheStore(player);
    player.Do("heal EndMatch");
    player.Step(3);
    player.Back();
    player.WaitFor("GameTablePanel");
  } else {
    BuildTheTableAgain(player);
    player.Step(heldFor);
    EXPECT_FALSE(player.Sees(button)) << "the answer is held";
    player.Do("heal EndMatch");
  }
  player.WaitFor(button);
  player.Step(1.5);
}

// Returns without leaving the table on a win; after a loss it goes back to the chooser, where the
// next `choose` starts. Twelve losses throw, so no later step runs without a win.
void WinAtTheFirstTable(Player& player) {
  for (int attempt = 0; attempt < 12; ++attempt) {
    player.Do(Format("deal {0}", kWonDeal));
    player.Do("choose Table_1");
    const Json hand = PlayTheMatchOut(player, 100);
    if (hand["won"].AsBool()) return;
    player.Tap("Choices/Leave");
    player.WaitFor("ChooseTablePanel");
    player.Step(1);
  }
  throw InvalidOperationError("No match was won");
}

std::string DropTheSocketAsTheAnswerComes(Player& player, const std::string& call,
                                          const std::function<bool()>& waiting) {
  // Connecting has to fail before the cut, or the socket could come back; healing only `call` then
  // lets its answer through while `Connect` still fails.
  player.Do("fail Connect always");
  player.Do("cut");
  player.Do("heal " + call);
  double waited = 0;
  std::string told;
  // Time is counted in half seconds: if `waiting` holds for 11 looks, `waited` is 5.5 and passes
  // the bound of 10 below. The 40 only keeps a wait that never ends from hanging the test.
  for (; waited < 40 && waiting(); waited += 0.5) told += player.ToastsWithin(0.5);
  EXPECT_LT(waited, 10) << "the table's limit is 5 s";
  return told;
}

bool SitsAtATableOnceTheSocketIsBack(Player& player) {
  // Without a name this lifts the `Connect` fault too, which `DropTheSocketAsTheAnswerComes`
  // leaves on.
  player.Do("heal");
  player.Step(10);
  EXPECT_TRUE(player.Do("match-id")["matchId"].IsNull()) << "no online match besides";
  return player.Sees("GameTablePanel");
}

std::string AroundTheRoundsEnd(Player& player, DateTime end, const std::function<bool()>& offered) {
  std::string where;
  // Each offset counts from `end`, not from the stop before: -1, 167, 143, 1, -23 and 145 hours.
  // The order matters, since the clock has to jump both forwards and backwards over the end.
  for (const int hours : {-1, 7 * 24 - 1, 6 * 24 - 1, 1, -23, 6 * 24 + 1}) {
    player.Do("clock " + (end + TimeSpan::FromHours(hours)).ToString("O"));
    player.Kill();
    player.StartAtHome();
    player.Step(3);
    if (offered()) where += Format(" at {0}h;", hours);
  }
  return where;
}

// A result equal to `most` may mean that the chest is still open; a smaller one means that its
// screen has gone.
int CollectTheChest(Player& player, int most, double seconds) {
  int taps = 0;
  for (; taps < most && player.Sees("ChestRedeemPanel/Screen"); ++taps) {
    player.Tap(player.CanTap("Next") ? "Next" : "Collect");
    player.Step(seconds);
  }
  return taps;
}

}  // namespace tresk
