#pragma once

#include <string>

#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "club_wars/medieval_war/medieval_war_operations.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "club_wars/war_loads.h"
#include "events/framework/unified_special_event.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/located.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::data {
class TableConfig;
}
namespace tresk::chat {
struct ChatMessage;
}

namespace tresk::club_wars {

class MedievalWarFtueController;

inline constexpr char kMedievalWarEventType[] = "medievalWar";
inline constexpr char kMedievalWarPanel[] = "MedievalWarPanel";
inline constexpr char kMedievalWarVisibilityPanel[] = "MedievalWarVisibilityPanel";
inline constexpr char kMedievalWarChatPanel[] = "MedievalWarChatPanel";
inline constexpr char kMedievalWarLogPanel[] = "MedievalWarLogPanel";
inline constexpr char kMedievalWarCallToArmsPopup[] = "MedievalWarCallToArmsPopup";
inline constexpr char kMedievalWarStorePanel[] = "MedievalWarStorePanel";
inline constexpr char kMedievalWarLockedFeature[] = "specialEvents_medievalWar";
/// The target of `PlayTresk` that fights the dragon at the castle.
inline constexpr char kDragonTarget[] = "DRAGON";
/// What the ladder's restart and paid track grant when bought, and their calls take: a purchase
/// whose call failed is not bought again.
inline constexpr char kLadderResetItem[] = "medievalWar.ladderReset";
inline constexpr char kPaidTrackItem[] = "medievalWar.paidTrack";

/// One dragon's looks, from the dragon bundle: pictures of the bundle by name.
struct DragonGraphics {
  void Fields(Archive& field);

  std::string dragonId;
  std::string dragonPrefabMyCastle;
  std::string dragonPrefabOtherCastle;
  std::string dragonIcon;
  std::string dragonPopupArrows;
};

/// The dragons' looks as the bundle at the configuration's `dragonBundleUrl` lists them.
struct MedievalWarDragonGraphicsAsset : RefCounted {
  void Fields(Archive& field);
  /// The default looks, with an error logged, for an id that the list lacks.
  DragonGraphics GetDragonGraphics(const std::string& id) const;

  /// The bundle's name, which the pictures' names start from.
  std::string bundle;
  DragonGraphics defaultGraphics;
  List<DragonGraphics> graphics;
};

/// What every war screen shows. The status is absent between `InvalidateOnlyStatus` and the next
/// `GetContext`; the chat page until the first `GetContext` after the context was made.
struct MedievalWarContext : RefCounted, navigation::IPanelContext {
  Optional<DragonGraphics> GetCurrentDragonGraphic() const;

  Optional<MedievalWarStatus> status;
  Optional<MedievalWarMessagesData> messageData;
  Ref<MedievalWarDragonGraphicsAsset> dragonGraphics;
};

/// The medieval war: `ServiceLocator::MedievalWarController()`. It loads and caches the war's
/// context, starts the war's matches, runs every action of the war and keeps the war chat's room.
/// Screens hear what changes through the five events; an action's promise settles after the
/// status it changed has been reloaded.
class MedievalWarController
    : public events::SeasonalityCachingPanelContextProvider<MedievalWarContext>,
      public events::IUnifiedSpecialEventController,
      public store::IChestRedeemable,
      public IIntermediatePrizeHandler {
 public:
  static constexpr char kDragonNotificationId[] = "Next_dragon_attack";
  static constexpr char kDragonNotificationKey[] = "MEDIEVAL_WAR_DRAGON_LOCAL_NOTIFICATION";

  void Inject(Container& container) override;
  /// Forgets the cached context.
  void Init();

  // The context.
  Promise<> ForceReloadContext();
  Task<> ForceReloadStatusContext();
  void InvalidateOnlyStatus();
  void TriggerUpdatedContext();
  void RefreshAfterSchedulerEnd();
  void OnClubJoined();
  void OnClubLeft();
  void OnGradeChange();
  /// Hears the club's joins, departures and grade changes, and the pushes that tell of the war's
  /// changes.
  void FollowClubs();
  std::string SeasonalityEventName() const override { return kMedievalWarEventType; }

  // The live event.
  std::string EventType() const override { return kMedievalWarEventType; }
  /// A new week's event drops the context, whose status and chat were the last round's, and is
  /// told by `OnEventChanged`.
  void SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) override;
  bool IsVisibleForUser() override;
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;
  bool EventIsStarting() const;
  bool EventIsActive() const;
  bool EventIsEnded() const;
  /// The server has settled the war while its window is open on this device, as after the clock
  /// was set back into it: the war is over, as the server says, whatever the window says.
  bool EventIsEndedEarly() const;
  /// The server shows no war at all, its showing over by the server's clock, while this device
  /// still has the war's window open or its end shown, as after the clock was set back: the war is
  /// over, and there is nothing of it left to show.
  bool EventIsGone() const;
  void NavigateToPanel();
  void ForceReloadAndNavigate();
  void OpenInfo();

  // The tables.
  Ref<MedievalWarConfig> Config() const { return CurrentMedievalWarConfig(); }
  Ref<events::SeasonalityConfig> SeasonalityConfig() const;
  Ref<data::TableConfig> MedievalWarTable() const;
  Ref<data::TableConfig> MedievalWarTableDragon() const;
  List<MedievalWarTableBoostConfig> MedievalWarTableBoostList() const;
  /// Attacks a club, or the dragon with "DRAGON".
  void PlayTresk(std::string targetId);
  /// At the war table when none is given.
  void JoinRoom(Ref<data::TableConfig> tableConfig);
  void AbortCurrentMatchmaking();
  bool IsUserInMyTeam(const std::string& userId) const;
  Promise<Ref<data::TreskUser>> GetUserTeam(std::string userId);
  void UpdateLastWonMatches();

  // What the player has seen, kept in the preferences.
  std::string LastMatchIdSeen() const;
  void SetLastMatchIdSeen(const std::string& value);
  std::string LastWar() const;
  /// Stores the current event's id, whatever the value.
  void SetLastWar(const std::string& value);
  std::string LastTeam() const;
  void SetLastTeam(const std::string& value);
  int GetLastTeamHealth(const std::string& teamId) const;
  void SetLastHealth(const List<std::string>& teams, const List<int>& healths);
  std::string chatLastMessageId() const;
  void SetChatLastMessageId(const std::string& value);
  std::string logLastMessageId() const;
  void SetLogLastMessageId(const std::string& value);
  int LastWonMatches() const;
  void SetLastWonMatches(int value);
  bool DragonInfoPopupSeen() const;
  void SetDragonInfoPopupSeen(bool value);
  std::string DragonLastHistory() const;
  void SetDragonLastHistory(const std::string& value);
  std::string DragonLastHistoryOverlayShown() const;
  void SetDragonLastHistoryOverlayShown(const std::string& value);
  MedievalWarDragonStatus LastDragonStatus() const;
  void SetLastDragonStatus(MedievalWarDragonStatus value);
  void ScheduleDragonLocalNotification();

  // The actions.
  Task<bool> Donate();
  Promise<> StartDelayedLoading(int errorCode);
  /// True once the tribute was given; a refusal or a lost connection has been told.
  Promise<bool> DragonDonate();
  Promise<bool> MakeDragonChoice(MedievalWarDragonChoice choice);
  Promise<bool> DragonSetTarget(std::string targetId);
  /// Refused while another pack is on its way: one tap's purchase at a time.
  Promise<> PurchaseBombPack(std::string shortcode);
  bool BombPackOnItsWay() const { return bombPackOnItsWay_; }
  /// While a redeem whose bombs will fly to the bar is on its way: the bombs that the bar goes on
  /// showing, so that the gain counts up from them rather than after the balance's push.
  Optional<int64_t> bombsShownWhileRedeeming;
  Promise<PrizeList> RedeemChest() override;
  bool Redeemed() const override;
  void RedeemPrize();
  Promise<PrizeList> RedeemIntermediatePrizeFree(int minVictories) override;
  Promise<PrizeList> RedeemIntermediatePrizeIAP(int minVictories) override;
  Promise<> ResetIntermediatePrizes() override;
  Promise<> PurchaseIntermediatePrizeIap() override;

  // The war chat and the log.
  Task<> RegisterToChat(Ref<MedievalWarContext> ctx);
  void UnregisterFromChat();
  void TeamChatMessageReceived(const std::string& chatId, const chat::ChatMessage& msg);
  void GetMoreChat();
  /// Sends the emoji when one is given, else the text.
  void SendChatMessage(std::string text, Optional<int> chat = {});
  bool HasNewMessages(const std::string& lastMessageId) const;
  bool HasNewLogMessages(const std::string& lastMessageId) const;
  void LoadMoreLogMessage() { OnLogMessageLoadMore.RaiseGuarded(); }

  /// The war's tour.
  MedievalWarFtueController& ftueController() const;

  Ref<events::UnifiedSpecialEvent> CurrentEvent;
  bool HasMoreMessages = true;
  bool chatRegistered = false;
  std::string currentChatId;
  bool GemObtained = false;
  /// The gems the player held when the hill last looked: the hill may be built again while its
  /// player is at the table, after the gem that the match mined has reached the inventory.
  Optional<int64_t> gemsSeenOnTheHill;
  Optional<int> lastBombPurchased;
  /// The final prize's chest; without one `RedeemPrize` opens nothing.
  Template medievalWarChestPrefab;
  Template medievalWarHomeButtonPrefab;

  Event<const Ref<navigation::IPanelContext>&> OnContextUpdated;
  Event<const Ref<navigation::IPanelContext>&> OnSchedulerEnded;
  Event<> OnNewMessageReceived;
  /// After `OnContextUpdated` has told a status that a push had the war ask for: the war changed
  /// elsewhere.
  Event<> OnChangedElsewhere;
  /// Another week's event took the place of the one before, as the events' schedule hands it over
  /// at its start while the game runs.
  Event<> OnEventChanged;
  Event<bool> OnOlderMessagesLoaded;
  Event<> OnLogMessageLoadMore;

 protected:
  Promise<Ref<MedievalWarContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 public:
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

 private:
  Task<Ref<navigation::IPanelContext>> CompleteContext(
      Ref<navigation::IPanelContextProviderArgs> args);
  Task<Ref<MedievalWarContext>> NewContext();
  /// The status again, as a push asked, once no navigation keeps it.
  Task<> FollowPush();
  Task<> Reload();
  Task<> RefreshAfterEnd();
  /// The status that a war match changed, once the server has heard of the match's end.
  Task<> ReloadAfterMatch();
  Task<> ReloadAndNavigate();
  /// Once a hill opened on a war thought in play has come in with the server's word: home, when
  /// that word did not come, and the screen of the war out of reach, when it says so.
  Task<> FollowTheServersWord();
  /// The bundle of the dragons' looks, loaded while home shows the war's button: the hill's first
  /// context then reads them at once, where loading them held the tap for two frames.
  void WarmDragonLooks();
  Task<> LoadDragonLooks(std::string bundle);
  /// The visibility screen, once the top screen is in.
  Task<> OpenVisibilityOnceIn();
  Task<> Play(std::string targetId);
  Task<> Join(Ref<data::TableConfig> tableConfig);
  Task<> DelayedLoading(int errorCode);
  Task<bool> FeedDragon();
  Task<bool> Choose(MedievalWarDragonChoice choice);
  Task<bool> SetDragonTarget(std::string targetId);
  Task<> BuyBombPack(std::string shortcode);
  Task<PrizeList> RedeemTheChest();
  WarLadder Ladder();
  Task<PrizeList> RedeemRung(int minVictories, bool iap);
  Task<> ResetLadder();
  Task<> BuyPaidTrack();
  Task<> ReceiveMessage(std::string chatId, Ref<clubs::TeamChatMessage> message);
  Task<> LoadOlderChat();
  Task<> Send(std::string chatId, std::string content, Optional<int> emoji);
  /// The status of the cached context, replaced with another; the rest of the context stays.
  void ReplaceStatus(const MedievalWarStatus& status);
  /// Inside a `catch`: logs the error being handled and throws it on to the caller.
  [[noreturn]] static void LogAndRethrow();
  std::string UserId() const;
  std::string EventId() const;

  Subscription roomMessages_;
  Subscription clubJoined_;
  Subscription clubLeft_;
  Subscription gradeChanged_;
  Subscription matchEnded_;
  WarLoads loads_;
  bool bombPackOnItsWay_ = false;
  /// The dragons' bundle that the war's button has loaded already.
  std::string dragonLooksWarmed_;
};

/// Opens the war from buttons wired to an asset rather than to the controller.
class MedievalWarControllerProxy : public SharedAsset {
 public:
  void NavigateToPanel();
};

}  // namespace tresk::club_wars

TRESK_LOCATED(MedievalWarController, club_wars::MedievalWarController)
