#pragma once

#include "match/join/i_online_joins.h"

namespace tresk {
class Container;
}
namespace tresk::multiplayer {
class IKorvexMultiplayerConfig;
class IMultiplayer;
}  // namespace tresk::multiplayer

namespace tresk::match {

class GameSessionProvider;

/// The multiplayer service of the run, bound in the container or registered with the services.
Handle<multiplayer::IMultiplayer> FindMultiplayer(Container& container);

/// The online operations, over the multiplayer service of the run. Without that service there is
/// no online play, and Multiplayer tables seat bots.
class OnlineJoins final : public RefCounted, public IOnlineJoins {
 public:
  void Inject(Container& container);

  bool Available() const override { return static_cast<bool>(multiplayer_); }
  Ref<JoinOperation> CreateRandomSearch() override;
  Ref<JoinOperation> CreateInvite(const JoinOperationArgs& args) override;
  Ref<JoinOperation> CreateRematch() override;
  bool IsRandomSearch(const JoinOperation& op) const override;
  bool IsRematch(const JoinOperation& op) const override;

  Optional<std::string> SessionId() const override;
  Promise<> Leave() override;

 private:
  Handle<multiplayer::IMultiplayer> multiplayer_;
  Handle<GameSessionProvider> sessions_;
  Handle<multiplayer::IKorvexMultiplayerConfig> config_;
};

}  // namespace tresk::match
