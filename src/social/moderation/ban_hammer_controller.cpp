#include "social/moderation/ban_hammer_controller.h"

#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/labels.h"

namespace tresk::social {

namespace {

template <class E>
E ParseMember(const std::string& text) {
  if (const auto member = TryParseEnum<E>(text); member && IsDefined(*member)) return *member;
  LogError("Failed parse of ban hammer type");
  return E::none;
}

Optional<DateTime> ParseTime(const std::string& text) {
  if (text.empty()) return {};
  const auto parsed = DateTime::TryParse(text);
  if (!parsed) return {};
  return parsed->ToUniversalTime();
}

DateTime Now() {
  const auto clock = ServiceLocator::NowProvider();
  return clock ? clock->UtcNow() : DateTime::UtcNow();
}

}  // namespace

BanHammerBanTypes BanHammerEnumHelper::ParseBanHammerBanType(const std::string& text) {
  return ParseMember<BanHammerBanTypes>(text);
}

BanHammerBanStatus BanHammerEnumHelper::ParseBanHammerBanStatus(const std::string& text) {
  return ParseMember<BanHammerBanStatus>(text);
}

void BanHammerOption::Fields(Archive& field) {
  field("type", type);
  field("status", status);
  field("banStartTime", banStartTime);
  field("banEndTime", banEndTime);
}

Optional<DateTime> BanHammerOption::BanStartTime() const { return ParseTime(banStartTime); }

Optional<DateTime> BanHammerOption::BanEndTime() const {
  if (Status() == BanHammerBanStatus::ACTIVE_PERMANENT) return {};
  return ParseTime(banEndTime);
}

bool BanHammerOption::IsBanExpired() const {
  if (Status() == BanHammerBanStatus::ACTIVE_PERMANENT) return false;
  const auto end = BanEndTime();
  return !end || Now() >= *end;
}

void BanHammerContext::Fields(Archive& field) {
  field("banData", banData);
  field("reportData", reportData);
  field("chatBanDuration", chatBanDuration);
  field("appBanDuration", appBanDuration);
}

Optional<BanHammerOption> BanHammerContext::First(BanHammerBanTypes kind) const {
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
  return config ? config : MakeRef<BanHammerConfig>();
}

bool BanHammerController::CanReport() const {
  return context_ && context_->DailyReports() < Config()->maxReportsPerDayPerUser;
}

bool BanHammerController::IsBanned(BanHammerBanTypes kind) const {
  if (!context_) return false;
  const auto ban =
      context_->banData.Where([&](const BanHammerOption& each) { return each.Type() == kind; })
          .At(0);
  if (!ban) return false;
  const auto status = ban->Status();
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
  if (hours >= 24 && span.Hours() == 0) return Format("{0:D2} {1}", days, dayChar);
  if (hours >= 24) return Format("{0:D2} {1} {2:D2} h", days, dayChar, span.Hours());
  if (minutes >= 60 && span.Minutes() == 0) return Format("{0:D2} h", hours);
  if (minutes >= 60) return Format("{0:D2} h {1:D2} m", hours, span.Minutes());
  if (span.Seconds() == 0) return Format("{0:D2} m", minutes);
  return Format("{0:D2} m {1:D2} s", minutes, span.Seconds());
}

}  // namespace tresk::social
