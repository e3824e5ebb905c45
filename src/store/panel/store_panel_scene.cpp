#include "navigation/screens.h"
#include "platform/base/format.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency/graphics.h"
#include "store/panel/store_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::store {
namespace {

Node Section(Node parent, std::string name, std::string heading) {
  const auto section = kit::Column(parent, std::move(name), {.gap = kit::kTight});
  kit::Heading(section, "Heading", std::move(heading));
  kit::Grid(section, "Entries", {.cell = {210, 340}, .columns = 3});
  return section;
}

std::string IconOf(const PurchasableInstance& purchasable) {
  // A pack of both shows its coins.
  for (const auto& reward : purchasable.rewards) {
    if (reward.id == "currency.coins") return "ui/things/coins";
  }
  return purchasable.rewards.IsEmpty() ? "ui/things/coins" : "ui/things/tokens";
}

std::string AmountOf(const PurchasableInstance& purchasable) {
  List<std::string> parts;
  for (const auto& reward : purchasable.rewards) {
    parts.Add(ui::CoreMotraFormatter::FormatNumber(reward.amount));
  }
  return Join(" + ", parts);
}

/// The price: the store's text of the product, or the amount of the game's currency it costs.
std::string PriceOf(const GSStoreWrapper& entry) {
  if (entry.product) {
    const auto purchasing = Purchasing();
    return purchasing ? purchasing->FormatProductPrice(entry.product, 0) : std::string();
  }
  for (const auto& cost : entry.purchasableInstance.costs) {
    if (PaymentAmountExtensions::IsCurrency(cost)) {
      return ui::CoreMotraFormatter::FormatNumber(cost.amount);
    }
  }
  return {};
}

std::string CostIcon(const PurchasableInstance& purchasable) {
  for (const auto& cost : purchasable.costs) {
    if (cost.id == "currency.tokens") return "token";
    if (cost.id == "currency.coins") return "coin";
  }
  return {};
}

}  // namespace

void BuildStoreEntry(Node parent, const GSStoreWrapper& entry, StorePanelFiller& filler) {
  const auto& purchasable = entry.purchasableInstance;
  const auto card =
      kit::Card(parent, purchasable.id, {.gap = kit::kTight, .padding = Insets::Symmetric(8, 12)});
  kit::Icon(card, "Icon", {IconOf(purchasable), 110});
  kit::Number(card, "Amount", kit::Literal(AmountOf(purchasable)));
  if (entry.config && entry.config->Expiration() != DateTime::MinValue()) {
    // When it runs out, the page is published again, and leaves it out.
    const auto expires = kit::Countdown(card, "Expires");
    expires->Initialize(entry.config->Expiration());
    expires->StartTimer();
    expires->OnEndTimer.Subscribe(filler, [] {
      if (const auto purchasing = Purchasing()) purchasing->RefreshItems();
    });
  }
  const bool soldOut = !purchasable.IsAvailable();
  const std::string id = purchasable.id;
  const auto buy =
      kit::Button(card, "Buy",
                  {.label = soldOut ? kit::Words("Store_Bought") : kit::Literal(PriceOf(entry)),
                   .icon = soldOut ? std::string() : CostIcon(purchasable),
                   .hue = kit::Hue::Gold,
                   .small = true,
                   .onClick = {filler, [&filler, id] { filler.Buy(id).Forget(); }}});
  if (soldOut) buy->SetInteractable(false);
  if (entry.config && entry.config->discount > 0) {
    kit::Tag(card, "Discount", kit::Literal(Format("-{0}%", entry.config->discount)))
        .At(anchor::kTopRight, {6, 6});
  }
  if (entry.config && entry.config->flagged) {
    kit::Tag(card, "Flag", "Store_Flagged", kit::Hue::Blue).At(anchor::kTopLeft, {-6, 6});
  }
}

void BuildStorePanel(Node panel) {
  auto& filler = navigation::AddFiller<StorePanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Store_Title"});
  const auto list =
      kit::ScrollList(frame, "Sections", {.gap = 24, .padding = Insets::Symmetric(18, 16)});
  filler.scroll = list;
  filler.offers = Section(list, "Offers", "Store_Offers");
  filler.top = Section(list, "Top", "Store_Top");
  filler.coins = Section(list, "Coins", "Store_Coins");
  filler.tokens = Section(list, "Tokens", "Store_Tokens");
}

}  // namespace tresk::store
