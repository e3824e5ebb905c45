#pragma once

#include <cstdint>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/list.h"

namespace tresk::server {

class Call;

/// A product of the platforms' stores, and the server's own price of it.
struct StoreProductConfig {
  void Fields(Archive& field);

  std::string productId;
  std::string sku;
  List<std::string> platforms;
  /// In `currency`, as a decimal text: what "purchasing.moneySpent" adds.
  std::string price;
  std::string currency = "EUR";
  /// Granted for a paid receipt whose transaction is gone.
  std::string defaultPurchasable;
};

struct StoreProducts {
  void Fields(Archive& field) { field("products", products); }
  void Validate() const;
  const StoreProductConfig* Find(std::string_view productId) const;

  List<StoreProductConfig> products;
};

struct ConfigAmount {
  void Fields(Archive& field);

  std::string id;
  std::int64_t amount = 0;
  /// What the reward is as a prize, for the tiles that show it; sent as JSON text.
  Json properties;
};

/// A sale window that comes back every week, in UTC: "Fri 18:00" to "Mon 06:00".
struct WeeklyWindow {
  void Fields(Archive& field);

  std::string from;
  std::string to;
};

/// A sale window that comes back every year, in UTC: "12-01 00:00" to "03-01 00:00" runs over the
/// new year. A leap day falls on the first of March in the other years.
struct YearlyWindow {
  void Fields(Archive& field);

  std::string from;
  std::string to;
};

/// One thing the server sells. `limit` 0 sells it without limit; a limit is renewed each
/// `renewal`: "day", "window" (each time its weekly or yearly window opens), or never.
struct PurchasableConfig {
  void Fields(Archive& field);

  std::string id;
  List<ConfigAmount> costs;
  List<ConfigAmount> rewards;
  List<std::string> tags;
  int limit = 0;
  std::string renewal;
  /// A fixed window, as ISO dates, or one that comes back every week or every year.
  std::string start;
  std::string end;
  Optional<WeeklyWindow> weekly;
  Optional<YearlyWindow> yearly;
  bool locked = false;
  /// The store's properties of the entry, sent as JSON text.
  Json properties = Json::Object();

  /// The product of its one store cost; empty for a purchase with virtual money.
  std::string ProductId() const;
  bool Recurs() const { return weekly || yearly; }
};

struct ContainerConfig {
  void Fields(Archive& field);

  std::string id;
  List<std::string> tags;
  List<std::string> purchasables;
};

struct PurchasingCatalogue {
  void Fields(Archive& field);
  void Validate() const;
  const PurchasableConfig* Find(std::string_view id) const;

  List<PurchasableConfig> purchasables;
  List<ContainerConfig> containers;
};

struct StoreSettings {
  void Fields(Archive& field) { field("purchaseDisableAds", purchaseDisableAds); }

  int purchaseDisableAds = 3;
};

/// When a purchasable is on sale, from the server's clock.
struct SaleWindow {
  DateTime start = DateTime::MinValue();
  DateTime end = DateTime::MaxValue();

  bool IsOpen(DateTime now) const { return start <= now && now <= end; }
};

/// The window that is open at `now`, or else the next one; none when it has no window.
Optional<SaleWindow> WindowOf(const PurchasableConfig& purchasable, DateTime now);

/// The period in which purchases count against the limit: its key in the counts, and its end.
struct RenewalPeriod {
  std::string key;
  /// None for a limit that is never renewed.
  Optional<DateTime> end;
};
RenewalPeriod RenewalOf(const PurchasableConfig& purchasable, DateTime now);
/// Whether it is sold on that platform: purchases with virtual money are sold on all.
bool SoldOn(const StoreProducts& products, const PurchasableConfig& purchasable,
            std::string_view platform);

/// The caller's view of a purchasable, as the client reads it.
struct PurchasableView {
  int remaining = 0;
  /// When the renewal period ends; none for a limit that is never renewed.
  Optional<DateTime> expire;
};
PurchasableView ViewOf(Call& call, const PurchasableConfig& purchasable);
Json ToClient(Call& call, const PurchasableConfig& purchasable);
/// The same for a player who is not the caller, as one told of a window that opened.
PurchasableView ViewOf(Call& call, std::string_view userId, const PurchasableConfig& purchasable);
Json ToClient(Call& call, std::string_view userId, const PurchasableConfig& purchasable);

}  // namespace tresk::server
