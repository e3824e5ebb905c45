#pragma once

#include <string>

#include "clubs/donations/donation_records.h"

// The player's donation operations, over the donations service and the game server. A refusal is
// a resolved answer with `operationCompleted` false; a completed one refreshes the cooldowns
// without waiting for them.
namespace tresk::clubs {

Promise<TreskDonationsOperationResponse> DonationRedeem(std::string donationId,
                                                        std::string donationType);
/// Also tells the club's chat, once the server has taken the tokens.
Promise<TreskDonationsOperationResponse> DonationSend(std::string toPlayerId,
                                                      std::string donationType,
                                                      int donationMultiplier);
Promise<TreskDonationsOperationResponse> DonationResetCooldown(std::string donationType,
                                                               bool isSendCooldown);
/// "PLAYER" refreshes the player's own cooldowns, any other type those of the whole club. False,
/// logged, on a failure; it never fails.
Promise<bool> DonationStatus(std::string statusType);
// TODO(food_truck): ClubIngredientRequestGetInfo, the donation of an ingredient request by id.
// TODO(food_truck): ClubIngredientRequestDonation, which posts "FOOD_TRUCK_INGREDIENT_REQUEST".
// TODO(food_truck): ClubDonateFoodTruckIngredient, "Donations_Donate" for "ingredientsDonation".

}  // namespace tresk::clubs
