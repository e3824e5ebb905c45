#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"

namespace tresk::match {

struct MatchMigratedArgs {
  std::string MatchAlias;
  std::string MigratedFrom;
  std::string MigratedTo;
};

/// What a table hears of the link that carries its online match: a rejoin after the socket was
/// down, and a move of the match to another id. The service that keeps the one current match is it.
class IRealtimeMatch {
 public:
  virtual ~IRealtimeMatch() = default;

  /// After a rejoin or a migration; false if the match is lost.
  Event<bool> Reconnected;
  Event<const MatchMigratedArgs&> Migrated;
};

/// How a table finds that service once it exists, never making it: the folder that keeps it adds
/// `app.Add(RealtimeMatchSource{...})`.
struct RealtimeMatchSource {
  Func<Ref<IRealtimeMatch>()> existing;
};

/// The first that a source gives; none while no online match was ever joined.
Ref<IRealtimeMatch> ExistingRealtimeMatch();

}  // namespace tresk::match
