/*
 * Makes a bot along one of two paths. A seed fixes name and id together with the taken names,
 * while an unseeded bot uses shared randomness and avoids the first names this factory gave
 * lately.
 */
#include "match/join/tresk_bot_factory.h"

#include "bots/bot_names.h"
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

BotPlayer TreskBotFactory::CreateBot(const TreskBotData& data) {
  if (data.seed) {
    Random random(*data.seed);
    return Draw(random, data.takenNames);
  }
  BotPlayer bot = Draw(Random::Shared(), recentNames_);
  bot.PlayerId = "server-" + Guid::NewGuid().ToString();
  recentNames_.Add(bots::FirstNameOf(bot.Name));
  // After Alba, Aldo, Anna and Beppe the list drops Alba, so that name may come again.
  if (recentNames_.Count() > kBotsAtOneTable) recentNames_.RemoveAt(0);
  return bot;
}

BotPlayer TreskBotFactory::Draw(Random& random, const List<std::string>& taken) {
  // Name, suffix and id consume the random stream in this order; reordering them, or editing
  // kFirstNames, changes which bot a seed yields.
  std::string name = bots::DrawFirstName(random, List<std::string>::From(kFirstNames), taken);
  bots::AddNameSuffix(random, name);
  return {.PlayerId = Format("server-{0}", random.NextBits()), .Name = std::move(name)};
}

}  // namespace tresk::match
