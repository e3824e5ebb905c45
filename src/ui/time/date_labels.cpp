/*
 * Turns dates into label text. The pretty forms choose their wording by the days elapsed on
 * `AppClock()`, and dates are written in the current culture, so a label depends on both the clock
 * and the language at the moment it is filled.
 */
#include "ui/time/date_labels.h"

#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/time/app_clock.h"

namespace tresk::ui {
namespace {

// Counts full 24-hour spans, not calendar days: a message from 23:00 read at 01:00 the next
// morning gives 0, so it shows its time rather than "Yesterday".
int DaysSince(DateTime date) { return (AppClock()->LocalNow() - date.ToLocalTime()).Days(); }

std::string Written(DateTime date, std::string_view pattern) {
  return date.ToString(pattern, Culture::Current());
}

std::string Yesterday() { return Localization::Text("MessagesYesterday"); }

}  // namespace

void DateTimeFiller::Fill(DateTime date) {
  if (!textField) return;
  // This flag wins when both are set, and it is on by default, so the notification form shows only
  // once `prettyFormat` is turned off.
  if (prettyFormat) return textField->SetText(PrettyFormat(date));
  if (prettyFormatNotification) return textField->SetText(PrettyFormatNotification(date));
  textField->SetText(Written(date.ToLocalTime(), "G"));
}

void DateTimeFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto date = context.As<navigation::DateTimePanelContext>()) FIll(*date);
}

void DateTimeFiller::Clear() {
  if (textField) textField->SetText({});
}

std::string DateTimeFiller::PrettyFormat(DateTime date) {
  const int days = DaysSince(date);
  if (days == 1) return Yesterday();
  return Written(date, days == 0 ? "HH:mm" : "dd/MM/yy");
}

std::string DateTimeFiller::PrettyFormatNotification(DateTime date) {
  const int days = DaysSince(date);
  const std::string time = "\n" + Written(date, "HH.mm");
  if (days == 0) return Localization::Text("MessagesToday") + time;
  return (days == 1 ? Yesterday() : Written(date, "dd/MM")) + time;
}

Translation MonthName(DateTime date) {
  // The lambda holds its own copy of the date, so the name can be looked up again in another
  // language after this function has returned.
  return Translation::Formed(
      {kNoOwner,
       [date] { return Localization::TextOr(date.ToString("MMMM"), Written(date, "MMMM")); }});
}

void DateSeparator::Set(DateTime date) { label->SetText(Written(date.ToLocalTime(), format)); }

}  // namespace tresk::ui
