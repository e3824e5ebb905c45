#include "server/purchasing/catalogue.h"

#include "platform/base/decimal.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/config_store.h"

namespace tresk::server {
namespace {

constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

/// "Fri 18:00" as the time since the start of the week, which is a Sunday.
TimeSpan WeekTime(std::string_view text) {
  const auto words = Split(text, ' ', EmptyParts::Drop);
  const auto clock = words.Count() == 2 ? Split(words[1], ':') : List<std::string>();
  if (clock.Count() != 2)
    throw ConfigError("A weekly time is \"Fri 18:00\", not " + std::string(text));
  for (int day = 0; day < 7; ++day) {
    if (words[0] != kDays[day]) continue;
    return TimeSpan::FromDays(day) + TimeSpan::FromHours(ParseInt(clock[0])) +
           TimeSpan::FromMinutes(ParseInt(clock[1]));
  }
  throw ConfigError("No day " + words[0]);
}

DateTime WeekStart(DateTime now) { return now.Date().AddDays(-static_cast<int>(now.DayOfWeek())); }

}  // namespace

void StoreProductConfig::Fields(Archive& field) {
  field("productId", productId);
  field("sku", sku);
  field("platforms", platforms);
  field("price", price);
  field("currency", currency);
  field("defaultPurchasable", defaultPurchasable);
}

void StoreProducts::Validate() const {
  for (const auto& product : products) {
    if (product.productId.empty() || Contains(product.productId, ".")) {
      throw ConfigError("A product id is neither empty nor dotted: " + product.productId);
    }
    Decimal::Parse(product.price);
  }
}

const StoreProductConfig* StoreProducts::Find(std::string_view productId) const {
  for (const auto& product : products) {
    if (product.productId == productId) return &product;
  }
  return nullptr;
}

void ConfigAmount::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
  field("properties", properties);
}

void WeeklyWindow::Fields(Archive& field) {
  field("from", from);
  field("to", to);
}

void PurchasableConfig::Fields(Archive& field) {
  field("id", id);
  field("costs", costs);
  field("rewards", rewards);
  field("tags", tags);
  field("limit", limit);
  field("renewal", renewal);
  field("start", start);
  field("end", end);
  field("weekly", weekly);
  field("locked", locked);
  field("properties", properties);
}

std::string PurchasableConfig::ProductId() const {
  if (costs.Count() != 1 || !costs[0].id.starts_with("iap.")) return {};
  return costs[0].id.substr(4);
}

void ContainerConfig::Fields(Archive& field) {
  field("id", id);
  field("tags", tags);
  field("purchasables", purchasables);
}

void PurchasingCatalogue::Fields(Archive& field) {
  field("purchasables", purchasables);
  field("containers", containers);
}

void PurchasingCatalogue::Validate() const {
  for (const auto& purchasable : purchasables) {
    if (purchasable.id.empty() || Contains(purchasable.id, ".")) {
      throw ConfigError("A purchasable id is neither empty nor dotted: " + purchasable.id);
    }
    if (purchasable.weekly) {
      WeekTime(purchasable.weekly->from);
      WeekTime(purchasable.weekly->to);
    }
  }
  for (const auto& container : containers) {
    for (const auto& id : container.purchasables) {
      if (!Find(id)) throw ConfigError("The container " + container.id + " names no " + id);
    }
  }
}

const PurchasableConfig* PurchasingCatalogue::Find(std::string_view id) const {
  for (const auto& purchasable : purchasables) {
    if (purchasable.id == id) return &purchasable;
  }
  return nullptr;
}

Optional<SaleWindow> WindowOf(const PurchasableConfig& purchasable, DateTime now) {
  if (purchasable.weekly) {
    const TimeSpan from = WeekTime(purchasable.weekly->from);
    TimeSpan to = WeekTime(purchasable.weekly->to);
    if (to <= from) to += TimeSpan::FromDays(7);
    // The window of last week may still be open; otherwise this week's, or next week's.
    for (int week = -1; week <= 1; ++week) {
      const DateTime start = WeekStart(now).AddDays(7 * week) + from;
      const DateTime end = WeekStart(now).AddDays(7 * week) + to;
      if (now <= end) return SaleWindow{start, end};
    }
  }
  if (purchasable.start.empty() && purchasable.end.empty()) return {};
  SaleWindow window;
  if (!purchasable.start.empty()) window.start = DateTime::Parse(purchasable.start);
  if (!purchasable.end.empty()) window.end = DateTime::Parse(purchasable.end);
  return window;
}

bool SoldOn(const StoreProducts& products, const PurchasableConfig& purchasable,
            std::string_view platform) {
  const std::string productId = purchasable.ProductId();
  if (productId.empty()) return true;
  const auto* product = products.Find(productId);
  return product && product->platforms.Contains(std::string(platform));
}

PurchasableView ViewOf(Call& call, const PurchasableConfig& purchasable) {
  // An unlimited one is never sold out.
  if (purchasable.limit <= 0) return {.remaining = -1};
  const bool daily = purchasable.renewal == "day";
  const DateTime today = call.Now().Date();
  const std::string period = daily ? today.ToString("yyyy-MM-dd") : std::string();
  const auto row = call.Db().QueryRow(
      "SELECT count FROM purchasing_counts WHERE user_id = ? AND purchasable = ? AND period = ?",
      call.UserId(), purchasable.id, period);
  const int bought = row ? static_cast<int>((*row)[0].Int()) : 0;
  PurchasableView view{.remaining = std::max(0, purchasable.limit - bought)};
  if (daily) view.expire = today.AddDays(1);
  return view;
}

Json ToClient(Call& call, const PurchasableConfig& purchasable) {
  const PurchasableView view = ViewOf(call, purchasable);
  Json costs = Json::Array();
  for (const auto& cost : purchasable.costs) {
    costs.Add(Json::Object({{"id", cost.id}, {"amount", cost.amount}}));
  }
  Json rewards = Json::Array();
  for (const auto& reward : purchasable.rewards) {
    Json one = Json::Object({{"id", reward.id}, {"amount", reward.amount}});
    if (reward.properties.IsObject()) one.Set("properties", reward.properties.ToString());
    rewards.Add(std::move(one));
  }
  Json tags = Json::Array();
  for (const auto& tag : purchasable.tags) tags.Add(tag);
  Json answer = Json::Object({{"id", purchasable.id},
                              {"costs", costs},
                              {"rewards", rewards},
                              {"tags", tags},
                              {"limit", purchasable.limit},
                              {"remaining", view.remaining},
                              {"expire", view.expire ? view.expire->ToString("O") : ""},
                              {"locked", purchasable.locked},
                              {"properties", purchasable.properties.ToString()}});
  if (const auto window = WindowOf(purchasable, call.Now())) {
    answer.Set("window", Json::Object({{"start", window->start.ToString("O")},
                                       {"end", window->end == DateTime::MaxValue()
                                                   ? std::string()
                                                   : window->end.ToString("O")}}));
  }
  return answer;
}

}  // namespace tresk::server
