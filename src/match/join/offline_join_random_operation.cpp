/*
 * Makes up a match without a server: the player takes the first seat, bots fill the rest, and a
 * seed goes with them for the deal. `ConnectToRoom` may first pretend to search, then checks for
 * cancellation before it draws anything. Players and a seed given to the constructor replace the
 * drawn ones.
 */
#include "match/join/offline_join_random_operation.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/join/tresk_bot_factory.h"
#include "navigation/suppliers.h"
#include "platform/base/random.h"
#include "platform/base/static.h"

namespace tresk::match {
namespace {

using IntLimits = std::numeric_limits<int>;

constexpr float kPretendedSearchSeconds = 3;
constexpr int kTopLeague = 7;
constexpr int kLeagueWithoutBots = 4;
constexpr int kLowestBaseLevel = 9;
constexpr int kLevelSpreadPercent = 30;
constexpr int kGoldenNamePercent = 15;

const Static<Optional<int>> nextDeal;

// The draw lies within one league of the user's, kept from 0 to 7. A draw of 4 is moved on: to 5
// for a user in 3 or 4, to 3 for a user in 5, so a bot can end up two leagues away.
int DrawLeague(int userLeague) {
  const int league = std::clamp(userLeague + Random::Shared().Next(-1, 2), 0, kTopLeague);
  if (league != kLeagueWithoutBots) return league;
  return userLeague <= kLeagueWithoutBots ? league + 1 : league - 1;
}

int DrawLevel(int userLevel) {
  // 64 bits, because a high level times up to 130 can exceed an int. A user at level 3 counts as
  // 9, so the bot lands between 9 * 70 / 100 = 6 and 9 * 130 / 100 = 11.
  const int64_t percent =
      100 + Random::Shared().Next(-kLevelSpreadPercent, kLevelSpreadPercent + 1);
  const int64_t level = std::max(kLowestBaseLevel, userLevel) * percent / 100;
  return static_cast<int>(std::clamp<int64_t>(level, 1, IntLimits::max()));
}

}  // namespace

int NextDealSeed() {
  // The exchange clears the set seed as it reads it, so it serves one deal only.
  if (const Optional<int> set = std::exchange(*nextDeal, {})) return *set;
  return Random::OfDeals().Next(IntLimits::min(), IntLimits::max());
}

void DealNextFrom(int seed) { *nextDeal = seed; }

OfflineJoinRandomOperation::OfflineJoinRandomOperation(Handle<ITreskBotFactory> botFactory,
                                                       Handle<IPromiseTimer> pt,
                                                       Optional<SeatedPlayers> fixedPlayers,
                                                       Optional<int> forcedSeed)
    : botFactory_(std::move(botFactory)),
      pt_(std::move(pt)),
      fixedPlayers_(std::move(fixedPlayers)),
      forcedSeed_(forcedSeed) {}

Promise<JoinOperationResult> OfflineJoinRandomOperation::ConnectToRoom() {
  // A player still in the first run is not kept waiting for a search.
  if (JoinArgs.forceSinglePlayer && navigation::FirstTimeFlowCompleted()) {
    co_await pt_->WaitFor(kPretendedSearchSeconds);
  }
  // Checked after the wait, during which the join may have been called off, and before
  // `NextDealSeed`, so that a cancelled join does not use up a set seed.
  if (!cancellation_) throw CancelledError();
  cancellation_->Token().ThrowIfCancellationRequested();

  SeatedPlayers players = fixedPlayers_ ? *fixedPlayers_ : SeatPlayers();
  const int seed = forcedSeed_ ? *forcedSeed_ : NextDealSeed();
  co_return JoinOperationResult{std::move(players), seed};
}

SeatedPlayers OfflineJoinRandomOperation::SeatPlayers() const {
  SeatedPlayers players{JoinArgs.currentUser};
  while (players.Count() < JoinArgs.table->maxPlayers) players.Add(MakeBotUser());
  return players;
}

Ref<data::TreskUser> OfflineJoinRandomOperation::MakeBotUser() const {
  const BotPlayer bot = botFactory_->CreateBot({});
  const int league = DrawLeague(JoinArgs.currentUser->League().CurrentLeague());
  ServiceLocator::Log()->Debug("Created bot with name {0} and league {1}", bot.Name, league);

  auto user = MakeRef<data::TreskUser>();
  user->UserId = bot.PlayerId;
  user->name = bot.Name;
  user->SetLevel(DrawLevel(JoinArgs.currentUser->Level()));
  user->league.currentLeague = league;
  user->goldenPass = Random::Shared().Next(100) < kGoldenNamePercent ? 1 : 0;
  user->Scudetti = Random::Shared().Next(league / 2 + 1);
  return user;
}

}  // namespace tresk::match
