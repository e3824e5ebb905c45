/*
 * Draws the decorations of a store entry. Each extra gets the binding from its entry view, picks
 * out what it shows, and hides or leaves alone the nodes it has nothing for; labels and nodes are
 * checked before use, since a layout may lack them. The offer extras look up the entry that
 * `offer_on` names and compare it with their own. Prizes are read from the JSON that rewards
 * carry, and the emoji, tile and icon extras build on that or on the chat packs. Two extras follow
 * the clock, and one of them asks for a refresh when its time runs out.
 */
#include "store/views/gs_store_item_extras.h"

#include <cmath>

#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_views.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency/currency_panel.h"
#include "store/entry/purchasable_instance_extensions.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prizes_aware_icon.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "ui/format/formatter.h"
#include "ui/time/timer_controller.h"

namespace tresk::store {
namespace {

std::string Number(int64_t value) { return ui::CoreMotraFormatter::FormatNumber(value); }

void ShowAll(const List<Node>& nodes, bool shown) {
  for (const Node& node : nodes) {
    if (node) node.SetActive(shown);
  }
}

/// Writes the rich label when there is one, hiding the plain one, else the plain one.
void WriteEither(const Handle<Text>& rich, const Handle<Text>& plain, const std::string& text) {
  if (rich) {
    rich->GetNode().SetActive(true);
    rich->SetText(text);
    if (plain) plain->GetNode().SetActive(false);
  } else if (plain) {
    plain->SetText(text);
  }
}

// A missing reward reads as 0, so callers need just one test for "nothing to show".
int64_t RewardAmount(const PurchasableInstance& purchasable, data::CurrencyType kind) {
  const auto reward =
      PurchasableInstanceExtensions::TryGetSpecificCurrencyFromRewards(purchasable, kind);
  return reward ? reward->value : 0;
}

}  // namespace

// The mega packs are searched first, so they win when an id is in both lists.
int FirstEmojiOfPack(const std::string& packId, int number) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  if (!packs) return 0;
  for (const auto* list : {&packs->itemsMegaPack, &packs->items}) {
    for (const auto& pack : *list) {
      if (pack->Id() != packId) continue;
      const auto contents = pack->Contents();
      if (contents.IsEmpty()) return 0;
      // `number` counts from 1 and is held within the pack: of 5 emojis, 9 gives index 4 and 0
      // gives index 0. The check for an empty pack must come first, as the clamp needs an upper
      // bound of at least 1.
      const int index = std::clamp(number, 1, contents.Count()) - 1;
      return contents[index]->Id();
    }
  }
  return 0;
}

namespace {

void ShowEmoji(const Handle<chat::EmojiFromId>& cell, int id, bool interactive) {
  // Id 0 stands for no emoji, as `FirstEmojiOfPack` returns it; the cell then stays as it was.
  if (!cell || id == 0) return;
  cell->id = id;
  cell->animated = false;
  if (const auto image = cell->GetImage()) image->raycastTarget = interactive;
  cell->GetNode().SetActive(true);
}

}  // namespace

// Properties hold either a list under "prizes" or a single prize with a "type" of its own; other
// objects add nothing.
List<Ref<data::IExtendedPrize>> PrizesOf(const PurchasableInstance& purchasable) {
  List<Ref<data::IExtendedPrize>> prizes;
  for (const auto& reward : purchasable.rewards) {
    if (reward.properties.empty()) continue;
    // Caught per reward, so one that can't be read is logged and the others still give their
    // prizes.
    try {
      const Json properties = Json::Parse(reward.properties);
      if (properties.IsObject() && properties.Contains("prizes")) {
        prizes.AddRange(data::ReadPrizes(properties["prizes"]));
      } else if (properties.IsObject() && properties.Contains("type")) {
        prizes.AddRange(data::ReadPrizes(List<Json>{properties}));
      }
    } catch (const Error& error) {
      ServiceLocator::Log()->Warning("Unreadable prize of {0}: {1}", purchasable.id,
                                     error.Message());
    }
  }
  return prizes;
}

// Empty as well when purchasing is not there or lists no entry with that id, so callers treat all
// these cases as "no offer".
Optional<GSStoreWrapper> GSStoreItemExtra::ReplacedEntry(const StoreEntryBinding& entry) {
  if (!entry.config || entry.config->offer_on.empty()) return {};
  const auto purchasing = Purchasing();
  if (!purchasing) return {};
  for (const auto& item : purchasing->storeItems) {
    if (item.purchasableInstance.id == entry.config->offer_on) return item;
  }
  return {};
}

void GSStoreItemDiscountPercent::FillUI(const StoreEntryBinding& entry) {
  if (!entry.config) return;
  const std::string applied = entry.config->DiscountApplied();
  // The container needs a product too, so an entry sold for game currency doesn't show it.
  if (discountContainer) discountContainer.SetActive(entry.product && !applied.empty());
  if (text) text->SetText(Format(PhraseOr(format, "{0}%"), applied));
}

// Zero means no known price, and `ShowPercent` then hides its container.
Decimal GSStoreItemPriceOffer::NewPrice(const StoreEntryBinding& entry) {
  if (entry.product) return entry.product->localizedPrice;
  const auto cost = entry.CurrencyCost();
  return cost && cost->value >= 1 ? Decimal(cost->value) : Decimal();
}

void GSStoreItemPriceOffer::ShowPercent(Decimal newPrice, Decimal oldValue) {
  if (newPrice < oldValue && newPrice > Decimal() && oldValue > Decimal() && offerPercent) {
    // A new price of 75 against 100 gives (1 - 0.75) * 100, shown as "-25%". The test above keeps
    // zero out of the division and a price that is not lower out of the label.
    const Decimal off = (Decimal(1) - newPrice / oldValue) * Decimal(100);
    offerPercent->SetText(Format("-{0}%", off.Round().ToInt64()));
    if (offerPercentContainer) offerPercentContainer.SetActive(true);
  } else if (offerPercentContainer) {
    offerPercentContainer.SetActive(false);
  }
}

void GSStoreItemPriceOffer::FillUI(const StoreEntryBinding& entry) {
  const Decimal now = NewPrice(entry);
  // Stays zero until an old price has been written, and zero hides both the old price and the
  // percentage.
  Decimal before;
  const auto replaced = ReplacedEntry(entry);
  if (oldPrice && replaced) {
    if (replaced->product) {
      oldPrice->SetText(ProductMetadataExtensions::GetFormattedPriceString(*replaced->product));
      before = replaced->product->localizedPrice;
    } else {
      // A temporary binding, so that the replaced entry's cost is found by the same rule as the
      // entry's own.
      StoreEntryBinding old;
      old.Bind(*replaced);
      if (const auto cost = old.CurrencyCost(); cost && cost->value >= 1) {
        oldPrice->SetText(Number(cost->value));
        before = Decimal(cost->value);
      }
    }
  }
  if (oldPriceContainer) oldPriceContainer.SetActive(before > Decimal());
  ShowPercent(now, before);
}

void GSStoreItemDynamicPriceOffer::FillUI(const StoreEntryBinding& entry) {
  const Decimal now = NewPrice(entry);
  Decimal before;
  const auto replaced = ReplacedEntry(entry);
  if (oldPrice && replaced && replaced->product) {
    oldPrice->SetText(ProductMetadataExtensions::GetFormattedPriceString(*replaced->product));
    before = replaced->product->localizedPrice;
  } else if (oldCurrencyPrice && replaced && replaced->config &&
             replaced->config->Cost().value > 0) {
    // The currency comes from the replaced entry's config here, not from its purchasable as in the
    // base class.
    oldCurrencyPrice->SetCurrency(replaced->config->Cost());
    before = Decimal(replaced->config->Cost().value);
  }
  ShowPercent(now, before);
}

// The first coin or token reward decides, even if its amount is 0; other kinds are passed over.
int64_t GSStoreItemValueOffer::RewardOf(const GSStoreWrapper& entry) {
  for (const auto& reward :
       PurchasableInstanceExtensions::GetRewardCurrencies(entry.purchasableInstance)) {
    if (reward.type == data::CurrencyType::Coins || reward.type == data::CurrencyType::Tokens) {
      return reward.value;
    }
  }
  return 0;
}

void GSStoreItemValueOffer::FillUI(const StoreEntryBinding& entry) {
  const auto replaced = ReplacedEntry(entry);
  if (!oldValue || !replaced) return;
  if (const int64_t amount = RewardOf(*replaced); amount > 0) oldValue->SetText(Number(amount));
}

void GSStoreItemDynamicValueOffer::FillUI(const StoreEntryBinding& entry) {
  const auto replaced = ReplacedEntry(entry);
  if (!oldValue || !replaced) return;
  const int64_t cost = replaced->config ? replaced->config->Cost().value : 0;
  // The configured cost goes before the reward: with a cost of 500 and a reward of 2000 the label
  // reads 500. The reward counts when the cost is below 1.
  const int64_t amount = cost >= 1 ? cost : RewardOf(*replaced);
  if (amount > 0) oldValue->SetText(Number(amount));
}

void GSStoreItemPriceSetter::FillUI(const StoreEntryBinding& entry) {
  if (entry.product && priceText) {
    priceText->GetNode().SetActive(true);
    priceText->SetText(ProductMetadataExtensions::GetFormattedPriceString(*entry.product));
    // A product's price text names its own currency, so the icon left by an earlier currency price
    // is hidden.
    if (icon) icon->GetNode().SetActive(false);
    return;
  }
  const auto cost = entry.CurrencyCost();
  if (!icon || !cost) return;
  icon->GetNode().SetActive(true);
  if (const auto graphics = ServiceLocator::Graphics()) {
    icon->SetSprite(graphics->GetCurrencyIcon(cost->type));
  }
  if (priceText) {
    priceText->GetNode().SetActive(true);
    priceText->SetText(Number(cost->value));
  }
}

void GSStoreItemRealPrice::FillUI(const StoreEntryBinding& entry) {
  if (!entry.config) return;
  if (realPriceContainer) {
    // `realValue` may have been worked out again by `GSDynamicVGStoreItem::FillUI` just before the
    // extras are drawn.
    realPriceContainer.SetActive(entry.config->realValue > 0 && entry.product);
  }
  if (entry.product && label) {
    label->SetText(ProductMetadataExtensions::FormatPrice(entry.config->realValue,
                                                          entry.product->isoCurrencyCode));
  }
}

void GSStoreItemST::FillUI(const StoreEntryBinding& entry) {
  const auto rewards = PurchasableInstanceExtensions::GetRewardCurrencies(entry.purchasingInstance);
  // Takes the first currency reward whatever its kind; without rewards it writes 0.
  const int64_t amount = rewards.IsEmpty() ? 0 : rewards[0].value;
  WriteEither(valueRichLabel, value, Number(amount));
}

void GSStoreItemMultiST::FillUI(const StoreEntryBinding& entry) {
  const int64_t coinAmount = RewardAmount(entry.purchasingInstance, data::CurrencyType::Coins);
  const int64_t tokenAmount = RewardAmount(entry.purchasingInstance, data::CurrencyType::Tokens);
  // Below 1 the labels are not touched, so what the layout shows for them remains.
  if (coinAmount >= 1) WriteEither(coinsRichLabel, coins, Number(coinAmount));
  if (tokenAmount >= 1) WriteEither(tokensRichLabel, tokens, Number(tokenAmount));
}

void GSStoreItemEmojiFiller::FillUI(const StoreEntryBinding& entry) {
  ShowEmoji(emojiFiller, FirstEmojiOfPack(entry.purchasingInstance.id), false);
}

void GSStoreItemTreskAnimation::FillUI(const StoreEntryBinding& entry) {
  // Hidden until the icon has loaded, so no earlier preview shows during the wait.
  if (outBack) outBack.SetActive(false);
  ShowPreview(entry.purchasingInstance.id).Forget();
}

// The id is taken by value because the coroutine runs on after `FillUI` has returned and its
// binding may be gone.
Promise<> GSStoreItemTreskAnimation::ShowPreview(std::string purchasableId) {
  const auto icon = co_await Settled(Shared<match::TreskAnimationManager>().GetIcon(purchasableId));
  if (!icon || !icon.Value()) co_return;
  if (treskPreview) treskPreview->SetSprite(icon.Value());
  if (!outBack) co_return;
  outBack.SetActive(true);
  // Set to 0 first, so the tween grows it from nothing to full size, with the slight overshoot of
  // `OutBack`.
  outBack.SetLocalScale(0);
  tween::Scale(outBack, 1, 0.3f).SetEase(Ease::OutBack).Play();
}

void GSStoreItemExpiration::FillUI(const StoreEntryBinding& entry) {
  if (!entry.config) return;
  const auto& purchasable = entry.purchasingInstance;
  DateTime ends = purchasable.Expire();
  // `MaxValue` means that the purchasable sets no end itself, so the end of its window is used if
  // it has one.
  if (ends == DateTime::MaxValue() && purchasable.window) ends = purchasable.window->End();
  const DateTime now = DateTime::UtcNow();
  ShowAll(toEnable, now < ends);
  if (!timer || now >= ends) return;
  timer->Initialize(ends);
  timer->StartTimer();
}

// The limits are strict: exactly one day reads "24 H 0 M" and exactly one hour "60:0". Total hours
// are used in the second form because the hours part alone would be 0 at one full day. Numbers are
// not padded.
std::string GSStoreItemExpires::TimerText(TimeSpan left) {
  constexpr std::string_view kTwo = "{0:D1} {1} {2:D1} {3}";
  if (left.TotalDays() > 1) {
    return Format(kTwo, left.Days(), Localization::TextOr("TimerDays", "G"), left.Hours(),
                  Localization::TextOr("TimerHours", "H"));
  }
  if (left.TotalHours() > 1) {
    return Format(kTwo, static_cast<int>(left.TotalHours()),
                  Localization::TextOr("TimerHours", "H"), left.Minutes(),
                  Localization::TextOr("TimerMinutes", "M"));
  }
  return Format("{0:D1}:{1:D1}", static_cast<int>(left.TotalMinutes()), left.Seconds());
}

void GSStoreItemExpires::FillUI(const StoreEntryBinding& entry) {
  if (!entry.config) return;
  running_ = !entry.config->expiration.empty();
  // Brought to UTC because `Update` compares it with `UtcNow`.
  expiration = entry.config->Expiration().ToUniversalTime();
  ShowAll(toEnable, running_);
  // Writes the label at once rather than leaving old text until the next update.
  Update();
}

void GSStoreItemExpires::Update() {
  if (!running_) return;
  const DateTime now = DateTime::UtcNow();
  if (now > expiration) {
    ShowAll(toEnable, false);
    // Cleared before the refresh, so the passing of the end asks for one refresh and not one on
    // each update.
    running_ = false;
    if (const auto purchasing = Purchasing()) purchasing->RefreshItems();
    return;
  }
  if (timerText) timerText->SetText(TimerText(expiration - now));
}

void GSStoreItemLimitedNumber::FillUI(const StoreEntryBinding& entry) {
  if (!entry.config) return;
  try {
    ServiceLocator::Log()->Verbose("Updating max quantity for {0}", entry.config->_id);
    const auto user = data::CurrentUser();
    // Without a user the count is -1, and a negative count hides the nodes and leaves the label
    // alone.
    const int left = user ? entry.config->GetAvailablePurchaseCount(*user) : -1;
    ShowAll(toEnable, left >= 0);
    ServiceLocator::Log()->Verbose("Avail {0}", left);
    if (left < 0 || !counterText) return;
    std::string format = displayMaxQuantity ? "{0}/{1}" : "{0}";
    const std::string& key = left < 1 ? soldOutKey : availableFormatKey;
    // A key without a text keeps the plain numbers: 2 left of 5 reads "2/5" with
    // `displayMaxQuantity` and "2" without.
    if (!key.empty()) format = Localization::Find(key).ValueOr(format);
    counterText->SetText(left > 0 ? Format(format, left, entry.config->max_quantity) : format);
  } catch (const Error& error) {
    ServiceLocator::Log()->LogException(error);
  }
}

void GSStoreItemExtendedPrizeFiller::FillUI(const StoreEntryBinding& entry) {
  if (!prizeFiller || entry.purchasingInstance.rewards.IsEmpty()) return;
  auto prizes = PrizesOf(entry.purchasingInstance);
  // Finds the first emoji; a second one would stay among the tiles.
  const int emojiAt = prizes.FindIndex([](const auto& prize) { return prize->Type() == "Emoji"; });
  if (emojiAt >= 0) {
    const Ref<data::IExtendedPrize> emoji = prizes[emojiAt];
    prizes.RemoveAt(emojiAt);
    if (shouldSeparateEmoji && emojiContainer) {
      // Hidden first, so an emoji that the player already owns leaves the container off.
      emojiContainer.SetActive(false);
      const auto good = emoji.As<data::VirtualGoodPrize>();
      const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
      // Without an inventory or a user the emoji counts as not owned and is shown.
      const bool owned = good && inventory && data::CurrentUser() &&
                         inventory->GetCurrency("currency.emoji." + good->shortCode) > 0;
      if (good && !owned) {
        ShowEmoji(emojiFiller,
                  FirstEmojiOfPack(good->shortCode, static_cast<int>(emoji->Quantity())), true);
        emojiContainer.SetActive(true);
      }
    }
  }
  prizeFiller->Fill(prizes, std::string(), true).Forget();
}

void GSStoreItemExtendedPrizeFiller::OnPurchaseSuccess(const StoreEntryBinding&) {
  if (!prizeFiller) return;
  // Works on the tiles of the last fill, so the entry has to be drawn before its purchase is
  // reported.
  for (const auto& element : prizeFiller->PrizeElements()) {
    if (element) element->CustomCurrencyGainedAnimation();
  }
}

void GSStoreItemExtendedPrizeIconSelector::FillUI(const StoreEntryBinding& entry) {
  if (entry.purchasingInstance.rewards.IsEmpty() || !target) return;
  // Cleared first, so a redrawn view doesn't keep the picture of its former entry when nothing
  // matches.
  target->SetSprite(Ref<Sprite>());
  List<std::string> kinds;
  for (const auto& prize : PrizesOf(entry.purchasingInstance)) kinds.Add(prize->Type());
  // Plain currency rewards count by their kind.
  for (const auto& reward :
       PurchasableInstanceExtensions::GetRewardCurrencies(entry.purchasingInstance)) {
    kinds.Add(ToText(reward.type));
  }
  if (!icons) return;
  if (const auto sprite = icons->GetIconForPrizes(kinds)) target->SetSprite(sprite);
}

void GSStoreItemFlagAnchor::Enable(const Translation& label) {
  // Both labels are written, so the words are there in either orientation.
  if (labelP) ShowTranslated(*labelP, label);
  if (labelL) ShowTranslated(*labelL, label);
}

void GSStoreItemFlagContainer::Enable() {
  // Nothing in this class puts the earlier picture back.
  if (containerImage) containerImage->SetSprite(flaggedSprite);
}

}  // namespace tresk::store
