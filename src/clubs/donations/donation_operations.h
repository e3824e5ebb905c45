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

/// The donation type of the food truck's requests of ingredients to the club.
inline constexpr std::string_view kIngredientsDonation = "ingredientsDonation";

/// The donation of an ingredient request, by its type and id.
Promise<DonationData> ClubIngredientRequestGetInfo(std::string donationType,
                                                   std::string donationId);
/// Asks the club for an ingredient (its currency id), and posts the request's card into the
/// club's chat once the server has made it.
Promise<DonationsOperationResponse> ClubIngredientRequestDonation(std::string clubId,
                                                                  std::string ingredientId);
/// Gives one unit to an ingredient request; no snapshot, the donor's push shows the change.
Promise<TreskDonationsOperationResponse> ClubDonateFoodTruckIngredient(
    DonationDonateRequest donation);
/// The player's own requests that still collect; both arguments are ignored.
Promise<List<DonationData>> ClubIngredientRequestPending(std::string donationType,
                                                         std::string donationId);

}  // namespace tresk::clubs
