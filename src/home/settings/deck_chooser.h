#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::home {

/// Pages through the designs of the cards, each on a page named after it. The one in the middle
/// becomes the player's as soon as it is on the device.
class DeckChooser : public Component {
 public:
  Promise<> DownloadSelectedDeck();
  void Start() override;

  Handle<ui::SnappedScroll> deck;
  Handle<Text> deckName;
  Node downloadDeckButton;
  Handle<Image> downloadingIcon;

 private:
  void InitDeckScroll();
  void OnDeckChanged(int elementIndex, Node element);
  void OnDeckUnselected(int, Node) { downloadDeckButton.SetActive(false); }
  void Choose(const std::string& name);
  Routine AnimateIcon();

  std::string currentDeck;
};

/// The pages of the decks, with the deck's name and its download button, on a card.
void BuildDeckChooser(const Node& card);
/// The arrows turn the pages, and grey out at the ends, where there is no page to turn to.
void BindArrows(ui::SnappedScroll& pages, Handle<Button> previous, Handle<Button> next);

}  // namespace tresk::home
