#pragma once

#include <cstdint>
#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"
#include "ui/currency_gain/currency_type.h"

namespace tresk {
class Localization;
class Text;
}  // namespace tresk

namespace tresk::ui {

using TreskLeanLocalization = Localization;

/// Keeps the label on its object translated, with parameters that are translated too.
class TreskLeanLocalizedTextMeshPro : public Component {
 public:
  std::string translationName;
  List<std::string> parametersKeys;
  /// Shown when the key has no text; a backslash and an n stand for a line break.
  bool AllowFallback = false;
  std::string FallbackText;

  void UpdateTranslation(const Optional<std::string>& translation);
  void CopyCurrentAsFallback();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
};

/// What the labels of the shop outside the store need of it.
class IStoreItemSource {
 public:
  struct Item {
    std::string shortCode;
    OrderedMap<CurrencyType, std::int64_t> rewards;
  };

  virtual ~IStoreItemSource() = default;
  virtual Promise<List<Item>> GetItemRewards() = 0;
};

/// Writes into the label on its object how much of one currency an offer gives. The label stays as
/// it is when the offer cannot be had, or gives none.
class VGoodLocalizedLabel : public Component {
 public:
  Handle<IStoreItemSource> iap;
  std::string vGoodShortCode;
  std::string translationKey;
  CurrencyType targetCurrencyType = CurrencyType::GoldenPassTableTicket;

  void Start() override { Fill().Forget(); }

 private:
  Task<> Fill();
};

/// Shows a panel context that holds a text, and ignores any other.
class StringTextFiller : public Component {
 public:
  Handle<Text> text;

  void Fill(Ref<navigation::IPanelContext> context);
};

/// A heading between the rows of a list.
class HorizontalTitle : public Component {
 public:
  Handle<Text> text;
};

}  // namespace tresk::ui
