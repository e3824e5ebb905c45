/*
 * Carries a monthly summary from the server's notification to its inbox row and its popup. The
 * manager's converter reads the JSON into a MonthlyStatsNotification; Populate writes it into a
 * row and subscribes to the buttons, and CleanUp has to undo that for the same row. Reading it
 * opens the popup with a MonthlyStatsContext, which MonthlyStatsPopupFiller spreads over its
 * element fillers by their statName.
 */
#include "social/profile/monthly_stats.h"

#include "cloud/users/notification_status_calls.h"
#include "data/currency/graphics.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "support/inbox/notifications_manager.h"
#include "support/notifications/notification_service.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/format/string_extensions.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

// Sent in place of a change when there is no earlier month to measure against; it hides the
// difference badge.
constexpr char kNoComparison[] = "NA";

/// A key's text, or the key itself while it has none.
std::string TextOf(std::string_view key) { return Localization::TextOr(key, key); }

// Gives the full name of the month lying monthsBack before the date: a January date with 1 gives
// December. A date that cannot be parsed comes back unchanged, so the titles still have something
// to show. Callers pass the result through TextOf as a key.
std::string MonthName(std::string_view date, int monthsBack) {
  const auto parsed = DateTime::TryParse(date);
  if (!parsed) return std::string(date);
  return parsed->AddMonths(-monthsBack).ToString("MMMM");
}

}  // namespace

void MonthlyStatsFieldData::Fields(Archive& field) {
  // The quoted names are the keys of the notification's JSON, here and in the other Fields
  // methods. Renaming one stops that value from being read.
  field("value", value);
  field("change", change);
  field("direction", direction);
}

void MonthlyStatsPersonalData::Fields(Archive& field) {
  field("match", match);
  field("coins", coins);
  field("treske", treske);
  field("settebello", settebello);
  field("wins", wins);
  field("draws", draws);
  field("losts", losts);
  field("denari", denari);
  field("primiera", primiera);
  field("carte", carte);
}

// Looks a statistic up by the name the screens use for it, with exact spelling and case. The
// caller gets a copy, or an empty result for an unknown name. A new statistic needs an entry both
// here and in Fields.
Optional<MonthlyStatsFieldData> MonthlyStatsPersonalData::Field(std::string_view name) const {
  const std::pair<std::string_view, const MonthlyStatsFieldData*> fields[] = {
      {"match", &match},       {"coins", &coins}, {"treske", &treske}, {"settebello", &settebello},
      {"wins", &wins},         {"draws", &draws}, {"losts", &losts},   {"denari", &denari},
      {"primiera", &primiera}, {"carte", &carte}};
  for (const auto& [key, data] : fields) {
    if (key == name) return *data;
  }
  return {};
}

void MonthlyStatsGlobalData::Fields(Archive& field) {
  field("coins", coins);
  field("treske", treske);
}

void MonthlyStatsNotification::Fields(Archive& field) {
  field("date", date);
  field("hasPreviousMonth", hasPreviousMonth);
  field("personal", personal);
  field("global", global);
  field("created", created);
}

DateTime MonthlyStatsNotification::Created() const {
  // The text is parsed on the first call and the result kept, as sorting by age asks for it
  // repeatedly. A change to created after that call is not noticed.
  if (!_created) _created = ui::StringExtensions::ParseDateTime(created);
  return *_created;
}

void MonthlyStatsNotification::Populate(support::INotificationListElement& row) {
  listElement = &row;
  monthKey = MonthName(date, 0);
  // Both the template and the month are looked up as keys first, and the month's text is then put
  // into the template.
  notificationTitle = Format(TextOf(titleLeanNotificationKey), TextOf(monthKey));
  row.SetRead(Read());
  if (const auto description = row.DescriptionText()) {
    description->SetText(Text::Literal(notificationTitle));
  }
  if (const auto sender = row.UserInfo()) {
    if (sender->userPic) {
      sender->userPic->SetSprite(
          kit::SpriteNamed(Shared<data::Graphics>().broadcastNotificationUserPic));
    }
    // The sender is the statistics service and not a player, so the row shows no level or badges.
    sender->HideLevelAndBadges();
    if (sender->userName) {
      sender->userName->SetText(Localization::TextOr(notificationSender, "STATISTICHE"));
    }
  }
  const auto& positive = row.PositiveButton();
  if (positive.text) positive.text->SetText(Localization::TextOr("Broadcast_Read", "LEGGI"));
  if (positive.button) {
    // Subscribing with this as the owner is what lets CleanUp remove the handler again by owner.
    positive.button->onClick.Subscribe(this, &MonthlyStatsNotification::NotificationPositive);
  }
  if (const auto negative = row.NegativeButton().button) {
    negative->onClick.Subscribe(this, &MonthlyStatsNotification::NotificationNegative);
  }
  prevMonthKey = MonthName(date, 1);
  isDirty = false;
}

void MonthlyStatsNotification::CleanUp(support::INotificationListElement& row) {
  // Without this, a row filled later for another entry would still call this notification when its
  // buttons are pressed.
  if (const auto button = row.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (const auto button = row.NegativeButton().button) button->onClick.Unsubscribe(*this);
  // The row is forgotten just if it is still the current one. If the summary was put into row B
  // before row A is cleaned up, the pointer to B stays.
  if (listElement == &row) listElement = nullptr;
}

// A click handler cannot wait, so the promise is started and let go.
void MonthlyStatsNotification::NotificationPositive() { OnReadNotification().Forget(); }

void MonthlyStatsNotification::NotificationNegative() { OnDeleteNotification().Forget(); }

Ref<MonthlyStatsContext> MonthlyStatsNotification::Context() const {
  // A summary whose row was never filled names its months from its date.
  const std::string month = monthKey.empty() ? MonthName(date, 0) : monthKey;
  const std::string previous = prevMonthKey.empty() ? MonthName(date, 1) : prevMonthKey;
  const auto context = MakeRef<MonthlyStatsContext>();
  // With an earlier month the subtitle names it, so a March summary mentions February. Otherwise
  // the other text is used, which takes no month.
  context->subtitle =
      hasPreviousMonth ? Format(TextOf(subtitleKeyB), TextOf(previous)) : TextOf(subtitleKeyA);
  context->title = Format(TextOf(titleLeanBaseKey), TextOf(month));
  // Either block may be empty and is passed on that way; the popup filler skips the rows of a
  // missing one.
  context->personal = personal;
  context->global = global;
  return context;
}

Promise<> MonthlyStatsNotification::OnReadNotification() {
  // The popup opens first, so the player does not wait for the base class's handling of the read.
  ServiceLocator::Navigator()->Open(kMonthlyStatsPopup, Context());
  co_await TreskGenericNotification::OnReadNotification();
}

MonthlyStatsNotificationManager::MonthlyStatsNotificationManager()
    : ServerKeptHandler(NotificationType, ConvertToNotification, "[MonthlyStats]", "summary") {}

Ref<MonthlyStatsNotification> MonthlyStatsNotificationManager::ConvertToNotification(
    const net::ApiNotification& newNotification) {
  auto notification = MakeRef<MonthlyStatsNotification>();
  FromJsonInto(newNotification.Content, *notification);
  // The id comes from the notification around the content, since Fields reads none from the JSON.
  notification->id = newNotification.Id;
  return notification;
}

void MonthlyStatsElementFiller::Fill(const MonthlyStatsFieldData& data) {
  // Picks the overload for plain text, which sets the value alone. Global figures use that
  // overload directly, so their badge is left as it is.
  Fill(data.value);
  SetChangeContainer(data.change, data.direction);
}

void MonthlyStatsElementFiller::Fill(const std::string& data) {
  if (value) value->SetText(Text::Literal(data));
}

void MonthlyStatsElementFiller::SetChangeContainer(const std::string& change, int direction) {
  if (change == kNoComparison) return SetDifferenceActive(false);
  SetDifferenceActive(true);
  if (differenceValue) differenceValue->SetText(Text::Literal(change));
  const MonthlyStatsVariationOptions* options = direction == 0    ? &same
                                                : direction == 1  ? &increase
                                                : direction == -1 ? &decrease
                                                                  : nullptr;
  // A direction other than -1, 0 or 1 has no look of its own, so the badge switched on above is
  // hidden again.
  if (!options) return SetDifferenceActive(false);
  if (differenceBg) differenceBg->color = options->background;
  if (differenceValue) differenceValue->color = options->foreground;
  if (differenceIcon) differenceIcon->SetSprite(kit::SpriteNamed(options->icon));
}

void MonthlyStatsElementFiller::SetDifferenceActive(bool active) {
  // Parts that were never set become empty nodes and are skipped.
  for (const Node& part : {differenceBg ? differenceBg->GetNode() : Node(),
                           differenceIcon ? differenceIcon->GetNode() : Node(),
                           differenceValue ? differenceValue->GetNode() : Node()}) {
    if (part) part.SetActive(active);
  }
}

void MonthlyStatsPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another type gives null here and leaves the popup as it was.
  const auto stats = context.As<MonthlyStatsContext>();
  if (!stats) return;
  if (title) title->SetText(Text::Literal(stats->title));
  if (subtitle) subtitle->SetText(Text::Literal(stats->subtitle));
  for (const auto& filler : fillers) {
    if (!filler || filler->statName.empty()) continue;
    if (filler->statType == MonthlyStatsElementFiller::StatType::PERSONAL) {
      // A missing block or an unknown name leaves the row's present text in place; nothing is
      // cleared.
      if (!stats->personal) continue;
      if (const auto field = stats->personal->Field(filler->statName)) filler->Fill(*field);
    } else if (stats->global) {
      // Just these two statistics exist globally; a global row with another name is left
      // untouched.
      if (filler->statName == "coins") filler->Fill(stats->global->coins);
      if (filler->statName == "treske") filler->Fill(stats->global->treske);
    }
  }
}

}  // namespace tresk::social
