/*
 * Creates the joins that need the server and answers for their kind and for the current session.
 * The operations and `Leave` work with the handles that `Inject` fills, so it has to run first. A
 * join's kind is read from its class, not from a stored flag.
 */
#include "match/join/online_joins.h"

#include "foundation/services/services.h"
#include "match/join/game_session_provider.h"
#include "match/join/online_join_operations.h"
#include "multiplayer/compat/strategies.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

Handle<multiplayer::IMultiplayer> FindMultiplayer(Container& container) {
  // The container's own binding goes first; the registered service is asked only when there is
  // none.
  if (const auto bound = container.TryResolve<multiplayer::IMultiplayer>()) return bound;
  return Services::GetIfRegistered<multiplayer::IMultiplayer>();
}

void OnlineJoins::Inject(Container& container) {
  multiplayer_ = FindMultiplayer(container);
  sessions_ = container.Resolve<GameSessionProvider>();
  config_ = container.TryResolve<multiplayer::IKorvexMultiplayerConfig>();
}

Ref<JoinOperation> OnlineJoins::CreateRandomSearch() {
  return MakeRef<OnlineJoinRandomOperation>(multiplayer_, sessions_);
}

Ref<JoinOperation> OnlineJoins::CreateInvite(const JoinOperationArgs& args) {
  switch (args.inviteType) {
    case InviteType::Outgoing:
    case InviteType::ClubChallenge:
      return MakeRef<OnlineSendInviteOperation>(multiplayer_, sessions_, config_);
    case InviteType::Incoming:
    case InviteType::ClubChallengeIncoming:
      return MakeRef<OnlineJoinInviteOperation>(multiplayer_, sessions_, config_);
  }
  // Reached by an invite type that no case names: the join is then empty, and the caller has to
  // expect that.
  return {};
}

Ref<JoinOperation> OnlineJoins::CreateRematch() {
  return MakeRef<OnlineRematchOperation>(multiplayer_, sessions_);
}

bool OnlineJoins::IsRandomSearch(const JoinOperation& op) const {
  // `typeid` compares the exact class, so a class derived from the random search would not count
  // as one, as it would with `dynamic_cast`.
  return typeid(op) == typeid(OnlineJoinRandomOperation);
}

bool OnlineJoins::IsRematch(const JoinOperation& op) const {
  return typeid(op) == typeid(OnlineRematchOperation);
}

Optional<std::string> OnlineJoins::SessionId() const {
  const auto session = sessions_->GameSession();
  if (!session) return {};
  return session->SessionId();
}

Promise<> OnlineJoins::Leave() {
  const auto session = sessions_->GameSession();
  // Without a session there is nothing to leave, and the promise is fulfilled at once.
  if (!multiplayer_ || !session) co_return;
  co_await multiplayer_->Leave(session);
}

}  // namespace tresk::match
