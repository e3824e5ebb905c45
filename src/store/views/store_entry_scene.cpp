#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prizes_aware_icon.h"
#include "store/views/gs_store_confirm.h"
#include "store/views/gs_store_item_extras.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

/// Shows its node for a flagged entry.
class StoreEntryFlag : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding& entry) override {
    GetNode().SetActive(entry.config && entry.config->flagged);
  }
};

/// Hides an amount that the entry does not give; it follows the decorations that write it.
class HideWhenEmpty : public GSStoreItemExtra {
 public:
  void FillUI(const StoreEntryBinding&) override {
    GetNode().SetActive(label && !label->GetText().empty());
  }

  Handle<Text> label;
};

/// An amount of coins or tokens with its icon, shown when it is written.
Handle<Text> AmountRow(Node parent, std::string name, std::string_view icon) {
  const auto amount = kit::Amount(parent, std::move(name), icon);
  amount->SetText({});
  amount.node.Add<HideWhenEmpty>().label = amount;
  return amount;
}

/// The buy button, whose label is the price, and the grey one of the bought look.
void BuyButtons(Node parent, GSStoreItem& view, bool withIcon) {
  const auto buy = kit::Button(parent, "Buy",
                               {.icon = withIcon ? "coin" : "",
                                .hue = kit::Hue::Gold,
                                .small = true,
                                .onClick = {view, [&view] { view.OnClick(); }}});
  kit::WaitsOn(buy, 44);
  view.price = buy.label;
  view.buyPrice = buy.node;
  auto& setter = parent.Add<GSStoreItemPriceSetter>();
  setter.priceText = buy.label;
  setter.icon = buy.icon;
  const auto bought = kit::Button(parent, "Bought",
                                  {.label = "Store_Bought", .hue = kit::Hue::Grey, .small = true});
  bought->SetInteractable(false);
  view.boughtPrice = bought.Hidden().node;
}

/// The coins and the tokens that an entry gives, side by side.
void Amounts(Node parent, GSStoreItem& view) {
  const auto row = kit::Row(parent, "Amounts", {.gap = kit::kTight});
  auto& amounts = view.GetNode().Add<GSStoreItemMultiST>();
  amounts.coins = AmountRow(row, "CoinAmount", "coin");
  amounts.tokens = AmountRow(row, "TokenAmount", "token");
}

void DiscountTag(Node card, Node view) {
  auto& discount = view.Add<GSStoreItemDiscountPercent>();
  const auto tag = kit::Tag(card, "Discount").At(anchor::kTopRight, {6, 6});
  discount.discountContainer = tag.node;
  discount.text = tag;
  discount.format = "Store_DiscountFormat";
}

/// The bundle's picture of the entry; without one, a picture chosen by the kinds of its prizes.
void Art(Node parent, const std::string& art, float size) {
  const auto image = kit::Icon(parent, "Art", {art.empty() ? "" : "store_items/" + art, size});
  if (!art.empty()) return;
  auto& selector = image.Add<GSStoreItemExtendedPrizeIconSelector>();
  selector.target = image;
  selector.icons = MakeRef<PrizesAwareIcon>();
  selector.icons->prizeIconPriorities = {{{"Coins", "Tokens"}, "ui/things/chest"},
                                         {{"Tokens"}, "ui/things/tokens"},
                                         {{"Coins"}, "ui/things/coins"}};
}

/// A wide card: the picture, then what it gives, then the price.
struct WideCard {
  Node card;
  Node details;
  Node price;
};

WideCard Wide(Node node, const std::string& art, const std::string& title) {
  const auto card = kit::Card(node, "Card", {.gap = 0, .padding = Insets::Symmetric(12, 16)});
  card.Width(660);
  const auto line = kit::Row(card, "Line", {.gap = kit::kGap});
  Art(line, art, 150);
  const auto details = kit::Column(line, "Details", {.gap = kit::kTight}).Grow();
  kit::Heading(details, "Name", title);
  const auto price = kit::Column(line, "Price", {.gap = kit::kTight}).Width(170);
  return {card, details, price};
}

/// The wide card of the best offers, whose price before the discount is worked out live.
void BuildTopEntry(Node node, const std::string& art, const std::string& title) {
  kit::AsColumn(node, {.gap = 0});
  auto& view = node.Add<GSDynamicVGStoreItem>();
  const auto wide = Wide(node, art, title);
  Amounts(wide.details, view);
  auto& real = node.Add<GSStoreItemRealPrice>();
  const auto was = kit::Row(wide.price, "RealPrice", {.gap = 6});
  kit::Caption(was, "Was", "Store_Was", {.tone = kit::Tone::Muted});
  real.label = kit::Caption(was, "Value", {}, {.tone = kit::Tone::Muted});
  real.realPriceContainer = was;
  BuyButtons(wide.price, view, false);
  DiscountTag(wide.card, node);
}

/// An entry with an end: the countdown runs to its `expiration`.
void BuildLimitedEntry(Node node, const std::string& art, const std::string& title) {
  kit::AsColumn(node, {.gap = 0});
  auto& view = node.Add<GSStoreItem>();
  const auto wide = Wide(node, art, title);
  Amounts(wide.details, view);
  auto& expires = node.Add<GSStoreItemExpires>();
  const auto clock = kit::Row(wide.details, "Expires", {.gap = kit::kTight});
  kit::Glyph(clock, "Clock", "clock", {.size = 30});
  expires.timerText = kit::Caption(clock, "Time");
  expires.toEnable.Add(clock);
  BuyButtons(wide.price, view, false);
}

/// A cell of the offers: what it gives, what the entry it replaces cost, and how many are left.
void BuildOfferEntry(Node node, const std::string& art, const std::string& title) {
  kit::AsColumn(node, {.gap = 0});
  auto& view = node.Add<GSStoreItem>();
  const auto card =
      kit::Card(node, "Card", {.gap = kit::kTight, .padding = Insets::Symmetric(8, 10)});
  card.Size(210, 340);
  Art(card, art, 80);
  kit::Caption(card, "Name", title, {.oneLine = true});
  const auto amounts = kit::Column(card, "Amounts", {.gap = 2});
  auto& multi = node.Add<GSStoreItemMultiST>();
  multi.coins = AmountRow(amounts, "CoinAmount", "coin");
  multi.tokens = AmountRow(amounts, "TokenAmount", "token");
  auto& offer = node.Add<GSStoreItemPriceOffer>();
  // The price before the offer says what it is, as on the top offer's card, so that it is not
  // taken for the price to pay.
  const auto was = kit::Row(card, "OldPrice", {.gap = 6});
  kit::Caption(was, "Was", "Store_Was", {.tone = kit::Tone::Muted});
  offer.oldPrice = kit::Caption(was, "Value", {}, {.tone = kit::Tone::Muted});
  offer.oldPriceContainer = was;
  const auto percent = kit::Tag(card, "Percent").At(anchor::kTopRight, {6, 6});
  offer.offerPercent = percent;
  offer.offerPercentContainer = percent.Hidden().node;
  auto& limited = node.Add<GSStoreItemLimitedNumber>();
  limited.counterText = kit::Caption(card, "Left");
  limited.toEnable.Add(limited.counterText->GetNode());
  limited.availableFormatKey = "Store_Left";
  limited.soldOutKey = "Store_SoldOut";
  BuyButtons(card, view, false);
}

/// Asks once more: the entry's picture, its prizes and its price.
void BuildConfirm(Node node, const std::string& art, const std::string& title) {
  auto& confirm = node.Add<GSStoreConfirm>();
  const auto card = kit::PopupCard(node, {.title = kit::Words(title),
                                          .onClose = {confirm, [&confirm] { confirm.Close(); }},
                                          .visible = true});
  Art(card, art, 200);
  auto& tiles = kit::Row(card, "Prizes", {.gap = kit::kTight}).Add<ExtendedPrizeFiller>();
  auto& prizes = node.Add<GSStoreItemExtendedPrizeFiller>();
  prizes.prizeFiller = tiles;
  const auto buy =
      kit::Button(card, "Buy",
                  {.hue = kit::Hue::Gold, .onClick = {confirm, [&confirm] { confirm.OnClick(); }}});
  confirm.price = buy.label;
  confirm.buyButton = buy.node;
  const auto bought = kit::Button(card, "Bought", {.label = "Store_Bought", .hue = kit::Hue::Grey});
  bought->SetInteractable(false);
  confirm.boughtButton = bought.Hidden().node;
}

using Builder = void (*)(Node, const std::string&, const std::string&);

struct NamedTemplate {
  std::string_view name;
  Builder build;
};

constexpr NamedTemplate kEntries[] = {{"TopEntry", BuildTopEntry},
                                      {"LimitedEntry", BuildLimitedEntry},
                                      {"OfferEntry", BuildOfferEntry}};
constexpr NamedTemplate kConfirms[] = {{"Confirm", BuildConfirm}};

template <size_t N>
Template Find(const NamedTemplate (&table)[N], const std::string& name, const std::string& art,
              const std::string& title) {
  for (const auto& entry : table) {
    if (entry.name == name)
      return [build = entry.build, art, title](Node node) { build(node, art, title); };
  }
  return {};
}

}  // namespace

Template StoreEntryTemplate(const std::string& name, const std::string& art,
                            const std::string& title) {
  return Find(kEntries, name, art, title);
}

Template StoreConfirmTemplate(const std::string& name, const std::string& art,
                              const std::string& title) {
  return Find(kConfirms, name, art, title);
}

void BuildLocalStoreEntry(Node slot, const std::string& icon, const std::string& title,
                          SlotValue value) {
  auto& view = slot.Add<GSStoreItem>();
  kit::AsColumn(slot, {.gap = 0});
  const auto card =
      kit::Card(slot, "Card", {.gap = kit::kTight, .padding = Insets::Symmetric(8, 12)});
  card.Size(210, 340);
  const auto picture = kit::Icon(card, "Icon", {icon, 110});
  kit::Caption(card, "Name", title);
  if (value == SlotValue::Celebration) {
    slot.Add<GSStoreItemTreskAnimation>().treskPreview = *picture;
  } else if (value == SlotValue::OwnAmount) {
    // A pack's slot stands for one purchasable, whose amount it reads itself.
    auto& amount = slot.Add<SingleItemQuantitySetter>();
    amount.shortCode = slot.Name();
    amount.formatSingular = "{0}";
    amount.quantityText = kit::Number(card, "Amount");
  } else {
    slot.Add<GSStoreItemST>().value = kit::Number(card, "Amount");
  }
  const auto flag =
      kit::Tag(card, "Flag", "Store_Flagged", kit::Hue::Blue).At(anchor::kTopLeft, {-6, 6});
  flag.node.Add<StoreEntryFlag>();
  BuyButtons(card, view, true);
}

Handle<GSStoreItem> StoreItemFactory::Create(const GSStoreWrapper& entry, Node parent) {
  if (!entry.item) return {};
  const auto view = Instantiate<GSStoreItem>(entry.item, parent, entry.purchasableInstance.id);
  view->Bind(entry);
  view->FillUI();
  return view;
}

Handle<GSStoreConfirm> StoreConfirmFactory::Create(const GSStoreWrapper& entry, Node parent) {
  if (!entry.confirm) return {};
  const auto view = Instantiate<GSStoreConfirm>(entry.confirm, parent, "Confirm");
  view->Bind(entry);
  view->item = entry.item;
  view->FillUI();
  return view;
}

}  // namespace tresk::store
