/*
 * Writes a card list as bracketed ids, a space after each.
 */
#include "rules/cards/card_list.h"

namespace tresk::rules {

std::string CardList::ToString() const {
  std::string text = "[";
  for (const int id : *this) text += std::to_string(id) + " ";
  return text + "]";
}

}  // namespace tresk::rules
