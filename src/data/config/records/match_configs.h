#pragma once

#include <cstdint>
#include <string>

#include "data/config/config_object.h"
#include "foundation/values/base_config.h"

// The timings and switches of a match.
namespace tresk::data {

/// Times are in seconds, unless the name says minutes.
struct SerializationGameTimeoutsConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"gameTimeouts"};
  void Fields(Archive& field) override;

  static constexpr float kDefaultSplashTimeout = 30;
  /// As the last run received it, since the splash comes before the configuration.
  static float SplashTimeout();
  void SaveSplashTimeout() const;

  int matchmakingTimeout = 25;
  int matchmakingTimeoutTreskone = 25;
  int addBot = 15;
  int normalTurn = 20;
  int continueMatch = 20;
  int rematch = 20;
  int firstTurn = 25;
  int maxRematches = 5;
  bool keepStarterOnRematch = false;
  bool disconnectOnApplicationPause = false;
  int maintenanceWarningFetchMinutes = 5;
  int maintenanceActiveFetchMinutes = 5;
  float splashTimeout = kDefaultSplashTimeout;
  bool splashWaitForControllers = true;
  float joinRoomCancelButtonEnabledDelay = 0;
  bool antiAutoClickerEnabled = false;
  int antiAutoClickerUserShowFrequencyMinutes = 15;
  int antiAutoClickerMatchesCheckIntervalTimeMinutes = 60;
  int antiAutoClickerMatches = 30;
  float allowOfflineFallbackAfterSeconds = 3;
  float matchmakingReconnectionWaitingSecToRetry = 3;
  float navigationTimeout = 5;
  bool hintSystemEnabled = false;
  /// The share of the turn that is left when the hint shows.
  float hintSystemThreshold = 0.6f;
  /// Despite its name, a number of games.
  int hintSystemActiveForDays = 0;
  float endMatchTimeout = 5;
  float timeBeforeEndMatchText = 5;
  bool socketInGamePingEnabled = false;
  float socketInGamePingInterval = 15;
  float socketInGamePingMaxTimeout = 8;
  bool socketInGamePingTableRestrictionActive = true;
  List<std::string> socketInGamePingActiveOnTables;
};

struct MatchesConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"matches"};
  void Fields(Archive& field) override;

  /// An online match may go on against bots.
  bool multiToOfflineRoomEnabled = false;
  /// Random joins use the listing matchmaker. The next two say so for invitations.
  bool matchmakingListingVersion = false;
  bool matchmakingListingVersionPwfTresk = false;
  bool matchmakingListingVersionPwfTreskone = false;
};

struct MatchmakingText {
  void Fields(Archive& field);

  std::string leanKey;
  float duration = 0;
};

/// The texts that are shown in turn while a match is searched for.
struct MatchmakingAnimationConfigData : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"matchmakingAnimation"};
  void Fields(Archive& field) override;

  List<MatchmakingText> twoPlayers;
  List<MatchmakingText> fourPlayers;
};

using SerializationMatchmakingAnimationConfig = BaseConfig<MatchmakingAnimationConfigData>;

struct TreskMatchmakingQuery {
  void Fields(Archive& field);

  bool leagueSameEnabled = false;
  bool leagueCloseEnabled = false;
  int64_t leagueCloseDelta = 0;
  bool leagueAnyEnabled = false;
  bool versionEnabled = false;
  bool notClubMembersEnabled = false;
  bool notClubMembersDisabled = false;
};

struct KorvexTreskMatchmakingConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"treskMatchmaking"};
  void Fields(Archive& field) override;

  TreskMatchmakingQuery query;
};

struct SerializationPrizeTimeoutsConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"prizeTimeouts"};
  void Fields(Archive& field) override;

  /// Hours between two refunds of a failed match.
  float refundEndMatchFailed = 0;
};

}  // namespace tresk::data
