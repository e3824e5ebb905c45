/*
 * Turns the minigames' operations into named server calls and hands their promises back. The word
 * game's three actions share one coroutine, which raises the change event and then stores the
 * answered status in the shared cache. Reading that status prefers the cache and goes to the
 * server only when it is empty. The installer registers the cache as an asset and ties its
 * clearing to the user manager's login and logout event.
 */
#include "minigames/minigames_operations.h"

#include "cloud/operations.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::minigames {
namespace {

/// Announces the new state, then keeps it, and hands the whole answer on. One that fails forgets
/// the state kept: refused, or its answer lost, the game is behind the server, which the next read
/// asks.
template <class TAnswer, class TRequest>
Promise<TAnswer> WordGameAction(std::string id, TRequest request) {
  // `Settled` hands a failure back as a value, so the cache can be cleared before the error is
  // thrown on to the caller.
  const auto answer = co_await Settled(cloud::DeltaCall<TAnswer>(id, request));
  auto& cache = Shared<WordGameCache>();
  if (!answer) {
    cache.wdCache.Reset();
    answer.Error().Throw();
  }
  if (cache.OnWordGameChanged.HasSubscribers()) {
    cache.OnWordGameChanged.Raise(WordGameEventArgs{answer.Value().status});
  }
  cache.wdCache = answer.Value().status;
  co_return answer.Value();
}

}  // namespace

Promise<WordGameData> GetWordGameData() {
  // Both paths return a promise, so callers await either alike. Until some action has filled the
  // cache, each read is a new server call.
  if (const auto cached = GetCachedWordGameData()) return Promise<WordGameData>::Fulfilled(*cached);
  return cloud::Call<WordGameDataResponse>("GuessTheWord_GetStatus")
      .Then(kNoOwner, [](const WordGameDataResponse& answer) { return answer.status; });
}

Optional<WordGameData> GetCachedWordGameData() { return Shared<WordGameCache>().wdCache; }

void ForgetWordGameData() { Shared<WordGameCache>().wdCache.Reset(); }

Promise<WordGameNewWord_Response> GetNewWord(bool force) {
  return WordGameAction<WordGameNewWord_Response>("GuessTheWord_NewWord",
                                                  WordGameNewWord_Request{.force = force});
}

Promise<WordGameSendChar_Response> WordGameSendLetter(std::string letter) {
  return WordGameAction<WordGameSendChar_Response>(
      "GuessTheWord_SendChar", WordGameSendChar_Request{.selectedChar = std::move(letter)});
}

Promise<WordGameSendSolution_Response> WordGameSendSolution(std::string solution) {
  return WordGameAction<WordGameSendSolution_Response>(
      "GuessTheWord_SendSolution", WordGameSendSolution_Request{.solution = std::move(solution)});
}

Event<const WordGameEventArgs&>& OnWordGameChanged() {
  return Shared<WordGameCache>().OnWordGameChanged;
}

Promise<PickaxeStatus> PickaxeGetStatus() {
  return cloud::Call<PickaxeStatus>("Pickaxe_GetStatus");
}

Promise<BreakBlockPickaxeOperationResult> PickaxeBreakBlock(PickaxeVector2 position) {
  return cloud::Call<BreakBlockPickaxeOperationResult>("Pickaxe_BreakBlock", position);
}

Promise<PickaxeOperationResult> PickaxeVideoRedeem() {
  return cloud::Call<PickaxeOperationResult>("Pickaxe_VideoRedeem");
}

Promise<cloud::RewardRedeemResponse<List<Json>>> PickaxeRewardRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>("Pickaxe");
}

Promise<Minigames_GetStatus_Response> Minigames_GetStatus() {
  return cloud::Call<Minigames_GetStatus_Response>("Minigames_GetStatus");
}

Promise<Ref<ZarovAzarStatus>> ZarovAzar_GetStatus() {
  // The `struct` keyword is needed: the function of the same name hides the type in this
  // namespace, and without the keyword the name would mean the function.
  struct ZarovAzar_GetStatus request;
  return cloud::Call<ZarovAzar_GetStatus_Response>("ZarovAzar_GetStatus", request)
      .Then(kNoOwner, [](const ZarovAzar_GetStatus_Response& answer) { return answer.status; });
}

Promise<ZarovAzar_CompleteMission_Response> ZarovAzar_CompleteMission() {
  struct ZarovAzar_CompleteMission request;
  return cloud::Call<ZarovAzar_CompleteMission_Response>("ZarovAzar_CompleteMission", request);
}

Promise<ZarovAzar_Dig_Response> ZarovAzar_Dig(int holeId) {
  struct ZarovAzar_Dig request;
  request.holeId = holeId;
  return cloud::Call<ZarovAzar_Dig_Response>("ZarovAzar_Dig", request);
}

void InstallOperations(AppBuilder& app) {
  app.AddAsset<WordGameCache>();
  app.OnStart([] {
    // Without a user manager at start nothing is subscribed; the cache is then emptied only by
    // `Inject`, a failed action or `ForgetWordGameData`.
    if (const auto users = ServiceLocator::UserManager()) {
      users->LoginLogout.Subscribe(&Shared<WordGameCache>(), &WordGameCache::OnLoginLogout);
    }
  });
}

}  // namespace tresk::minigames
