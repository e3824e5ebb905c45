#pragma once

#include "multiplayer/compat/strategies.h"

namespace tresk::multiplayer {

/// A table's search as the matchmaker takes it: its matchmaking group is the match code; the
/// remote matchmaking configuration decides which leagues, versions and clubs meet.
class TreskKorvexArgsConverter final : public RefCounted, public IMatchArgsConverter {
 public:
  /// Refuses, with MatchmakingException, arguments that are not a table's search.
  std::pair<std::string, MatchmakerQuery> Convert(const Ref<MatchArgs>& args) override;
  /// Two seats for a group that ends in "2", four for any other.
  Ref<MatchArgs> Revert(const std::string& matchCode) override;
};

}  // namespace tresk::multiplayer
