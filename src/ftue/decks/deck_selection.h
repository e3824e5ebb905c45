#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/text/text.h"

namespace tresk {
class Animator;
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
}  // namespace tresk

namespace tresk::ui {
class SnappedScroll;
}

namespace tresk::ftue {

/// The first start's choice of the cards' design. A deck that is not on the device is downloaded
/// from here; the deck setting holds the choice, and `OnDeckSelectionDone` ends it.
class DeckSelectionController : public Component {
 public:
  void Enter();
  void Exit();
  virtual bool Interactable() const { return interactable_; }
  virtual void SetInteractable(bool value) { interactable_ = value; }
  virtual void ProceedClick() {}
  virtual void CancelDownloadClick() {}

  Handle<Animator> animator;
  bool IsReady = false;
  Event<const std::string&> OnDeckSelectionDone;

 protected:
  /// The fill empties, then refills from the other side, each in half a second, for ever.
  Routine DownloadAnimation(Handle<Image> image);
  static void ResetFill(Image& image);

 private:
  bool interactable_ = true;
};

/// A carousel of decks, one centred at a time; proceeding downloads the centred one first if
/// needed.
class DeckSelectionControllerFtue2020 : public DeckSelectionController {
 public:
  void Start() override;
  void OnDisable() override;
  bool Interactable() const override;
  void SetInteractable(bool value) override;
  void ProceedClick() override;
  void CancelDownloadClick() override;

  Handle<ui::SnappedScroll> snappedScroll;
  Handle<Button> proceedButton;
  Node cancelDownloadButtonContainer;
  Node downloadButtonContainer;
  Handle<Image> downloadingImage;
  Handle<Text> deckNameText;

 private:
  void OnInitDone();
  void OnSnap(int page, Node item);
  void UpdateDeckDisplay();
  Task<> Proceed();
  /// Fulfilled with whether the deck came, and was still the one wanted.
  Task<bool> DownloadCurrentDeck();
  void StopAnimation();

  std::string _currentDeckName;
  std::string _downloadingDeckName;
  RoutineHandle _downloadingAnimation;
};

class DeckSelectionItemFtue2023;

/// A row of deck tiles: a tap selects one, a second tap or the download button fetches it, and the
/// proceed button shows once the selected deck is on the device.
class DeckSelectionControllerFtue2023 : public DeckSelectionController {
 public:
  void Start() override;
  bool Interactable() const override;
  void SetInteractable(bool value) override;
  void ProceedClick() override;
  void DownloadClick();
  void DeckClickHandler(Handle<DeckSelectionItemFtue2023> selectedDeck);

  List<Handle<DeckSelectionItemFtue2023>> decks;
  Handle<CanvasGroup> canvasGroup;
  Node proceedButton;
  Node cancelDownloadButtonContainer;
  Node downloadButtonContainer;
  float deckDownloadTimeout = 10;

 private:
  Task<> Download();
  /// The buttons and the tile's icons, by whether its deck is on the device.
  void ShowAvailability();

  Handle<DeckSelectionItemFtue2023> _currentlySelectedDeck;
  RoutineHandle _downloadingAnimation;
  bool downloading_ = false;
};

/// One tile of the 2023 row, named after its deck.
class DeckSelectionItemFtue2023 : public Component {
 public:
  /// Raised for every tile of any row; a row hears its own tiles.
  static const Static<Event<Handle<DeckSelectionItemFtue2023>>> OnDeckClick;

  void Awake() override;
  void OnClick();
  void Select();
  void Deselect();
  void SetDownloaded(bool value);
  void DownloadedGraphicsUpdate();
  bool Downloaded() const { return _downloaded; }

  Handle<CanvasGroup> canvasGroup;
  Node deckImage;
  Handle<Image> toDownloadImage;
  Node downloadedImage;
  Handle<Text> labelText;
  float animationsSpeed = 0.2f;
  float deselectedAlpha = 0.4f;
  std::string DeckName;

 private:
  bool _downloaded = false;
};

void BuildDeckSelection2020(Node node);
void BuildDeckSelection2023(Node node);

}  // namespace tresk::ftue
