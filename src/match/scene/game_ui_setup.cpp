/*
 * Builds the table for one hand and gets the hand going. Setup fills the seats, the zones and the
 * deck over a few frames, and StartHand then takes one of three ways: it shows a hand again as it
 * stood, goes on with a match, or starts a new one with its staging, stake and reports. Static
 * state carries the applied moves and the seats' pictures from one scene to the next. The order
 * matters throughout, because the seats, the rules and the cards each rely on what the step before
 * has set.
 */
#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "analytics/match/match_log.h"
#include "app/audio/audio_controller.h"
#include "cloud/i_user_manager.h"
#include "cloud/presence/online_status_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "data/currency/currency_type.h"
#include "data/currency/inventory_delta.h"
#include "data/tables/club_war_tables.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/bots/bot_controller_mono.h"
#include "match/bots/idle_bot_handler.h"
#include "match/cards/card_generator.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/celebrations/tresk_animation_manager.h"
#include "match/choice/multi_captures_controller.h"
#include "match/end_game/end_game_ui.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/video_multiplier.h"
#include "match/match_ads.h"
#include "match/match_extension.h"
#include "match/pre_match/pre_match_staging.h"
#include "match/rooms/multiplayer_room.h"
#include "match/scene/game_installer.h"
#include "match/scene/game_player.h"
#include "match/scene/game_ui.h"
#include "match/session/connection_status.h"
#include "match/table/table_objects.h"
#include "match/tutorial/game_ui_tutorial_controller.h"
#include "match/tutorial/tutorial_table_game_object.h"
#include "platform/base/ordered_map.h"
#include "platform/base/saturate.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "ui/badge/user_info_panel.h"
#include "ui/time/timer_controller.h"

namespace tresk::match {
namespace {

/// The seats' pictures of the last hand, by user id.
const Static<OrderedMap<std::string, Ref<Sprite>>> keptPictures;

using data::PlayMode;

Ref<data::TreskUser> Me() { return ServiceLocator::UserManager()->CurrentUser(); }

/// Leaves the seats that face each other.
List<Handle<GamePlayer>> AdaptTo2pGame(const List<Handle<GamePlayer>>& seats) {
  // Four seats s0 to s3 become s0 and s2, so local index 1 is then the seat across. The other two
  // are marked unused and hidden. A list of another length is returned as it is.
  if (seats.Count() != rules::kMaxSeats) return seats;
  for (const auto& unused : {seats[1], seats[3]}) {
    unused->SetPlayerID(GamePlayer::kUnused);
    unused->GetNode().SetActive(false);
  }
  return {seats[0], seats[2]};
}

/// What the start of a match took from the player.
struct Stake {
  // Amounts are positive: what was taken, not the change in the inventory.
  int coins = 0;
  int tokens = 0;
  int bombs = 0;
};

/// The stake of the match being played, as the server's answer to its start took it: nothing at a
/// free table, or for a cost that a feature waived; a multiplied table's cost as many times over.
/// A start that had no answer was called off, and took nothing.
Stake PaidAtTheStart() {
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  // No join or no answer gives an empty stake, which StartHand treats like a free match.
  if (!join || !join->StartMatchResult) return {};
  const data::UserTransactionKorvex start(join->StartMatchResult->userTransaction);
  // A cost is a negative change: -500 gives 500, while a gain of 200 gives 0. A cost beyond the
  // range of int is capped instead of wrapping round.
  const auto taken = [](int64_t delta) { return SaturateToInt<int>(std::max<int64_t>(0, -delta)); };
  const auto bombs = data::CurrencyConversion::GetInventoryKey(data::CurrencyType::Bombs);
  return {.coins = taken(start.Coins()),
          .tokens = taken(start.Tokens()),
          .bombs = taken(start.GetByCurrencyId(bombs))};
}

// One extension that says yes is enough, and one without this hook counts as no. It keeps a match
// without a stake in the refunds when something else would be given back.
bool RefundGivesBack(const data::TableConfig& table) {
  return MatchExtensions().Any([&](const MatchExtension* extension) {
    return extension->refundGivesBack && extension->refundGivesBack(table);
  });
}

}  // namespace

void GameUI::Inject(Container& container) {
  container.Fill(room_, game_, tableObject_, cardGenerator_);
  // These two may be missing from the container, so connection_ is tested before each use.
  sessions_ = container.TryResolve<GameSessionProvider>();
  connection_ = container.TryResolve<IConnectionStatusManager>();
}

// Runs before Setup, which Start launches. The advert's events are therefore followed while the
// table is still being built.
void GameUI::Awake() {
  if (const auto music = ServiceLocator::MusicController()) music->SetMusicMutedInScene(false);
  Services::Get<cloud::OnlineStatusManager>()
      ->SetOnlineStatus(cloud::OnlineStatusManager::STATUS_PLAYING)
      .Forget();
  if (const auto ads = MatchAds(); ads && ads->InterstitialShown()) {
    ads->InterstitialShown()->Subscribe(this, &GameUI::OnInterstitialShown);
    ads->InterstitialClosed()->Subscribe(this, &GameUI::OnInterstitialClosed);
  }
  // Nothing waits for the download, so the hand can begin before it is done.
  LoadTreskAnimations().Forget();
  FollowTheConnection();
}

// The downloaded celebrations play the players' own choices; until they come, the built-in one.
Promise<> GameUI::LoadTreskAnimations() {
  if (!treskAnimator) co_return;
  // A failed load arrives here as a value and is only logged; customTreskAnimator is then left
  // unset.
  const auto loaded = co_await Settled(
      match::TreskAnimationManager::LoadTreskAnimator(treskAnimator->GetNode().Parent()));
  if (loaded) {
    customTreskAnimator = loaded.Value();
  } else {
    LogWarning("[GameUI] The built-in sweep celebration stands in: {0}", loaded.Error().Message());
  }
}

// The pictures are collected for the scene of the next hand, so this comes first, while the seats
// still have them.
void GameUI::OnDestroy() {
  KeepSeatPictures();
  StopFollowingTheConnection();
  if (room_) room_->Destroy();
}

// The card manager gets its zones first because the deck is placed into them later. At each frame
// break Update already runs, so it meets a table that is only partly built. StartHand comes last,
// as it needs the seats, the zone ids and the deck.
Routine GameUI::Setup() {
  LogDebug("GameUI - Start Setup");
  cardsManager->deckZone = tableObject_->deckZone;
  cardsManager->zones = tableObject_->Zones();
  room_->PlayersChanged.Subscribe(this, &GameUI::Room_PlayersChanged);
  room_->ComingBack.Subscribe(this, &GameUI::Room_ComingBack);
  SetupSeats();
  FollowTheLeftNotice();
  SetupZones();
  if (tutorialController) tutorialController->SetupTutorial(*room_);
  co_await NextFrame();
  SetupDeck();
  co_await NextFrame();
  ActivatePing();
  LogDebug("GameUI - End Setup");
  StartHand();
}

void GameUI::SetupSeats() {
  players = tableObject_->players;
  if (game_->MatchState->numberOfPlayers == 2) players = AdaptTo2pGame(players);
  // At a table of four the seat across plays on the player's side.
  for (int local = 1; local < players.Count(); ++local) {
    if (players[local]->partnerMark) {
      // Set both ways, so a mark left on in the scene is switched off at a table for two.
      players[local]->partnerMark.SetActive(players.Count() == 4 && local == 2);
    }
  }
  multiCapturesController->playerInfoToRaise = players.First()->userInfo->GetNode();
  // The rules must have started before earlier moves can be played on them, and the room is
  // initialized only after that, so that it finds the hand at the point it had reached.
  game_->Process(rules::StartGame());
  PlayTheHandSoFar();
  room_->Initialize(players, offlineTimer);
  // Gives each seat its shownAs id, by which the kept pictures are looked up next.
  SetGamePlayers(room_->GetPlayers());
  ShowKeptSeatPictures();
  for (const auto& seat : players) seat->ToggleFavorite();
}

void GameUI::PlayTheHandSoFar() {
  // Empties the static list, so a new hand starts without the moves of the last one. A replay adds
  // each move back once the rules have taken it: if the seventh of ten is refused, the list holds
  // six and the rest is dropped.
  const List<rules::PlayCard> earlier = std::exchange(*handMoves, {});
  // Set before the early return because StartHand needs it for an online room as well.
  shownAgain_ = GameInstaller::BuiltAgainForItsHand();
  // The online room hands over again what the relay had given of the hand.
  if (!shownAgain_ || room_->GetRoomType() == typeid(MultiplayerRoom)) return;
  // A hand built again after its end is played to that end once more: the score that its last
  // move adds is the one that the match holds already.
  rules::MatchState& match = *game_->MatchState;
  // Say the match holds two scores and the second came from this hand. It is taken off, the
  // replay's last move adds it again, and the guard puts the saved list back, so there are still
  // two. The guard does so also when the replay breaks off early.
  const std::vector<rules::GameScore> kept = match.previousScore;
  const bool ended = GameInstaller::BuiltAgainAfterItsEnd();
  if (ended) match.previousScore.pop_back();
  const ScopeGuard keep([&] {
    if (ended) match.previousScore = kept;
  });
  for (const rules::PlayCard& move : earlier) {
    try {
      game_->Process(move);
      handMoves->Add(move);
    } catch (const std::exception& error) {
      // The same moves over the same deal: a refusal would be a fault of the rules.
      LogError("[GAME] The hand could not be played again: {0}", error.what());
      break;
    }
  }
  LogDebug("GameUI - The table is built again for its hand after {0} moves", handMoves->Count());
}

// Takes the place of the start of a match for a table built again.
void GameUI::ShowTheHandAsItStood() {
  // StartNewMatch, which sets the staging up otherwise, is not called on this way, so a weighted
  // table does it here and shows its jackpot without spinning the reel.
  if (room_->Table()->IsWeighted()) {
    SetupStaging();
    staging->ShowDrawnJackpot();
  }
  while (ProcessMove()) continue;
  // Comes after the loop, so that the cards shown include the moves that were still waiting.
  cardsManager->ShowAtOnce();
  if (const auto tutorial = tableObject_.As<TutorialTableGameObject>()) {
    tutorial->ShowTheStepAsItStood();
  }
  // No staging animation releases the cards here, so they are unlocked directly, before the bots
  // are asked to play.
  cardsManager->UnlockConsume();
  for (const auto& seat : players) {
    if (seat->bot) seat->bot->TakeTurnIfDue();
  }
}

// Runs at set-up and again whenever the room's players change, so it must be able to fill a seat
// that is already in use. The room's index becomes the seat's player id, and the local index picks
// the place on screen.
void GameUI::SetGamePlayers(const ICurrentRoom::Users& roomPlayers) {
  // The players first, then the bots, each bot with a face that nobody at the table has yet.
  List<int> order;
  // Two passes put humans ahead of bots: bot, Ann, bot, Bob gives the order 1, 3, 0, 2.
  for (int index = 0; index < roomPlayers.Count(); ++index) {
    if (!room_->IsBot(roomPlayers[index])) order.Add(index);
  }
  for (int index = 0; index < roomPlayers.Count(); ++index) {
    if (room_->IsBot(roomPlayers[index])) order.Add(index);
  }
  List<std::string> worn;
  for (const int index : order) {
    RunGuarded([&] {
      const Ref<data::TreskUser>& player = roomPlayers[index];
      const int local = room_->GetLocalPlayerIndex(index);
      const bool isMe = player->Equals(Me());
      GamePlayer& seat = *players[local];
      seat.SetPlayerID(index);
      seat.userId = player->UserId;
      // A finished hand needs no bot for the others. The player's own seat has one while the idle
      // bot is active, even though the player is no bot to the room.
      seat.bot->SetEnabled((!game_->GameState.FinishedGame && room_->IsBot(player)) ||
                           (*IdleBotHandler::BotActive && isMe));
      // Holds the portraits of the seats filled so far, so it has to be set before Fill picks one.
      seat.userInfo->takenPortraits = worn;
      const auto shown = SeatedAs(player, isMe);
      // userId stays the real player's, while shownAs follows what the seat displays. The two
      // differ for a player who left, which keeps the bot's picture apart from theirs.
      seat.shownAs = shown->UserId;
      seat.userInfo->Fill(shown);
      // Known only after Fill; adding it now lets the following seats avoid it.
      worn.Add(seat.userInfo->stockPortrait);
      // Leaves only the function for this seat, and the loop goes on with the next; all that
      // follows is a log line.
      if (room_->Table()->playMode != PlayMode::Multiplayer) return;
      LogDebug("[GAME] Player {2} ({3}) room:{0} local:{1}", index, local, player->UserId,
               room_->IsBot(player) ? "Bot" : "Human");
    });
  }
}

// A player who left, and whose seat the bot now plays, is shown as the bot: a name and a face of
// its own, until they come back.
Ref<data::TreskUser> GameUI::SeatedAs(const Ref<data::TreskUser>& player, bool isMe) const {
  // Bots that had their seat from the start carry the "server-" prefix already and are shown as
  // they are, and so is the player's own seat.
  const bool left = !isMe && room_->GetRoomType() == typeid(MultiplayerRoom) &&
                    room_->IsBot(player) && !StartsWithIgnoreCase(player->UserId, "server-");
  if (!left) return player;
  // A new object, so that the renaming does not touch the room's player, who may come back under
  // their own name.
  auto bot = MakeRef<data::TreskUser>(static_cast<const data::BaseTreskUser&>(*player));
  // For example, "ab12" becomes "server-ab12": still unique to the player who left, yet different
  // from their own id.
  bot->UserId = "server-" + player->UserId;
  bot->name = Localization::Text("Match_BotSeat");
  bot->avatarUrl.clear();
  return bot;
}

// Clears first, so only the pictures of the latest scene are held. Seats without a picture are
// passed over.
void GameUI::KeepSeatPictures() const {
  keptPictures->Clear();
  for (const auto& seat : players) {
    if (!seat || !seat->userInfo || !seat->userInfo->userPic) continue;
    if (const auto sprite = seat->userInfo->userPic->GetSprite()) {
      keptPictures->Set(seat->shownAs, sprite);
    }
  }
}

// The next hand's scene loads every picture again, which takes a moment even for the ones that
// the last hand showed: until they come, each seat keeps its own.
void GameUI::ShowKeptSeatPictures() const {
  // Must follow SetGamePlayers, whose Fill would otherwise come after the kept picture. A seat
  // shown under another id than in the last hand finds nothing and keeps what Fill gave it.
  for (const auto& seat : players) {
    const auto kept = keptPictures->Find(seat->shownAs);
    if (kept && seat->userInfo->userPic) seat->userInfo->userPic->SetSprite(*kept);
  }
}

// Puts the player's own team on the piles numbered 0, whichever team that is. If the player is in
// team 1, those piles get the ids of team 1 and the other two those of team 0.
void GameUI::SetupZones() {
  const int own = rules::TeamOf(room_->GetExternalPlayerIndex(0));
  tableObject_->treske0->id = rules::GameZone::TreskeOf(own);
  tableObject_->cards0->id = rules::GameZone::CapturedOf(own);
  tableObject_->treske1->id = rules::GameZone::TreskeOf(1 - own);
  tableObject_->cards1->id = rules::GameZone::CapturedOf(1 - own);
}

// Each card is registered before its id enters the deck zone, and the whole deck is placed once,
// after the last card.
void GameUI::SetupDeck() {
  for (const auto& card : cardGenerator_->GenerateDeck(true, cardsContainer)) {
    cardsManager->RegisterController(card);
    cardsManager->deckZone->AddCard(card->ID());
  }
  cardsManager->PlaceCards(cardsManager->deckZone);
}

// Called at most once per scene, by either StartNewMatch or ShowTheHandAsItStood, so the jackpot
// has one subscription.
void GameUI::SetupStaging() {
  staging->seatPictures =
      players.Select([](const auto& seat) { return seat->userInfo->userPic->GetNode(); });
  staging->catchUp = {this, [this] { QuickProcessQueue(true, 5); }};
  // On the way of a new match it is the staging that releases the cards; StartNewMatch itself does
  // not.
  staging->unlockCards = {*cardsManager, &TreskCardsManagerMono::UnlockConsume};
  // Null at a table of another kind, such as the tutorial's: the table's own node then stands in
  // for the icon, and no jackpot is passed on.
  const auto table = tableObject_.As<MaterialTableGameObject>();
  staging->jackpotIcon = table ? table->jackpotIcon->GetNode() : tableObject_->GetNode();
  if (table) staging->OnJackpotDrawn.Subscribe(*table, &MaterialTableGameObject::SetJackpot);
}

// Chooses how the hand begins, after the refund record and the subscriptions that all three ways
// share.
void GameUI::StartHand() {
  *EndGameUI::EndMatchInProgress = false;
  ServiceLocator::Analytics()->analyticsV3Match->Reset();
  for (const auto& player : room_->GetPlayers()) {
    LogDebug("Player {0} with treskAnimation {1} and HasGoldenName {2}", player->name,
             player->TreskAnimation(), player->HasGoldenName());
  }
  *spAutoRematchEnabledTime = DateTime::Now().AddDays(1);

  LogDebug("GameUI - UserTableRefundManager");
  if (const auto table = room_->Table(); table->playMode == PlayMode::Multiplayer) {
    // Read from the answer to the start and not from the table's price, since the two can differ.
    const Stake paid = PaidAtTheStart();
    auto& refunds = Shared<cloud::UserTableRefundManager>();
    // A match that cost nothing, and whose refund gives nothing else back, has nothing to offer:
    // the match remembered before is forgotten all the same, as a start overwrites it.
    if (paid.coins > 0 || paid.tokens > 0 || paid.bombs > 0 || RefundGivesBack(*table)) {
      // Remembers what was really taken: 500 coins and nothing else is enough to get here. With
      // all three at zero it still comes here if an extension gives something back.
      refunds.StartMatch(room_->MatchId(), paid.coins, paid.tokens, paid.bombs);
    } else {
      refunds.EndMatch();
      refunds.StartShown(room_->MatchId());
    }
  }
  if (const auto ads = MatchAds()) ads->PreloadInterstitial();

  // Subscribed only now, so the start of the rules and the replayed moves in SetupSeats did not
  // reach this handler.
  game_->GameStateChange.Subscribe(this, &GameUI::OnGameStateChanged);
  cardsManager->GameStateChangeConsume.Subscribe(this, &GameUI::OnChangeConsumed);
  // Its match has started already.
  if (shownAgain_) return ShowTheHandAsItStood();
  // No earlier score means the first hand of a match. After one hand the list is no longer empty,
  // and the next hand skips the staging and the stake.
  if (game_->MatchState->previousScore.empty()) return StartNewMatch();
  LogDebug("GameUI - StartMatch - Continue Game");
  ServiceLocator::Analytics()->SendEvent_GameplayContinuematch(ServiceLocator::JoinRoomController(),
                                                               game_, room_, sessions_);
  // A continued match has no opening animation to wait for, so the cards may move at once.
  cardsManager->UnlockConsume();
}

// The animation starts first and runs while the result is applied. EndStart then lets the reel of
// a weighted table stop.
void GameUI::StartNewMatch() {
  LogDebug("GameUI - Starting new match");
  SetupStaging();
  // The table's own multiplier is only a first value; ApplyStartMatchResult replaces it when the
  // server's answer names one.
  const bool weighted = room_->Table()->IsWeighted();
  *PreMatchStaging::chosenBetMulti = weighted ? room_->Table()->betWinMultiplier : 0;
  if (weighted) {
    staging->StartSpinAnimation();
  } else {
    staging->PreMatchAnimations();
  }
  LogDebug("GameUI - Starting new match - Preparing Delta");
  ServiceLocator::UserManager()->LastMatchOutcome = cloud::CloudMatchResult::Unfinished;
  // These hooks run before the result is applied, and their counterpart, started, runs after it.
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->starting) extension->starting(*room_->Table());
  }
  LogDebug("GameUI - Start Calling StartMatch");
  try {
    ApplyStartMatchResult();
  } catch (const std::exception& error) {
    LogDebug("GameUI - StartMatch - Exception{0}", error.what());
    LogException(ErrorPtr::Current());
    // Only a denied match closes the table, and it returns before EndStart, so no advert is shown.
    // After any other error the hand goes on, and the reel is still stopped.
    if (dynamic_cast<const cloud::MatchDeniedException*>(&error)) {
      LogDebug("GameUI - StartMatch - Exception - Leave Game");
      return room_->LeaveGame().Forget();
    }
  }
  EndStart(weighted).Forget();
}

Task<> GameUI::EndStart(bool weighted) {
  const auto ads = MatchAds();
  const auto mode = room_->Table()->playMode;
  // An online start leaves the flag set, so the advert waits for the next match in one of these
  // two modes. The flag is cleared before the advert is awaited, so one that fails is not tried
  // again at the next start.
  if (ads && *interstitialOnStartMatch &&
      (mode == PlayMode::SinglePlayer || mode == PlayMode::Training)) {
    *interstitialOnStartMatch = false;
    // The reel keeps spinning until this is over, as its end is requested only afterwards.
    co_await ads->ShowInterstitial(InterstitialWhen::StartMatch);
  }
  // After a failure too, or the cards would wait for the reel for ever.
  LogDebug("GameUI - StartMatch - EndSpinAnimation");
  if (weighted) staging->EndSpinAnimation().Forget();
}

// An exception here goes up to StartNewMatch and skips all the steps that follow it, the start
// report included.
void GameUI::ApplyStartMatchResult() {
  ServiceLocator::UserManager()->StartMatch_AfterDeltaOperation();
  LogDebug("GameUI - StartMatch - Result");
  const auto result = ServiceLocator::JoinRoomController()->LastJoinOperation()->StartMatchResult;
  // Has to come before ReportStart, which works out the jackpot from this multiplier. An answer
  // without Resp leaves the table's own value.
  if (result && result->Resp) *PreMatchStaging::chosenBetMulti = result->Resp->ChosenBetMulti;
  for (const MatchExtension* extension : MatchExtensions()) {
    // The hooks are called without a result too, and then get a null pointer, so each must be
    // ready for it.
    if (extension->started) extension->started(result ? &*result : nullptr);
  }
  LogDebug("GameUI - StartMatch - Analytics Send");
  ReportStart(result ? Optional(result->userTransaction) : std::nullopt);
}

void GameUI::ReportStart(const Optional<data::InventoryDelta>& stake) {
  const auto table = room_->Table();
  // A bet of 100 with a multiplier of 50 is reported as 5000, and a table that is not weighted as
  // 0. The product is formed as a double and capped when converted, so a huge one cannot overflow.
  const double jackpot =
      table->IsWeighted() ? static_cast<double>(table->bet.value) * *PreMatchStaging::chosenBetMulti
                          : 0;
  ServiceLocator::Analytics()->SendEvent_GameplayStartmatch(
      SaturateToInt<int64_t>(jackpot), video_multiplier::ReportedValue(*table),
      ServiceLocator::JoinRoomController(), game_, room_, sessions_, stake);

  const auto external = ServiceLocator::ExternalAnalytics();
  // Tested first and in any letter case, so a table with this word in its id counts as a
  // tournament even if it also belongs to a war.
  if (ContainsIgnoreCase(table->id, "tournament")) {
    external->TournamentGameStarted();
  } else if (const auto* war = data::ClubWarOfTable(table->id)) {
    // Any other war sends no event of its own, only the general GameStarted below.
    if (war->war == "MedievalWar") external->MedievalWarGameStarted();
    if (war->war == "TeamWar") external->WarPirateGameStarted();
  }
  CountMatchOfFirstDay();
  external->GameStarted(table, table->maxPlayers);
}

void GameUI::CountMatchOfFirstDay() {
  // Compares calendar days, not 24 hours: someone who joined at 23:50 is no longer counted at
  // 00:10.
  if (Me()->JoinDate().Date() != DateTime::UtcNow().Date()) return;
  // The user id in the key gives each account on the device its own count.
  const std::string key = Format("MatchesCounter_{0}", Me()->UserId);
  // Raised before it is reported, so the number sent includes the match that is starting.
  SelectablePrefs::SetInt(key, SelectablePrefs::GetInt(key) + 1);
  // The adapters report only the counts that the configuration names.
  ServiceLocator::ExternalAnalytics()->MatchPlayedDay0(SelectablePrefs::GetInt(key));
}

}  // namespace tresk::match
