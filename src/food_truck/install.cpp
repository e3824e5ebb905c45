/*
 * Registers the food truck's two controllers as assets of the service locator, then hands the same
 * builder to the installers of the ingredients, the trucks, the storage, the market screens and
 * the requests in turn.
 */
#include "food_truck/install.h"

#include "food_truck/food_truck_controller.h"
#include "food_truck/market/market_controller.h"
#include "food_truck/market/market_views.h"
#include "food_truck/requests/request_views.h"
#include "food_truck/storage/storage_views.h"
#include "food_truck/strips/strips_install.h"
#include "food_truck/trucks/trucks_install.h"
#include "foundation/services/service_locator.h"

namespace tresk::food_truck {

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<FoodTruckController>(app);
  ServiceLocator::AddAsset<FoodTruckMarketController>(app);
  InstallIngredients(app);
  InstallTrucks(app);
  InstallStorage(app);
  InstallMarketScreens(app);
  InstallRequests(app);
}

}  // namespace tresk::food_truck
