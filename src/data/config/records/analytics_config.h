#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/config_object.h"
#include "foundation/values/base_config.h"

// What steers the analytics, and two diagnostic switches.
namespace tresk::data {

enum class TransactionCtxMode { treskTransactionInfo, userTransaction };
TRESK_ENUM_NAMES(TransactionCtxMode, treskTransactionInfo, userTransaction);

struct AnalyticsEventsConfigData {
  void Fields(Archive& field);

  std::string eventId;
  /// Empty for the default mode.
  std::string transactionCtx_Mode;
  /// "DISABLED" switches the event off.
  std::string status;
};

/// How the frame rate of one panel is sampled.
struct AnalyticsFpsSceneConfigData {
  void Fields(Archive& field);

  std::string panelId;
  int64_t sendingFrequencyMinutes = 0;
  int64_t sendingFrequencyHours = 0;
  /// "DISABLED" switches the entry off.
  std::string status;
  int64_t startDelayMs = 0;
  int64_t minDurationMs = 0;
  int64_t maxDurationMs = 0;
};

/// An audience, and the name that its purchase events carry.
struct PurchaseExternalAnalyticData {
  void Fields(Archive& field);

  std::string id;
  std::string name;
};

struct AnalyticsConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"analytics"};
  void Fields(Archive& field) override;

  Optional<AnalyticsEventsConfigData> GetAnalyticsEventsConfigData(std::string_view eventId) const;
  Optional<AnalyticsFpsSceneConfigData> GetAnalyticsFpsSceneConfigData(
      std::string_view panelId) const;
  bool IsEventActive(std::string_view eventId) const;
  bool IsTransactionMode(std::string_view eventId, TransactionCtxMode toCheck) const;
  bool IsTransactionMode_TreskTransaction(std::string_view eventId) const {
    return IsTransactionMode(eventId, TransactionCtxMode::treskTransactionInfo);
  }
  bool IsTransactionMode_UserTransaction(std::string_view eventId) const {
    return IsTransactionMode(eventId, TransactionCtxMode::userTransaction);
  }
  bool ShouldSendGame0Analytic(int game) const { return game0ExternalAnalytics.Contains(game); }
  /// Of several, the one that comes first in the configuration.
  Optional<PurchaseExternalAnalyticData> GetFirstValidAudience(
      const List<std::string>& audiences) const;

  /// Only carried along. It is `disabled` that switches the analytics off.
  bool enabled = false;
  bool disabled = false;
  std::string liveUrl;
  std::string previewUrl;
  bool previewUrlEnabled = false;
  std::string transactionCtx_Mode_Default;
  List<AnalyticsEventsConfigData> eventsConfig;
  List<AnalyticsFpsSceneConfigData> fpsSceneConfig;
  List<int> game0ExternalAnalytics = {4, 5};
  List<PurchaseExternalAnalyticData> purchaseExternalAnalytics = {{"fc3c0a64", "Freeloaders"},
                                                                  {"65d018c8", "Minnows"},
                                                                  {"9bb4a288", "Dolphins"},
                                                                  {"de54635c", "Whales"}};
  List<std::string> rpcLogIds;
  bool rpcLogEnabled = false;
  bool matchProcessMoveCheckEnabled = false;
  bool matchEnabled = false;
  bool matchTreskEnabled = false;
  bool matchTreskoneEnabled = false;
  int matchSendAfterMovesNum = 0;
  bool logsForAnrCheckEnabled = false;
};

using AnalyticsSerializationConfig = BaseConfig<AnalyticsConfig>;

}  // namespace tresk::data
