#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/random.h"

namespace tresk::bots {

/// How a bot at a table is named, the same on the server and on every device for one seed: a first
/// name that no other seat has, and then, now and then, a number or an initial after it.

/// The first name: up to the number or the initial that follows it.
std::string FirstNameOf(std::string_view name);

/// One of `names` whose first name no name of `taken` has: drawn, or after as many tries as there
/// are names the first one free. When every one is taken, the last one drawn.
std::string DrawFirstName(Random& random, const List<std::string>& names,
                          const List<std::string>& taken);

/// "Rosa", "Rosa73" or "Rosa C.", each a third of the time.
void AddNameSuffix(Random& random, std::string& name);

}  // namespace tresk::bots
