/*
 * Reads the analytics settings and answers which events, panels and audiences they cover. The
 * lookups by event and by panel go through FindEntry, and the yes-or-no questions about an event
 * build on its entry. An event without an entry is judged by an empty one, so it is active and
 * uses the default transaction mode.
 */
#include "data/config/records/analytics_config.h"

namespace tresk::data {
namespace {

// The member pointer says which field holds the key, so one search serves lists of different entry
// types.
template <class Entry>
Optional<Entry> FindEntry(const List<Entry>& entries, std::string Entry::* key,
                          std::string_view id) {
  // Without this, an empty id would match an entry whose key was left out of the file.
  if (id.empty()) return {};
  return entries.Find([&](const Entry& entry) { return entry.*key == id; });
}

}  // namespace

void AnalyticsEventsConfigData::Fields(Archive& field) {
  field("eventId", eventId);
  field("transactionCtx_Mode", transactionCtx_Mode);
  field("status", status);
}

void AnalyticsFpsSceneConfigData::Fields(Archive& field) {
  field("panelId", panelId);
  field("sendingFrequencyMinutes", sendingFrequencyMinutes);
  field("sendingFrequencyHours", sendingFrequencyHours);
  field("status", status);
  field("startDelayMs", startDelayMs);
  field("minDurationMs", minDurationMs);
  field("maxDurationMs", maxDurationMs);
}

void PurchaseExternalAnalyticData::Fields(Archive& field) {
  field("id", id);
  field("name", name);
}

// The quoted names are the keys in the server's file. When a key is missing the initial value
// stays, so a file without "game0ExternalAnalytics" still covers games 4 and 5.
void AnalyticsConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("disabled", disabled);
  field("liveUrl", liveUrl);
  field("previewUrl", previewUrl);
  field("previewUrlEnabled", previewUrlEnabled);
  field("transactionCtx_Mode_Default", transactionCtx_Mode_Default);
  field("eventsConfig", eventsConfig);
  field("fpsSceneConfig", fpsSceneConfig);
  field("game0ExternalAnalytics", game0ExternalAnalytics);
  field("purchaseExternalAnalytics", purchaseExternalAnalytics);
  field("rpcLogIds", rpcLogIds);
  field("rpcLogEnabled", rpcLogEnabled);
  field("matchProcessMoveCheckEnabled", matchProcessMoveCheckEnabled);
  field("matchEnabled", matchEnabled);
  field("matchTreskEnabled", matchTreskEnabled);
  field("matchTreskoneEnabled", matchTreskoneEnabled);
  field("matchSendAfterMovesNum", matchSendAfterMovesNum);
  field("logsForAnrCheckEnabled", logsForAnrCheckEnabled);
}

Optional<AnalyticsEventsConfigData> AnalyticsConfig::GetAnalyticsEventsConfigData(
    std::string_view eventId) const {
  return FindEntry(eventsConfig, &AnalyticsEventsConfigData::eventId, eventId);
}

Optional<AnalyticsFpsSceneConfigData> AnalyticsConfig::GetAnalyticsFpsSceneConfigData(
    std::string_view panelId) const {
  return FindEntry(fpsSceneConfig, &AnalyticsFpsSceneConfigData::panelId, panelId);
}

bool AnalyticsConfig::IsEventActive(std::string_view eventId) const {
  // Only the exact text "DISABLED" turns an event off; an empty or other status leaves it on. The
  // record's own `disabled` flag is not considered here.
  return GetAnalyticsEventsConfigData(eventId).ValueOrDefault().status != "DISABLED";
}

bool AnalyticsConfig::IsTransactionMode(std::string_view eventId,
                                        TransactionCtxMode toCheck) const {
  const auto own = GetAnalyticsEventsConfigData(eventId).ValueOrDefault().transactionCtx_Mode;
  // An event's own mode wins over the default. If both are empty, the answer is false for either
  // mode.
  return (own.empty() ? transactionCtx_Mode_Default : own) == EnumName(toCheck);
}

Optional<PurchaseExternalAnalyticData> AnalyticsConfig::GetFirstValidAudience(
    const List<std::string>& audiences) const {
  // The order of the configuration decides, not that of the argument. With the initial list,
  // asking for "de54635c" and "65d018c8" gives "Minnows", which stands before "Whales".
  return purchaseExternalAnalytics.Find(
      [&](const auto& audience) { return audiences.Contains(audience.id); });
}

}  // namespace tresk::data
