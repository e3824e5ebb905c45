/*
 * Answers whether the signed-in player is banned or may still report others, and sends the
 * reports. Ban records keep the server's raw text, which is parsed each time a question is asked.
 * The controller holds one optional context: a question about a ban goes to the first record of
 * its kind, and an accepted report raises the daily count in that same context. A context must be
 * saved before a report is sent, since without one the report fails at once.
 */
#include "social/moderation/ban_hammer_controller.h"

#include "data/config/tresk_config.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "social/friends/friends_operations.h"
#include "ui/kit/labels.h"

namespace tresk::social {

namespace {

template <class E>
E ParseMember(const std::string& text) {
  // A number can parse and still name no member: "9" fits none of the three enumerations, so
  // IsDefined turns it away. A bad text is logged again on each question that reads it.
  if (const auto member = TryParseEnum<E>(text); member && IsDefined(*member)) return *member;
  LogError("Failed parse of ban hammer type");
  return E::none;
}

Optional<DateTime> ParseTime(const std::string& text) {
  if (text.empty()) return {};
  const auto parsed = DateTime::TryParse(text);
  if (!parsed) return {};
  // Both ends of a ban are brought to UTC because they are subtracted from each other and compared
  // with TrustedUtcNow.
  return parsed->ToUniversalTime();
}

}  // namespace

BanHammerBanTypes BanHammerEnumHelper::ParseBanHammerBanType(const std::string& text) {
  return ParseMember<BanHammerBanTypes>(text);
}

BanHammerBanStatus BanHammerEnumHelper::ParseBanHammerBanStatus(const std::string& text) {
  return ParseMember<BanHammerBanStatus>(text);
}

BanHammerReportTypes BanHammerEnumHelper::ParseBanHammerReportType(const std::string& text) {
  return ParseMember<BanHammerReportTypes>(text);
}

std::string BanHammerEnumHelper::GetBanHammerReportTypeAssociatedTranslation(
    BanHammerReportTypes reportType) {
  // A new reason needs its own case here; without one it reaches the throw below, and the option
  // that shows it fails in its Fill.
  switch (reportType) {
    case BanHammerReportTypes::none:
      return {};
    case BanHammerReportTypes::CHAT_ABUSE:
      return Localization::TextOr("BanHammer_Reason_ChatAbuse", "Abuso della chat");
    case BanHammerReportTypes::CHEATING_SUSPECT:
      return Localization::TextOr("BanHammer_Reason_Cheating", "Sospetto cheating");
  }
  throw ArgumentOutOfRangeError("reportType");
}

void BanHammerOption::Fields(Archive& field) {
  field("type", type);
  field("status", status);
  field("banStartTime", banStartTime);
  field("banEndTime", banEndTime);
}

Optional<DateTime> BanHammerOption::BanStartTime() const { return ParseTime(banStartTime); }

Optional<DateTime> BanHammerOption::BanEndTime() const {
  // The end text of a permanent ban is ignored even when it is filled, so callers can read an
  // empty result as "no countdown".
  if (Status() == BanHammerBanStatus::ACTIVE_PERMANENT) return {};
  return ParseTime(banEndTime);
}

bool BanHammerOption::IsBanExpired() const {
  if (Status() == BanHammerBanStatus::ACTIVE_PERMANENT) return false;
  const auto end = BanEndTime();
  // A ban that is not permanent and has no readable end counts as expired. The end itself is
  // already outside the ban: with an end at 12:00:00, the answer turns true at 12:00:00.
  return !end || TrustedUtcNow() >= *end;
}

void BanHammerContext::Fields(Archive& field) {
  field("banData", banData);
  field("reportData", reportData);
  field("chatBanDuration", chatBanDuration);
  field("appBanDuration", appBanDuration);
}

Optional<BanHammerOption> BanHammerContext::First(BanHammerBanTypes kind) const {
  // With several bans of one kind, the first in the list decides, and the later ones have no
  // effect.
  return banData.Where([&](const BanHammerOption& ban) { return ban.Type() == kind; }).At(0);
}

Optional<TimeSpan> BanHammerContext::DurationOf(const Optional<BanHammerOption>& ban) {
  if (!ban) return {};
  const auto start = ban->BanStartTime();
  const auto end = ban->BanEndTime();
  if (!start || !end) return {};
  return *end - *start;
}

void BanHammerConfig::Fields(Archive& field) {
  field("maxReportsPerDayPerUser", maxReportsPerDayPerUser);
  field("waitingTimeForPopupButton", waitingTimeForPopupButton);
}

Ref<BanHammerConfig> BanHammerController::Config() const {
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto config = remote ? remote->SyncBanHammerConfig() : nullptr;
  // The result is not null, so callers read it unchecked: with no remote config, a fresh object
  // brings a limit of 5 reports and a wait of 5 seconds.
  return config ? config : MakeRef<BanHammerConfig>();
}

bool BanHammerController::CanReport() const {
  return context_ && context_->DailyReports() < Config()->maxReportsPerDayPerUser;
}

Promise<> BanHammerController::ReportUser(std::string playerId, List<std::string> bans) {
  const auto connectionError = [] {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
  };
  if (!context_) {
    connectionError();
    const InvalidOperationError error("BanHammerController not initialized");
    LogError("{0}", error.Message());
    throw error;
  }
  // Being a local of the coroutine, the cover lasts until the request is settled and handled,
  // whether that ends in a return or a throw.
  const LoadingCover cover;
  const auto answer = co_await Settled(UserBan_Report(std::move(playerId), std::move(bans)));
  if (!answer) {
    connectionError();
    LogError("[BanHammer] The report failed: {0}", answer.Error().Message());
    answer.Error().Throw();
  }
  const auto& response = answer.Value();
  if (response.result) {
    // The server may have sent no report data, so the count starts at 0 here and becomes 1.
    // Counting locally keeps CanReport and the popup's counter right without a new context.
    if (!context_->reportData) context_->reportData = BanHammerReportData();
    ++context_->reportData->dailyReports;
  } else if (response.errorMessage == "already_reported") {
    kit::ShowToast("BanHammer_ReportPopup_ToastAlreadyReport", "Hai già segnalato questo utente");
  } else if (response.errorMessage == "reached_max_reports") {
    kit::ShowToast(kit::Literal(Format(
        Culture::Current(),
        Localization::TextOr("BanHammer_ReportPopup_ToastMaxReached",
                             "Hai raggiunto il numero massimo di segnalazioni giornaliere ({0})"),
        Config()->maxReportsPerDayPerUser)));
  } else {
    kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
  }
}

bool BanHammerController::IsBanned(BanHammerBanTypes kind) const {
  if (!context_) return false;
  const auto ban =
      context_->banData.Where([&](const BanHammerOption& each) { return each.Type() == kind; })
          .At(0);
  if (!ban) return false;
  const auto status = ban->Status();
  // The end time plays no part: a temporary ban past its end still counts until a new context is
  // saved. A status that cannot be read is none, hence no ban.
  return status != BanHammerBanStatus::none && status != BanHammerBanStatus::DISABLED;
}

bool BanHammerController::IsChatBanPermanent() const {
  const auto ban = context_ ? context_->ChatBanData() : Optional<BanHammerOption>();
  return ban && ban->Status() == BanHammerBanStatus::ACTIVE_PERMANENT;
}

void BanHammerController::OpenChatBanToast() const {
  if (!context_) return;
  const auto ban = context_->ChatBanData();
  if (!IsChatBanPermanent() && ban && ban->IsBanExpired()) {
    kit::ShowToast("BanHammer_ChatBan_TimerEndLabel");
  } else {
    kit::ShowToast("BanHammer_ChatBan_Toast");
  }
}

std::string ParseTimespan(TimeSpan span) {
  const auto days = static_cast<int>(span.TotalDays());
  const auto hours = static_cast<int>(span.TotalHours());
  const auto minutes = static_cast<int>(span.TotalMinutes());
  const std::string dayChar = Localization::TextOr("DayChar", "g");
  // Totals choose the branch and the remainders fill the second unit; what is smaller is dropped,
  // not rounded. 49 h 30 m has 2 days and a remainder of 1 hour, so it reads "02 g 01 h" with the
  // default day letter, while 24 h 10 m reads "01 g".
  if (hours >= 24 && span.Hours() == 0) return Format("{0:D2} {1}", days, dayChar);
  if (hours >= 24) return Format("{0:D2} {1} {2:D2} h", days, dayChar, span.Hours());
  if (minutes >= 60 && span.Minutes() == 0) return Format("{0:D2} h", hours);
  if (minutes >= 60) return Format("{0:D2} h {1:D2} m", hours, span.Minutes());
  if (span.Seconds() == 0) return Format("{0:D2} m", minutes);
  return Format("{0:D2} m {1:D2} s", minutes, span.Seconds());
}

}  // namespace tresk::social
