#pragma once

#include <string>
#include <utility>

#include "platform/base/json.h"
#include "platform/base/ref.h"
#include "platform/net/realtime_records.h"

namespace tresk::multiplayer {

/// A joined match. The server may move it to another underlying match; its alias, which is its id
/// for everybody above the socket, stays.
class KorvexMatch : public RefCounted {
 public:
  explicit KorvexMatch(net::Match match) { UpdateInternalMatch(std::move(match)); }

  void UpdateInternalMatch(net::Match newMatch) {
    match_ = std::move(newMatch);
    alias_ = Json::TryParse(match_.Label).ValueOrDefault()["alias"].StringOr(match_.Id);
  }

  const std::string& Alias() const { return alias_; }
  const std::string& Id() const { return alias_; }
  const std::string& UnderlyingMatchId() const { return match_.Id; }
  bool WasMigrated() const { return alias_ != match_.Id; }

  bool Authoritative() const { return match_.Authoritative; }
  const std::string& Label() const { return match_.Label; }
  /// As they were at the last join.
  const List<net::UserPresence>& Presences() const { return match_.Presences; }
  int Size() const { return match_.Size; }
  const net::UserPresence& Self() const { return match_.Self; }

 private:
  net::Match match_;
  std::string alias_;
};

}  // namespace tresk::multiplayer
