/*
 * Hands the current player's id to the external analytics when open-app is done. The component
 * listens only while it is enabled: OnEnable subscribes the handler, and OnDisable takes the same
 * one off again.
 */
#include "support/reporting/firebase_manager.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"

namespace tresk::support {

void FirebaseManager::OnEnable() {
  ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(this, &FirebaseManager::OnUserIdSet);
}

void FirebaseManager::OnDisable() {
  // The initializer may be gone by now, and then there is nothing to unsubscribe from.
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(this, &FirebaseManager::OnUserIdSet);
  }
}

void FirebaseManager::OnUserIdSet() {
  const std::string userId = ServiceLocator::UserManager()->CurrentUser()->UserId;
  ServiceLocator::Log()->Debug("[FirebaseManager] Setting userId to {0}", userId);
  // With no external analytics, the id is only logged.
  if (const auto analytics = ServiceLocator::ExternalAnalytics()) analytics->SetUserId(userId);
}

}  // namespace tresk::support
