#pragma once

#include <string>

#include "support/journey/online.h"

namespace tresk {

/// People who meet at a table that one hand decides, and count their coins.
class OnlineTable : public testing::Test {
 public:
  explicit OnlineTable(int people = 2, PlayerOptions options = {}) : online(people, options) {}

  void StartAt(const std::string& tableId, const std::string& fields = R"({"points": 1})") {
    tableId_ = tableId;
    online.SetTable(tableId, fields);
    online.StartAtHome();
    before_ = online.Coins();
  }

  /// All tap the table, one after another with `apart` seconds between, and get the same deal on
  /// seats of their own.
  void SitDown(double apart = 0) {
    // Each finds the table first, so that the taps on it come `apart` and no later.
    for (Player* player : online.All()) player->Do("centre " + tableId_);
    for (Player* player : online.All()) {
      if (apart > 0 && player != &online[0]) online[0].Step(apart);
      player->Tap(tableId_ + "/PlayNow");
    }
    WaitForTheDeal();
  }

  /// Plays it out: every sheet mirrors the others', and the winners' side is the same on all.
  void PlayItOut() {
    auto scores = online.PlayHand();
    while (!scores[0]["finished"].AsBool()) {
      for (Player* player : online.All()) player->Tap("Choices/Continue");
      scores = online.PlayHand();
    }
    for (const Json& score : scores) {
      EXPECT_TRUE(score["finished"].AsBool());
      const bool sameSide = score["Ours"] == scores[0]["Ours"];
      EXPECT_EQ(score[sameSide ? "Theirs" : "Ours"], scores[0]["Theirs"]);
      EXPECT_EQ(score["won"] == scores[0]["won"], sameSide);
    }
    results_.Add(scores);
  }

  void Rematch() {
    for (Player* player : online.All()) player->Tap("Choices/Rematch");
    WaitForTheDeal();
  }

  /// A win pays the jackpot, twice the bet, and a draw gives the bet back: so says the server, and
  /// so do the players' own screens.
  void LeaveAndCountCoins() {
    for (Player* player : online.All()) {
      // One whose end screen counts down to its end while the others leave goes back to the tables
      // by itself, as a player who asks for no rematch does, also while this waits to tap Leave.
      for (int tries = 0; tries < 600 && !player->Sees("ChooseTablePanel"); ++tries) {
        if (player->CanTap("Choices/Leave")) {
          player->Tap("Choices/Leave");
          break;
        }
        player->Step(0.1);
      }
      player->WaitFor("ChooseTablePanel");
    }
    List<int> expected;
    for (int i = 0; i < online.Count(); ++i) {
      int change = 0;
      for (const auto& scores : results_) {
        const bool drawn = !scores.Any([](const Json& score) { return score["won"].AsBool(); });
        change += drawn ? 0 : scores[i]["won"].AsBool() ? 100 : -100;
      }
      expected.Add(before_[i] + change);
    }
    std::string won;
    for (const auto& scores : results_) {
      for (const Json& score : scores) won += score["won"].AsBool() ? "W" : "-";
      won += " ";
    }
    EXPECT_EQ(online.ServerCoins(), expected) << won;
    EXPECT_EQ(online.Coins(), expected) << won;
  }

  /// Waits until all sit at a new hand, dealt alike on every device.
  void WaitForTheDeal() {
    for (int round = 0; round < 300; ++round) {
      const auto turns = online.Turns();
      const bool seated = turns.All(
          [](const Json& turn) { return turn["atTable"].AsBool() && !turn["over"].AsBool(); });
      if (!seated) {
        online[0].Step(0.2);
        continue;
      }
      for (const Json& turn : turns) EXPECT_EQ(turn["deal"], turns[0]["deal"]);
      const auto seats = turns.Select([](const Json& turn) { return turn["seat"].AsInt(); });
      EXPECT_EQ(seats.Distinct().Count(), online.Count());
      EXPECT_FALSE(deals.Contains(turns[0]["deal"].AsString())) << "a deal of its own";
      deals.Add(turns[0]["deal"].AsString());
      return;
    }
    throw TimeoutError("They never sat down together");
  }

  Online online;
  List<std::string> deals;

 private:
  std::string tableId_;
  List<int> before_;
  List<List<Json>> results_;
};

}  // namespace tresk
