/*
 * Creates the operations of online play and answers for the session that they leave behind. Inject
 * must run first, since it fetches the handles that are passed to each new operation. The session
 * provider links the two halves: an operation stores its session there, and SessionId and Leave
 * read it back.
 */
#include "multiplayer/joins/online_joins.h"

#include "match/join/game_session_provider.h"
#include "match/session/i_multiplayer.h"
#include "multiplayer/compat/strategies.h"
#include "multiplayer/joins/online_join_operations.h"
#include "platform/engine/scene/container.h"

namespace tresk::multiplayer {

void OnlineJoins::Inject(Container& container) {
  multiplayer_ = match::FindMultiplayer(container);
  sessions_ = container.Resolve<match::GameSessionProvider>();
  config_ = container.TryResolve<IKorvexMultiplayerConfig>();
}

Ref<match::JoinOperation> OnlineJoins::CreateRandomSearch() {
  return MakeRef<OnlineJoinRandomOperation>(multiplayer_, sessions_);
}

Ref<match::JoinOperation> OnlineJoins::CreateInvite(const match::JoinOperationArgs& args) {
  switch (args.inviteType) {
    case match::InviteType::Outgoing:
    case match::InviteType::ClubChallenge:
      return MakeRef<OnlineSendInviteOperation>(multiplayer_, sessions_, config_);
    case match::InviteType::Incoming:
    case match::InviteType::ClubChallengeIncoming:
      return MakeRef<OnlineJoinInviteOperation>(multiplayer_, sessions_, config_);
  }
  // Reached only by an invite type outside the four above; the caller then gets an empty
  // reference.
  return {};
}

Ref<match::JoinOperation> OnlineJoins::CreateRematch() {
  return MakeRef<OnlineRematchOperation>(multiplayer_, sessions_);
}

bool OnlineJoins::IsRandomSearch(const match::JoinOperation& op) const {
  // Compares the exact type, which is enough because the operation classes are final.
  return typeid(op) == typeid(OnlineJoinRandomOperation);
}

bool OnlineJoins::IsRematch(const match::JoinOperation& op) const {
  return typeid(op) == typeid(OnlineRematchOperation);
}

Optional<std::string> OnlineJoins::SessionId() const {
  const auto session = sessions_->GameSession();
  if (!session) return {};
  return session->SessionId();
}

Promise<> OnlineJoins::Leave() {
  const auto session = sessions_->GameSession();
  // Without a multiplayer service or a session there is nothing to leave, and the promise
  // completes at once.
  if (!multiplayer_ || !session) co_return;
  co_await multiplayer_->Leave(session);
}

}  // namespace tresk::multiplayer
