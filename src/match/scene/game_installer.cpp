#include "match/scene/game_installer.h"

#include "app/bundles/decks_manager.h"
#include "bots/old_tresk_bot.h"
#include "bots/simple_bots.h"
#include "bots/strength.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/bot_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/play_settings.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/bots/alternating_bot_wrapper.h"
#include "match/bots/bot_searches.h"
#include "match/cards/card_generator.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/end_game/end_game_ui.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/tresk_bot_factory.h"
#include "match/logging/game_remote_logger.h"
#include "match/match_extension.h"
#include "match/rooms/multi_to_single_room.h"
#include "match/rooms/singleplayer_room.h"
#include "match/scene/deck_generator.h"
#include "match/scene/game_player.h"
#include "match/scene/game_ui.h"
#include "match/session/i_multiplayer.h"
#include "match/table/table_objects.h"
#include "match/tutorial/table_tutorial.h"
#include "match/tutorial/tutorial_deal.h"
#include "navigation/suppliers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace tresk::match {

namespace {

using data::PlayMode;
using rules::Game;

data::TableConfig& Table() { return **GameHandOff::table; }

bool IsTutorial() { return Table().playMode == PlayMode::Tutorial && Table().IsTutorialTable(); }

Ref<Game> CreateStackedGame(const List<int>& deck, int startingPlayer) {
  if (!GameInstaller::checkConsistencyDeck(deck)) return {};
  return Game::CreateSpecificGame(**GameHandOff::gameInitializer, startingPlayer,
                                  deck.Reversed().Items());
}

/// The devices of an online match must deal and start alike, so none may stack its own deck.
bool IsOnline() {
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  return join && join->OpMode() == PlayMode::Multiplayer;
}

/// The hand that a table was last built for: its match's starting seat and turn before that, and
/// the deck and starting seat that it was dealt from.
struct BuiltHand {
  Ref<rules::MatchState> match;
  int seed = 0;
  std::size_t handsPlayed = 0;
  int startingBefore = -1;
  int turnBefore = 0;
  List<int> deck;
  int startingSeat = 0;
};
const Static<Optional<BuiltHand>> lastBuilt;
const Static<bool> builtAgain;
const Static<bool> builtAgainAfterItsEnd;

/// A hand whose sheet showed: built again, it is played again to its end at once so that the sheet
/// shows again, its score taken back first so that the replay counts it once. The sheet of a
/// finished match shows again what its settlement paid. Online the room plays the relay's moves
/// of that hand again, so that its Continue or Rematch goes on with the others.
bool EndedHandShownAgain(const BuiltHand& built, const rules::MatchState& match) {
  return built.handsPlayed + 1 == match.previousScore.size() && !IsTutorial();
}

/// A table built again for the hand it was built for, as when a screen that opened over it, such
/// as a tapped notification's, leaves it, deals that hand again: dealing on from the seat after
/// would give this device a hand of its own.
bool DealAgainAlike(const rules::GameInitializer& initializer) {
  rules::MatchState& match = *initializer.MatchState;
  auto& built = *lastBuilt;
  *builtAgainAfterItsEnd = false;
  if (built && built->match == initializer.MatchState && built->seed == initializer.RandomSeed) {
    *builtAgainAfterItsEnd = EndedHandShownAgain(*built, match);
    if (built->handsPlayed == match.previousScore.size() || *builtAgainAfterItsEnd) {
      match.startingPlayerId = built->startingBefore;
      match.currentTurn = built->turnBefore;
      return true;
    }
  }
  built = BuiltHand{initializer.MatchState, initializer.RandomSeed, match.previousScore.size(),
                    match.startingPlayerId, match.currentTurn};
  return false;
}

}  // namespace

Ref<Game> GameInstaller::CreateGame(bool firstMatches) {
  Optional<rules::GameInitializer>& initializer = *GameHandOff::gameInitializer;
  if (!initializer) {
    initializer = rules::GameInitializer(
        MakeRef<rules::MatchState>(Table().rules, Table().maxPlayers, Table().pointsToWin), 0);
  }
  *builtAgain = DealAgainAlike(*initializer);
  BuiltHand& built = **lastBuilt;
  // A deck stacked for the first matches, or for a tutorial without a script of its own, is
  // shuffled by chance: the hand is dealt again from the deck it had.
  if (*builtAgain && !IsOnline() && checkConsistencyDeck(built.deck)) {
    return Game::CreateSpecificGame(*initializer, built.startingSeat, built.deck.Items());
  }
  const Ref<Game> game = Deal(firstMatches);
  built.deck = List<int>::From(game->GameState.Deck().Cards);
  built.startingSeat = game->GameState.StartingPlayer ? game->GameState.StartingPlayer->Id : 0;
  return game;
}

bool GameInstaller::BuiltAgainForItsHand() { return *builtAgain; }

bool GameInstaller::BuiltAgainAfterItsEnd() { return *builtAgain && *builtAgainAfterItsEnd; }

Ref<Game> GameInstaller::Deal(bool firstMatches) {
  const rules::GameInitializer& initializer = **GameHandOff::gameInitializer;
  if (IsTutorial()) {
    const auto tutorial = TableTutorial();
    const auto config = tutorial ? tutorial->GetCurrentConfig() : Optional<TutorialConfig>();
    // The table's steps are scripted over its own tutorial's deal, which the tutorial of the run
    // lacks when it is the 2023 one (the help desk seats anyone at the first tutorial's table).
    const List<int> scripted =
        TutorialDeck(data::TableConfig::TutorialOfMaterial(Table().material));
    const List<int> deck = config && config->deck ? TutorialDeal(*config->deck)
                           : !scripted.IsEmpty()  ? TutorialDeal(scripted)
                                                  : DeckGenerator().generateVeryEasyDeck(0);
    return Game::CreateSpecificGame(initializer, 0, deck.Reversed().Items());
  }
  if ((firstMatches || Table().playMode == PlayMode::Tutorial) && !IsOnline()) {
    if (const Ref<Game> easy = GameInstaller::CreateVeryEasyGameDeck()) return easy;
  }
  return Game::CreateGame(initializer);
}

namespace {

Ref<bots::IBot> BotWithKey(const std::string& key) {
  if (const auto bot = bots::MakeBotOfStrength(key, Table().rules)) {
    LogDebug("[AI] {0} injected", ToUpper(key));
    return bot;
  }
  LogError("[AI] OldTreskBot injected because key was incorrect: {0}", key);
  return MakeRef<bots::OldTreskBot>(bots::BotLevel::Medium);
}

Ref<bots::IBot> AlternatingBot() {
  LogDebug("[AI] ALTERNATING injected");
  return MakeRef<AlternatingBotWrapper>(Table().rules);
}

bool PlaysForEvent(const data::TableConfig& table) {
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->playsForEvent && extension->playsForEvent(table)) return true;
  }
  return false;
}

Ref<bots::IBot> BotOfTable() {
  const auto keys = data::RemoteConfig()->SyncBotDifficultiesConfig();
  if (Table().playMode == PlayMode::Training) return BotWithKey(keys->training);
  if (Table().playMode != PlayMode::SinglePlayer) {
    return BotWithKey(Table().rules.Treskone ? keys->multiplayer_treskone : keys->multiplayer);
  }
  LogDebug("[AI] SINGLE PLAYER (old)  injected");
  using enum bots::BotLevel;
  const int level = Singleton<data::PlaySettings>().Level;
  return MakeRef<bots::OldTreskBot>(level == 2 ? Hard : level == 1 ? Medium : Easy);
}

void ConnectLogger(GameRemoteLogger& logger, Container& container) {
  container.Fill(logger.game, logger.room);
  logger.userIdOfSeat = {logger, [screen = container.Resolve<GameUI>()](int seat) {
                           const auto player = screen->players.At(seat);
                           return player ? (*player)->userId : std::string();
                         }};
  container.Resolve<TreskCardsManagerMono>()->GameStateChangeConsume.Subscribe(
      logger, &GameRemoteLogger::CardsManager_GameStateChangeConsume);
}

void LetStart(Game& game, int seat) {
  if (IsOnline()) return;
  rules::GameState& state = game.GameState;
  if (state.SeatCount() <= 2) state.StartingPlayer = state.PlayerAt(seat);
}

}  // namespace

void GameInstaller::InstallBindings(Container& container) {
  const bool firstMatches = !navigation::FirstTimeFlowCompleted() &&
                            ServiceLocator::UserManager()->CurrentUser()->EndMatches() <=
                                data::RemoteConfig()->SyncBotMatchmakingConfig()->firstMatches;
  const Ref<Game> game = CreateGame(firstMatches);
  LogDebug("[CHANGED_SCORE] {0}", Join(",", game->MatchState->TotalScoreSums()));
  container.Bind<data::TableConfig>(*table);
  container.Bind<Game>(game);
  container.Bind<rules::IGame>(game);

  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->bindTable) extension->bindTable(container, IsOnline(), IsTutorial());
  }
  container.BindLazy<ICurrentRoom>([game](Container& scene) -> Ref<ICurrentRoom> {
    const auto jrc = ServiceLocator::JoinRoomController();
    if (!IsOnline()) return MakeRef<SingleplayerRoom>(jrc, *table, game);
    return MakeRef<MultiToSingleRoom>(jrc, ServiceLocator::PromiseTimer(),
                                      scene.Resolve<ITreskBotFactory>(), FindMultiplayer(scene),
                                      game, scene.Resolve<GameSessionProvider>(), *table);
  });
  Shared<GameServiceLocator>().Init(game, container.Resolve<ICurrentRoom>());

  // The bot's chance follows the deal alone, so that whatever else the game draws, a deal plays
  // the same against the same moves.
  Random chance(static_cast<std::uint32_t>((*GameHandOff::gameInitializer)->RandomSeed));
  const Ref<bots::IBot> bot = [&] {
    const RandomScope scope(chance);
    return ChooseBot(*game, firstMatches);
  }();
  container.Bind<bots::IBot>(bot);
  container.BindLazy<BotSearches>(
      [bot, chance = chance.Fork()](Container&) { return MakeRef<BotSearches>(bot, chance); });

  const auto generator = MakeRef<SimpleCardGenerator>(
      ServiceLocator::DecksManager()->GetDeck(Singleton<data::PlaySettings>().Deck));
  generator->SetContext(container);
  container.Bind<CardGenerator>(generator);

  container.Bind<GameUI>(gameUI);
  container.Bind<EndGameUI>(endGameUI);
  container.Bind<IGameUI>(gameUI);
  container.Bind<TreskCardsManagerMono>(gameUI->cardsManager);
  ConnectLogger(*gameUI->GetNode().Get<GameRemoteLogger>(), container);
  const std::string& material = Table().material;
  container.Bind<BaseTableGameObject>(
      Instantiate<BaseTableGameObject>(TableTemplate(material), root, material));
}

Ref<bots::IBot> GameInstaller::ChooseBot(Game& game, bool firstMatches) {
  if (IsTutorial()) {
    LogDebug("[AI] Tutorial PlayFirstBot injected");
    return MakeRef<bots::PlayFirstBot>();
  }
  if (PlaysForEvent(Table())) {
    LogDebug("[AI] Event Bot injected");
    return BotWithKey(data::RemoteConfig()->SyncBotDifficultiesConfig()->specialEvent);
  }
  const auto limits = data::RemoteConfig()->SyncBotMatchmakingConfig();
  const auto users = ServiceLocator::UserManager();
  const bool forced = users->CurrentUser()->EndMatches() <= limits->matches;
  const int row = users->MatchesRow();
  LogDebug("[AI] forced: {0}, row {1}", forced, row);
  if (firstMatches) {
    LogDebug("[AI] FirstMatches");
    return AlternatingBot();
  }
  if (forced && row >= limits->winRow) {
    LogDebug("[AI] WinRow");
    LetStart(game, 1);
    return BotWithKey("strong");
  }
  if (forced && row <= -limits->loseRow) {
    LogDebug("[AI] LoseRow");
    LetStart(game, 0);
    return AlternatingBot();
  }
  return BotOfTable();
}

bool GameInstaller::checkConsistencyDeck(const List<int>& deck) {
  return deck.OrderBy() == List<int>::From(rules::Card::AllCardsId);
}

Ref<Game> GameInstaller::CreateVeryEasyGameDeck() {
  return CreateStackedGame(DeckGenerator().generateVeryEasyDeck(0), 0);
}

Ref<Game> GameInstaller::CreateEasyGameDeck() {
  return CreateStackedGame(DeckGenerator().generateEasyDeck(0), 0);
}

Ref<Game> GameInstaller::CreateHardGameDeck() {
  return CreateStackedGame(DeckGenerator().generateEasyDeck(0), 1);
}

Ref<Game> GameInstaller::CreateVeryHardGameDeck() {
  return CreateStackedGame(DeckGenerator().generateVeryEasyDeck(0), 1);
}

void GameServiceLocator::Init(Handle<rules::Game> game, Handle<ICurrentRoom> room) {
  LogDebug("Init with game and room");
  Game = std::move(game);
  Room = std::move(room);
}

}  // namespace tresk::match
