#include "home/home_installer.h"

#include "app/bundles/decks_manager.h"
#include "foundation/services/service_locator.h"
#include "match/cards/card_generator.h"

namespace tresk::home {

void HomeInstaller::InstallBindings(Container& container) {
  container_ = container;
  RebindDeck();
  // The scene is built during the start-up, perhaps before the deck has been downloaded.
  ServiceLocator::DecksManager()->OnDownloadDone.Subscribe(this, &HomeInstaller::RebindDeck);
}

void HomeInstaller::RebindDeck() {
  container_->BindLazy<match::CardGenerator>([](Container& container) {
    const auto generator =
        MakeRef<match::SimpleCardGenerator>(ServiceLocator::DecksManager()->CurrentDeck());
    generator->SetContext(container);
    return generator;
  });
}

}  // namespace tresk::home
