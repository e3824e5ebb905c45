/*
 * Fills text labels from translations, shop offers and panel contexts. The localized label listens
 * for language changes only while it is enabled and rewrites itself on each. The offer label fills
 * once, after its items arrive, and the last one copies the text out of a context. Where no words
 * are found, a label mostly keeps what it shows.
 */
#include "ui/labels/localized_labels.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void TreskLeanLocalizedTextMeshPro::OnEnable() {
  Localization::Changed().Subscribe(this, &TreskLeanLocalizedTextMeshPro::Refresh);
  // Changes made while the label was disabled were not heard, so it catches up here.
  Refresh();
}

void TreskLeanLocalizedTextMeshPro::OnDisable() { Localization::Changed().Unsubscribe(this); }

void TreskLeanLocalizedTextMeshPro::Refresh() {
  UpdateTranslation(Localization::Find(translationName));
}

void TreskLeanLocalizedTextMeshPro::UpdateTranslation(const Optional<std::string>& translation) {
  Text& label = *GetNode().Get<Text>();
  if (!translation) {
    // The fallback holds a backslash and an n as two characters, which become one real line break.
    if (AllowFallback) label.SetText(Replace(FallbackText, "\\n", "\n"));
    return;
  }
  if (parametersKeys.IsEmpty()) return label.SetText(*translation);
  // A parameter without a translation becomes an empty text rather than being dropped, so the
  // later ones keep their places in the format.
  const auto texts =
      parametersKeys.Select([](const auto& key) { return Localization::TextOr(key, {}); });
  const std::vector<FormatArg> arguments(texts.Items().begin(), texts.Items().end());
  label.SetText(FormatList(Culture::Current(), *translation, arguments));
}

// If the key has no translation now, the stored fallback is empty and would blank the label.
void TreskLeanLocalizedTextMeshPro::CopyCurrentAsFallback() {
  AllowFallback = true;
  FallbackText = Localization::TextOr(translationName, {});
}

// Start does not wait for this task, so the label shows its earlier text until the rewards arrive.
// No source, no offer with the code or no reward in the currency each end it without a change.
Task<> VGoodLocalizedLabel::Fill() {
  if (!iap) co_return;
  const Handle<Text> label = GetNode().Get<Text>();
  const auto items = co_await iap->GetItemRewards();
  ServiceLocator::Log()->Verbose("Got store items");
  const auto item =
      items.Find([this](const auto& each) { return each.shortCode == vGoodShortCode; });
  if (!item) co_return;
  ServiceLocator::Log()->Verbose("Got item with shortCode {0}", vGoodShortCode);
  if (const std::int64_t* amount = item->rewards.Find(targetCurrencyType)) {
    label->SetText(Localization::Text(translationKey, *amount));
  }
}

void StringTextFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto words = context.As<navigation::StringPanelContext>()) text->SetText(words->Data);
}

}  // namespace tresk::ui
