#pragma once

#include <string>

namespace tresk::server {

class Call;
class ServerBuilder;

/// The food truck: each player's street of trucks ("FoodTruck_" calls), built, opened and cooking
/// one recipe each on the server's clock; the ingredients, currencies "ingredients.<id>", that
/// the tables give at "EndMatch" up to the storage's capacity; the quick notification "FoodTruck";
/// and the instant builds, purchasables named by the trucks' configuration.
void InstallFoodTruck(ServerBuilder& server);
/// After a change of a player's ingredients or trucks: notes the moment from which each open
/// truck's recipe can be made, for the home's hint, which is due since then whenever it is read.
void NoteRecipesAtHand(Call& call, const std::string& userId);
/// The market's slots ("FoodTruck_GetMarket" and the rest) and its assistant ("MarketAssistant_").
void InstallFoodTruckMarket(ServerBuilder& server);
/// The club's requests of ingredients: the donation type "ingredientsDonation".
void InstallIngredientRequests(ServerBuilder& server);

}  // namespace tresk::server
