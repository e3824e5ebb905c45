/*
 * Registers the profile, report, customization and monthly summary views with the app. Each
 * AddScreen or AddPopup call ties a name constant to the function that builds the view, and two of
 * them also name a context provider, which is added as an asset just before. The older views are
 * registered beside the newer ones under constants of their own.
 */
#include "social/profile/install_profile.h"

#include "match/celebrations/tresk_animation_manager.h"
#include "navigation/screens.h"
#include "social/customization/customization_panel.h"
#include "social/moderation/report_popup.h"
#include "social/profile/legacy/monthly_stats_controller.h"
#include "social/profile/legacy_profile_popup.h"
#include "social/profile/monthly_stats.h"
#include "social/profile/profile_filler.h"
#include "social/profile/profile_panel.h"
#include "social/profile/profile_popup.h"

namespace tresk::social {

void InstallProfile(AppBuilder& app) {
  app.AddAsset<ProfileContextProvider>();
  navigation::AddScreen(app, kNewProfilePanel, BuildNewProfile,
                        {.provider = navigation::ProviderOf<ProfileContextProvider>()});
  app.AddAsset<ProfilePopupContextProvider>();
  navigation::AddPopup(app, kProfilePopup, BuildProfilePopup,
                       {.provider = navigation::ProviderOf<ProfilePopupContextProvider>()});
  navigation::AddPopup(app, kReportPopup, BuildReportPopup);
  app.AddAsset<match::TreskAnimationManager>();
  support::AddNotificationHandler<MonthlyStatsNotificationManager>(
      app, support::NotificationType::MonthlyStats);
  // Reading a monthly summary opens the popup of this name, so the handler added above relies on
  // this entry.
  navigation::AddPopup(app, kMonthlyStatsPopup, BuildMonthlyStatsPopup);
  navigation::AddScreen(app, kMonthlyStatsScreen, BuildMonthlyStatsScreen);
  navigation::AddScreen(app, kProfilePanel, BuildProfilePanel);
  navigation::AddPopup(app, kOlderProfilePopup, BuildOlderProfilePopup);
  navigation::AddScreen(app, kCustomizationPanel, BuildCustomizationPanel);
}

}  // namespace tresk::social
