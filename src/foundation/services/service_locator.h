#pragma once

#include <type_traits>

#include "foundation/services/located_types.h"
#include "platform/base/ref.h"
#include "platform/base/static.h"

namespace tresk {

class Camera;
class Node;
class Scenes;

enum class LoadingScreenKind { Plain, Dark, Empty };

/// How one folder reaches the long-lived controllers of another. Each getter has a slot, which the
/// owning folder fills from its `Install`; the getter of a feature that is absent gives an empty
/// handle. For the main thread only, except `Log`.
class ServiceLocator {
 public:
  /// Fills the slot of the getter that returns a `T`; the last service provided wins.
  template <class T>
  static void Provide(std::type_identity_t<Handle<T>> service) {
    Singleton<Slot<T>>().service = std::move(service);
  }

  /// The getter asks `find` whenever its slot is empty or its service has been destroyed.
  template <class T>
  static void ProvideLazily(Handle<T> (*find)()) {
    Singleton<Slot<T>>() = {.find = find};
  }

  /// `ProvideLazily` for what the container of the whole run binds as a `T`. It holds from
  /// `Install` on, so the getter already answers while the service objects wake. Include
  /// app_builder.h.
  template <class T, class AllScenes = Scenes>
  static void ProvideBound() {
    ProvideLazily<T>(
        [] { return AllScenes::Persistent()->GetContainer().template TryResolve<T>(); });
  }

  /// A service object of the whole run that the getter of `T` answers with:
  /// `ServiceLocator::AddService<Scheduler>(app)`, or with interfaces to bind it as besides.
  /// Include app_builder.h.
  template <class T, class... Interfaces, class Builder>
  static void AddService(Builder& app) {
    app.template AddService<T, Interfaces...>(Provide<T>);
  }

  /// The same for a shared asset: `app.AddAsset<T>()`, and `ProvideBound<T>()`.
  template <class T, class Builder>
  static void AddAsset(Builder& app) {
    app.template AddAsset<T>();
    ProvideBound<T>();
  }

  static void ProvideLoadingScreen(LoadingScreenKind kind, Node overlay);

  /// Overlays that are shown by activating them.
  static Node LoadingScreen();
  static Node LoadingScreenDark();
  static Node LoadingScreenEmpty();

  static Handle<Camera> MainCamera();

  /// Always there, also in a unit test that has installed nothing.
  static Handle<SimpleLogger> Log();
  static Handle<NLogController> LogController();
  static Handle<INowProvider> NowProvider();
  static Handle<IPromiseTimer> PromiseTimer();
  static Handle<tresk::ThreadDispatcher> ThreadDispatcher();

  static Handle<navigation::Navigator> Navigator();
  static Handle<navigation::BackButtonManager> BackButtonManager();
  static Handle<navigation::PopupToolboxManager> PopupToolboxManager();

  static Handle<ui::Scheduler> Scheduler();
  static Handle<ui::SafeAreaOverlayController> SafeAreaOverlayController();
  static Handle<ui::ParticlesController> ParticlesController();

  static Handle<match::JoinRoomController> JoinRoomController();
  static Handle<match::AsyncMatchmakingManager> AsyncMatchmakingManager();
  static Handle<match::AntiAutoClickerManager> AntiAutoClickerManager();

  static Handle<app::AppManager> AppManager();
  static Handle<app::AppInitializer> AppInitializer();
  static Handle<app::OpenAppController> OpenAppController();
  static Handle<app::SplashController> SplashController();
  static Handle<app::SuspensionManager> SuspensionManager();
  static Handle<app::InternetConnectionChecker> InternetConnectionChecker();
  static Handle<app::MaintenancePopupManager> MaintenancePopupManager();
  static Handle<app::LoadingScreenWithText> LoadingScreenWithText();
  static Handle<app::AppSounds> AppSounds();
  static Handle<app::MusicController> MusicController();
  static Handle<app::FXController> FxController();
  static Handle<app::Novrise_TreskConfig> MainConfig();
  static Handle<data::IAssetBundleManager> AssetBundleManager();
  static Handle<app::AssetsInstaller> AssetsInstaller();
  static Handle<app::DecksManager> DecksManager();
  static Handle<app::GlobalObjectRegistry> GlobalObjectRegistry();

  static Handle<cloud::IUserManager> UserManager();
  static Handle<cloud::UserDataManager> UserDataManager();
  static Handle<cloud::KorvexLocalUserManager> KorvexLocalUserManager();
  static Handle<cloud::UserTableRefundManager> UserTableRefundManager();

  static Handle<accounts::LocalUserDataManager> LocalUserDataManager();

  static Handle<home::TablesManager> TablesManager();
  static Handle<home::ChooseTableController> ChooseTableController();

  static Handle<chat::ChatPackInitializer> ChatPackInitializer();
  static Handle<chat::EmojiDeck> EmojiDeck();

  static Handle<clubs::GradeDependentAuthorizationProvider> GradeDependentAuthorizationProvider();
  static Handle<clubs::TeamChallengeNotificationController> TeamChallengeNotificationController();
  static Handle<clubs::DonationManager> DonationManager();
  static Handle<clubs::MeetYourTeamController> MeetYourTeamController();

  static Handle<competitions::LeaguesManager> LeaguesManager();
  static Handle<competitions::LeaguesPanelController> LeaguesPanelController();
  static Handle<competitions::LeaguePopupController> LeaguePopupController();
  static Handle<competitions::LeaguePointsAnimationController> LeaguePointsAnimationController();
  static Handle<competitions::DivisionsDataProvider> DivisionsDataProvider();
  static Handle<competitions::ClubDivisionChampionshipController>
  ClubDivisionChampionshipController();
  static Handle<competitions::TournamentController> TournamentController();
  static Handle<competitions::TeamChestV2PointsAnimationController>
  TeamChestV2PointsAnimationController();

  static Handle<social::FriendsManager> FriendsManager();
  static Handle<social::FriendsConversationsController> FriendsConversationsController();
  static Handle<social::TreskAnimationManager> TreskAnimationManager();
  static Handle<social::BanHammerController> BanHammerController();

  static Handle<store::GSStoreController> GSStoreController();
  static Handle<store::SubscriptionsManager> SubscriptionsManager();
  static Handle<store::ExtraItemProxy> ExtraItemProxy();
  static Handle<store::CurrencyGainedAnimationsController> CurrencyGainedAnimationsController();
  static Handle<store::Graphics> Graphics();

  static Handle<monetization::AdsManager> AdsManager();
  static Handle<analytics::MotraAdsManager> MotraAdsManager();
  static Handle<monetization::VideoPanelController> VideoPanelController();
  static Handle<monetization::GiftShopController> GiftShopController();
  static Handle<store::OutOfStoreIAPManager> OutOfStoreIAPManager();

  static Handle<events::UnifiedSpecialEventsController> UnifiedSpecialEventsController();
  static Handle<events::SpecialEventsController> SpecialEventsController();
  static Handle<events::SeasonalityController> SeasonalityController();
  static Handle<events::AYCWController> AYCWController();

  static Handle<progression::SeasonPassController> SeasonPassController();
  static Handle<progression::SeasonPassSpecialTablesController> SeasonPassSpecialTablesController();

  static Handle<club_wars::MedievalWarController> MedievalWarController();
  static Handle<club_wars::TeamWarController> TeamWarController();
  static Handle<club_wars::FatRaceController> FatRaceController();

  static Handle<food_truck::FoodTruckController> FoodTruckController();
  static Handle<food_truck::FoodTruckMarketController> FoodTruckMarketController();

  static Handle<tombola::TicketController> TicketController();
  static Handle<tombola::TombolaRecoverRewardsManager> TombolaRecoverRewardsManager();

  static Handle<minigames::ZarovAzarController> ZarovAzarController();

  static Handle<analytics::AnalyticsManagerV3> Analytics();
  static Handle<analytics::AnalyticsWrapper> ExternalAnalytics();
  static Handle<analytics::AnalyticsV3_FPSManager> FpsManager();

  static Handle<support::NotificationsManager> NotificationsManager();
  static Handle<support::HelpDeskPopupManager> HelpDeskPopupManager();

  static Handle<ftue::FTUEController> FTUEController();
  static Handle<ftue::FTUEFlowController> FTUEFlowController();
  static Handle<ftue::AbstractTutorialController> Tutorial();
  static Handle<ftue::HintBalloonManager> HintBalloonManager();

  static Handle<devtools::FPSCounter> FPSCounter();

 private:
  template <class T>
  struct Slot {
    Handle<T> Get() {
      if (!service && find) service = find();
      return service;
    }

    Handle<T> service;
    Handle<T> (*find)() = nullptr;
  };
};

}  // namespace tresk
