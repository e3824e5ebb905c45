#pragma once

#include <cstdint>
#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"

namespace tresk {
class Random;
}

namespace tresk::match {

/// What a bot is made from. Offline bots need nothing. The bots of an online match are drawn from a
/// seed that every device derives alike, so that all of them seat the same bots.
struct TreskBotData {
  Optional<std::uint64_t> seed;
  /// Names already at the table, which a seeded bot does not take.
  List<std::string> takenNames;
};

struct BotPlayer {
  std::string PlayerId;
  std::string Name;
};

class ITreskBotFactory {
 public:
  virtual ~ITreskBotFactory() = default;
  virtual BotPlayer CreateBot(const TreskBotData& data) = 0;
};

/// Gives each bot an id of its own and a name that a player might have chosen. The bots of one
/// table never share a first name. A seeded bot depends on its data alone.
class TreskBotFactory final : public RefCounted, public ITreskBotFactory {
 public:
  BotPlayer CreateBot(const TreskBotData& data) override;

 private:
  static BotPlayer Draw(Random& random, const List<std::string>& taken);

  List<std::string> recentNames_;
};

}  // namespace tresk::match
