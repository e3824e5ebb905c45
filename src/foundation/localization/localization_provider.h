#pragma once

#include <span>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/base/format.h"

namespace tresk {

enum class Locale { EN, IT, FR, DE };
TRESK_ENUM_NAMES(Locale, EN, IT, FR, DE);

class ILocalization {
 public:
  virtual ~ILocalization() = default;

  /// Empty when the key has no text; the text as it stands when it does not fit the arguments.
  virtual std::string GetLocalizationFor(std::string_view key,
                                         std::span<const FormatArg> args = {}) const = 0;
  virtual Locale CurrentLocale() const = 0;
  virtual Event<>& LocalizationChanged() = 0;
};

/// The game's texts as the `ILocalization` of `Services`.
class LocalizationProvider : public RefCounted, public ILocalization {
 public:
  std::string GetLocalizationFor(std::string_view key,
                                 std::span<const FormatArg> args = {}) const override;
  Locale CurrentLocale() const override;
  Event<>& LocalizationChanged() override;
};

}  // namespace tresk
