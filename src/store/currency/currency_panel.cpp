/*
 * Shows currency amounts with their icons, and gives one material to a group of images. A panel
 * that gets a currency while inactive only stores it, and enabling the panel draws it later.
 * Pictures come from the shared graphics, balances from the inventory service.
 */
#include "store/currency/currency_panel.h"

#include "data/currency/graphics.h"
#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "platform/base/text.h"
#include "ui/format/formatter.h"

namespace tresk::store {

using ui::CoreMotraFormatter;

void CurrencyPanel::SetCurrency(const data::Currency& currency) {
  if (currency_ == currency) return;
  currency_ = currency;
  if (IsActiveAndEnabled()) SetGraphic();
}

void CurrencyPanel::SetCustomValue(data::CurrencyType kind, const std::string& text,
                                   bool ignoreGraphics, bool showBarredPrice) {
  if (value) value->SetText(text);
  if (!ignoreGraphics) DrawIcons(kind);
  if (barredPrice) barredPrice.SetActive(showBarredPrice);
  hasCustomValue_ = true;
}

void CurrencyPanel::ShowIcons(bool visible) {
  for (const auto& icon : icons) icon->GetNode().SetActive(visible);
}

void CurrencyPanel::OnEnable() {
  if (currency_ && !hasCustomValue_) SetGraphic();
}

void CurrencyPanel::SetGraphic() {
  DrawIcons(currency_->type);
  // The icons are already drawn here, so a panel without a text still shows its kind.
  if (!value) return;
  const std::string amount = formatK ? CoreMotraFormatter::FormatNumberK(currency_->value)
                                     : CoreMotraFormatter::FormatNumber(currency_->value);
  // A format of "x{0}" turns the amount "250" into "x250"; an empty format leaves it bare.
  value->SetText(valueFormat.empty() ? amount : Format(valueFormat, amount));
}

void CurrencyPanel::DrawIcons(data::CurrencyType kind) {
  const auto sprite = Shared<data::Graphics>().GetCurrencyIcon(kind, HQ, useGroupIcons);
  for (const auto& icon : icons) icon->SetSprite(sprite);
}

void CurrencyIcon::SetCurrency(data::CurrencyType kind) {
  currency = kind;
  GetNode().Get<Image>()->SetSprite(
      Shared<data::Graphics>().GetCurrencyIcon(kind, HQ, useGroupIcons));
}

void CurrencyFiller::OnEnable() {
  // Filling first shows the balance without waiting for an inventory update; OnDisable cancels the
  // subscription that follows.
  Fill();
  updates_ =
      Services::Get<data::IKorvexInventory>()->InventoryUpdated.Subscribe(this, [this] { Fill(); });
}

void CurrencyFiller::Fill() {
  const auto inventory = Services::Get<data::IKorvexInventory>();
  label->SetText(
      CoreMotraFormatter::FormatNumber(inventory->GetCurrency(ToLower(EnumName(currency)))));
}

void GraphicsCollector::CollectImageReferences() {
  // Images added below the node after this call keep their own material until it runs again.
  for (const auto& image : GetNode().GetAllInChildren<Image>()) image->material = effect;
}

}  // namespace tresk::store
