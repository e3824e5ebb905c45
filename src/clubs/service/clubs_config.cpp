/*
 * Passes the configuration's fields on to the rules record it wraps, and converts the creation
 * costs into payment amounts.
 */
#include "clubs/service/clubs_config.h"

namespace tresk::clubs {

void ClubsConfig::Fields(Archive& field) { rules_.Fields(field); }

List<backend::PaymentAmount> ClubsConfig::CreationCost() const {
  return rules_.creationCost.Select([](const rules::ClubCost& cost) {
    return backend::PaymentAmount{
        {.id = cost.id, .amount = cost.amount, .properties = cost.properties}};
  });
}

}  // namespace tresk::clubs
