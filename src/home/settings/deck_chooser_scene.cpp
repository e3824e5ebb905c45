/*
 * Builds the deck picker inside a card: a heading, a sideways strip with one preview per deck
 * between two arrow buttons, and a download button. DeckChooser is added first and then handed the
 * parts it drives, while BindArrows joins the arrows to the strip.
 */
#include "app/bundles/decks_manager.h"
#include "home/settings/deck_chooser.h"
#include "ui/kit/kit.h"

namespace tresk::home {

void BindArrows(ui::SnappedScroll& pages, Handle<Button> previous, Handle<Button> next) {
  previous->onClick.Subscribe(pages, [&pages] { pages.PreviousScreen(); });
  next->onClick.Subscribe(pages, [&pages] { pages.NextScreen(); });
  // The arrows change state at a snap: with 5 pages, page 0 turns the previous arrow off and page
  // 4 turns the next one off, since 4 < 4 is false. A single page turns both off.
  pages.OnSnap.Subscribe(pages, [&pages, previous, next](int page, Node) {
    previous->SetInteractable(page > 0);
    next->SetInteractable(page < pages.ActiveChildren().Count() - 1);
  });
}

void BuildDeckChooser(const Node& card) {
  auto& chooser = card.Add<DeckChooser>();
  chooser.deckName = kit::Heading(card, "DeckName");
  const auto row = kit::Row(card, "Decks");
  const auto previous = kit::IconButton(row, "Previous", {.icon = "left", .size = 72});
  const auto scroll = kit::ScrollList(row, "Pages", {.horizontal = true}).Grow().Height(260);
  const auto next = kit::IconButton(row, "Next", {.icon = "right", .size = 72});
  for (const std::string& name : app::DecksManager::AllDecks())
    kit::Icon(kit::Column(scroll, name), "Preview", {.sprite = "home/decks/" + name, .size = 260});

  auto& pages = scroll.Add<ui::SnappedScroll>();
  chooser.deck = pages;
  BindArrows(pages, *previous, *next);

  const auto download = kit::Button(card, "Download",
                                    {.label = "Settings_Download",
                                     .icon = "download",
                                     .small = true,
                                     .onClick = {chooser, &DeckChooser::DownloadSelectedDeck}});
  // The button starts hidden, and its icon is kept separately from its node.
  chooser.downloadDeckButton = download.Hidden().node;
  chooser.downloadingIcon = download.icon;
}

}  // namespace tresk::home
