#include "social/install.h"

#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "social/customization/customization_panel.h"
#include "social/customization/tresk_animation_manager.h"
#include "social/friends/install_friends.h"
#include "social/moderation/ban_hammer_controller.h"
#include "social/moderation/ban_notices.h"
#include "social/moderation/moderation_scenes.h"
#include "social/moderation/report_popup.h"
#include "social/profile/monthly_stats.h"
#include "social/profile/profile_filler.h"
#include "social/profile/profile_panel.h"
#include "social/profile/profile_popup.h"
#include "social/trophies/install_trophies.h"

namespace tresk::social {

namespace {

/// What navigation asks of the bans.
class BanStatus : public RefCounted, public navigation::IBanStatus {
 public:
  bool IsBannedFromApp() override {
    const auto bans = ServiceLocator::BanHammerController();
    return bans && bans->Initialized() && bans->IsBannedFromApp();
  }
};

}  // namespace

void Install(AppBuilder& app) {
  InstallFriends(app);
  InstallTrophies(app);
  app.AddAsset<ProfileContextProvider>();
  navigation::AddScreen(app, kNewProfilePanel, BuildNewProfile,
                        {.provider = navigation::ProviderOf<ProfileContextProvider>()});
  app.AddAsset<ProfilePopupContextProvider>();
  navigation::AddPopup(app, kProfilePopup, BuildProfilePopup,
                       {.provider = navigation::ProviderOf<ProfilePopupContextProvider>()});
  navigation::AddPopup(app, kReportPopup, BuildReportPopup);
  app.AddAsset<TreskAnimationManager>();
  support::AddNotificationHandler<MonthlyStatsNotificationManager>(
      app, support::NotificationType::MonthlyStats);
  navigation::AddPopup(app, kMonthlyStatsPopup, BuildMonthlyStatsPopup);
  navigation::AddScreen(app, kProfilePanel, BuildProfilePanel);
  navigation::AddScreen(app, kCustomizationPanel, BuildCustomizationPanel);
  ServiceLocator::AddService<BanHammerController>(app);
  app.AddService<BanHammerAppBanRunner>();
  app.AddBindings(
      [](Container& container) { container.BindSingle<navigation::IBanStatus, BanStatus>(); });
  navigation::AddPopup(app, kAppBanNotification, BuildAppBanNotification);
  navigation::AddPopup(app, kHelpDeskNotification, BuildHelpDeskNotification);
  navigation::AddPopup(app, kChatBanNotification, BuildChatBanNotification);
  navigation::AddAuthority<BanHammerChatNotificationAuthority>(app);
}

}  // namespace tresk::social
