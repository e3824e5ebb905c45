#include "foundation/localization/localization_provider.h"

#include "platform/engine/services/localization.h"

namespace tresk {

std::string LocalizationProvider::GetLocalizationFor(std::string_view key,
                                                     std::span<const FormatArg> args) const {
  const std::string text = Localization::TextOr(key, "");
  try {
    return FormatList(Culture::Current(), text, args);
  } catch (const FormatError&) {
    return text;
  }
}

Locale LocalizationProvider::CurrentLocale() const {
  return TryParseEnum<Locale>(Localization::LanguageCode(), LetterCase::Ignore).ValueOr(Locale::EN);
}

Event<>& LocalizationProvider::LocalizationChanged() { return Localization::Changed(); }

}  // namespace tresk
