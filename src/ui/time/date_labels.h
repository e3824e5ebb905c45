#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/translation.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// Writes the date of a message or a notification. The two pretty forms show the date's clock as it
/// is given, so pass a local one.
class DateTimeFiller : public Component {
 public:
  Handle<Text> textField;
  bool prettyFormat = true;
  bool prettyFormatNotification = false;

  void Fill(DateTime date);
  /// Ignores a context that holds no date.
  void Fill(Ref<navigation::IPanelContext> context);
  void FIll(const navigation::DateTimePanelContext& ctx) { Fill(ctx.Data); }
  void Clear();

  /// The time within a day of now, then "Yesterday", then the date.
  static std::string PrettyFormat(DateTime date);
  /// The day, and the time on a second line.
  static std::string PrettyFormatNotification(DateTime date);
};

/// The heading between the messages of two days.
class DateSeparator : public Component {
 public:
  Handle<Text> label;
  std::string format = "dd/MM/yyyy";

  void Set(DateTime date);
};

/// The full name of the date's month in the player's language: the text of its English name, else
/// the device's own name for it. Show it through `ShowTranslated` to follow a change of language.
Translation MonthName(DateTime date);

}  // namespace tresk::ui
