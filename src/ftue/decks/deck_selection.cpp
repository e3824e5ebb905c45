/*
 * Lets the player choose a card deck on one of two screens, a carousel or a row of tiles, and
 * downloads a deck that is not on the device. Both start from the stored deck setting, set IsReady
 * once a deck is selected, and raise OnDeckSelectionDone with the chosen deck's name. The carousel
 * downloads as part of proceeding and saves a deck only when it is available. The row saves on
 * selection and downloads on a separate tap, so its setting can name a missing deck. Tiles report
 * taps through one shared static event, and the row then drives their look.
 */
#include "ftue/decks/deck_selection.h"

#include "foundation/preferences/selectable_prefs.h"

#include "app/bundles/decks_manager.h"
#include "data/tables/play_settings.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::ftue {
namespace {

constexpr float kSelectedScale = 1.1f;

auto& DeckSetting() { return Singleton<data::PlaySettings>().Deck; }

// An empty name counts as unavailable without asking the manager.
bool IsAvailable(const std::string& deck) {
  return !deck.empty() && ServiceLocator::DecksManager()->IsAvailable(deck);
}

}  // namespace

// The base.

void DeckSelectionController::Enter() {
  if (animator) animator->SetBool("Visible", true);
}

void DeckSelectionController::Exit() {
  if (animator) animator->SetBool("Visible", false);
}

// Stopping the animation can leave the icon at any fill amount and in either direction, so those
// who stop it call this to show the icon whole again.
void DeckSelectionController::ResetFill(Image& image) {
  image.SetFillMethod(FillMethod::BottomToTop);
  image.SetFillAmount(1);
}

// Never finishes by itself while the image lives, so callers keep the routine's handle and stop
// it. Progress grows by twice the frame time: at 60 frames a second that is 1/30 a frame, or about
// 30 frames for each direction.
Routine DeckSelectionController::DownloadAnimation(Handle<Image> image) {
  while (image) {
    image->SetFillMethod(FillMethod::BottomToTop);
    for (float progress = 0; progress < 1; progress += 2 * Clock::DeltaTime()) {
      image->SetFillAmount(1 - progress);
      co_await NextFrame();
    }
    image->SetFillMethod(FillMethod::TopToBottom);
    for (float progress = 0; progress < 1; progress += 2 * Clock::DeltaTime()) {
      image->SetFillAmount(progress);
      co_await NextFrame();
    }
  }
}

// The carousel.

void DeckSelectionControllerFtue2020::Start() {
  snappedScroll->InitDone.Subscribe(this, &DeckSelectionControllerFtue2020::OnInitDone);
}

// InitDone is dropped as well, so a carousel that finishes its setup after this screen is disabled
// does not call back into it.
void DeckSelectionControllerFtue2020::OnDisable() {
  if (!snappedScroll) return;
  snappedScroll->OnSnap.Unsubscribe(this);
  snappedScroll->OnUnsnap.Unsubscribe(this);
  snappedScroll->InitDone.Unsubscribe(this);
}

void DeckSelectionControllerFtue2020::OnInitDone() {
  const List<Node> pages = snappedScroll->ActiveChildren();
  if (pages.IsEmpty()) return;
  const std::string stored = DeckSetting();
  // Pages are matched by node name, which is the deck's name. A stored deck that has no page falls
  // back to the first page.
  const Node page =
      pages.Find([&](const Node& it) { return it.Name() == stored; }).ValueOr(pages[0]);
  _currentDeckName = page.Name();
  UpdateDeckDisplay();
  snappedScroll->SnapInstant(page);
  // Subscribed only after the page is placed, so that a snap raised by the placement itself does
  // not reach OnSnap; the display was already updated above.
  snappedScroll->OnSnap.Subscribe(this, &DeckSelectionControllerFtue2020::OnSnap);
  // Between two pages no deck is centred, so the mark is hidden until the next snap decides it
  // again.
  snappedScroll->OnUnsnap.Subscribe(this,
                                    [this](int, Node) { Show(downloadButtonContainer, false); });
  IsReady = true;
}

void DeckSelectionControllerFtue2020::OnSnap(int, Node item) {
  if (!item) return;
  _currentDeckName = item.Name();
  UpdateDeckDisplay();
}

void DeckSelectionControllerFtue2020::UpdateDeckDisplay() {
  if (deckNameText) deckNameText->SetText(Localization::TextOr(_currentDeckName, _currentDeckName));
  const bool available = IsAvailable(_currentDeckName);
  // Merely centring an available deck saves it. A missing one leaves the previous choice in the
  // setting until its download succeeds.
  if (available) DeckSetting().SetValue(_currentDeckName);
  Show(downloadButtonContainer, !available);
}

// Reads the real state of the scroll and the button instead of the base class's flag; if either is
// absent, the answer is false.
bool DeckSelectionControllerFtue2020::Interactable() const {
  const auto scroll = snappedScroll ? snappedScroll->GetNode().Get<ScrollRect>() : nullptr;
  return scroll && scroll->Enabled() && proceedButton && proceedButton->Interactable();
}

void DeckSelectionControllerFtue2020::SetInteractable(bool value) {
  if (const auto scroll = snappedScroll ? snappedScroll->GetNode().Get<ScrollRect>() : nullptr) {
    scroll->SetEnabled(value);
  }
  if (proceedButton) proceedButton->SetInteractable(value);
}

// An available deck ends the choice at once. Otherwise a non-empty _downloadingDeckName means that
// a download is under way, and the click is ignored.
void DeckSelectionControllerFtue2020::ProceedClick() {
  if (IsAvailable(_currentDeckName)) return OnDeckSelectionDone.Raise(_currentDeckName);
  if (!_downloadingDeckName.empty()) return;
  Proceed().Forget();
}

Task<> DeckSelectionControllerFtue2020::Proceed() {
  Show(proceedButton->GetNode(), false);
  Show(cancelDownloadButtonContainer, true);
  // Must be set before the download starts, as DownloadCurrentDeck compares it with its own deck
  // when it resumes.
  _downloadingDeckName = _currentDeckName;
  const bool done = co_await DownloadCurrentDeck();
  // A cancel empties the name, so for a deck "A" this compares "" with "A" and leaves the buttons
  // as CancelDownloadClick set them.
  if (_downloadingDeckName != _currentDeckName) co_return;
  _downloadingDeckName.clear();
  if (done) {
    Show(cancelDownloadButtonContainer, false);
    OnDeckSelectionDone.Raise(_currentDeckName);
  } else {
    Show(proceedButton->GetNode(), true);
  }
}

Task<bool> DeckSelectionControllerFtue2020::DownloadCurrentDeck() {
  StopAnimation();
  if (downloadingImage) _downloadingAnimation = StartRoutine(DownloadAnimation(downloadingImage));
  // The carousel is held still so that a swipe cannot change _currentDeckName while the download
  // is awaited.
  if (const auto scroll = snappedScroll->GetNode().Get<ScrollRect>()) scroll->SetEnabled(false);
  const std::string deck = _currentDeckName;
  const auto outcome = co_await Settled(ServiceLocator::DecksManager()->DownloadDeck(deck));
  // A cancel has let the download go on unheeded.
  if (_downloadingDeckName != deck) co_return false;
  StopAnimation();
  if (outcome) {
    kit::ShowToast("DeckDownloaded", "DOWNLOAD COMPLETATO");
    const auto page = snappedScroll->ActiveChildren().FirstOrDefault(
        [&](const Node& it) { return it.Name() == _currentDeckName; });
    if (page) {
      // Replays the snap now that the deck is available, which saves the setting and hides the
      // download mark. OnSnap ignores the page number, so 0 serves.
      OnSnap(0, page);
    } else {
      DeckSetting().SetValue(_currentDeckName);
      Show(downloadButtonContainer, false);
    }
    co_return true;
  }
  ServiceLocator::Log()->LogException(outcome.Error());
  if (const auto scroll = snappedScroll->GetNode().Get<ScrollRect>()) scroll->SetEnabled(true);
  kit::ShowToast("ErrorDownloadingDeck", "ERRORE NEL DOWNLOAD");
  co_return false;
}

void DeckSelectionControllerFtue2020::StopAnimation() {
  if (_downloadingAnimation) _downloadingAnimation.Stop();
  if (downloadingImage) ResetFill(*downloadingImage);
}

// Clearing the name is what makes the waiting Proceed give up when it resumes. SetInteractable
// also frees the scroll that DownloadCurrentDeck disabled.
void DeckSelectionControllerFtue2020::CancelDownloadClick() {
  StopAnimation();
  Show(proceedButton->GetNode(), true);
  Show(cancelDownloadButtonContainer, false);
  _downloadingDeckName.clear();
  SetInteractable(true);
}

// The row of tiles.

void DeckSelectionControllerFtue2023::Start() {
  DeckSelectionItemFtue2023::OnDeckClick->Subscribe(
      this, &DeckSelectionControllerFtue2023::DeckClickHandler);
  if (decks.IsEmpty()) return;
  const std::string stored = DeckSetting();
  // Relies on the tiles having taken their DeckName in Awake. An unknown or empty stored name
  // selects the first tile.
  _currentlySelectedDeck =
      decks.Find([&](const auto& tile) { return tile && tile->DeckName == stored; })
          .ValueOr(decks[0]);
  Show(cancelDownloadButtonContainer, false);
  // The setting may name a deck whose download never ended: it is still to download.
  ShowAvailability();
  _currentlySelectedDeck->Select();
  IsReady = true;
}

bool DeckSelectionControllerFtue2023::Interactable() const {
  return canvasGroup && canvasGroup->interactable;
}

void DeckSelectionControllerFtue2023::SetInteractable(bool value) {
  if (canvasGroup) canvasGroup->interactable = value;
}

// Needs a selected tile; callers make sure of one. Download and proceed are shown as opposites, so
// the player is offered just the step that applies.
void DeckSelectionControllerFtue2023::ShowAvailability() {
  const bool available = IsAvailable(_currentlySelectedDeck->DeckName);
  Show(downloadButtonContainer, !available);
  Show(proceedButton, available);
  _currentlySelectedDeck->SetDownloaded(available);
}

// The event is shared by all rows, hence the check that the tile belongs to this one. Tapping
// another tile only selects it; tapping the selected one downloads it if missing. The tile
// selected in Start therefore needs a single tap to download.
void DeckSelectionControllerFtue2023::DeckClickHandler(Handle<DeckSelectionItemFtue2023> tile) {
  if (!tile || downloading_ || !decks.Contains(tile)) return;
  if (tile != _currentlySelectedDeck) {
    if (_currentlySelectedDeck) _currentlySelectedDeck->Deselect();
    _currentlySelectedDeck = tile;
    // Comes before Select, which animates the marks from the tile's downloaded flag and would
    // otherwise start from an outdated one.
    ShowAvailability();
    tile->Select();
    DeckSetting().SetValue(tile->DeckName);
    // Kept through a kill before the download, so that the deck is offered again to download.
    SelectablePrefs::SaveInBackground();
    return;
  }
  if (!IsAvailable(tile->DeckName)) DownloadClick();
}

void DeckSelectionControllerFtue2023::DownloadClick() {
  if (downloading_ || !_currentlySelectedDeck) return;
  Download().Forget();
}

Task<> DeckSelectionControllerFtue2023::Download() {
  // Set before the first wait, so that further taps and clicks return early and the selection
  // stays on this tile until the end.
  downloading_ = true;
  SetInteractable(false);
  Show(downloadButtonContainer, false);
  Show(cancelDownloadButtonContainer, true);
  const auto tile = _currentlySelectedDeck;
  _downloadingAnimation = StartRoutine(DownloadAnimation(tile->toDownloadImage));
  // A download that takes too long goes on in the manager, but counts as failed here.
  const auto outcome =
      co_await Settled(Promise<>(ServiceLocator::DecksManager()->DownloadDeck(tile->DeckName))
                           .Timeout(ServiceLocator::PromiseTimer()->WaitFor(deckDownloadTimeout)));
  if (outcome) {
    kit::ShowToast("DeckDownloaded", "DOWNLOAD COMPLETATO");
    DeckSetting().SetValue(tile->DeckName);
  } else {
    kit::ShowToast("ErrorDownloadingDeck", "ERRORE NEL DOWNLOAD");
  }
  // Settled hands back a failure as a value, so this cleanup runs after success, error and timeout
  // alike, and the screen does not stay locked.
  if (_downloadingAnimation) _downloadingAnimation.Stop();
  if (tile->toDownloadImage) ResetFill(*tile->toDownloadImage);
  SetInteractable(true);
  downloading_ = false;
  Show(cancelDownloadButtonContainer, false);
  // Asks the manager again instead of using the outcome: a deck that is there brings the proceed
  // button, a missing one the download button for another try.
  ShowAvailability();
}

// Checked again here because the selected deck may be one that was saved but not downloaded.
void DeckSelectionControllerFtue2023::ProceedClick() {
  if (!_currentlySelectedDeck || !IsAvailable(_currentlySelectedDeck->DeckName)) return;
  OnDeckSelectionDone.Raise(_currentlySelectedDeck->DeckName);
}

// A tile.

const Static<Event<Handle<DeckSelectionItemFtue2023>>> DeckSelectionItemFtue2023::OnDeckClick;

void DeckSelectionItemFtue2023::Awake() {
  DeckName = GetNode().Name();
  if (labelText) labelText->SetText(Localization::TextOr(DeckName, DeckName));
}

// The tile changes nothing itself; the row that owns it decides whether the tap selects, downloads
// or is ignored.
void DeckSelectionItemFtue2023::OnClick() { OnDeckClick->Raise(*this); }

void DeckSelectionItemFtue2023::Select() {
  tween::Scale(deckImage, kSelectedScale, animationsSpeed);
  if (canvasGroup) tween::Fade(*canvasGroup, 1, animationsSpeed);
  DownloadedGraphicsUpdate();
}

// Both marks shrink to 0, whatever the downloaded flag says, so only the selected tile shows one.
void DeckSelectionItemFtue2023::Deselect() {
  tween::Scale(deckImage, 1, animationsSpeed);
  if (canvasGroup) tween::Fade(*canvasGroup, deselectedAlpha, animationsSpeed);
  if (toDownloadImage) tween::Scale(toDownloadImage->GetNode(), 0, animationsSpeed);
  if (downloadedImage) tween::Scale(downloadedImage, 0, animationsSpeed);
}

void DeckSelectionItemFtue2023::SetDownloaded(bool value) {
  _downloaded = value;
  DownloadedGraphicsUpdate();
}

// Exactly one mark grows to full size while the other shrinks to 0. On a deselected tile this
// would bring a mark back, so the row calls SetDownloaded for the selected tile alone.
void DeckSelectionItemFtue2023::DownloadedGraphicsUpdate() {
  if (downloadedImage) tween::Scale(downloadedImage, _downloaded ? 1 : 0, animationsSpeed);
  if (toDownloadImage)
    tween::Scale(toDownloadImage->GetNode(), _downloaded ? 0 : 1, animationsSpeed);
}

}  // namespace tresk::ftue
