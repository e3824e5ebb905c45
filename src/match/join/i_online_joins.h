#pragma once

#include "match/join/join_operation.h"

namespace tresk::match {

/// What the join controller needs of online play. While none is bound in the run's container, or
/// it is not available, a Multiplayer table is played against bots.
class IOnlineJoins {
 public:
  virtual ~IOnlineJoins() = default;

  /// Whether there is a way to play online at all.
  virtual bool Available() const = 0;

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
