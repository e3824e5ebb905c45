/*
 * Serves the cheats that change currency, levels, tombola cards or raw player data for accounts
 * named in the configuration. Each handler calls RequireDeveloper before it reads its request or
 * makes a Player, so a refused caller changes nothing. KeyOf and IntAmount then check the input
 * and throw before the handler makes a Player. Permission is decided from the configured list
 * alone; the "isDeveloper" entry in the player's data is a copy, which MarkDeveloper refreshes at
 * each open of the app and ChangeUserData declines to write.
 */
#include "server/developer/developer.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/list.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"
#include "server/players/player_rules.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr std::string_view kIsDeveloper = "isDeveloper";
// Both limits count bytes, not characters, since they are compared with size().
constexpr size_t kMaxKey = 64;
constexpr size_t kMaxValue = 4096;
constexpr int64_t kMaxLevels = 100;
constexpr int64_t kTombolaCardsGiven = 5;

struct DeveloperSettings {
  void Fields(Archive& field) {
    field("userIds", userIds);
    field("testChanges", testChanges);
  }

  /// The accounts that may cheat; none as shipped.
  List<std::string> userIds;
  /// What "TestUserChanges" adds.
  List<Amount> testChanges;
};

/// A key of the player's record: letters, digits, "_", "-" and ".", and not too long.
bool IsKey(std::string_view key) {
  // The empty key needs its own test, because all_of is true for an empty range.
  if (key.empty() || key.size() > kMaxKey) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
    // is where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::string KeyOf(const Json& request) {
  const Json& id = request["id"];
  if (!id.IsString() || !IsKey(id.AsString())) throw BadRequest("The id is not a key");
  return id.AsString();
}

// The amount must fit 32 bits, both ends included: 2147483647 passes and 2147483648 is refused.
// Negative amounts pass here, and AddLevels refuses them for itself.
int64_t IntAmount(const Json& request) {
  const Json& amount = request["amount"];
  if (!amount.IsInteger()) throw BadRequest("The amount is not a whole number");
  const int64_t value = amount.AsInt64();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw BadRequest("The amount is out of range");
  }
  return value;
}

// Climbs one level a turn. The xp is read anew each time because the turn before has moved it: at
// 130 xp in a level whose "to" is 200, the turn adds 70. The floor of 1 keeps the step positive
// where "to" is not above the balance.
void AddLevels(Player& player, Call& call, int64_t levels) {
  if (levels < 1 || levels > kMaxLevels) throw BadRequest("Levels are added one to a hundred");
  const auto& rules = call.Config<Levels>();
  for (int64_t i = 0; i < levels; ++i) {
    const int64_t xp = player.Balance("xp");
    player.AddExperience(std::max<int64_t>(rules.At(xp).to - xp, 1));
  }
}

/// {id: "currency.coins" or "currency.level", amount}.
Json AddCurrency(Call& call, const Json& request) {
  RequireDeveloper(call);
  const std::string key = KeyOf(request);
  const int64_t amount = IntAmount(request);
  Player player(call);
  // The prefix is nine characters long and optional, so "currency.coins" and "coins" both give
  // "coins". The view points into key, which must outlive it.
  const std::string_view currency =
      key.starts_with("currency.") ? std::string_view(key).substr(9) : std::string_view(key);
  if (currency == "level" || currency == "levels") {
    AddLevels(player, call, amount);
  } else if (currency.empty() || currency == "xp") {
    // A bare "currency." ends up here as an empty name. Experience is refused because it is raised
    // through AddLevels, which uses AddExperience rather than Add.
    throw BadRequest("No such currency");
  } else {
    player.Add(currency, amount);
  }
  return Json::Object({{"result", "ok"}, {"userTransaction", player.Transaction()}});
}

/// {id: key, amount: a whole number, a text or a bool}, stored as text.
Json ChangeUserData(Call& call, const Json& request) {
  RequireDeveloper(call);
  const std::string key = KeyOf(request);
  if (key == kIsDeveloper) throw Forbidden("The server's list names the developers");
  const Json& amount = request["amount"];
  std::string value;
  if (amount.IsBool()) {
    value = amount.AsBool() ? "true" : "false";
  } else if (amount.IsInteger()) {
    // Whole numbers go through IntAmount for its range check, so 42 is stored as "42" but a number
    // beyond 32 bits is refused.
    value = ToText(IntAmount(request));
  } else if (amount.IsString()) {
    value = amount.AsString();
  } else {
    throw BadRequest("The amount is neither a number, a text nor a bool");
  }
  if (value.size() > kMaxValue) throw BadRequest("The value is too long");
  Player player(call);
  player.SetData(key, value);
  return Json::Object({{"result", "ok"}});
}

Json TestUserChanges(Call& call) {
  RequireDeveloper(call);
  Player player(call);
  // An empty testChanges adds nothing and still answers "ok".
  for (const Amount& amount : call.Config<DeveloperSettings>().testChanges) {
    player.Add(amount.CurrencyId(), amount.value);
  }
  return Json::Object({{"result", "ok"}, {"userTransaction", player.Transaction()}});
}

/// A few cards of every kind, to play the tombola with.
Json AddTombolaCards(Call& call) {
  RequireDeveloper(call);
  Player player(call);
  // Five of each of the three kinds, so one call adds fifteen cards.
  for (const std::string_view card : {"tombola.freeCard", "tombola.tokenCard", "tombola.paidCard"})
    player.Add(card, kTombolaCardsGiven);
  return Json::Object({{"result", "ok"}, {"userTransaction", player.Transaction()}});
}

/// Keeps the player's flag in step with the list, so that a name struck off loses the tools.
void MarkDeveloper(Call& call, Json&) {
  const std::string_view flag = IsDeveloper(call) ? "true" : "false";
  Player player(call);
  // Writes only when the flag differs, so most opens of the app leave the player's data alone.
  if (player.Data(kIsDeveloper) != flag) player.SetData(kIsDeveloper, flag);
}

}  // namespace

bool IsDeveloper(Call& call) {
  // With an empty list the search ends at once and nobody is a developer.
  const auto& ids = call.Config<DeveloperSettings>().userIds;
  return std::find(ids.begin(), ids.end(), call.UserId()) != ids.end();
}

void RequireDeveloper(Call& call) {
  if (!IsDeveloper(call)) throw Forbidden("Only a developer may do that");
}

void InstallDeveloper(ServerBuilder& server) {
  server.Config<DeveloperSettings>("developers");
  // Appended rather than assigned, so hooks that others have added stay in place.
  server.Use<OpenAppHooks>().opened.push_back(MarkDeveloper);
  server.Rpc("Developer_AddCurrency", AddCurrency);
  server.Rpc("Developer_ChangeUserData", ChangeUserData);
  server.Rpc("TestUserChanges", TestUserChanges);
  server.Rpc("AddTombolaCards", AddTombolaCards);
}

}  // namespace tresk::server
