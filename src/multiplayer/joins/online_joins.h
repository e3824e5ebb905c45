#pragma once

#include "match/join/i_online_joins.h"

namespace tresk {
class Container;
}
namespace tresk::match {
class GameSessionProvider;
class IMultiplayer;
}  // namespace tresk::match

namespace tresk::multiplayer {

class IKorvexMultiplayerConfig;

/// The online operations, over the multiplayer service of the run. Without that service there is
/// no online play, and Multiplayer tables seat bots.
class OnlineJoins final : public RefCounted, public match::IOnlineJoins {
 public:
  void Inject(Container& container);

  bool Available() const override { return static_cast<bool>(multiplayer_); }
  Ref<match::JoinOperation> CreateRandomSearch() override;
  Ref<match::JoinOperation> CreateInvite(const match::JoinOperationArgs& args) override;
  Ref<match::JoinOperation> CreateRematch() override;
  bool IsRandomSearch(const match::JoinOperation& op) const override;
  bool IsRematch(const match::JoinOperation& op) const override;

  Optional<std::string> SessionId() const override;
  Promise<> Leave() override;

 private:
  Handle<match::IMultiplayer> multiplayer_;
  Handle<match::GameSessionProvider> sessions_;
  Handle<IKorvexMultiplayerConfig> config_;
};

}  // namespace tresk::multiplayer
