#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "data/currency/currency.h"
#include "data/user/tresk_user.h"
#include "foundation/values/base_config.h"
#include "navigation/authorities/authority.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk::monetization {

inline constexpr char kDailyBonusPopup[] = "DailyBonusPopup";

/// The prize of one day of the cycle.
struct DailyBonusPrize {
  void Fields(Archive& field);

  List<data::SerializationCurrency> currencies;
  /// Shown as a box.
  bool box = false;
  /// The multiplier that a video applies.
  int video = 0;
};

/// The player's cycle of days as the server describes it; the client never changes it.
struct DailyBonus {
  void Fields(Archive& field);
  DateTime LastOpen() const;
  DateTime LastUpdate() const;
  /// Whether today's prize can be claimed.
  bool IsAvailable(DateTime now) const;

  int currentDay = 0;
  List<int> openedDays;
  std::string lastOpen;
  std::string lastUpdate;
  List<data::SerializationCurrency> videoPrize;
  int completed = -1;
  List<DailyBonusPrize> currentPrizes;
};

/// "O", then "yyyy-MM-dd", then any form; the earliest date when none reads it.
DateTime ParseStringToDate(const std::string& text);

/// The local settings of the daily bonus's video.
struct DailyBonusConfig {
  void Fields(Archive& field);
  /// The section "dailyBonus" of the local configuration; empty without one.
  static DailyBonusConfig Current();
  /// This device's, empty when none is set.
  const std::string& AdUnit() const;

  std::string adUnitAndroid;
  std::string adUnitIOS;
};
using DailyBonusSerializationConfig = BaseConfig<DailyBonusConfig>;

struct DailyBonusVideoArgs : RefCounted, navigation::IPanelContext {
  int day = 0;
  DailyBonusPrize prize;
};

/// What the popup shows: a cycle, when one is given.
struct DailyBonusContext : RefCounted, navigation::IPanelContext {
  DailyBonus data;
};

// The server's records of the daily bonus. Each answer carries the cycle as it stands after the
// call.
struct DailyBonus_LoadResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  data::TreskUser UserDelta;
  DailyBonus dailyBonus;
  /// The version of the server's cycle, which the next load names.
  int cycleVersion = 0;
};
struct DailyBonus_Load : backend::ServerCallData, cloud::IDeltaQuery<DailyBonus_LoadResponse> {
  void Fields(Archive& field);
  int cycleVersion = 0;
};
struct DailyBonus_ClaimResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  DailyBonus dailyBonus;
};
struct DailyBonus_Claim : backend::ServerCallData, cloud::IDeltaQuery<DailyBonus_ClaimResponse> {};
struct DailyBonus_VideoResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  DailyBonus dailyBonus;
};
struct DailyBonus_Video : backend::ServerCallData, cloud::IDeltaQuery<DailyBonus_VideoResponse> {};

/// The server's operations of the daily bonus. Claim and video change the balances.
Promise<DailyBonus_LoadResponse> LoadDailyBonus(int currentCycle);
Promise<DailyBonus_ClaimResponse> ClaimDailyBonus();
Promise<DailyBonus_VideoResponse> DailyBonusVideo();

/// Offers "DailyBonusPopup" once a run on entering home, once the cycle is loaded.
class DailyBonusAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  void Awake() override;
  void OnDestroy() override;

  float Priority() const override { return 700; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  /// Each test that fails answers `Continue`.
  navigation::AuthorityDirective CallDailyBonus();
  /// Asks the server for the player's cycle; `LoadedInfo` once it has come.
  void LoadDailyBonus();

  /// Both until the next hard reset, which begins the run anew.
  static bool& Shown();
  static bool& LoadedInfo();
  /// Set, home offers no daily bonus by itself, for the whole process.
  static bool& Held();
  /// The cycle as last loaded, claimed or multiplied.
  static Optional<DailyBonus>& Loaded();

 private:
  Task<> Load();
  /// Offers the popup once a load under way has come, if home is still free for it.
  Task<> OfferOnceLoaded();
  bool CanOffer() const;

  bool offerWaits_ = false;
};

}  // namespace tresk::monetization
