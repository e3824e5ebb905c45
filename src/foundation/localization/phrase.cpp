#include "foundation/localization/phrase.h"

#include "foundation/services/services.h"
#include "platform/base/archive.h"
#include "platform/base/text.h"

namespace tresk {

void LocalizationValue::Fields(Archive& field) {
  field("locale", locale);
  field("localizedValue", localizedValue);
}

void Phrase::Fields(Archive& field) {
  field("key", key);
  field("values", values);
}

std::string Phrase::Fill(std::span<const FormatArg> args) const {
  const auto localization = Services::Get<ILocalization>();
  if (std::string text = localization->GetLocalizationFor(key, args); !IsBlank(text)) return text;
  for (const auto& [locale, format] : values) {
    if (locale == localization->CurrentLocale())
      return FormatList(Culture::Current(), format, args);
  }
  return {};
}

}  // namespace tresk
