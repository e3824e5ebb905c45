#include "monetization/gifts/gifts_install.h"

#include "foundation/services/service_locator.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/gifts/gift_shop_scene.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::monetization {

void InstallGifts(AppBuilder& app) {
  ServiceLocator::AddAsset<GiftShopController>(app);
  app.AddAsset<GiftShopFTUECondition>();
  support::AddNotificationHandler<GiftShopController>(app, GiftShopController::NotificationType);
  navigation::AddPopup(app, kGiftShopPopup, BuildGiftShopPopup);
  navigation::AddPopup(app, kGiftShopNotificationPopup, BuildGiftShopNotificationPopup);
}

}  // namespace tresk::monetization
