#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/ref.h"

namespace tresk::match {

/// What a bot is made from. Offline bots need nothing.
struct TreskBotData {};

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
/// table never share a first name.
class TreskBotFactory final : public RefCounted, public ITreskBotFactory {
 public:
  BotPlayer CreateBot(const TreskBotData& data) override;

 private:
  std::string DrawFirstName();

  List<std::string> recentNames_;
};

}  // namespace tresk::match
