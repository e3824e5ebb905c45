#pragma once

#include <string>

#include "data/config/config_object.h"

// When the player meets a bot, and which.
namespace tresk::data {

/// A player gets bots up to `firstMatches` ended matches, and up to `matches` after a run of wins
/// or losses.
struct SerializationBotMatchmakingConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"botMatchmaking"};
  void Fields(Archive& field) override;

  int winRow = 0;
  int loseRow = 0;
  int matches = 0;
  int firstMatches = 0;
  bool botOnTimeout = false;
  int resetWinRowAfterBots = 0;
  int resetLoseRowAfterBots = 0;
};

/// The strength of the bots at each kind of table.
struct SerializationBotDifficultiesConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"botDifficulties"};
  void Fields(Archive& field) override;

  static constexpr const char* STRONG_KEY = "strong";
  static constexpr const char* MEDIUM_KEY = "medium";
  static constexpr const char* WEAK_KEY = "weak";

  std::string specialEvent = STRONG_KEY;
  std::string training = WEAK_KEY;
  std::string multiplayer = WEAK_KEY;
  std::string multiplayer_treskone = MEDIUM_KEY;
};

/// When an idle player has to prove their presence.
struct BotPopupCaptchaConfig : ConfigObject {
  static constexpr ConfigTypeAttribute kConfigType{"botPopupCaptcha"};
  void Fields(Archive& field) override;

  bool enabled = false;
  int minimumMatchesPlayedToShow = 0;
  int consecutiveAfkTurnsToShow = 0;
};

}  // namespace tresk::data
