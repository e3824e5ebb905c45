#pragma once

#include <exception>
#include <string>

#include "data/currency/graphics.h"
#include "data/prizes/extended_prize.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "platform/engine/text/translation.h"
#include "store/views/gs_store_item.h"

namespace tresk::ui {
class TimerController;
}
namespace tresk::chat {
class EmojiFromId;
}

namespace tresk::store {

class CurrencyPanel;
class ExtendedPrizeFiller;
struct PrizesAwareIcon;

/// A decoration of an entry view, drawn from the entry each time the view is.
class GSStoreItemExtra : public Component {
 public:
  virtual void FillUI(const StoreEntryBinding& entry) = 0;
  virtual void OnPurchaseSuccess(const StoreEntryBinding&) {}
  virtual void OnPurchaseFailure(const ErrorPtr&, const StoreEntryBinding&) {}

 protected:
  /// The store entry that this one's `offer_on` replaces; empty without one.
  static Optional<GSStoreWrapper> ReplacedEntry(const StoreEntryBinding& entry);
};

/// "-20%", when the entry has a product and a discount to show.
class GSStoreItemDiscountPercent : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Node discountContainer;
  Handle<Text> text;
  std::string format;
};

/// The price of the entry that an offer replaces, and how much less the offer costs.
class GSStoreItemPriceOffer : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Text> oldPrice;
  /// Shown while `oldPrice` holds a price.
  Node oldPriceContainer;
  Handle<Text> offerPercent;
  Node offerPercentContainer;

 protected:
  static Decimal NewPrice(const StoreEntryBinding& entry);
  void ShowPercent(Decimal newPrice, Decimal oldValue);
};

/// The same, where the replaced entry may cost game currency.
class GSStoreItemDynamicPriceOffer : public GSStoreItemPriceOffer {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<CurrencyPanel> oldCurrencyPrice;
};

/// What the replaced entry gave, to compare with the offer.
class GSStoreItemValueOffer : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Text> oldValue;

 protected:
  static int64_t RewardOf(const GSStoreWrapper& entry);
};

class GSStoreItemDynamicValueOffer : public GSStoreItemValueOffer {
 public:
  void FillUI(const StoreEntryBinding& entry) override;
};

/// The product's price, or the currency and amount that the entry costs.
class GSStoreItemPriceSetter : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Image> icon;
  Handle<Text> priceText;
};

/// The price before the discount, in the product's currency.
class GSStoreItemRealPrice : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Node realPriceContainer;
  Handle<Text> label;
};

/// The amount that the entry gives.
class GSStoreItemST : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Text> value;
  Handle<Text> valueRichLabel;
};

/// The coins and the tokens that the entry gives, each when there are some.
class GSStoreItemMultiST : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Text> coins;
  Handle<Text> tokens;
  Handle<Text> coinsRichLabel;
  Handle<Text> tokensRichLabel;
};

/// The first emoji of the pack that the entry sells.
class GSStoreItemEmojiFiller : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<chat::EmojiFromId> emojiFiller;
};

/// A preview of the sweep celebration that the entry sells.
class GSStoreItemTreskAnimation : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Image> treskPreview;
  Node outBack;

 private:
  Promise<> ShowPreview(std::string purchasableId);
};

/// A countdown to the end of the purchasable's period or window.
class GSStoreItemExpiration : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<ui::TimerController> timer;
  List<Node> toEnable;
};

/// A countdown to the entry's `expiration`; when it passes, the store is published again and the
/// page leaves the entry out.
class GSStoreItemExpires : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;
  void Update() override;
  /// "2 G 5 H", "3 H 10 M" or "59:5".
  static std::string TimerText(TimeSpan left);

  List<Node> toEnable;
  Handle<Text> timerText;
  DateTime expiration;

 private:
  bool running_ = false;
};

/// How many more times the player may buy the entry.
class GSStoreItemLimitedNumber : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  List<Node> toEnable;
  Handle<Text> counterText;
  std::string availableFormatKey;
  std::string soldOutKey;
  bool displayMaxQuantity = false;
};

/// The prizes of the entry as tiles, an emoji apart; bought, the tiles fly to their counters.
class GSStoreItemExtendedPrizeFiller : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;
  void OnPurchaseSuccess(const StoreEntryBinding& entry) override;

  bool shouldSeparateEmoji = true;
  Handle<ExtendedPrizeFiller> prizeFiller;
  Node emojiContainer;
  Handle<chat::EmojiFromId> emojiFiller;
};

/// One picture for the entry, chosen by the kinds of its prizes.
class GSStoreItemExtendedPrizeIconSelector : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override;

  Handle<Image> target;
  Ref<PrizesAwareIcon> icons;
};

/// Entries of tickets show what their other decorations draw.
class GSStoreItemTickets : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding&) override {}

  Handle<Image> gameTicketIcon;
  Handle<Image> extraTicketIcon;
  Handle<Image> specialTicketIcon;
  std::string valueFormat = "{0}";
  Handle<Text> valueLabel;
};

/// The flag of an entry, with its words in the portrait and the landscape label.
class GSStoreItemFlagAnchor : public Component {
 public:
  void Enable(const Translation& label);

  Handle<Text> labelP;
  Handle<Text> labelL;
};

class GSStoreItemFlagContainer : public Component {
 public:
  void Enable();

  Handle<Image> containerImage;
  Ref<Sprite> flaggedSprite;
};

/// The id of an emoji of a pack, by the pack's id; 0 without one.
int FirstEmojiOfPack(const std::string& packId, int number = 1);

/// The prizes that a reward carries in its properties.
List<Ref<data::IExtendedPrize>> PrizesOf(const PurchasableInstance& purchasable);

}  // namespace tresk::store
