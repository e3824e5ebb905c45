#pragma once

#include "match/join/join_operation.h"

namespace tresk {
class IPromiseTimer;
}

namespace tresk::match {

class ITreskBotFactory;

/// Seats the player against bots that are dressed as users of about the player's standing. It needs
/// no server.
class OfflineJoinRandomOperation : public JoinOperation {
 public:
  /// Fixed players and a forced seed replay an earlier match's seats and deal.
  OfflineJoinRandomOperation(Handle<ITreskBotFactory> botFactory, Handle<IPromiseTimer> pt,
                             Optional<SeatedPlayers> fixedPlayers = {},
                             Optional<int> forcedSeed = {});

  data::PlayMode OpMode() const override { return data::PlayMode::SinglePlayer; }

 protected:
  Promise<JoinOperationResult> ConnectToRoom() override;

 private:
  SeatedPlayers SeatPlayers() const;
  Ref<data::TreskUser> MakeBotUser() const;

  Handle<ITreskBotFactory> botFactory_;
  Handle<IPromiseTimer> pt_;
  Optional<SeatedPlayers> fixedPlayers_;
  Optional<int> forcedSeed_;
};

/// The seed of the next deal against bots: the one `DealNextFrom` set, once, else the next of
/// `Random::OfDeals()`.
int NextDealSeed();
/// Has the next deal against bots come from `seed`, as a driver's test asks.
void DealNextFrom(int seed);

/// The offline join of a training table.
class TrainingOperation final : public OfflineJoinRandomOperation {
 public:
  TrainingOperation(Handle<ITreskBotFactory> botFactory, Handle<IPromiseTimer> pt,
                    Optional<SeatedPlayers> fixedPlayers = {})
      : OfflineJoinRandomOperation(std::move(botFactory), std::move(pt), std::move(fixedPlayers)) {}

  data::PlayMode OpMode() const override { return data::PlayMode::Training; }
};

}  // namespace tresk::match
