/*
 * Binds the members of the table records to the keys they are stored under, one Fields method per
 * record. The table record holds the smaller ones as members, so archiving a table also covers its
 * multipliers, ingredients and chat settings. The keys are a contract with the stored data: a
 * member can be renamed freely, but a changed key no longer matches data written under the old
 * one.
 */
#include "data/tables/table_record.h"

namespace tresk::data {

void SerializationWeightedMultiplier::Fields(Archive& field) {
  field("w", w);
  field("v", v);
}

void SerializationVideoMultiplier::Fields(Archive& field) {
  field("type", type);
  field("value", value);
}

void SerializationKorvexVideoMultiplayer::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
}

void FoodTruckTableIngredients::Fields(Archive& field) {
  field("min", min);
  field("max", max);
  field("overrideChooseLabel", overrideChooseLabel);
  field("ingredients", ingredients);
  field("newIngredients", newIngredients);
}

void ChatSettings::Fields(Archive& field) {
  field("enabled", enabled);
  field("channels", channels);
}

void SerializationTableConfig::Fields(Archive& field) {
  // The one key here that differs from its member's name. GetFromId compares this id.
  field("_id", id);
  field("matchmakingGroup", matchmakingGroup);
  field("assetBundleUrl", assetBundleUrl);
  field("players", players);
  field("visible", visible);
  // Stays text. The tables service compares it with the names of PlayMode, so "multiplayer" in
  // lower case would match no mode.
  field("playMode", playMode);
  field("points", points);
  field("napola", napola);
  field("ace", ace);
  field("rebello", rebello);
  field("treskone", treskone);
  field("material", material);
  field("free", free);
  field("bet", bet);
  field("fee", fee);
  field("goldenPassTableTicket", goldenPassTableTicket);
  field("betType", betType);
  field("betWinMulti", betWinMulti);
  field("betWinMultiWeighted", betWinMultiWeighted);
  field("feeWinMulti", feeWinMulti);
  field("unlockDate", unlockDate);
  field("unlockAction", unlockAction);
  field("canRematch", canRematch);
  field("canInvite", canInvite);
  // League numbers; an empty list leaves the table active for every league.
  field("inactiveForLeagues", inactiveForLeagues);
  field("missionDisabled", missionDisabled);
  field("expirationDate", expirationDate);
  field("sortOrder", sortOrder);
  field("videoMultipliers", videoMultipliers);
  field("foodTruckIngredients", foodTruckIngredients);
  field("fallbackToOffline", fallbackToOffline);
  field("chat", chat);
  field("overrideTimerMMTresk", overrideTimerMMTresk);
  field("overrideTimerMMTreskone", overrideTimerMMTreskone);
  field("korvexBet", korvexBet);
  field("korvexFee", korvexFee);
  field("tableExtraCost", tableExtraCost);
  field("korvexVideoMultipliers", korvexVideoMultipliers);
}

}  // namespace tresk::data
