/*
 * Gives the game's features one component through which to record events. The named functions take
 * ids, counts and handles to live game objects; Send binds a finished record with its contexts and
 * passes it to the private SendRecord, which checks the switches before the client sees it. Init
 * creates that client, and openAppDone decides whether player contexts can be filled. Many
 * neighbouring parameters share one type, so the compiler will not catch arguments given in the
 * wrong order.
 */
#pragma once

#include <typeindex>

#include "analytics/contexts/event_contexts.h"
#include "analytics/events/event_values.h"
#include "foundation/services/located.h"
#include "platform/base/archive.h"
#include "platform/engine/scene/component.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::analytics {

// Declared without their headers to keep those out of every feature that includes this one; code
// that uses their members must include them itself.
class AnalyticsV3_Match;
class IOpenedPush;
class QuillfenAnalytics;

/// Where every feature records its events: `ServiceLocator::Analytics()`. No send waits or throws.
/// An event is dropped until the app has opened, and while the configuration switches it off.
/// Pass `{}` for a delta or a handle that there is none of.
class AnalyticsManagerV3 final : public Component {
 public:
  using Id = const std::string&;
  using Delta = const Optional<data::InventoryDelta>&;
  using Transaction = const Optional<data::UserTransactionKorvex>&;
  using Join = const Handle<match::JoinRoomController>&;
  using Game = const Handle<rules::Game>&;
  using Room = const Handle<match::ICurrentRoom>&;
  using Sessions = const Handle<match::GameSessionProvider>&;

  // Defined in the .cpp, as is the destructor, because QuillfenAnalytics is an incomplete type
  // here and the Ref to it is built and released there.
  AnalyticsManagerV3();
  ~AnalyticsManagerV3() override;

  void Awake() override;

  /// Chooses the collector and registers the global contexts, once. A failure is logged, and the
  /// next send tries again.
  void Init();
  // Tells just whether Init has succeeded; it does not look at the configuration and starts
  // nothing.
  bool Initialized() const { return static_cast<bool>(analytics); }
  // Not const, because it may run Init. True needs both a client and a configuration that does not
  // disable analytics; a missing configuration counts as enabled.
  bool analyticsEnabled();
  // Looks at the switch of this one event and not at whether a client exists, so SendRecord asks
  // analyticsEnabled as well.
  bool eventToSend(std::string_view eventId) const;

  /// What every send below comes down to. A feature with events of its own writes such functions
  /// in its own folder, over the records of `analytics/events/`.
  template <class E>
  void Send(const E& event, const EventContexts& contexts = {},
            std::string_view switchKey = E::kName) {
    // The record's type selects any contexts registered for that event, while switchKey is what
    // the configuration is asked about. They are separate, so a record can be sent under another
    // event's switch. The event is bound, not copied, and is written out before the call returns.
    SendRecord(typeid(E), Archive::Bind(event), contexts, switchKey);
  }

  // Matches.
  void SendEvent_GameplayStartmatch(int64_t spin_jackpot, double video_multiplier, Join jrc,
                                    Game game, Room currentRoom, Sessions sessionProvider,
                                    Delta inventoryDelta);
  // The outcome is the caller's to give; nothing in the signature ties it to the state of the game
  // handle.
  void SendEvent_GameplayEndmatch(double video_multiplier, GameplayEndmatch_Outcome outcome,
                                  Join jrc, Game game, Room currentRoom, Sessions sessionProvider,
                                  Delta inventoryDelta, int64_t divisionPoints);
  // Continue, rematch and leave take the same four handles, so a call to the wrong one still
  // compiles.
  void SendEvent_GameplayContinuematch(Join jrc, Game game, Room currentRoom,
                                       Sessions sessionProvider);
  void SendEvent_GameplayRematch(Join jrc, Game game, Room currentRoom, Sessions sessionProvider);
  void SendEvent_GameplayLeavematch(Join jrc, Game game, Room currentRoom,
                                    Sessions sessionProvider);
  // Takes the table's configuration where the other match events take a game and a room.
  void SendEvent_GameplayStartMatchmaking(Join jrc, const Ref<data::TableConfig>& tableConfig,
                                          Sessions sessionProvider);
  // The status is an enum, but the reason is free text, and the two are not checked against each
  // other.
  void SendEvent_GameplayMatchmaking(int64_t waiting_time, GameplayMatchmaking_Status status,
                                     Join jrc, Game game, Room currentRoom,
                                     Sessions sessionProvider, Id match_id, Id reason);
  void SendEvent_GameplayMigratematch(Id migratedTo, Join jrc, Game game, Room currentRoom,
                                      Sessions sessionProvider);
  void SendEvent_GameplayShowbotpopup(Id element_id, Join jrc, Game game, Room currentRoom,
                                      Sessions sessionProvider);
  void SendEvent_GameplayClosebotpopup(Id element_id, Id reason, Join jrc, Game game,
                                       Room currentRoom, Sessions sessionProvider);
  void SendEvent_GameplayFailbotcaptcha(Join jrc, Game game, Room currentRoom,
                                        Sessions sessionProvider);

  // Invitations, challenges and referrals.
  void SendEvent_SocialInvite(Id to, Id gameTable, Id gameRule);
  // The other player comes first here and in the decline, as in the invitation, where that player
  // is the receiver and not the sender.
  void SendEvent_SocialAccept(Id from, Id gameTable, Id gameRule);
  void SendEvent_SocialDecline(Id from, Id gameTable, Id gameRule);
  void SendEvent_SocialStartchallenge(Id club_id, Id challenge_id, Id match_id);
  void SendEvent_SocialCreatechallenge(Id club_id, Id challenge_id, Id challenge_type, Id table_id,
                                       int64_t target_score);
  void SendEvent_SocialReferral();
  // Unlike the referral event, this one names the other player and can carry a change of
  // inventory.
  void SendEvent_SocialReferred(Id fromUser, Delta inventoryDelta);
  void SendEvent_ProvocationSendemoji(Id emoji_id);

  // Clubs and donations.
  void SendEvent_DonationDonate(Id to_user_id, Id currency, Delta inventoryDelta);
  void SendEvent_DonationRetrieve(Id currency, Delta inventoryDelta);
  void SendEvent_DonationRequest(Id from_user_id, Id currency);
  // Five texts in a row: id, name, description, type, icon. Editing keeps this order but takes no
  // inventory change.
  void SendEvent_ClubCreate(Id club_id, Id club_name, Id club_description, Id club_type,
                            Id club_icon, int64_t club_min_league, Delta inventoryDelta);
  void SendEvent_ClubEdit(Id club_id, Id club_name, Id club_description, Id club_type, Id club_icon,
                          int64_t club_min_league);
  void SendEvent_ClubJoin(Id club_id);
  void SendEvent_ClubRequestjoin(Id club_id);
  // The club comes before the player, here and in the decline; the donation events put the player
  // first.
  void SendEvent_ClubAcceptrequest(Id club_id, Id from);
  void SendEvent_ClubDeclinerequest(Id club_id, Id from);
  void SendEvent_ClubLeave(Id club_id);
  void SendEvent_ClubKick(Id club_id, Id player_kicked);
  void SendEvent_ClubTransferownership(Id club_id, Id new_owner);
  // The new grade comes before the previous one, the reverse of the access flow event, where the
  // previous step comes first.
  void SendEvent_ClubChangemembergrade(Id club_id, Id user_id, Id grade, Id prev_grade);
  void SendEvent_ClubShare(Id club_id, Id to);
  void SendEvent_ClubBulletinpost(Delta inventoryDelta);

  // The app, the account and the logs.
  void SendEvent_GlobalOpenApp(Id deepLink);
  // Takes the handle by value, unlike the match events, whose handles are passed by reference.
  void SendEvent_GlobalNotification(Handle<IOpenedPush> notificationController);
  void SendEvent_GlobalOpenlink(Id deeplink);
  // Previous step first, then the current one; both are plain text, so a swap would record the
  // flow backwards.
  void SendEvent_GlobalAccessflow(Id access_flow_id, Id prev_step, Id curr_step);
  void SendEvent_GlobalAchievement(Id achievement_id);
  void SendEvent_GlobalAdvConsent(bool minimum_required, bool consent_required);
  void SendEvent_GlobalRating(int rating);
  void SendEvent_GlobalTrackingconsent(bool isAllowed);
  void SendEvent_NotificationConsent(bool is_allowed);
  void SendEvent_NavigationOpenelement(Id element_id);
  void SendEvent_ProfileLevelup(int64_t level);
  // Guest sign-ins are recorded here too, since they run through the same LoginAndMigrate. That
  // caller sets is_first_login when the handle had no account before connecting, and passes 0 for
  // the time and `{}` for the delta.
  void SendEvent_ProfileLoginsocial(Id social_network, bool is_first_login,
                                    int64_t time_since_guest, Id social_id, Delta inventoryDelta);
  // Must be sent before the user changes, as Logout does, or the id would no longer be that of the
  // account being left.
  void SendEvent_ProfileLogoutsocial(Id social_network, Id social_id);
  void SendEvent_ProfileRequestdeletion();
  void SendEvent_ProfileConfirmdeletion(Id requestId, Id reasonName);
  // The step may be left empty, so a caller need not invent one.
  void SendEvent_ProfileAbortdeletion(Optional<ProfileAbortdeletion_Step> step);
  void SendEvent_ProfileCanceldeletion(Id requestId, int64_t totalSeconds);
  void SendEvent_LogBenchmark(Id metric, double value, Id target);
  void SendEvent_LogIssue(Id issue_type, Id issue_message);
  // The ping is text, so the caller does the formatting.
  void SendEvent_LogPing(Id network_type, Id ping);
  void SendEvent_LogReconnect(int64_t elapsed);
  void SendEvent_LogDebug(Id message);

  // Purchases, prizes and goods.
  void SendEvent_IapStartpurchase(Id shortCode, Id sku, double price, double net, Id currency,
                                  bool isOffer);
  // Of the three endings, just this one takes an inventory change and a transaction. Price comes
  // before net in each of them, and both are doubles.
  void SendEvent_IapEndpurchase_Success(Id shortCode, Id sku, double price, double net, Id currency,
                                        Id order_id, Delta inventoryDelta,
                                        Transaction userTransactionKorvex, Id reason, bool isOffer);
  // Has the same parameters as the failed ending, so the function's name alone keeps the two
  // apart.
  void SendEvent_IapEndpurchase_Cancelled(Id shortCode, Id sku, double price, double net,
                                          Id currency, Id orderId, Id reason, bool isOffer);
  void SendEvent_IapEndpurchase_Failed(Id shortCode, Id sku, double price, double net, Id currency,
                                       Id orderId, Id reason, bool isOffer);
  void SendEvent_OfferOpenpopup(const List<std::string>& offers);
  // The feature must be named here, while PrizeRedeem falls back to none when it is left out.
  void SendEvent_EconomyConvert(Id conversionType, FeatureCtxType featureCtxType,
                                Delta inventoryDelta);
  void SendEvent_EconomyAdv(Id adv_source, Id admob_precision, Id adv_type, double admob_value,
                            Id admob_currency);
  void SendEvent_PrizeRedeem(Id prize_id, Id prize_type, Delta inventoryDelta,
                             FeatureCtxType featureCtxType = FeatureCtxType::none);
  void SendEvent_PrizePick(Id prize_id, Id prize_type);
  // Getting an item can carry the transaction behind it; using one takes just the inventory
  // change.
  void SendEvent_VirtualgoodGet(Id item_id, Id item_type, int64_t item_qty, Delta inventoryDelta,
                                Transaction userTransactionKorvex);
  void SendEvent_VirtualgoodUse(Id item_id, Id item_type, Delta inventoryDelta);
  void SendEvent_MetagamePlay(Id meta_game_type, Id meta_game_subtype, Delta inventoryDelta);
  void SendEvent_MetagameTransaction(Id meta_game_type, Id meta_game_subtype, Id item_name,
                                     int64_t item_qty, Id transactionId, Delta inventoryDelta);

  // Live events, competitions and minigames.
  void SendEvent_SpecialeventJoin(Id special_event_id, Id special_event_type, Delta inventoryDelta);
  // The value stands between the event's id and its type, as the score does in the events below;
  // joining and leaving have no number there.
  void SendEvent_SpecialeventAttempt(Id special_event_id, int64_t value, Id special_event_type,
                                     Delta inventoryDelta);
  void SendEvent_SpecialeventProgress(Id special_event_id, int score, Id special_event_type);
  void SendEvent_SpecialeventComplete(Id special_event_id, int score, Id special_event_type);
  void SendEvent_SpecialeventContinue(Id special_event_id, int score, Id special_event_type,
                                      Id continue_type, Delta inventoryDelta);
  void SendEvent_SpecialeventLeave(Id special_event_id, Id special_event_type);
  void SendEvent_StreetfoodUnlocktruck(Id truck_id, Delta inventoryDelta);
  // Recipe first, then truck, in this and the next two events.
  void SendEvent_StreetfoodStartrecipe(Id recipe_id, Id foodTruckId, Delta inventoryDelta);
  void SendEvent_StreetfoodChangerecipe(Id recipe_id, Id foodTruckId, Delta inventoryDelta);
  void SendEvent_StreetfoodSpeeduprecipe(Id recipe_id, Id foodTruckId, Delta inventoryDelta);
  void SendEvent_StreetfoodDropingredient(Delta inventoryDelta);
  void SendEvent_StreetfoodMarketrefresh(Delta inventoryDelta);
  void SendEvent_StreetfoodActivateassistant(Id assistantType, int duration);
  void SendEvent_StreetfoodGetassistantoffers(Id ingredientId, const List<std::string>& offers);
  void SendEvent_FatraceFeed(int64_t feedMultiplier, Delta inventoryDelta);
  void SendEvent_FatraceCompletemission(Id mission_id, Delta inventoryDelta);
  void SendEvent_MedievalwarAttack(Id war_id, Id target_id, int64_t damage_value);
  void SendEvent_MedievalwarDonate(Id war_id, MedievalwarDonate_Reason reason,
                                   Delta inventoryDelta);
  void SendEvent_MedievalwarDragonChoice(Id war_id, MedievalwarDragonchoice_Choice choice);
  /// Promoted above 0, demoted below, unchanged at 0.
  void SendEvent_DivisionRankupdate(int outcome, Id roundId, Id reason);
  // The outcome is an enum here, so the caller picks the direction itself instead of passing a
  // signed number as for a division.
  void SendEvent_LeagueRankupdate(LeagueRankupdate_Outcome outcome, LeagueRankupdate_Reason reason,
                                  Id prev_league);
  void SendEvent_TombolaWaitingroom(Id challenge_id, Id card_type, int64_t card_quantity,
                                    int64_t waiting_time);
  // Five whole numbers follow the card type: card quantity, players, bots, cards and golden box. A
  // swap among them compiles and yields wrong figures.
  void SendEvent_TombolaStartgame(Id challenge_id, Id card_type, int64_t card_quantity,
                                  int64_t players, int64_t bots, int64_t cards, int64_t golden_box,
                                  Delta inventoryDelta);
  void SendEvent_TombolaEndgame(Id challenge_id, Id card_type, int64_t card_quantity,
                                const List<std::string>& prizes, int64_t golden_box,
                                Delta inventoryDelta);
  void SendEvent_TombolaLeavegame(Id challenge_id, Id card_type);
  void SendEvent_PuzzlegameStartgame(Id puzzle_id, Delta inventoryDelta,
                                     Transaction transactionResult);
  // The new puzzle comes before the one it replaces.
  void SendEvent_PuzzlegameChangeword(Id puzzle_id, Id prev_puzzle_id, int64_t used_consonants,
                                      int64_t used_vowels, int64_t hidden_letters,
                                      int64_t puzzle_letters);
  // The errors come first; the four letter counts after them keep the order used when the word
  // changes.
  void SendEvent_PuzzlegameEndgame(Id puzzle_id, PuzzlegameEndgame_Outcome outcome, int64_t errors,
                                   int64_t used_consonants, int64_t used_vowels,
                                   int64_t hidden_letters, int64_t puzzle_letters,
                                   Delta inventoryDelta);
  void SendEvent_ZarovAzar_StartMission(Id mission_id, Id target_id);
  void SendEvent_ZarovAzar_CompleteMission(Id mission_id, Id target_id);
  // The hole is a number, unlike the ids elsewhere in this class, which are text.
  void SendEvent_ZarovAzar_Dig(int hole_id, bool with_prize);

  Handle<AnalyticsV3_Match> analyticsV3Match;

 private:
  // Not a template: type and binding stand in for the record, which lets the body live in the
  // .cpp.
  void SendRecord(std::type_index type, Archive::Binding event, const EventContexts& contexts,
                  std::string_view switchKey);
  // Takes the client as an argument because Init applies the same registration to two of them.
  void RegisterGlobalContexts(QuillfenAnalytics& client);
  /// The context of the signed-in player; an empty one before the app has opened.
  template <class C>
  Optional<C> OfPlayer(C (*build)(const data::TreskUser&)) const;

  // Empty until Init has run to its end, which is what Initialized tests.
  Ref<QuillfenAnalytics> analytics;
  // Set by the open-app signal and never cleared in this class. While it is false, player contexts
  // come out default-built and sends do not retry Init.
  bool openAppDone = false;
};

}  // namespace tresk::analytics

// Stands outside the namespaces and after the class is complete. Callers such as the social
// sign-in test ServiceLocator::Analytics() before using it, as there may be no manager.
TRESK_LOCATED(Analytics, analytics::AnalyticsManagerV3)
