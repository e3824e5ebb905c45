#pragma once

#include "data/config/config_object.h"
#include "platform/base/optional.h"

namespace tresk::data {

struct TutorialPrizesElement {
  void Fields(Archive& field);

  int coins = 0;
  int tokens = 0;
};

/// The prize of each of the three tutorials, by its reward id.
struct TutorialPrizes {
  void Fields(Archive& field);

  TutorialPrizesElement tutorial_completed_01;
  TutorialPrizesElement tutorial_completed_02;
  TutorialPrizesElement tutorial_completed_03;
};

/// What the tutorials pay.
struct TutorialConfigData : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"tutorialConfig"};
  void Fields(Archive& field) override;

  /// Tutorials 1 to 3; none for any other number.
  Optional<TutorialPrizesElement> GetTutorialPrizes(int tutorialId) const;
  /// The three together.
  TutorialPrizesElement GetTotalTutorialPrize() const;

  bool enabled = true;
  TutorialPrizes prizes;
};

}  // namespace tresk::data
