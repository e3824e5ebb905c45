/*
 * Loads card designs through the bundle manager and keeps each under its name in loaded_, which
 * begins with the default deck. SetDeck makes the chosen one current.
 */
#include "app/bundles/decks_manager.h"

#include "app/bundles/asset_bundle_manager.h"
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"

namespace tresk::app {
namespace {

std::string ChosenDeck() { return Singleton<data::PlaySettings>().Deck; }

}  // namespace

bool DecksManager::IsAvailable(const std::string& deckName) const {
  return loaded_.Contains(deckName) || ServiceLocator::AssetBundleManager()->IsAvailable(deckName);
}

Promise<Deck> DecksManager::DownloadDeck(std::string deckName) {
  // A loaded deck needs no bundle, which is how the default one gets by without a download.
  if (const Deck* deck = loaded_.Find(deckName)) co_return *deck;
  const auto bundle = co_await ServiceLocator::AssetBundleManager()->DownloadBundle(deckName);
  co_return loaded_.Set(deckName, {deckName, bundle->Name()});
}

Promise<> DecksManager::SetDeck() {
  const auto outcome = co_await Settled(DownloadDeck(ChosenDeck()));
  // The player may have chosen again meanwhile.
  current_ = GetDeck(ChosenDeck());
  OnDownloadDone.RaiseGuarded();
  // Passes on a failed download only now, after current_ has fallen back to a loaded deck and the
  // subscribers have been told.
  outcome.Value();
}

Deck DecksManager::GetDeck(const std::string& deckName) const {
  // At() relies on the default deck's entry, which is there from the start and is not removed
  // here.
  return loaded_.GetOr(deckName, loaded_.At(kDefaultDeck));
}

}  // namespace tresk::app
