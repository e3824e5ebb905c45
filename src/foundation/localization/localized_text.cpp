#include "foundation/localization/localized_text.h"

#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/text/text.h"

namespace tresk {

void LocalizedText::Start() {
  if (!textField) return LogError("Cannot Initialize. Missing text component");
  const auto localization = Services::GetIfRegistered<ILocalization>();
  if (!localization) return LogError("Cannot Initialize. Missing LocalizationGetter");
  localization->LocalizationChanged().Subscribe(this, &LocalizedText::ApplyLocalization);
  ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
  if (std::string text = phrase.ToString(); !IsBlank(text)) textField->SetText(std::move(text));
}

}  // namespace tresk
