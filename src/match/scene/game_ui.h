#pragma once

#include "data/currency/inventory_delta.h"
#include "match/join/game_hand_off.h"
#include "match/rooms/i_current_room.h"
#include "match/scene/i_game_ui.h"
#include "navigation/authorities/home_dispatch.h"
#include "platform/base/date_time.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class Text;
struct Color;
}  // namespace tresk
namespace tresk::rules {
class Game;
}
namespace tresk::backend {
class IKorvexSocket;
}
namespace tresk::net {
struct MatchState;
}

namespace tresk::match {

class IConnectionStatusManager;
class IRealtimeMatch;
class SocketStatusReporter;
struct ConnectionStatusChangedEventArgs;
struct MatchMigratedArgs;

class GameUITutorialController;

class BaseTableGameObject;
class GameSessionProvider;
class CardGenerator;
class MultiCapturesController;
class PreMatchStaging;

/// Drives the table for one hand. It is the only place where the rules game changes: each frame it
/// applies at most one move from the room. The end screen, not this, notices that the hand is over.
class GameUI : public Component, public IGameUI {
 public:
  /// An advert is due at the next start of a match; home sets it.
  static inline const Static<bool>& interstitialOnStartMatch =
      navigation::HomeDispatcherAuthority::interstitialOnStartMatch;
  /// Until then a rematch that left the player out is not answered with one against bots.
  static inline const Static<DateTime>& spAutoRematchEnabledTime =
      GameHandOff::autoRematchEnabledTime;
  /// The match whose player-left notice was shown, so that it shows once.
  static const Static<std::string> lastLeftMatchShown;
  /// A player-left notice still to show. A hand may end first, and the next hand's screen shows it.
  struct LeftNotice {
    std::string matchId;
    Ref<data::TreskUser> player;
    double due = 0;  ///< The game time from which it may show.
  };
  static const Static<Optional<LeftNotice>> pendingLeftNotice;
  /// A Multiplayer table is left after this long in the background.
  static constexpr int kLongestAbsenceSeconds = 60;

  void ShowCapturesChoice(const rules::Possibilities& captures, int playedCard,
                          Action<rules::CardList> selected) override;
  Optional<int> CardBeingPlayed() const override { return raisedCard_; }
  Handle<TreskCardsManagerMono> CardsManager() const override { return cardsManager; }

  /// True when a move was applied. One that the rules refuse is dropped.
  bool ProcessMove();
  /// Applies every waiting move, and says that the table is catching up.
  void QuickProcessQueue(bool onlyUserMoves, float toastDuration);

  /// The cards wait while an advert shows, but never for long.
  void OnInterstitialShown();
  void OnInterstitialClosed();

  /// Swells a number, counts it to its new value in `color`, and lets it settle.
  static Routine UpdateValues(Handle<Text> target, Color color, int64_t oldValue, int64_t newValue);

  void Inject(Container& container) override;
  void Awake() override;
  void Start() override { StartRoutine(Setup()); }
  void Update() override;
  void OnDestroy() override;
  /// Only a minimized window counts: an unfocused one keeps playing.
  void OnApplicationPause(bool paused) override;

  Handle<TreskCardsManagerMono> cardsManager;
  Node cardsContainer;
  Handle<MultiCapturesController> multiCapturesController;
  Handle<PreMatchStaging> staging;
  Handle<GameUITutorialController> tutorialController;
  Handle<ui::TimerController> offlineTimer;
  /// They take the integer "Index" and the trigger "Show". A custom one is preferred.
  Handle<Animator> treskAnimator;
  Handle<Animator> customTreskAnimator;
  Handle<Animator> localSettebelloAnimator;
  Handle<Animator> customSettebelloAnimator;
  /// The seats in use; the first is the player's.
  List<Handle<GamePlayer>> players;
  /// Shown while the game server cannot be reached, during an online match.
  Node lostConnectionPopup;
  /// Shown while the table waits for a player whom the game's own full-screen ad keeps away.
  Node comingBackNotice;
  Handle<Text> comingBackText;
  std::string playerLeftPopup = "PlayerLeftMatchPopup";
  float delayWaitPopupLeftMatch = 10;

 protected:
  virtual Routine Setup();

 private:
  Promise<> LoadTreskAnimations();
  Ref<data::TreskUser> SeatedAs(const Ref<data::TreskUser>& player, bool isMe) const;
  void KeepSeatPictures() const;
  void ShowKeptSeatPictures() const;
  // Setting up and starting: game_ui_setup.cpp.
  void SetupSeats();
  void SetGamePlayers(const ICurrentRoom::Users& roomPlayers);
  void SetupZones();
  void SetupDeck();
  void SetupStaging();
  /// A table built again for its hand, as after a screen that opened over it, plays again the
  /// moves that the table before it had applied. The online room plays the relay's again itself.
  void PlayTheHandSoFar();
  /// Shows the hand as it stood, with what the room has handed over meanwhile, at once, and lets
  /// the seat whose turn it is play.
  void ShowTheHandAsItStood();
  void StartHand();
  void StartNewMatch();
  void ApplyStartMatchResult();
  /// A full-screen ad may come first, once after each return to home.
  Task<> EndStart(bool weighted);
  void ReportStart(const Optional<data::InventoryDelta>& stake);
  void CountMatchOfFirstDay();

  // Watching the connection, the pauses and the other players: game_ui_online.cpp.
  void FollowTheConnection();
  void StopFollowingTheConnection();
  void OnConnectionStatusChanged(const ConnectionStatusChangedEventArgs& e);
  void Room_PlayersChanged(const ICurrentRoom::Users& roomPlayers);
  void Room_ComingBack(const ICurrentRoom::Users& awaited);
  void ActivatePing();
  void MultiplayerReceiveStateListener(const net::MatchState& state);
  Routine PingServerCoroutine();
  Promise<> Reconnect();
  /// Shows `pendingLeftNotice` between the player's turns, once it is due.
  Routine WaitForPopupLeftMatch(Ref<data::TreskUser> p);
  /// Goes on with the notice that the hand before left pending.
  void FollowTheLeftNotice();
  /// By the rules, which are ahead of the cards: the session counts the turn from then.
  bool IsPlayersTurn() const;
  void OnMatchMigrated(const MatchMigratedArgs& args);
  void OnRejoined(bool rejoined);
  /// Applies the moves that came while the game was in the background.
  Routine CatchUpSoon();

  // Playing: game_ui.cpp.
  void CheckConsistency(const rules::PlayCard& move) const;
  void SetRecovering(bool value);
  void OnGameStateChanged();
  void OnChangeConsumed(const rules::GameStateChangedEventArgs& args);
  void OnUserTurn();
  void Celebrate(const rules::TreskCardStateChange& play);
  void RaisePlayer(int playedCard);
  void LowerPlayer();
  void SetRaised(bool raised);
  Routine EndAdvertLock();

  /// The moves applied to the hand on the table, which outlive its scene.
  static const Static<List<rules::PlayCard>> handMoves;

  Handle<ICurrentRoom> room_;
  Handle<rules::Game> game_;
  Handle<BaseTableGameObject> tableObject_;
  Handle<CardGenerator> cardGenerator_;
  bool settebelloAnimationShown_ = false;
  bool shownAgain_ = false;
  bool receivedUserMove_ = false;
  /// The seats of the moves applied in this hand since each other seat has had its turn, newest
  /// last: a seat among them has played its turn already.
  List<int> recentMovers_;
  Optional<int> raisedCard_;
  DateTime lastUserTurnChange_;
  int lastQueuedWhilePaused_ = 0;
  bool lockedByAds_ = false;
  RoutineHandle unlockConsumeTimeout_;

  Handle<GameSessionProvider> sessions_;
  Handle<IConnectionStatusManager> connection_;
  Ref<IRealtimeMatch> realtime_;
  Ref<SocketStatusReporter> socketStatus_;
  Ref<backend::IKorvexSocket> pingedSocket_;
  double mmReceiveStateTimer_ = 0;
  RoutineHandle pingServerCoroutineObj_;
  bool reconnecting_ = false;
  DateTime pauseTime_ = DateTime::MinValue();
  RoutineHandle waitPopupLeftMatch_;
};

}  // namespace tresk::match
