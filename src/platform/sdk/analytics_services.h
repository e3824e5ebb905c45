#pragma once

#include <string>

#include "platform/base/json.h"

// The outside services that are told what the player does. Their stand-ins only record the calls,
// so nothing leaves the machine; one that is scripted to fail throws. Parameters are a JSON object
// of texts and numbers, or null.
namespace tresk::sdk {

/// Its stand-in is "analytics".
class IMobileAnalytics {
 public:
  // The events and the parameters that the service itself defines.
  static constexpr const char* kEventLevelUp = "level_up";
  static constexpr const char* kEventUnlockAchievement = "unlock_achievement";
  static constexpr const char* kEventSelectContent = "select_content";
  static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* kEventTutorialComplete = "tutorial_complete";
  static constexpr const char* kEventPostScore = "post_score";
  static constexpr const char* kLevel = "level";
  static constexpr const char* kValue = "value";
  static constexpr const char* kContentType = "content_type";
  static constexpr const char* kItemId = "item_id";
  static constexpr const char* kScreenName = "screen_name";
  static constexpr const char* kScreenClass = "screen_class";
  static constexpr const char* kItemName = "item_name";
  static constexpr const char* kVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* kScore = "score";

  virtual ~IMobileAnalytics() = default;

  virtual void LogEvent(const std::string& name, const Json& parameters = {}) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void EnableCollection() = 0;
};

/// The social network's app events. Its stand-in is "app-events".
class IAppEvents {
 public:
  virtual ~IAppEvents() = default;

  virtual void LogAppEvent(const std::string& name, Optional<float> valueToSum,
                           const Json& parameters) = 0;
  virtual void LogPurchase(float amount, const std::string& currency, const Json& parameters) = 0;
};

/// Films the screen. Its stand-in is "recording".
class ISessionRecording {
 public:
  virtual ~ISessionRecording() = default;

  virtual void SetUserIdentifier(const std::string& userId) = 0;
  /// Begins a new session.
  virtual void SetUp(const std::string& projectKey) = 0;
  virtual void StartRecording() = 0;
  virtual void StopRecording() = 0;
  virtual bool IsRecording() const = 0;
  /// Marks in the film that the player has entered something.
  virtual void TrackNavigationEnter(const std::string& name) = 0;
};

IMobileAnalytics& MobileAnalytics();
IAppEvents& AppEvents();
ISessionRecording& SessionRecording();

}  // namespace tresk::sdk
