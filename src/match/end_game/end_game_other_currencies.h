#pragma once

#include "data/tables/table_config.h"
#include "platform/engine/scene/component.h"
#include "rules/score/game_score.h"

namespace tresk {
class Text;
}

namespace tresk::match {

/// What the end screen knows of a match for the row of currencies other than coins and tokens.
struct OtherCurrenciesInfo {
  data::PlayMode PlayMode = data::PlayMode::Multiplayer;
  int PlayerTeam = 0;
  rules::GameScore Score;
  int MatchMultiplier = 1;
};

/// The end screen's row of the currencies that other features give for a match. It shows only
/// when one of them has something to show.
class EndGameOtherCurrenciesFiller : public Component {
 public:
  void Fill(const OtherCurrenciesInfo& info);

  Optional<OtherCurrenciesInfo> Info;
  Node row;
  /// The word game's consonants, which every online match pays.
  Handle<Text> consonants;
};

}  // namespace tresk::match
