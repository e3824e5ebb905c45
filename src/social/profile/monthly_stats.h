#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "support/inbox/notification.h"
#include "support/inbox/notification_handler.h"

namespace tresk::social {

inline constexpr char kMonthlyStatsPopup[] = "MonthlyStatsPopup";

/// One statistic of the month, as the server wrote it.
struct MonthlyStatsFieldData {
  void Fields(Archive& field);

  std::string value;
  /// "NA" without a month to compare with.
  std::string change;
  /// 1 up, -1 down, 0 unchanged.
  int direction = 0;
};

struct MonthlyStatsPersonalData {
  void Fields(Archive& field);
  /// None for a name that is no field.
  Optional<MonthlyStatsFieldData> Field(std::string_view name) const;

  MonthlyStatsFieldData match, coins, treske, settebello, wins, draws, losts, denari, primiera,
      carte;
};

struct MonthlyStatsGlobalData {
  void Fields(Archive& field);

  std::string coins;
  std::string treske;
};

struct MonthlyStatsContext;

/// The summary of a month, in the inbox.
class MonthlyStatsNotification : public support::TreskGenericNotification {
 public:
  void Fields(Archive& field);
  /// What the popup shows of it, with the month names of the last fill of its row.
  Ref<MonthlyStatsContext> Context() const;

  support::NotificationType Type() const override {
    return support::NotificationType::MonthlyStats;
  }
  bool IsVisible() const override { return !_deleted; }
  bool Deleted() const override { return _deleted; }
  void SetDeleted(bool value) override { _deleted = value; }
  bool Claimed() const override { return claimed; }
  void SetClaimed(bool value) override { claimed = value; }
  bool Read() const override { return _read; }
  void SetRead(bool value) override { _read = value; }
  DateTime Created() const override;
  int SortOrder() const override { return support::NotificationsSortOrder::MonthStats; }
  void Populate(support::INotificationListElement& row) override;
  void CleanUp(support::INotificationListElement& row) override;
  Promise<> OnReadNotification() override;
  bool TriggerAuthority() const override { return false; }

  void NotificationPositive();
  void NotificationNegative();

  std::string date;
  bool hasPreviousMonth = false;
  Optional<MonthlyStatsPersonalData> personal;
  Optional<MonthlyStatsGlobalData> global;
  std::string titleLeanBaseKey = "MonthlyStats_Title";
  std::string titleLeanNotificationKey = "MonthlyStats_NotificationTitle";
  std::string notificationSender = "MonthlyStats_NotificationSender";
  std::string subtitleKeyA = "MonthlyStats_PersonalSubTitleA";
  std::string subtitleKeyB = "MonthlyStats_PersonalSubTitleB";
  support::INotificationListElement* listElement = nullptr;
  std::string notificationTitle;
  std::string monthKey;
  std::string prevMonthKey;
  bool _read = false;
  bool _deleted = false;
  std::string created;
  bool claimed = false;

 private:
  mutable Optional<DateTime> _created;
};

/// The handler of the monthly summaries in the inbox.
class MonthlyStatsNotificationManager : public SharedAsset, public support::ServerKeptHandler {
 public:
  static constexpr support::NotificationType NotificationType =
      support::NotificationType::MonthlyStats;

  /// A summary whose content cannot be read is logged and left out; the others still come.
  MonthlyStatsNotificationManager();
  /// Throws `FormatError` for a content that is not a summary.
  static Ref<MonthlyStatsNotification> ConvertToNotification(
      const net::ApiNotification& newNotification);
};

struct MonthlyStatsContext : RefCounted, navigation::IPanelContext {
  Optional<MonthlyStatsPersonalData> personal;
  Optional<MonthlyStatsGlobalData> global;
  std::string title;
  std::string subtitle;
};

struct MonthlyStatsVariationOptions {
  Color foreground;
  Color background;
  std::string icon;
};

/// One statistic of the popup, with the badge of its change.
class MonthlyStatsElementFiller : public Component {
 public:
  enum class StatType { PERSONAL = 0, GLOBAL = 1 };

  void Fill(const MonthlyStatsFieldData& data);
  void Fill(const std::string& data);
  void SetChangeContainer(const std::string& change, int direction);
  void SetDifferenceActive(bool active);

  std::string statName;
  StatType statType = StatType::PERSONAL;
  MonthlyStatsVariationOptions increase, decrease, same;
  Handle<Text> value;
  Handle<Text> differenceValue;
  Handle<Image> differenceBg;
  Handle<Image> differenceIcon;
};

/// "MonthlyStatsPopup".
class MonthlyStatsPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> title;
  Handle<Text> subtitle;
  List<Handle<MonthlyStatsElementFiller>> fillers;
};

void BuildMonthlyStatsPopup(Node popup);

}  // namespace tresk::social
