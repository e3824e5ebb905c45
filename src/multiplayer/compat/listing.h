#pragma once

#include <string>

#include "multiplayer/compat/korvex_multiplayer_async.h"
#include "multiplayer/realtime/korvex_match.h"
#include "platform/base/archive.h"
#include "platform/net/realtime_records.h"

// The records of the listing way, for the layer's own files: the random match and the challenges.
namespace tresk::multiplayer {

/// A listed match that fails to start is tried once more.
inline constexpr int kListingTries = 2;

/// How long a search, or the start of a listed match, may take.
inline TimeSpan SearchTimeLimit(const IKorvexMultiplayerConfig& config) {
  const auto retry = config.MatchMakingRetry();
  return TimeSpan::FromSeconds(retry.Delay.TotalSeconds() * retry.MaxAttempts);
}

struct KorvexMultiplayerAsync::CreateMatchListingRpcPayload {
  struct CreateMatchListingRpcPayloadParameters {
    void Fields(Archive& field) {
      field("maxPlayers", maxPlayers);
      field("query", query);
      field("properties", properties);
      field("teamPreferences", teamPreferences);
    }

    int maxPlayers = 0;
    std::string query;
    Json properties = Json::Object();
    Optional<net::TextMap> teamPreferences;
  };

  void Fields(Archive& field) {
    field("userIds", userIds);
    field("parameters", parameters);
  }

  List<std::string> userIds;
  CreateMatchListingRpcPayloadParameters parameters;
};

struct KorvexMultiplayerAsync::ListingSearch {
  CreateMatchListingRpcPayload request;
  /// What the player carries into the listed match.
  net::TextMap metadata;
  MatchmakerQueryArguments arguments;
};

struct KorvexMultiplayerAsync::StartedMatch {
  Ref<KorvexMatch> match;
  net::MatchState start;
};

}  // namespace tresk::multiplayer
