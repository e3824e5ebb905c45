#pragma once

#include <string>

#include "cloud/records/reward_records.h"
#include "foundation/async/promise.h"
#include "minigames/hub/minigame_records.h"
#include "minigames/pickaxe/pickaxe_records.h"
#include "minigames/word_game/word_game_records.h"
#include "minigames/zarov_azar/zarov_azar_records.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk {
class AppBuilder;
}

// The user manager's operations of the minigames: the word game, the dig, the older dig and the
// hub. Each is one server call; only the word game keeps state here.
namespace tresk::minigames {

/// The last word-game state that an action of the word game received, and its changes. A logout or
/// a login forgets it.
class WordGameCache : public SharedAsset {
 public:
  void Inject(Container&) override { wdCache = {}; }
  void OnLoginLogout() { wdCache = {}; }

  /// Raised before the cache takes the new state, so that a handler still reads the old one.
  Event<const WordGameEventArgs&> OnWordGameChanged;
  Optional<WordGameData> wdCache;
};

/// The cached state at once; else the server's, which is handed on and not cached.
Promise<WordGameData> GetWordGameData();
Optional<WordGameData> GetCachedWordGameData();
/// Lets the next read ask the server: for a game that gave up on an action still on its way.
void ForgetWordGameData();
Promise<WordGameNewWord_Response> GetNewWord(bool force);
/// `letter` is one character.
Promise<WordGameSendChar_Response> WordGameSendLetter(std::string letter);
Promise<WordGameSendSolution_Response> WordGameSendSolution(std::string solution);
Event<const WordGameEventArgs&>& OnWordGameChanged();

/// A refusal is an answer with `success` false, handed on as it came.
Promise<PickaxeStatus> PickaxeGetStatus();
Promise<BreakBlockPickaxeOperationResult> PickaxeBreakBlock(PickaxeVector2 position);
Promise<PickaxeOperationResult> PickaxeVideoRedeem();
/// The current step's chest, "RedeemReward" of "Pickaxe"; `Data` holds the prizes.
Promise<cloud::RewardRedeemResponse<List<Json>>> PickaxeRewardRedeem();

Promise<Minigames_GetStatus_Response> Minigames_GetStatus();

/// The older dig's status (none outside its rounds), its mission's claim and its digs. A refusal is
/// an answer with `result` false. A dig's change of the balances is announced by the screen once
/// its prize has been shown (`AfterDeltaOperation`).
Promise<Ref<ZarovAzarStatus>> ZarovAzar_GetStatus();
Promise<ZarovAzar_CompleteMission_Response> ZarovAzar_CompleteMission();
Promise<ZarovAzar_Dig_Response> ZarovAzar_Dig(int holeId);

/// The cache, and its forgetting at every logout and login.
void InstallOperations(AppBuilder& app);

}  // namespace tresk::minigames
