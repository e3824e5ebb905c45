#include "foundation/services/service_locator.h"

#include "foundation/logging/simple_logger.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/canvas/camera.h"

namespace tresk {
namespace {

const Static<OrderedMap<LoadingScreenKind, Node>> loadingScreens;

}  // namespace

void ServiceLocator::ProvideLoadingScreen(LoadingScreenKind kind, Node overlay) {
  loadingScreens->Set(kind, std::move(overlay));
}

Node ServiceLocator::LoadingScreen() { return loadingScreens->GetOr(LoadingScreenKind::Plain); }
Node ServiceLocator::LoadingScreenDark() { return loadingScreens->GetOr(LoadingScreenKind::Dark); }
Node ServiceLocator::LoadingScreenEmpty() {
  return loadingScreens->GetOr(LoadingScreenKind::Empty);
}

Handle<Camera> ServiceLocator::MainCamera() { return Camera::Main(); }

Handle<SimpleLogger> ServiceLocator::Log() { return Singleton<SimpleLogger>(); }

#define TRESK_LOCATE(Getter, Type) \
  Handle<Type> ServiceLocator::Getter() { return Singleton<Slot<Type>>().Get(); }

TRESK_LOCATE(LogController, NLogController)
TRESK_LOCATE(NowProvider, INowProvider)
TRESK_LOCATE(PromiseTimer, IPromiseTimer)
TRESK_LOCATE(ThreadDispatcher, tresk::ThreadDispatcher)

TRESK_LOCATE(Navigator, navigation::Navigator)
TRESK_LOCATE(BackButtonManager, navigation::BackButtonManager)
TRESK_LOCATE(PopupToolboxManager, navigation::PopupToolboxManager)

TRESK_LOCATE(Scheduler, ui::Scheduler)
TRESK_LOCATE(SafeAreaOverlayController, ui::SafeAreaOverlayController)
TRESK_LOCATE(ParticlesController, ui::ParticlesController)
TRESK_LOCATE(CurrencyGainedAnimationsController, store::CurrencyGainedAnimationsController)

TRESK_LOCATE(JoinRoomController, match::JoinRoomController)
TRESK_LOCATE(AsyncMatchmakingManager, match::AsyncMatchmakingManager)
TRESK_LOCATE(AntiAutoClickerManager, match::AntiAutoClickerManager)

TRESK_LOCATE(AppManager, app::AppManager)
TRESK_LOCATE(AppInitializer, app::AppInitializer)
TRESK_LOCATE(OpenAppController, app::OpenAppController)
TRESK_LOCATE(SplashController, app::SplashController)
TRESK_LOCATE(SuspensionManager, app::SuspensionManager)
TRESK_LOCATE(InternetConnectionChecker, app::InternetConnectionChecker)
TRESK_LOCATE(MaintenancePopupManager, app::MaintenancePopupManager)
TRESK_LOCATE(LoadingScreenWithText, app::LoadingScreenWithText)
TRESK_LOCATE(AppSounds, app::AppSounds)
TRESK_LOCATE(MusicController, app::MusicController)
TRESK_LOCATE(FxController, app::FXController)
TRESK_LOCATE(MainConfig, app::Novrise_TreskConfig)
TRESK_LOCATE(AssetBundleManager, data::IAssetBundleManager)
TRESK_LOCATE(AssetsInstaller, app::AssetsInstaller)
TRESK_LOCATE(DecksManager, app::DecksManager)
TRESK_LOCATE(GlobalObjectRegistry, app::GlobalObjectRegistry)

TRESK_LOCATE(UserManager, cloud::IUserManager)
TRESK_LOCATE(UserDataManager, cloud::UserDataManager)
TRESK_LOCATE(KorvexLocalUserManager, cloud::KorvexLocalUserManager)
TRESK_LOCATE(UserTableRefundManager, cloud::UserTableRefundManager)

TRESK_LOCATE(LocalUserDataManager, accounts::LocalUserDataManager)

TRESK_LOCATE(TablesManager, home::TablesManager)
TRESK_LOCATE(ChooseTableController, home::ChooseTableController)

TRESK_LOCATE(ChatPackInitializer, chat::ChatPackInitializer)
TRESK_LOCATE(EmojiDeck, chat::EmojiDeck)

TRESK_LOCATE(GradeDependentAuthorizationProvider, clubs::GradeDependentAuthorizationProvider)
TRESK_LOCATE(TeamChallengeNotificationController, clubs::TeamChallengeNotificationController)
TRESK_LOCATE(DonationManager, clubs::DonationManager)
TRESK_LOCATE(MeetYourTeamController, clubs::MeetYourTeamController)

TRESK_LOCATE(LeaguesManager, competitions::LeaguesManager)
TRESK_LOCATE(LeaguesPanelController, competitions::LeaguesPanelController)
TRESK_LOCATE(LeaguePopupController, competitions::LeaguePopupController)
TRESK_LOCATE(LeaguePointsAnimationController, competitions::LeaguePointsAnimationController)
TRESK_LOCATE(DivisionsDataProvider, competitions::DivisionsDataProvider)
TRESK_LOCATE(ClubDivisionChampionshipController, competitions::ClubDivisionChampionshipController)
TRESK_LOCATE(TournamentController, competitions::TournamentController)
TRESK_LOCATE(TeamChestV2PointsAnimationController,
             competitions::TeamChestV2PointsAnimationController)

TRESK_LOCATE(FriendsManager, social::FriendsManager)
TRESK_LOCATE(FriendsConversationsController, social::FriendsConversationsController)
TRESK_LOCATE(TreskAnimationManager, social::TreskAnimationManager)
TRESK_LOCATE(BanHammerController, social::BanHammerController)

TRESK_LOCATE(GSStoreController, store::GSStoreController)
TRESK_LOCATE(SubscriptionsManager, store::SubscriptionsManager)
TRESK_LOCATE(ExtraItemProxy, store::ExtraItemProxy)
TRESK_LOCATE(Graphics, store::Graphics)

TRESK_LOCATE(AdsManager, monetization::AdsManager)
TRESK_LOCATE(MotraAdsManager, analytics::MotraAdsManager)
TRESK_LOCATE(VideoPanelController, monetization::VideoPanelController)
TRESK_LOCATE(GiftShopController, monetization::GiftShopController)
TRESK_LOCATE(OutOfStoreIAPManager, store::OutOfStoreIAPManager)

TRESK_LOCATE(UnifiedSpecialEventsController, events::UnifiedSpecialEventsController)
TRESK_LOCATE(SpecialEventsController, events::SpecialEventsController)
TRESK_LOCATE(SeasonalityController, events::SeasonalityController)
TRESK_LOCATE(AYCWController, events::AYCWController)

TRESK_LOCATE(SeasonPassController, progression::SeasonPassController)
TRESK_LOCATE(SeasonPassSpecialTablesController, progression::SeasonPassSpecialTablesController)

TRESK_LOCATE(MedievalWarController, club_wars::MedievalWarController)
TRESK_LOCATE(TeamWarController, club_wars::TeamWarController)
TRESK_LOCATE(FatRaceController, club_wars::FatRaceController)

TRESK_LOCATE(FoodTruckController, food_truck::FoodTruckController)
TRESK_LOCATE(FoodTruckMarketController, food_truck::FoodTruckMarketController)

TRESK_LOCATE(TicketController, tombola::TicketController)
TRESK_LOCATE(TombolaRecoverRewardsManager, tombola::TombolaRecoverRewardsManager)

TRESK_LOCATE(ZarovAzarController, minigames::ZarovAzarController)

TRESK_LOCATE(Analytics, analytics::AnalyticsManagerV3)
TRESK_LOCATE(ExternalAnalytics, analytics::AnalyticsWrapper)
TRESK_LOCATE(FpsManager, analytics::AnalyticsV3_FPSManager)

TRESK_LOCATE(NotificationsManager, support::NotificationsManager)
TRESK_LOCATE(HelpDeskPopupManager, support::HelpDeskPopupManager)

TRESK_LOCATE(FTUEController, ftue::FTUEController)
TRESK_LOCATE(FTUEFlowController, ftue::FTUEFlowController)
TRESK_LOCATE(Tutorial, ftue::AbstractTutorialController)
TRESK_LOCATE(HintBalloonManager, ftue::HintBalloonManager)

TRESK_LOCATE(FPSCounter, devtools::FPSCounter)

}  // namespace tresk
