#include "match/join/tresk_bot_factory.h"

#include "platform/base/format.h"
#include "platform/base/guid.h"
#include "platform/base/random.h"

namespace tresk::match {
namespace {

constexpr const char* kFirstNames[] = {
    "Alba",  "Aldo",  "Anna",  "Beppe",  "Bianca", "Bruno",  "Carla",  "Carlo",  "Chiara", "Ciro",
    "Dario", "Elena", "Enzo",  "Fabio",  "Franca", "Gianni", "Gina",   "Giulia", "Ida",    "Laura",
    "Lello", "Lucia", "Luigi", "Marco",  "Marta",  "Mimmo",  "Nadia",  "Nino",   "Paola",  "Piero",
    "Rita",  "Rocco", "Rosa",  "Sandro", "Sara",   "Silvia", "Teresa", "Tonino", "Ugo",    "Vera",
};
constexpr int kBotsAtOneTable = 3;

/// Up to the number or the initial that follows it.
std::string FirstNameOf(std::string_view name) {
  const auto end = name.find_first_of(" 0123456789");
  return std::string(name.substr(0, end));
}

}  // namespace

BotPlayer TreskBotFactory::CreateBot(const TreskBotData& data) {
  if (data.seed) {
    Random random(*data.seed);
    return Draw(random, data.takenNames);
  }
  BotPlayer bot = Draw(Random::Shared(), recentNames_);
  bot.PlayerId = "server-" + Guid::NewGuid().ToString();
  recentNames_.Add(FirstNameOf(bot.Name));
  if (recentNames_.Count() > kBotsAtOneTable) recentNames_.RemoveAt(0);
  return bot;
}

BotPlayer TreskBotFactory::Draw(Random& random, const List<std::string>& taken) {
  const auto isTaken = [&](const char* name) {
    return taken.Any([&](const std::string& other) { return FirstNameOf(other) == name; });
  };
  std::string name;
  do {
    name = kFirstNames[random.Next(static_cast<int>(std::size(kFirstNames)))];
  } while (isTaken(name.c_str()));
  switch (random.Next(3)) {
    case 0:
      name += ToText(random.Next(50, 100));
      break;
    case 1:
      name += {' ', static_cast<char>('A' + random.Next(7)), '.'};
      break;
    default:
      break;
  }
  return {.PlayerId = Format("server-{0}", random.NextBits()), .Name = std::move(name)};
}

}  // namespace tresk::match
