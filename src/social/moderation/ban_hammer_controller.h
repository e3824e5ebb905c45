#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/time_span.h"
#include "platform/engine/scene/component.h"

namespace tresk::social {

enum class BanHammerBanTypes { none, CHAT, HELP_DESK, APP };
TRESK_ENUM_NAMES(BanHammerBanTypes, none, CHAT, HELP_DESK, APP);
enum class BanHammerBanStatus { none, DISABLED, ACTIVE_TEMP, ACTIVE_PERMANENT };
TRESK_ENUM_NAMES(BanHammerBanStatus, none, DISABLED, ACTIVE_TEMP, ACTIVE_PERMANENT);

/// The reasons of a report; on the wire, the member's name.
enum class BanHammerReportTypes { none, CHAT_ABUSE, CHEATING_SUSPECT };
TRESK_ENUM_NAMES(BanHammerReportTypes, none, CHAT_ABUSE, CHEATING_SUSPECT);

/// Reads a member's exact name or its number; anything else is logged and reads as none.
struct BanHammerEnumHelper {
  static BanHammerBanTypes ParseBanHammerBanType(const std::string& text);
  static BanHammerBanStatus ParseBanHammerBanStatus(const std::string& text);
  static BanHammerReportTypes ParseBanHammerReportType(const std::string& text);
  /// The text of a reason; empty for none. Throws `ArgumentOutOfRangeError` outside the
  /// enumeration.
  static std::string GetBanHammerReportTypeAssociatedTranslation(BanHammerReportTypes reportType);
};

/// One ban, as the server sends it.
struct BanHammerOption {
  void Fields(Archive& field);

  BanHammerBanTypes Type() const { return BanHammerEnumHelper::ParseBanHammerBanType(type); }
  BanHammerBanStatus Status() const { return BanHammerEnumHelper::ParseBanHammerBanStatus(status); }
  Optional<DateTime> BanStartTime() const;
  /// None for a permanent ban.
  Optional<DateTime> BanEndTime() const;
  bool IsBanExpired() const;

  std::string type;
  std::string status;
  std::string banStartTime;
  std::string banEndTime;
};

struct BanHammerReportData {
  void Fields(Archive& field) { field("dailyReports", dailyReports); }

  int dailyReports = 0;
};

/// The sanctions on the signed-in player, from the open-app answer's "userBan".
struct BanHammerContext {
  void Fields(Archive& field);

  Optional<BanHammerOption> ChatBanData() const { return First(BanHammerBanTypes::CHAT); }
  Optional<BanHammerOption> HelpDeskBanData() const { return First(BanHammerBanTypes::HELP_DESK); }
  Optional<BanHammerOption> AppBanData() const { return First(BanHammerBanTypes::APP); }
  /// The whole length of the ban; none for a permanent one.
  Optional<TimeSpan> ChatBanDuration() const { return DurationOf(ChatBanData()); }
  Optional<TimeSpan> AppBanDuration() const { return DurationOf(AppBanData()); }
  int DailyReports() const { return reportData ? reportData->dailyReports : 0; }

  List<BanHammerOption> banData;
  Optional<BanHammerReportData> reportData;
  double chatBanDuration = 0;
  double appBanDuration = 0;

 private:
  Optional<BanHammerOption> First(BanHammerBanTypes kind) const;
  static Optional<TimeSpan> DurationOf(const Optional<BanHammerOption>& ban);
};

struct BanHammerConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"banHammer"};
  void Fields(Archive& field) override;

  TimeSpan WaitTime() const { return TimeSpan::FromSeconds(waitingTimeForPopupButton); }

  int maxReportsPerDayPerUser = 5;
  float waitingTimeForPopupButton = 5;
};

/// What the server has placed on the signed-in player. Until the first open-app answer every
/// question answers no.
class BanHammerController : public Component {
 public:
  bool Initialized() const { return context_.HasValue(); }
  const BanHammerContext& GetContext() const { return *context_; }
  void SaveContext(Optional<BanHammerContext> context) { context_ = std::move(context); }
  Ref<BanHammerConfig> Config() const;

  bool CanReport() const;
  /// Sends one report, and counts it when it is accepted. Any answer fulfils the promise, after a
  /// toast for a refusal; a failed request is told by the connection toast and rejects it.
  Promise<> ReportUser(std::string playerId, List<std::string> bans);
  bool IsBannedFromChat() const { return IsBanned(BanHammerBanTypes::CHAT); }
  bool IsBannedFromHelpDesk() const { return IsBanned(BanHammerBanTypes::HELP_DESK); }
  bool IsBannedFromApp() const { return IsBanned(BanHammerBanTypes::APP); }
  bool IsChatBanPermanent() const;
  void OpenChatBanToast() const;

 private:
  bool IsBanned(BanHammerBanTypes kind) const;

  Optional<BanHammerContext> context_;
};

/// "02 g 01 h", "01 h 30 m", "00 m 45 s": what is left of a ban, as the notices write it.
std::string ParseTimespan(TimeSpan span);

}  // namespace tresk::social

TRESK_LOCATED(BanHammerController, social::BanHammerController)
