/*
 * Builds the store page's node tree and hands `StorePanelFiller` the nodes, slots and templates
 * that it drives later. The page is one scrolling list, furnished from top to bottom, so the order
 * of the calls in `BuildStorePanel` is the order of the sections. Helpers add the headed grids and
 * the fixed slots, which start hidden. Between them `FillSlot` lets the features add their own
 * areas at named places, with the filler at hand to register what they keep.
 */
#include "chat/packs/chat_views.h"
#include "navigation/screens.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_sections.h"
#include "store/top_bar/top_bar.h"
#include "store/views/gs_store_item.h"
#include "store/views/gs_store_item_extras.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {

/// The share of its size down to which the bar's title shrinks.
constexpr float kNarrowestTitle = 0.45f;

// `section` holds the heading and the grid, so hiding it hides both; `entries` is the grid alone,
// where the cards go.
struct Section {
  Node section;
  Node entries;
};

Section AddSection(Node parent, std::string name, std::string heading, int columns = 3) {
  const auto section = kit::Column(parent, std::move(name), {.gap = kit::kTight});
  kit::Heading(section, "Heading", std::move(heading));
  const auto entries = kit::Grid(section, "Entries", {.cell = {210, 340}, .columns = columns});
  return {section, entries};
}

// The id does three jobs: it names the slot's node, ends its label's key ("coins_1" gives
// "Pack_coins_1") and is the purchasable id under which the filler knows the slot. Changing one
// therefore changes all three.
struct Pack {
  const char* id;
  const char* icon;
};

// The slots appear in the order of this table, three to a row.
constexpr Pack kCoinPacks[] = {
    {"coins_1", "ui/things/coin"},       {"coins_2", "ui/things/coins"},
    {"coins_3", "ui/things/coin_bag"},   {"coins_4", "ui/things/chest"},
    {"coins_5", "ui/things/gold_seven"}, {"coins_for_tokens", "ui/things/coins"}};
constexpr Pack kTokenPacks[] = {{"tokens_1", "ui/things/token"},
                                {"tokens_2", "ui/things/tokens"},
                                {"tokens_3", "ui/things/crown"},
                                {"tokens_for_coins", "ui/things/tokens"}};
// One full row of the grid's three columns.
constexpr int kEmojiSlots = 3;

/// Fixed slots, hidden until the store lists their purchasable.
template <size_t N>
void AddPackSlots(StorePanelFiller& filler, Node container, const Pack (&packs)[N]) {
  for (const auto& pack : packs) {
    const Node slot = container.AddChild(pack.id);
    BuildLocalStoreEntry(slot, pack.icon, std::string("Pack_") + pack.id, SlotValue::OwnAmount);
    // `confirm` stays unset, so these slots bring no confirmation template of their own.
    filler.localItems.Add({.id = pack.id, .item = slot.Get<GSStoreItem>()});
    slot.SetActive(false);
  }
}

void AddEmojiSlots(StorePanelFiller& filler, Node container) {
  // Unlike the coin and token packs, these slots carry no id, only an index in their name:
  // "Emoji_0" to "Emoji_2". Any listed emoji pack can take any of them.
  for (int i = 0; i < kEmojiSlots; ++i) {
    const Node slot = container.AddChild(Format("Emoji_{0}", i));
    BuildLocalStoreEntry(slot, {}, "Store_EmojiPack");
    // The card is built without an icon, and its icon cell gets the component that shows an emoji
    // there. The path must match the nodes that `BuildLocalStoreEntry` creates.
    const Node cell = slot.Find("Card/Icon");
    auto& emoji = cell.Add<chat::EmojiFromId>();
    emoji.image = cell.Get<Image>();
    filler.emojiItems.Add({.item = slot.Get<GSStoreItem>(), .emojiFiller = emoji});
    slot.SetActive(false);
  }
}

/// The sweep celebration on sale, with a button that plays it.
void AddCelebrationSlot(StorePanelFiller& filler, Node parent) {
  // Built without `AddSection`, as it needs a row with one card and a button beside it, not a
  // grid.
  const auto area = kit::Column(parent, "TreskAnimations", {.gap = kit::kTight});
  kit::Heading(area, "Heading", "Store_Celebrations");
  const auto row = kit::Row(area, "Slot", {.gap = kit::kGap});
  const Node slot = row.node.AddChild("Celebration");
  BuildLocalStoreEntry(slot, "ui/things/sweep", "Store_Celebration", SlotValue::Celebration);
  filler.treskAnimationStoreItem = slot.Get<GSStoreItem>();
  kit::SecondaryButton(row, "Preview",
                       {.label = "Store_Preview",
                        .icon = "play",
                        .onClick = {filler, &StorePanelFiller::OnClick_TreskAnimation_Preview}});
  // Hides the heading, the card and the preview button together.
  filler.treskAnimations = area.Hidden();
}

// Used as the template `newItemBadge`, so it furnishes whichever node it is given and relies on
// nothing else from the page.
void BuildNewItemBadge(Node badge) {
  // Over the card's top left corner as the discount's tag is over its top right one: a badge
  // centred on the corner stood half above the card, over the heading of the section's first row.
  kit::place::Fill(badge, {});
  kit::Tag(badge, "Tag", "Store_New", kit::Hue::Green).At(anchor::kTopLeft, {-6, 6});
}

}  // namespace

void BuildStorePanel(Node panel) {
  // The filler comes first because the slots, the buttons and the features' sections below all
  // refer to it.
  auto& filler = navigation::AddFiller<StorePanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Store_Title"});
  // Beside the features' counters and the balances a narrow screen leaves the title little room:
  // it shrinks to fit that, and shows nothing rather than a cut word only where even that fails.
  if (frame.title) {
    // With a font size of 40 the title shrinks to 18 at the least.
    frame.title->SetBestFit(frame.title->FontSize() * kNarrowestTitle);
    kit::HideWhenCut(*frame.title);
  }
  navigation::FillSlot<StoreSection>(StoreSlot::Bar, frame.bar, filler);
  // Keeps the width of the balances free at the end of the bar, after whatever the features added.
  kit::Space(frame.bar, kBalancesWidth);
  const auto list =
      kit::ScrollList(frame, "Sections", {.gap = 24, .padding = Insets::Symmetric(18, 16)});
  // The same list serves twice: as the scroll view that moves and as the node that holds the
  // content.
  filler.scroll = list;
  filler.scrollContent = list;

  // This grid starts without any slots, unlike the emoji and pack sections.
  const auto offers = AddSection(list, "Offers", "Store_Offers");
  filler.offersSection = offers.section;
  filler.offers = offers.entries;
  filler.offersSection.SetActive(false);

  // Features build straight into the list, so the place of this call is what puts their areas
  // under the offers.
  navigation::FillSlot<StoreSection>(StoreSlot::AfterOffers, list, filler);

  const auto emoticons = AddSection(list, "Emoticons", "Store_Emoticons");
  filler.emoticonsSection = emoticons.section;
  emoticons.section.SetActive(false);
  filler.emoticons = emoticons.entries;
  // These slots are hidden inside a hidden section, so both the slot and the section must be
  // switched on before a pack shows.
  AddEmojiSlots(filler, emoticons.entries);

  const auto phrases = AddSection(list, "Phrases", "Store_Phrases");
  filler.phrasesSection = phrases.section;
  phrases.section.SetActive(false);
  filler.phrases = phrases.entries;

  AddCelebrationSlot(filler, list);

  const auto boosters = AddSection(list, "Boosters", "Store_Boosters");
  filler.boostersSection = boosters.section;
  boosters.section.SetActive(false);
  filler.boosters = boosters.entries;
  // Passes the grid and not the list, so that the features' booster slots line up as cards under
  // this heading.
  navigation::FillSlot<StoreSection>(StoreSlot::Boosters, boosters.entries, filler);

  // Here only the slots start hidden. The filler gets the grids of coins and tokens but not their
  // sections, so it holds no node to hide these headings by.
  const auto coins = AddSection(list, "Coins", "Store_Coins");
  filler.coins = coins.entries;
  AddPackSlots(filler, coins.entries, kCoinPacks);
  const auto tokens = AddSection(list, "Tokens", "Store_Tokens");
  filler.tokens = tokens.entries;
  AddPackSlots(filler, tokens.entries, kTokenPacks);

  navigation::FillSlot<StoreSection>(StoreSlot::AfterPacks, list, filler);

  const auto footer = kit::Column(list, "Footer", {.gap = kit::kTight});
  filler.adsDisabledText = kit::Caption(footer, "AdsDisabled", {}, {.tone = kit::Tone::Muted});
  // The restore link has a row of its own, which can be hidden without touching the loot box link
  // below.
  filler.restoreContainer = kit::Row(footer, "Restore");
  kit::LinkButton(
      filler.restoreContainer, "RestorePurchases",
      {.label = "Store_Restore", .onClick = {filler, &StorePanelFiller::RestorePurchases}});
  kit::LinkButton(
      footer, "LootBoxes",
      {.label = "Store_LootBoxes", .onClick = {filler, &StorePanelFiller::OpenLootBoxesInfo}});

  filler.newItemBadge = BuildNewItemBadge;
  // Hangs on the panel and not on the list, so confirmations do not scroll with the page. The
  // backdrop of the celebration's preview lies in the same layer.
  filler.confirmParent = kit::Layer(panel, "Confirmations");
  filler.treskAnimationBackGround = kit::Dimmer(filler.confirmParent).Hidden().node;
}

}  // namespace tresk::store
