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

}  // namespace

BotPlayer TreskBotFactory::CreateBot(const TreskBotData&) {
  Random& random = Random::Shared();
  std::string name = DrawFirstName();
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
  return {.PlayerId = "server-" + Guid::NewGuid().ToString(), .Name = std::move(name)};
}

std::string TreskBotFactory::DrawFirstName() {
  std::string name;
  do {
    name = kFirstNames[Random::Shared().Next(static_cast<int>(std::size(kFirstNames)))];
  } while (recentNames_.Contains(name));
  recentNames_.Add(name);
  if (recentNames_.Count() > kBotsAtOneTable) recentNames_.RemoveAt(0);
  return name;
}

}  // namespace tresk::match
