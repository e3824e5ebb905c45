#pragma once

#include "platform/base/list.h"

namespace tresk::match {

/// The deck of a scripted tutorial as the rules deal it: each card once, the first to be dealt
/// first. A tutorial's list may name a card again; once dealt, a card is passed over wherever it
/// comes back. The first deal also lays two cards from the list's far end, which are no kings, on
/// the table. Cards that the list never names come after all it names.
List<int> TutorialDeal(const List<int>& deck);

}  // namespace tresk::match
