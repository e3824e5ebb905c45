/*
 * Ties the pages of decks to the player's saved deck. Once the scroll is ready, it moves to the
 * saved page and starts listening for snaps. Each snap to a page goes through Choose, which saves
 * an available deck or else offers its download; a finished download passes through Choose again.
 */
#include "home/settings/deck_chooser.h"

#include <algorithm>

#include "app/bundles/decks_manager.h"
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/base/static.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/labels.h"
#include "ui/toast/toast.h"

namespace tresk::home {

void DeckChooser::Start() { deck->InitDone.Subscribe(this, &DeckChooser::InitDeckScroll); }

void DeckChooser::InitDeckScroll() {
  const std::string chosen = Singleton<data::PlaySettings>().Deck;
  const List<Node> pages = deck->ActiveChildren();
  // A saved deck without a page gives -1, raised to the first page. The name check below then
  // fails, so the saved choice is not replaced.
  const int page =
      std::max(0, pages.FindIndex([&](const Node& it) { return it.Name() == chosen; }));
  deck->SnapInstant(page);
  if (pages[page].Name() == chosen) Choose(chosen);
  // Subscribed after the first snap, which therefore can't count as the player's choice.
  deck->OnSnap.Subscribe(this, &DeckChooser::OnDeckChanged);
  deck->OnUnsnap.Subscribe(this, &DeckChooser::OnDeckUnselected);
}

void DeckChooser::OnDeckChanged(int, Node element) {
  if (element) Choose(element.Name());
}

void DeckChooser::Choose(const std::string& name) {
  // Set even for a deck that isn't on the device, because the download reads its name from here.
  currentDeck = name;
  deckName->SetText(
      Format("{0} {1}", Localization::Text("SettingsCards"), Localization::TextOr(name, name)));
  const auto decks = ServiceLocator::DecksManager();
  const bool available = decks->IsAvailable(name);
  downloadDeckButton.SetActive(!available);
  if (!available) return;
  Singleton<data::PlaySettings>().Deck.SetValue(name);
  decks->SetDeck().Forget();
}

Promise<> DeckChooser::DownloadSelectedDeck() {
  // A second tap during a download ends here, as the scroll is still locked.
  if (deck->Locked()) co_return;
  deck->Lock(this);
  const RoutineHandle animation = StartRoutine(AnimateIcon());
  // Settled hands a failure back as a value, so the clean-up below runs either way.
  const auto downloaded =
      co_await Settled(ServiceLocator::DecksManager()->DownloadDeck(currentDeck));
  if (downloaded) {
    kit::ShowToast("DeckDownloaded");
    Choose(currentDeck);
  } else {
    ServiceLocator::Log()->LogException(downloaded.Error());
    kit::ShowToast("ErrorDownloadingDeck");
  }
  animation.Stop();
  // The animation can stop halfway through a sweep, so the icon is made whole again.
  downloadingIcon->SetFillAmount(1);
  deck->Unlock(this);
}

// Never ends by itself; the download stops it. The icon first drains, then fills, half a second
// each: a frame of 0.05 seconds moves it by a tenth.
Routine DeckChooser::AnimateIcon() {
  constexpr float kSweepSeconds = 0.5f;
  for (bool filling = false;; filling = !filling) {
    downloadingIcon->SetFillMethod(filling ? FillMethod::TopToBottom : FillMethod::BottomToTop);
    for (float done = 0; done < 1; done += Clock::DeltaTime() / kSweepSeconds) {
      downloadingIcon->SetFillAmount(filling ? done : 1 - done);
      co_await NextFrame();
    }
  }
}

}  // namespace tresk::home
