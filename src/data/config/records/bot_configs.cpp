/*
 * Maps the server's keys onto the settings for bot matchmaking, bot strength and the captcha
 * popup.
 */
#include "data/config/records/bot_configs.h"

namespace tresk::data {

void SerializationBotMatchmakingConfig::Fields(Archive& field) {
  field("winRow", winRow);
  field("loseRow", loseRow);
  field("matches", matches);
  field("firstMatches", firstMatches);
  field("botOnTimeout", botOnTimeout);
  field("resetWinRowAfterBots", resetWinRowAfterBots);
  field("resetLoseRowAfterBots", resetLoseRowAfterBots);
}

// The strengths are plain text and are not checked here. A missing key keeps its initial strength:
// "strong" for special events, "medium" for `multiplayer_treskone` and "weak" for the other two.
void SerializationBotDifficultiesConfig::Fields(Archive& field) {
  field("specialEvent", specialEvent);
  field("training", training);
  field("multiplayer", multiplayer);
  field("multiplayer_treskone", multiplayer_treskone);
}

void BotPopupCaptchaConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("minimumMatchesPlayedToShow", minimumMatchesPlayedToShow);
  field("consecutiveAfkTurnsToShow", consecutiveAfkTurnsToShow);
}

}  // namespace tresk::data
