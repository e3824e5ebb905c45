#pragma once

#include <string>

#include "data/currency/currency.h"
#include "platform/base/event.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/text/text.h"

namespace tresk::store {

/// An amount with the icons of its kind: a price, a stake, a prize.
class CurrencyPanel : public Component {
 public:
  const Optional<data::Currency>& Currency() const { return currency_; }
  void SetCurrency(const data::Currency& currency);
  /// The text then stays when the panel is enabled again.
  void SetCustomValue(data::CurrencyType kind, const std::string& text, bool ignoreGraphics = false,
                      bool showBarredPrice = false);
  void ShowIcons(bool visible);

  void OnEnable() override;

  List<Handle<Image>> icons;
  bool HQ = false;
  bool useGroupIcons = false;
  Handle<Text> value;
  /// Around "{0}"; may be empty.
  std::string valueFormat;
  /// "1M" for 1,500,000.
  bool formatK = false;
  /// Optional: a former price, struck through.
  Node barredPrice;

 private:
  void SetGraphic();
  void DrawIcons(data::CurrencyType kind);

  Optional<data::Currency> currency_;
  bool hasCustomValue_ = false;
};

/// Keeps the image of its object on the icon of a kind.
class CurrencyIcon : public Component {
 public:
  void SetCurrency(data::CurrencyType kind);

  void OnEnable() override { SetCurrency(currency); }

  data::CurrencyType currency = data::CurrencyType::Coins;
  bool HQ = false;
  bool useGroupIcons = false;
};

/// Keeps a label on the inventory's balance of a kind, without animation.
class CurrencyFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { updates_.Cancel(); }

  data::CurrencyType currency = data::CurrencyType::Coins;
  Handle<Text> label;

 private:
  void Fill();

  Subscription updates_;
};

/// Draws every image below its object with one material, which greys or flashes them together.
class GraphicsCollector : public Component {
 public:
  void CollectImageReferences();

  Ref<Material> effect = MakeRef<Material>();
};

/// A kit amount that shows a currency with its icon; `icon` stands until the panel draws its kind.
Handle<CurrencyPanel> AmountPanel(Node parent, std::string name, std::string_view icon = "coin");

}  // namespace tresk::store
