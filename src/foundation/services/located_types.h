#pragma once

// The classes that `ServiceLocator` hands out, by folder. None is complete here, so a feature can
// change without rebuilding the others.
namespace tresk {

class INowProvider;
class IPromiseTimer;
class NLogController;
class SimpleLogger;
class ThreadDispatcher;

namespace navigation {
class Navigator;
class BackButtonManager;
class PopupToolboxManager;
}  // namespace navigation

namespace ui {
class Scheduler;
class SafeAreaOverlayController;
class ParticlesController;
}  // namespace ui

namespace match {
class JoinRoomController;
class AsyncMatchmakingManager;
class AntiAutoClickerManager;
}  // namespace match

namespace app {
class AppManager;
class AppInitializer;
class OpenAppController;
class SplashController;
class SuspensionManager;
class InternetConnectionChecker;
class MaintenancePopupManager;
class LoadingScreenWithText;
class AppSounds;
class MusicController;
class FXController;
class Novrise_TreskConfig;
class AssetsInstaller;
class DecksManager;
class GlobalObjectRegistry;
}  // namespace app

namespace data {
class IAssetBundleManager;
}  // namespace data

namespace cloud {
class IUserManager;
class UserDataManager;
class KorvexLocalUserManager;
class UserTableRefundManager;
}  // namespace cloud

namespace accounts {
class LocalUserDataManager;
}  // namespace accounts

namespace home {
class TablesManager;
class ChooseTableController;
}  // namespace home

namespace chat {
class ChatPackInitializer;
class EmojiDeck;
}  // namespace chat

namespace clubs {
class GradeDependentAuthorizationProvider;
class TeamChallengeNotificationController;
class DonationManager;
class MeetYourTeamController;
}  // namespace clubs

namespace competitions {
class LeaguesManager;
class LeaguesPanelController;
class LeaguePopupController;
class LeaguePointsAnimationController;
class DivisionsDataProvider;
class ClubDivisionChampionshipController;
class TournamentController;
class TeamChestV2PointsAnimationController;
}  // namespace competitions

namespace social {
class FriendsManager;
class FriendsConversationsController;
class TreskAnimationManager;
class BanHammerController;
}  // namespace social

namespace store {
class GSStoreController;
class SubscriptionsManager;
class ExtraItemProxy;
class CurrencyGainedAnimationsController;
class Graphics;
class OutOfStoreIAPManager;
}  // namespace store

namespace monetization {
class AdsManager;
class VideoPanelController;
class GiftShopController;
}  // namespace monetization

namespace events {
class UnifiedSpecialEventsController;
class SpecialEventsController;
class SeasonalityController;
class AYCWController;
}  // namespace events

namespace progression {
class SeasonPassController;
class SeasonPassSpecialTablesController;
}  // namespace progression

namespace club_wars {
class MedievalWarController;
class TeamWarController;
class FatRaceController;
}  // namespace club_wars

namespace food_truck {
class FoodTruckController;
class FoodTruckMarketController;
}  // namespace food_truck

namespace tombola {
class TicketController;
class TombolaRecoverRewardsManager;
}  // namespace tombola

namespace minigames {
class ZarovAzarController;
}  // namespace minigames

namespace analytics {
class MotraAdsManager;
class AnalyticsManagerV3;
class AnalyticsWrapper;
class AnalyticsV3_FPSManager;
}  // namespace analytics

namespace support {
class NotificationsManager;
class HelpDeskPopupManager;
}  // namespace support

namespace ftue {
class FTUEController;
class FTUEFlowController;
class AbstractTutorialController;
class HintBalloonManager;
}  // namespace ftue

namespace devtools {
class FPSCounter;
}  // namespace devtools

}  // namespace tresk
