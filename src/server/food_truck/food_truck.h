#pragma once

namespace tresk::server {

class ServerBuilder;

/// The food truck: each player's street of trucks ("FoodTruck_" calls), built, opened and cooking
/// one recipe each on the server's clock; the ingredients, currencies "ingredients.<id>", that
/// the tables give at "EndMatch" up to the storage's capacity; the quick notification "FoodTruck";
/// and the instant builds, purchasables named by the trucks' configuration.
void InstallFoodTruck(ServerBuilder& server);
/// The market's slots ("FoodTruck_GetMarket" and the rest) and its assistant ("MarketAssistant_").
void InstallFoodTruckMarket(ServerBuilder& server);
/// The club's requests of ingredients: the donation type "ingredientsDonation".
void InstallIngredientRequests(ServerBuilder& server);

}  // namespace tresk::server
