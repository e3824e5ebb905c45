/*
 * Makes up a bot's id, name, portrait and level from one seeded generator and the configured
 * names. The order of the draws is part of the result: moving or adding one changes the bots that
 * existing seeds give.
 */
#include "server/bots/server_bots.h"

#include <algorithm>

#include "bots/bot_names.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr int kMaxLevel = 1000;
constexpr int kLevelSpread = 2;
constexpr int kPortraits = 4;
/// The stock portraits of men and of women; an Italian first name that ends in "a" is a woman's.
constexpr int kPortraitsOf[2][kPortraits] = {{0, 2, 4, 7}, {1, 3, 5, 6}};

/// The server-only "botNames".
struct BotNames {
  void Fields(Archive& field) { field("names", names); }
  void Validate() const {
    if (names.IsEmpty()) throw FormatError("The bots have no names");
  }

  List<std::string> names;
};

}  // namespace

ServerBot MakeBot(Call& call, uint64_t seed, int nearLevel, const List<std::string>& taken) {
  const auto& names = call.Config<BotNames>().names;
  Random random(seed);
  std::string name = bots::DrawFirstName(random, names, taken);
  // The ending is read before the suffix is added, as the suffix could change the last letter.
  const bool isWoman = !name.empty() && name.back() == 'a';
  const int portrait = kPortraitsOf[isWoman ? 1 : 0][random.Next(kPortraits)];
  bots::AddNameSuffix(random, name);
  // The level is clamped twice: first the given one, then the sum. A given 0 becomes 1, a draw of
  // -2 makes it -1, and the last clamp returns 1.
  const int level =
      std::clamp(nearLevel, 1, kMaxLevel) + random.Next(-kLevelSpread, kLevelSpread + 1);
  return {.id = Format("server-{0}", random.NextBits()),
          .name = std::move(name),
          .picture = Format("ui/avatars/{0}", portrait),
          .level = std::clamp(level, 1, kMaxLevel)};
}

void InstallServerBots(ServerBuilder& server) { server.Config<BotNames>("botNames"); }

}  // namespace tresk::server
