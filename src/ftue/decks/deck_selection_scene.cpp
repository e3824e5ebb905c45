/*
 * Builds the node trees of the two deck choice screens and wires their controllers' fields and
 * click handlers. Both put a title and a message on a shared card, then add one entry for each
 * name in DecksManager::AllDecks. Each entry's node is named after its deck, and the controllers
 * later read the deck's identity from that name. Parts that depend on a download start hidden or
 * scaled to nothing, and the controllers reveal them when they start or when a download begins.
 */
#include "app/bundles/decks_manager.h"
#include "ftue/decks/deck_selection.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/kit.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::ftue {
namespace {

/// The paper card of either screen, which comes in from below.
kit::Box Sheet(const Node& node, DeckSelectionController& screen) {
  node.Stretch();
  // Enter and Exit switch this animator's "Visible" flag, so without it the screen would neither
  // come in nor leave.
  screen.animator = kit::ShowHide(node, {.entrance = kit::Entrance::FromBottom});
  // It rises from just above the splash's status and loading bar, which stay in sight below it.
  const auto column = kit::Card(node, "Sheet").At(anchor::kCenter, {0, -180}).Width(640);
  // With the pivot on the bottom edge, the offset of -180 fixes that edge, and a taller card grows
  // upwards.
  column.node.SetPivot(anchor::kBottom);
  kit::Title(column, "Title", "DeckSelection_Title");
  kit::Body(column, "Message", "DeckSelection_Message");
  return column;
}

/// The icon that empties and refills while the deck comes.
Handle<Image> Downloading(const Node& parent) {
  const auto icon = kit::Glyph(parent, "Downloading", "download", {.size = 72});
  icon->SetFillMethod(FillMethod::BottomToTop);
  return icon;
}

}  // namespace

void BuildDeckSelection2020(Node node) {
  auto& screen = node.Add<DeckSelectionControllerFtue2020>();
  const auto sheet = Sheet(node, screen);
  const auto scroll = kit::ScrollList(sheet, "Decks", {.horizontal = true}).Height(300);
  for (const std::string& name : app::DecksManager::AllDecks()) {
    // The column's name must stay the deck's name: the carousel matches it with the setting and
    // passes it on for download. The same name picks the preview's sprite.
    kit::Icon(kit::Column(scroll, name), "Preview", {.sprite = "home/decks/" + name, .size = 280});
  }
  screen.snappedScroll = scroll.Add<ui::SnappedScroll>();
  // Has no words yet; UpdateDeckDisplay fills in the centred deck's name.
  screen.deckNameText = kit::Heading(sheet, "DeckName");
  const auto download = kit::Row(sheet, "ToDownload");
  kit::Glyph(download, "Icon", "download", {.size = 48});
  kit::Caption(download, "Label", "DeckSelection_ToDownload");
  // Despite the field's name this is only a mark without a click handler; on this screen the
  // proceed button starts the download.
  screen.downloadButtonContainer = download.node;
  const auto cancel = kit::Row(sheet, "Cancel");
  screen.downloadingImage = Downloading(cancel);
  kit::SecondaryButton(
      cancel, "CancelButton",
      {.label = "DeckSelection_Cancel",
       .small = true,
       .onClick = {screen, &DeckSelectionControllerFtue2020::CancelDownloadClick}});
  screen.cancelDownloadButtonContainer = cancel.Hidden().node;
  screen.proceedButton =
      kit::Button(sheet, "Proceed",
                  {.label = "DeckSelection_Proceed",
                   .onClick = {screen, &DeckSelectionControllerFtue2020::ProceedClick}});
}

void BuildDeckSelection2023(Node node) {
  auto& screen = node.Add<DeckSelectionControllerFtue2023>();
  // One group on the root lets SetInteractable block the whole screen during a download, while
  // each tile has a group of its own for fading.
  screen.canvasGroup = node.Add<CanvasGroup>();
  const auto sheet = Sheet(node, screen);
  const auto row = kit::Row(sheet, "Decks");
  for (const std::string& name : app::DecksManager::AllDecks()) {
    // The tile takes its DeckName from this node's name in Awake, so the two must stay the same.
    const auto column = kit::Column(row, name);
    auto& tile = column.node.Add<DeckSelectionItemFtue2023>();
    // Begins in the deselected look, at 0.4; the row's Start then fades the selected tile up to 1.
    tile.canvasGroup = column.node.Add<CanvasGroup>(tile.deselectedAlpha);
    const auto picture = kit::Icon(column, "Deck", {.sprite = "home/decks/" + name, .size = 220});
    tile.deckImage = picture->GetNode();
    kit::Tappable(picture->GetNode(), {tile, &DeckSelectionItemFtue2023::OnClick});
    // Beside the name, on the paper, where they read whatever the deck's colours.
    const auto nameRow = kit::Row(column, "Name", {.gap = kit::kTight});
    // Both marks share the centre of this area, which works because at most one of them is meant
    // to be at full size.
    const auto marks = kit::Area(nameRow, "Marks", {40, 40});
    const auto toDownload = kit::Glyph(marks, "ToDownload", "download").At(anchor::kCenter);
    toDownload->SetFillMethod(FillMethod::BottomToTop);
    tile.toDownloadImage = toDownload;
    tile.downloadedImage = kit::Glyph(marks, "Downloaded", "check", {.tone = kit::Tone::Good})
                               .At(anchor::kCenter)
                               ->GetNode();
    // Only the chosen deck says whether it is here; the others show a mark once tapped.
    for (const Node& mark : {toDownload->GetNode(), tile.downloadedImage}) mark.SetLocalScale(0);
    tile.labelText = kit::Heading(nameRow, "Label");
    // The row answers only to tiles in this list, and its first entry is the default, so the order
    // of AllDecks decides the fallback deck.
    screen.decks.Add(tile);
  }
  const auto download =
      kit::Button(sheet, "Download",
                  {.label = "DeckSelection_Download",
                   .icon = "download",
                   .onClick = {screen, &DeckSelectionControllerFtue2023::DownloadClick}});
  screen.downloadButtonContainer = download.Hidden().node;
  const auto cancel = kit::Row(sheet, "Downloading");
  kit::Spinner(cancel, "Spinner", 56);
  kit::Caption(cancel, "Label", "DeckSelection_Downloading");
  // Holds a spinner and a caption but no button, as this screen offers no cancel.
  screen.cancelDownloadButtonContainer = cancel.Hidden().node;
  screen.proceedButton =
      kit::Button(sheet, "Proceed",
                  {.label = "DeckSelection_Proceed",
                   .onClick = {screen, &DeckSelectionControllerFtue2023::ProceedClick}})
          .node;
}

}  // namespace tresk::ftue
