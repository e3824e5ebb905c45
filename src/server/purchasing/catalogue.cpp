/*
 * Turns the configured store entries into answers about the present moment: when an entry is on
 * sale, how many the player may still buy, and the JSON the client reads. The Validate methods
 * refuse malformed config, and the later lookups lean on that instead of checking again. Weekly
 * and yearly times stay text in the config and are parsed anew on use, then laid out as windows
 * around the call's clock. WindowOf and RenewalOf pick from those windows by different rules, and
 * ToClient joins both with the bought count from the database.
 */
#include "server/purchasing/catalogue.h"

#include "platform/base/decimal.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/config_store.h"

namespace tresk::server {
namespace {

// Indexed by the days since Sunday, the same numbering WeekStart subtracts, so the order must not
// change.
constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

/// "Fri 18:00" as the time since the start of the week, which is a Sunday.
TimeSpan WeekTime(std::string_view text) {
  const auto words = Split(text, ' ', EmptyParts::Drop);
  // A text without two words leaves the clock empty, so the one check below catches both kinds of
  // mistake.
  const auto clock = words.Count() == 2 ? Split(words[1], ':') : List<std::string>();
  if (clock.Count() != 2)
    throw ConfigError("A weekly time is \"Fri 18:00\", not " + std::string(text));
  for (int day = 0; day < 7; ++day) {
    if (words[0] != kDays[day]) continue;
    // "Fri 18:00" is 5 days and 18 hours, 138 hours into the week.
    return TimeSpan::FromDays(day) + TimeSpan::FromHours(ParseInt(clock[0])) +
           TimeSpan::FromMinutes(ParseInt(clock[1]));
  }
  throw ConfigError("No day " + words[0]);
}

// Midnight of the latest Sunday, today included: a Wednesday goes back three days.
DateTime WeekStart(DateTime now) { return now.Date().AddDays(-static_cast<int>(now.DayOfWeek())); }

/// "12-01 18:00": a month, a day and a time of day, the same in every year.
struct YearTime {
  int month = 1;
  int day = 1;
  TimeSpan time;

  // Compares month, then day, then time, in the order the fields are declared. RecurringWindows
  // relies on this being calendar order, so the fields must keep their places.
  auto operator<=>(const YearTime&) const = default;

  /// In that year; a day past the month's end, as the leap day, runs on into the next month.
  DateTime In(int year) const {
    // Counting from the first of the month never asks for a date the year lacks: "02-29" in 2025
    // is February 1 plus 28 days, March 1.
    return DateTime(year, month, 1, 0, 0, 0, DateTimeKind::Utc).AddDays(day - 1) + time;
  }
};

YearTime ParseYearTime(std::string_view text) {
  const auto words = Split(text, ' ', EmptyParts::Drop);
  const auto date = words.Count() == 2 ? Split(words[0], '-') : List<std::string>();
  const auto clock = words.Count() == 2 ? Split(words[1], ':') : List<std::string>();
  // Gives none for a missing part, one that is not two characters long, or one that is no number,
  // so "1-1" is refused and the caller has a single test to make.
  const auto number = [](const List<std::string>& parts, int at) {
    return parts.Count() == 2 && parts[at].size() == 2 ? TryParseInt(parts[at]) : Optional<int>();
  };
  const auto month = number(date, 0);
  const auto day = number(date, 1);
  const auto hour = number(clock, 0);
  const auto minute = number(clock, 1);
  // The year 2000 is a leap year, so "02-29" passes. The month's range is tested before
  // DaysInMonth uses it, and the lower bounds matter because "-5" is two characters long as well.
  if (!month || !day || !hour || !minute || *month < 1 || *month > 12 || *day < 1 ||
      *day > DateTime::DaysInMonth(2000, *month) || *hour > 23 || *minute > 59 || *hour < 0 ||
      *minute < 0) {
    throw ConfigError("A yearly time is \"12-01 18:00\", not " + std::string(text));
  }
  return {*month, *day, TimeSpan::FromHours(*hour) + TimeSpan::FromMinutes(*minute)};
}

/// The windows of the cycles before, at and after `now`, in order; none for a fixed window.
List<SaleWindow> RecurringWindows(const PurchasableConfig& purchasable, DateTime now) {
  List<SaleWindow> windows;
  if (purchasable.weekly) {
    const TimeSpan from = WeekTime(purchasable.weekly->from);
    TimeSpan to = WeekTime(purchasable.weekly->to);
    // "Fri 18:00" to "Mon 06:00" is 138 to 30 hours, so the end moves to 198. Equal times make a
    // window of a whole week.
    if (to <= from) to += TimeSpan::FromDays(7);
    // On a Sunday the window opened last Friday belongs to the week before, and on a Saturday a
    // Monday window is next week's; hence three cycles.
    for (int week = -1; week <= 1; ++week) {
      const DateTime start = WeekStart(now).AddDays(7 * week);
      windows.Add({start + from, start + to});
    }
  } else if (purchasable.yearly) {
    const YearTime from = ParseYearTime(purchasable.yearly->from);
    const YearTime to = ParseYearTime(purchasable.yearly->to);
    // A window that ends before it starts, or where it starts, ends in the next year.
    const int over = to <= from ? 1 : 0;
    const int year = now.ToUniversalTime().Year();
    // With "12-01" to "03-01", a day in February lies in the window of the year before.
    for (int cycle = year - 1; cycle <= year + 1; ++cycle) {
      windows.Add({from.In(cycle), to.In(cycle + over)});
    }
  }
  return windows;
}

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
    // Parsed only so that a bad price fails here; Grant parses the same text in the middle of a
    // paid purchase.
    Decimal::Parse(product.price);
  }
}

// The first match wins, and null means there is none. The pointer is into the list, so it lasts no
// longer than the config does.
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

void YearlyWindow::Fields(Archive& field) {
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
  field("yearly", yearly);
  field("locked", locked);
  field("properties", properties);
}

std::string PurchasableConfig::ProductId() const {
  for (const auto& cost : costs) {
    // Drops the four characters of the prefix: "iap.pack" gives "pack". Validate allows one such
    // cost at most, so the first is the only one.
    if (cost.id.starts_with("iap.")) return cost.id.substr(4);
  }
  return {};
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
    // Either end alone makes a fixed window; the other side then stays unbounded.
    const bool fixed = !purchasable.start.empty() || !purchasable.end.empty();
    if ((fixed ? 1 : 0) + (purchasable.weekly ? 1 : 0) + (purchasable.yearly ? 1 : 0) > 1) {
      throw ConfigError("The purchasable " + purchasable.id + " has more than one window");
    }
    if (purchasable.costs.Count([](const auto& cost) { return cost.id.starts_with("iap."); }) > 1) {
      throw ConfigError("The purchasable " + purchasable.id + " has more than one store price");
    }
    if (purchasable.weekly) {
      // Called for the error they throw; the times themselves are not kept.
      WeekTime(purchasable.weekly->from);
      WeekTime(purchasable.weekly->to);
    }
    if (purchasable.yearly) {
      ParseYearTime(purchasable.yearly->from);
      ParseYearTime(purchasable.yearly->to);
    }
    const std::string& renewal = purchasable.renewal;
    // "window" needs a recurring window, as RenewalOf takes its key from the start of a cycle.
    if (!renewal.empty() && renewal != "day" && (renewal != "window" || !purchasable.Recurs())) {
      throw ConfigError("The purchasable " + purchasable.id + " cannot be renewed each " + renewal);
    }
  }
  for (const auto& container : containers) {
    for (const auto& id : container.purchasables) {
      // GetActiveContainers uses the result of Find without a null check, so an unknown id must be
      // stopped here.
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
  if (purchasable.Recurs()) {
    // The last cycle's window may still be open; otherwise this cycle's, or the next one's.
    for (const SaleWindow& window : RecurringWindows(purchasable, now)) {
      // The end itself still counts as open, as in SaleWindow::IsOpen. The last cycle listed ends
      // after `now`, so a recurring purchasable returns from this loop.
      if (now <= window.end) return window;
    }
  }
  if (purchasable.start.empty() && purchasable.end.empty()) return {};
  SaleWindow window;
  // A side left empty keeps the default of SaleWindow, the earliest or latest date. A fixed window
  // is returned even when it is over; callers compare its end with the clock.
  if (!purchasable.start.empty()) window.start = DateTime::Parse(purchasable.start);
  if (!purchasable.end.empty()) window.end = DateTime::Parse(purchasable.end);
  return window;
}

bool SoldOn(const StoreProducts& products, const PurchasableConfig& purchasable,
            std::string_view platform) {
  const std::string productId = purchasable.ProductId();
  if (productId.empty()) return true;
  const auto* product = products.Find(productId);
  // A store product missing from the list is sold nowhere, rather than treated like one for
  // virtual money.
  return product && product->platforms.Contains(std::string(platform));
}

RenewalPeriod RenewalOf(const PurchasableConfig& purchasable, DateTime now) {
  if (purchasable.renewal == "day") {
    const DateTime today = now.Date();
    // The key is stored with the counts, so changing its format would start the running period's
    // limit afresh.
    return {today.ToString("yyyy-MM-dd"), today.AddDays(1)};
  }
  // The empty key puts all purchases of a never renewed limit on one row.
  if (purchasable.renewal != "window") return {};
  // The window that opened last: a purchase paid after it closed still counts in it.
  RenewalPeriod period;
  for (const SaleWindow& window : RecurringWindows(purchasable, now)) {
    // The windows are in order, so the last one already started stays. On a Tuesday, after a
    // Friday to Monday window, this is the one just closed, while WindowOf gives the coming one.
    if (window.start <= now) period = {window.start.ToString("yyyy-MM-ddTHH:mm"), window.end};
  }
  return period;
}

PurchasableView ViewOf(Call& call, const PurchasableConfig& purchasable) {
  return ViewOf(call, call.UserId(), purchasable);
}

PurchasableView ViewOf(Call& call, std::string_view userId, const PurchasableConfig& purchasable) {
  // An unlimited one is never sold out.
  if (purchasable.limit <= 0) return {.remaining = -1};
  const RenewalPeriod period = RenewalOf(purchasable, call.Now());
  const auto row = call.Db().QueryRow(
      "SELECT count FROM purchasing_counts WHERE user_id = ? AND purchasable = ? AND period = ?",
      std::string(userId), purchasable.id, period.key);
  const int bought = row ? static_cast<int>((*row)[0].Int()) : 0;
  // A paid store purchase is granted even past the limit, so the count can exceed it. Limit 1 with
  // 2 bought would give -1, which means unlimited, hence the floor at zero.
  return {.remaining = std::max(0, purchasable.limit - bought), .expire = period.end};
}

Json ToClient(Call& call, const PurchasableConfig& purchasable) {
  return ToClient(call, call.UserId(), purchasable);
}

Json ToClient(Call& call, std::string_view userId, const PurchasableConfig& purchasable) {
  const PurchasableView view = ViewOf(call, userId, purchasable);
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
  const auto window = WindowOf(purchasable, call.Now());
  // A copy, as the expiration set below must not reach the shared config.
  Json properties = purchasable.properties;
  // The entry's end, which the client counts down to and checks, is that of this cycle's window.
  if (window && purchasable.Recurs() && properties.IsObject() &&
      properties.Contains("expiration")) {
    properties.Set("expiration", window->end.ToString("O"));
  }
  Json answer = Json::Object({{"id", purchasable.id},
                              {"costs", costs},
                              {"rewards", rewards},
                              {"tags", tags},
                              {"limit", purchasable.limit},
                              {"remaining", view.remaining},
                              {"expire", view.expire ? view.expire->ToString("O") : ""},
                              {"locked", purchasable.locked},
                              {"properties", properties.ToString()}});
  // An entry without a window has no such field, and an empty end stands for one that never
  // closes.
  if (window) {
    answer.Set("window", Json::Object({{"start", window->start.ToString("O")},
                                       {"end", window->end == DateTime::MaxValue()
                                                   ? std::string()
                                                   : window->end.ToString("O")}}));
  }
  return answer;
}

}  // namespace tresk::server
