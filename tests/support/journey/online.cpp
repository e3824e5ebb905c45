/*
 * Runs several game processes against one server and plays them through hands of cards by asking
 * each device whose turn it is. The server is up before the players are made, since they are given
 * its address; tables are set next, and only then do the players go to the home screen, which also
 * records their user ids. The first player has a special part: the others are tied to it, and
 * waiting is done by stepping it, which moves the clock they share.
 */
#include "support/journey/online.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

// Far more than a hand of four seats, played at the slowest.
constexpr int kMostRounds = 4000;
// The clock plays a seat whose time is up within its turn's time, some 25 seconds at most: a table
// that nobody's move has changed for far longer stands still.
constexpr double kStillSeconds = 120;

}  // namespace

Online::Online(int people, PlayerOptions options) : options_(std::move(options)) {
  options_.server = server.Address();
  // The first player is made with `with` as the caller gave it, and the later ones with the first.
  // `options_` keeps that pointer afterwards, for the newcomers of `Renew`.
  for (int i = 0; i < people; ++i) {
    players_.push_back(std::make_unique<Player>(options_));
    options_.with = players_.front().get();
  }
}

// The players quit before their server goes.
Online::~Online() { players_.clear(); }

List<Player*> Online::All() const {
  List<Player*> all;
  for (const auto& player : players_) all.Add(player.get());
  return all;
}

void Online::SetTable(const std::string& id, const std::string& fields) {
  // The client counts the seats from the group's last letter.
  const Json changes = Json::Parse(fields);
  // Without a `players` field the table counts as one for two: `{"points": 1}` gives the suffix
  // "_2", and `{"players": 4}` gives "_4".
  const bool two = !changes.Contains("players") || changes["players"] == Json(2);
  const Json group = Json::Object({{"matchmakingGroup", id + (two ? "_2" : "_4")}});
  server.WriteTable(id, {R"({"fallbackToOffline": true})", group.ToString(), fields});
  server.Start();
}

void Online::StartAtHome() {
  for (Player* player : All()) player->StartAtHome();
  userIds_ = All().Select([](Player* player) { return UserId(*player); });
}

Player& Online::Renew(int index) {
  // The first cannot be replaced, because `options_.with` points to it. `StartAtHome` must have
  // run before, as it fills the `userIds_` entry that is overwritten below.
  if (index <= 0 || index >= Count()) throw ArgumentError("Only a companion is renewed");
  Player& gone = *players_[index];
  if (gone.IsPlaying()) gone.Kill();
  players_[index] = std::make_unique<Player>(options_);
  Player& newcomer = *players_[index];
  newcomer.StartAtHome();
  userIds_[index] = UserId(newcomer);
  return newcomer;
}

void Online::PlayOnly(std::initializer_list<const Player*> players) {
  for (Player* player : All()) {
    // Players are matched by address. Those killed stay in `players_`, so indices hold, but `All`
    // still lists them.
    if (std::ranges::find(players, player) == players.end() && player->IsPlaying()) player->Kill();
  }
}

List<Json> Online::Turns() {
  return All().Select([](Player* player) { return player->Do("turn"); });
}

void Online::PlayMoves(int moves) {
  for (int round = 0; moves > 0; ++round) {
    // Moves and waits both count as rounds, so the limit is for the whole call and not for each
    // move.
    if (round == kMostRounds) throw TimeoutError("Nobody's turn came");
    const auto turns = Turns();
    const int mover = turns.FindIndex([](const Json& turn) { return turn["mine"].BoolOr(false); });
    if (mover < 0) {
      (*this)[0].Step(0.1);
      continue;
    }
    (*this)[mover].Do("move");
    --moves;
  }
  (*this)[0].Step(1);
}

List<Json> Online::PlayHandUntil(const std::function<bool(const List<Json>&)>& over) {
  std::string told;
  double stillFor = 0;
  for (int round = 0; round < kMostRounds; ++round) {
    const auto turns = Turns();
    // Asked before anybody moves, so a hand that is already over is returned untouched.
    if (over(turns)) return turns;
    const std::string now =
        Join("\n", turns.Select([](const Json& turn) { return turn.ToString(); }));
    // Any change in what any device tells starts the count again. It grows by 0.1 for each wait,
    // so about 1200 waits without a change end the hand with an error that shows every device's
    // turn.
    stillFor = now == told ? stillFor : 0;
    told = now;
    if (stillFor >= kStillSeconds) {
      throw TimeoutError(
          Format("The table stood still for {0} s. Each device's turn:\n{1}", kStillSeconds, now));
    }
    bool moved = false;
    // All whose turn it was in the same snapshot move before the devices are asked again; the
    // clock is stepped only if nobody could.
    for (int i = 0; i < Count(); ++i) {
      if (!turns[i]["mine"].BoolOr(false)) continue;
      (*this)[i].Do("move");
      moved = true;
    }
    if (moved) continue;
    (*this)[0].Step(0.1);
    stillFor += 0.1;
  }
  throw TimeoutError("The hand never ended");
}

List<Json> Online::PlayHand() {
  return PlayHandUntil([](const List<Json>& turns) {
           return turns.All([](const Json& turn) { return turn.Contains("score"); });
         })
      .Select([](const Json& turn) { return turn["score"]; });
}

// The other devices may not show their score yet when this returns.
Json Online::PlayHandUntilTheSheetOf(int index) {
  return PlayHandUntil(
      [index](const List<Json>& turns) { return turns[index].Contains("score"); })[index]["score"];
}

List<int> Online::Coins() {
  (*this)[0].Step(4);
  return All().Select([](Player* player) { return static_cast<int>(player->Balance()); });
}

List<int> Online::ServerCoins() {
  const auto request = Json::Object({{"userIds", ToJsonValue(userIds_)}});
  // The request goes through the first player's game, which must be running. Its `answer` is
  // itself JSON text and is parsed once more, and the coins come in the order of the profiles
  // there.
  const auto answer = (*this)[0].Do("call TreskUser_GetFriendsByIds " + request.ToString());
  return Json::Parse(answer["answer"].AsString())["profiles"].Items().Select(
      [](const Json& profile) { return profile["coins"].AsInt(); });
}

}  // namespace tresk
