/*
 * Maps the match settings to their configuration keys and carries the splash timeout over from one
 * run to the next. Each Fields method pairs a key with the member that holds its value, and
 * structures nested in a configuration, such as the matchmaking query, list their own keys. The
 * splash timeout also goes through the preferences: SaveSplashTimeout writes the value this object
 * holds, and the static SplashTimeout reads it back without needing a configuration object.
 */
#include "data/config/records/match_configs.h"

#include "foundation/preferences/selectable_prefs.h"

namespace tresk::data {
namespace {

// Shared by the reader and the writer below. If they used different keys, the saved timeout would
// not be found and the default would be returned.
constexpr std::string_view kSplashTimeoutKey = "GameTimeouts.SplashTimeout";

}  // namespace

void SerializationGameTimeoutsConfig::Fields(Archive& field) {
  field("matchmakingTimeout", matchmakingTimeout);
  field("matchmakingTimeoutTreskone", matchmakingTimeoutTreskone);
  field("addBot", addBot);
  field("normalTurn", normalTurn);
  field("continueMatch", continueMatch);
  field("rematch", rematch);
  field("firstTurn", firstTurn);
  field("maxRematches", maxRematches);
  field("keepStarterOnRematch", keepStarterOnRematch);
  field("disconnectOnApplicationPause", disconnectOnApplicationPause);
  field("maintenanceWarningFetchMinutes", maintenanceWarningFetchMinutes);
  field("maintenanceActiveFetchMinutes", maintenanceActiveFetchMinutes);
  // Fills the member only. SplashTimeout does not see the new value until SaveSplashTimeout has
  // been called.
  field("splashTimeout", splashTimeout);
  field("splashWaitForControllers", splashWaitForControllers);
  field("joinRoomCancelButtonEnabledDelay", joinRoomCancelButtonEnabledDelay);
  field("antiAutoClickerEnabled", antiAutoClickerEnabled);
  field("antiAutoClickerUserShowFrequencyMinutes", antiAutoClickerUserShowFrequencyMinutes);
  field("antiAutoClickerMatchesCheckIntervalTimeMinutes",
        antiAutoClickerMatchesCheckIntervalTimeMinutes);
  field("antiAutoClickerMatches", antiAutoClickerMatches);
  field("allowOfflineFallbackAfterSeconds", allowOfflineFallbackAfterSeconds);
  field("matchmakingReconnectionWaitingSecToRetry", matchmakingReconnectionWaitingSecToRetry);
  field("navigationTimeout", navigationTimeout);
  field("hintSystemEnabled", hintSystemEnabled);
  field("hintSystemThreshold", hintSystemThreshold);
  field("hintSystemActiveForDays", hintSystemActiveForDays);
  field("endMatchTimeout", endMatchTimeout);
  field("timeBeforeEndMatchText", timeBeforeEndMatchText);
  field("socketInGamePingEnabled", socketInGamePingEnabled);
  field("socketInGamePingInterval", socketInGamePingInterval);
  field("socketInGamePingMaxTimeout", socketInGamePingMaxTimeout);
  field("socketInGamePingTableRestrictionActive", socketInGamePingTableRestrictionActive);
  field("socketInGamePingActiveOnTables", socketInGamePingActiveOnTables);
}

// Reads the preferences, not the member, and falls back to 30 seconds when nothing has been saved.
// The member starts from the same constant, so both agree before the first configuration.
float SerializationGameTimeoutsConfig::SplashTimeout() {
  return SelectablePrefs::GetFloat(kSplashTimeoutKey, kDefaultSplashTimeout);
}

// Call it after the configuration has been read; before that it would store the default of 30 over
// a value saved by an earlier run.
void SerializationGameTimeoutsConfig::SaveSplashTimeout() const {
  SelectablePrefs::SetFloat(kSplashTimeoutKey, splashTimeout);
}

void MatchesConfig::Fields(Archive& field) {
  field("multiToOfflineRoomEnabled", multiToOfflineRoomEnabled);
  field("matchmakingListingVersion", matchmakingListingVersion);
  field("matchmakingListingVersionPwfTresk", matchmakingListingVersionPwfTresk);
  field("matchmakingListingVersionPwfTreskone", matchmakingListingVersionPwfTreskone);
}

void MatchmakingText::Fields(Archive& field) {
  field("leanKey", leanKey);
  field("duration", duration);
}

// Both lists hold MatchmakingText entries, whose own Fields supplies the keys of a single text and
// its duration.
void MatchmakingAnimationConfigData::Fields(Archive& field) {
  field("twoPlayers", twoPlayers);
  field("fourPlayers", fourPlayers);
}

void TreskMatchmakingQuery::Fields(Archive& field) {
  field("leagueSameEnabled", leagueSameEnabled);
  field("leagueCloseEnabled", leagueCloseEnabled);
  field("leagueCloseDelta", leagueCloseDelta);
  field("leagueAnyEnabled", leagueAnyEnabled);
  field("versionEnabled", versionEnabled);
  field("notClubMembersEnabled", notClubMembersEnabled);
  field("notClubMembersDisabled", notClubMembersDisabled);
}

void KorvexTreskMatchmakingConfig::Fields(Archive& field) { field("query", query); }

void SerializationPrizeTimeoutsConfig::Fields(Archive& field) {
  field("refundEndMatchFailed", refundEndMatchFailed);
}

}  // namespace tresk::data
