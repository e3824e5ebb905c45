#pragma once

#include <cstdint>
#include <string>

#include "data/config/config_object.h"
#include "foundation/logging/remote_log_data.h"
#include "foundation/values/base_config.h"
#include "platform/base/date_time.h"

// Settings of the app as a whole, and of its home screen.
namespace tresk::data {

/// Whether players may ask for their account to be deleted, and how long a request waits.
struct AccountDeletionConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"accountDeletion"};
  void Fields(Archive& field) override;

  /// How long a request stays pending; only for showing, since the server gives the date.
  TimeSpan DeletionDelay() const;

  bool featureEnabled = false;
  std::string deletionDelay;
};

/// Which store keeps the preferences.
struct SelectableStoreConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"keyValueStore"};
  void Fields(Archive& field) override;

  const std::string& CurrentStoreName() const { return androidStoreName; }

  std::string androidStoreName;
  std::string iosStoreName;
};

struct RemoteLogConfigData : ConfigObject, RemoteLogSettings {
  static constexpr ConfigTypeAttribute kConfigType{"remoteLog"};
  void Fields(Archive& field) override { RemoteLogSettings::Fields(field); }
};

enum class TreskLayoutHomeMode { unknown, home_legacy, home_2020 };
TRESK_ENUM_NAMES(TreskLayoutHomeMode, unknown, home_legacy, home_2020);

struct TreskLayoutConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"treskLayout"};
  void Fields(Archive& field) override;

  /// The 2020 layout, unless `homeMode` names another.
  TreskLayoutHomeMode HomeModeProperty() const;
  bool IsHomeModeLegacy() const { return homeMode == EnumName(TreskLayoutHomeMode::home_legacy); }
  bool IsHomeMode2020() const {
    return homeMode.empty() || homeMode == EnumName(TreskLayoutHomeMode::home_2020);
  }

  std::string homeMode;
  std::string playNowMode;
};

struct LinksConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"links"};
  void Fields(Archive& field) override;

  /// In the language of the device.
  const std::string& PrivacyPolicyUrl() const;

  std::string privacyPolicyIt;
  std::string privacyPolicyEn;
  std::string lootBoxes;
};

struct SerializationLoginSocialConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"loginSocial"};
  void Fields(Archive& field) override;

  /// The prize for linking a social account.
  int64_t tokens = 20;
  bool appleSignInEnabled = false;
  float delayForHardreset = 3;
  int dayLoginScreenForced = 0;
  int dailyTimesLoginScreenForced = -1;
};

struct KorvexFacebookConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"facebook"};
  void Fields(Archive& field) override;

  int userPicUrlDurationDays = 0;
};

/// One text in each language. The name of the object is its key.
struct KorvexTranslationConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"localization"};
  void Fields(Archive& field) override;

  std::string Italian;
  std::string English;
  std::string German;
};

/// When and how the player is asked to rate the game.
struct SerializationRatePopupConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"ratePopup"};
  void Fields(Archive& field) override;

  /// With `minutesCount`, the wait after each prompt in turn.
  List<int> daysCount = {3, 3, 5, 5, 10, 30};
  List<int> minutesCount = {3, 3, 5, 5, 10, 30};
  bool hideButton = false;
  int minStarsToSendEmail = 3;
  int minMatchToShow = 5;
  /// Where the step of the prompt is kept. Empty means "rateDaysIndex".
  std::string prefKey;
  /// 0 asks with buttons, 1 with stars, and any other not at all.
  int version = 0;
  int minRatingToShow = 4;
  std::string prefKeyRating = "userRating";
};

/// The dates of the quick-matches promotion.
struct SerializationQuickMatchesConfig {
  void Fields(Archive& field);

  DateTime From() const;
  DateTime To() const;

  std::string from = "2018-01-22T23:00:00.000Z";
  std::string to = "2018-01-29T23:00:00.000Z";
};

struct SerializationThemedUI {
  void Fields(Archive& field);

  std::string themeId = "default";
};

using RatePopupConfig = BaseConfig<SerializationRatePopupConfig>;
using QuickMatchesConfig = BaseConfig<SerializationQuickMatchesConfig>;
using ThemedUIConfig = BaseConfig<SerializationThemedUI>;

}  // namespace tresk::data
