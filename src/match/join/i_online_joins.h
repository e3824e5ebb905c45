#pragma once

#include "match/join/join_operation.h"

namespace tresk::match {

/// What the join controller needs of online play. While none is bound in the run's container, a
/// Multiplayer table is played against bots.
// TODO(multiplayer): implement this with the online operations, and bind it.
class IOnlineJoins {
 public:
  virtual ~IOnlineJoins() = default;

  virtual Ref<JoinOperation> CreateRandomSearch() = 0;
  /// The operation that sends, or accepts, the invite of these arguments.
  virtual Ref<JoinOperation> CreateInvite(const JoinOperationArgs& args) = 0;
  virtual Ref<JoinOperation> CreateRematch() = 0;
  virtual bool IsRandomSearch(const JoinOperation& op) const = 0;
  virtual bool IsRematch(const JoinOperation& op) const = 0;

  /// Absent without a live game session.
  virtual Optional<std::string> SessionId() const = 0;
  virtual Promise<> Leave() = 0;
};

}  // namespace tresk::match
