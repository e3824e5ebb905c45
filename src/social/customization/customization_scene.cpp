/*
 * Builds the node tree of the customization panel in code and hands its parts to one
 * CustomizationPanelFiller, which drives them afterwards. The frame and the filler come first,
 * because the page builders write nodes, scrollers and handlers into the filler; then come the two
 * tab pages, and last a preview layer. The deck slots and the chosen tile are made here, while
 * owned emojis, not owned emojis and celebration rows are passed on as builder functions, so their
 * lists are still empty when the panel is done.
 */
#include "chat/packs/chat_views.h"
#include "match/celebrations/celebrations.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "social/customization/customization_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::social {
namespace {

// Side of the picture when the caller names no other. The well around it is 16 larger: 96 gives a
// well of 112, the deck's 84 gives 100 and the chosen tile's 120 gives 136.
constexpr float kEmoji = 96;

/// The emoji of a tile, which a tap plays.
template <class Tile>
Tile& EmojiTile(Node node, float size = kEmoji) {
  kit::AsColumn(node, {.gap = 4});
  auto& tile = node.Add<Tile>();
  const auto frame = kit::Well(node, "Frame").Size(size + 16, size + 16);
  auto& emoji = frame.Add<chat::EmojiFromId>();
  emoji.image = kit::Icon(frame, "Emoji", {.size = size});
  tile.emoji = emoji;
  // The icon's own node is what gets animated, not the well, so the frame is no part of the
  // movement.
  tile.animatedContainer = emoji.image->GetNode();
  return tile;
}

void BuildOwnedTile(Node node) {
  // The component has to be on the node before the tap and the button below are wired, since both
  // bind to this very tile.
  auto& tile = EmojiTile<CustomizationPanelEmojiOwned>(node);
  tile.legendaryBorder =
      kit::Tag(node, "Legendary", "Customization_Legendary", kit::Hue::Gold).node;
  kit::Tappable(node, {tile, &CustomizationPanelEmojiOwned::OnClick_Emoji});
  tile.balloon = kit::Button(node, "Use",
                             {.label = "Customization_Use",
                              .small = true,
                              .onClick = {tile, &CustomizationPanelEmojiOwned::OnClick_UseEmoji}})
                     .node;
}

void BuildNotOwnedTile(Node node) {
  auto& tile = EmojiTile<CustomizationPanelEmojiNotOwned>(node);
  tile.legendaryBorder =
      kit::Tag(node, "Legendary", "Customization_Legendary", kit::Hue::Gold).node;
  // A lock takes the place of the Use button here: this tile has no balloon, and a tap is its only
  // action.
  kit::Glyph(node, "Lock", "lock", {.size = 32, .tone = kit::Tone::Muted});
  kit::Tappable(node, {tile, &CustomizationPanelEmojiNotOwned::OnClick_Emoji});
}

void BuildTreskAnimationRow(Node node) {
  auto& row = node.Add<CustomizationPanelTreskAnimation>();
  kit::AsListRow(node);
  kit::AsRow(node, {.gap = 14, .padding = Insets::Symmetric(12, 8)});
  const auto card = kit::Area(node, "Preview", {120, 120});
  // The negative inset lets the ring reach 6 past the card on each side, so around a card of 120
  // it measures 132.
  const auto ring = kit::Picture(card, "Selected", "ui/shapes/ring").Fill(Insets::All(-6));
  ring->color = kit::color::kGold;
  row.selectedBorder = ring.node;
  row.icon = kit::Icon(card, "Icon", {.size = 112}).Fill();
  row.empty = kit::Glyph(card, "Empty", "lock", {.size = 48, .tone = kit::Tone::Muted}).node;
  row.name = kit::Body(node, "Name", {}, {.align = kit::Align::Left}).Grow();
  const auto balloon = kit::Row(node, "Balloon", {.gap = 8});
  // The balloon is the row that holds both buttons, so switching this one node shows or hides Use
  // and Preview together.
  row.balloon = balloon.node;
  kit::Button(balloon, "Use",
              {.label = "Customization_Use",
               .small = true,
               .onClick = {row, &CustomizationPanelTreskAnimation::OnClick_Use}});
  kit::SecondaryButton(balloon, "Preview",
                       {.icon = "eye",
                        .small = true,
                        .onClick = {row, &CustomizationPanelTreskAnimation::ShowPreview}});
  // Only the picture card takes this tap, not the whole row, which keeps it apart from the two
  // buttons beside it.
  kit::Tappable(card.node, {row, &CustomizationPanelTreskAnimation::OnClick_TreskAnimation});
}

void BuildEmojiPage(CustomizationPanelFiller& filler, Node page) {
  kit::Heading(page, "DeckTitle", "Customization_Deck");
  const auto deck = kit::Grid(page, "Deck", {.cell = {150, 130}, .columns = 4});
  // Slots are numbered from 0 to 7 and added to emojiDeck in that order, so the position in the
  // list follows slotId. With four columns, slot 5 is the second cell of the second row.
  for (int slot = 0; slot < 8; ++slot) {
    const Node node = deck.node.AddChild(Format("Slot{0}", slot));
    auto& tile = EmojiTile<CustomizationPanelEmojiDeck>(node, 84);
    tile.slotId = slot;
    tile.filler = filler;
    kit::Tappable(node, {tile, &CustomizationPanelEmojiDeck::OnClick_Emoji});
    filler.emojiDeck.Add(tile);
  }

  const auto placing = kit::Card(page, "Placing", {.gap = 10});
  filler.emojiSelectedContainer = placing.node;
  const Node chosen = placing.node.AddChild("Chosen");
  // Has to be assigned before the next statement, which dereferences it to bind the tap.
  filler.emojiSelected = EmojiTile<CustomizationPanelEmojiSelected>(chosen, 120);
  kit::Tappable(chosen, {*filler.emojiSelected, &CustomizationPanelEmojiSelected::OnClick_Emoji});
  kit::Body(placing, "Hint", "Customization_PlaceHint");
  kit::SecondaryButton(
      placing, "Close",
      {.label = "Modal_Cancel",
       .small = true,
       .onClick = {filler, &CustomizationPanelFiller::OnClick_CloseEmojiSelected}});

  // Both sections, each a title and a grid, share this one list and so scroll together. The filler
  // gets it twice, as a node and as a scroller.
  const auto browsing = kit::ScrollList(page, "Emojis", {.gap = 12});
  filler.emojiContainer = browsing.node;
  filler.emojiScroller = browsing;
  filler.emojiOwnedTitle = kit::Heading(browsing, "OwnedTitle", "Customization_Owned").node;
  // Cells are 30 taller than those of the not owned grid, as these tiles carry a Use button under
  // the emoji.
  filler.emojiOwnedScrollerContent =
      kit::Grid(browsing, "Owned", {.cell = {150, 200}, .columns = 4}).node;
  // A function and not a node: the filler can run it on an empty node for each tile that it needs.
  filler.emojiOwnedTemplate = BuildOwnedTile;
  filler.emojiNotOwnedTitle =
      kit::Heading(browsing, "NotOwnedTitle", "Customization_NotOwned").node;
  filler.emojiNotOwnedScrollerContent =
      kit::Grid(browsing, "NotOwned", {.cell = {150, 170}, .columns = 4}).node;
  filler.emojiNotOwnedTemplate = BuildNotOwnedTile;
}

void BuildCelebrationsPage(CustomizationPanelFiller& filler, Node page) {
  const auto list = kit::ScrollList(page, "TreskAnimations", {.gap = 10});
  filler.treskAnimationScroller = list;
  filler.treskAnimationContent = kit::Column(list, "Rows", {.gap = 10}).node;
  filler.treskAnimationTemplate = BuildTreskAnimationRow;
  filler.noTreskOwnedMessage =
      kit::Caption(list, "NoneOwned", "Customization_NoneOwned", {.tone = kit::Tone::Muted}).node;
}

}  // namespace

void BuildCustomizationPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Customization_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  auto& filler = navigation::AddFiller<CustomizationPanelFiller>(panel);
  const auto tabs = kit::Tabs(frame, "Tabs",
                              {{"EmojisTab", "Customization_TabEmojis"},
                               {"CelebrationsTab", "Customization_TabCelebrations"}});
  // The tab index is dropped, as the filler's method takes none. The lambda holds the filler by
  // reference, so the subscription is made in the filler's name and must not outlive it.
  tabs->OnTabChanged.Subscribe(filler, [&filler](int) { filler.OnTabChanged(); });
  // Pages follow the order of the tab list above: 0 is EmojisTab and 1 is CelebrationsTab.
  // Reordering the tabs without these indices would put each page under the wrong title.
  BuildEmojiPage(filler, tabs.pages[0]);
  BuildCelebrationsPage(filler, tabs.pages[1]);

  // Hangs on the frame's screen and not on the celebrations page, so the preview is not confined
  // to the area of a tab.
  const Node preview = kit::Layer(frame.screen, "Preview");
  filler.treskAnimationBackGround = kit::Dimmer(preview).node;
  // Switches off the dimmer alone: the Celebrations and Classic layers are built next to it, not
  // under it.
  filler.treskAnimationBackGround.SetActive(false);
  filler.customTreskAnimatorParent = kit::Layer(preview, "Celebrations");
  filler.treskAnimator = match::BuildTreskAnimator(
      kit::Layer(preview, "Classic"),
      {{.treskId = 0,
        .words = "Celebration_Sweep",
        .icon = "ui/things/sweep",
        .colors = {"#f7b928", "#d63a32", "#2f9e55", "#2b6cc4", "#fff6e0"}}});
}

}  // namespace tresk::social
