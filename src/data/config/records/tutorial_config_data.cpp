/*
 * Reads what the three tutorials pay from the configuration and answers two questions: what one
 * tutorial pays, and what all of them pay together. Both answers come straight from the prizes
 * member. Neither looks at enabled, so a caller that cares about the switch has to test it first.
 */
#include "data/config/records/tutorial_config_data.h"

namespace tresk::data {

void TutorialPrizesElement::Fields(Archive& field) {
  field("coins", coins);
  field("tokens", tokens);
}

void TutorialPrizes::Fields(Archive& field) {
  field("tutorial_completed_01", tutorial_completed_01);
  field("tutorial_completed_02", tutorial_completed_02);
  field("tutorial_completed_03", tutorial_completed_03);
}

void TutorialConfigData::Fields(Archive& field) {
  field("enabled", enabled);
  field("prizes", prizes);
}

Optional<TutorialPrizesElement> TutorialConfigData::GetTutorialPrizes(int tutorialId) const {
  switch (tutorialId) {
    case 1:
      return prizes.tutorial_completed_01;
    case 2:
      return prizes.tutorial_completed_02;
    case 3:
      return prizes.tutorial_completed_03;
    default:
      return {};
  }
}

TutorialPrizesElement TutorialConfigData::GetTotalTutorialPrize() const {
  TutorialPrizesElement total;
  // The list holds pointers, so no prize is copied. A further tutorial has to be added here as
  // well as in the switch and in Fields, or the total leaves it out.
  for (const auto* element : {&prizes.tutorial_completed_01, &prizes.tutorial_completed_02,
                              &prizes.tutorial_completed_03}) {
    total.coins += element->coins;
    total.tokens += element->tokens;
  }
  return total;
}

}  // namespace tresk::data
