/*
 * Draws bot names from a caller's `Random`, so the number and order of draws decide the names that
 * a seed gives.
 */
#include "bots/bot_names.h"

#include "platform/base/format.h"

namespace tresk::bots {

std::string FirstNameOf(std::string_view name) {
  return std::string(name.substr(0, name.find_first_of(" 0123456789")));
}

std::string DrawFirstName(Random& random, const List<std::string>& names,
                          const List<std::string>& taken) {
  const int count = names.Count();
  const auto isTaken = [&](const std::string& name) {
    return taken.Any([&](const std::string& other) { return FirstNameOf(other) == name; });
  };
  std::string name = names[random.Next(count)];
  // With 3 names it draws at most 4 times, then searches in list order. `names` must not be empty.
  for (int tries = 0; isTaken(name) && tries < count; ++tries) name = names[random.Next(count)];
  if (!isTaken(name)) return name;
  const auto free = names.FindIndex([&](const std::string& other) { return !isTaken(other); });
  return free < 0 ? name : names[free];
}

void AddNameSuffix(Random& random, std::string& name) {
  switch (random.Next(3)) {
    case 0:
      name += ToText(random.Next(50, 100));
      break;
    case 1:
      // The initial runs from A to G, as `Next(7)` gives 0 to 6.
      name += {' ', static_cast<char>('A' + random.Next(7)), '.'};
      break;
    default:
      break;
  }
}

}  // namespace tresk::bots
