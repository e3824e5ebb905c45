/*
 * Builds the chat's part of a table scene in code: the balloons at the seats, the chat button with
 * its counter, and the popup with conversation, tabs and input. `InstallTableChat` registers the
 * builders, and `BindChatService` decides which chat service the scene resolves. Within the popup
 * one `GameChatUI` is shared: both tabs use it as their master, the emoji grid sends through it,
 * and the input field reports to it. Containers lay out their children in the order they are
 * added, so the order of the build calls is also the order on screen. The moderation slot is
 * filled last, once all its places exist.
 */
#include "chat/emoji/emoji_picker.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/table/chat_button.h"
#include "chat/table/chat_conversation.h"
#include "chat/table/chat_receiver.h"
#include "chat/table/chat_services.h"
#include "chat/table/game_chat_ui.h"
#include "chat/table/player_balloon.h"
#include "chat/table/table_chat.h"
#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/join/game_session_provider.h"
#include "match/match_extension.h"
#include "match/rooms/i_current_room.h"
#include "match/table/table_slots.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"
#include "ui/objects/selectors.h"
#include "ui/screen/container_manager.h"
#include "ui/tabs/tabs_controller.h"
#include "ui/time/timer_controller.h"

namespace tresk::chat {

namespace {

constexpr float kEmojiCell = 96;
constexpr float kPageHeight = 410;
/// Two lines of another player, each an emoji under its sender's name, one under the other.
constexpr float kConversationHeight = 350;
/// The title of each part of a tab's page.
constexpr kit::LabelOptions kSectionTitle{.tone = kit::Tone::Muted, .oneLine = true};

// The offset runs from the anchor to the balloon's centre, with y pointing up: the right seat's
// {-230, 330} lies 230 inward from the right edge and 330 above its middle.
struct BalloonPlace {
  Vector2 anchor;
  Vector2 offset;
  PlayerPosition position;
};
// By seat: near, right, far, left.
constexpr BalloonPlace kBalloons[] = {
    {anchor::kBottomLeft, {260, 480}, PlayerPosition::Bottom},
    {anchor::kRight, {-230, 330}, PlayerPosition::Right},
    {anchor::kTopLeft, {330, -150}, PlayerPosition::Top},
    {anchor::kLeft, {230, 330}, PlayerPosition::Left},
};

/// What a table draws over its cards.
Node Above(const Node& node, int order) {
  // The canvas takes an order of its own among the cards. The chat layer uses 2 and the balloons
  // 3, so a balloon is drawn over the chat button where they meet.
  node.Add<Canvas>(Sorting{"Cards", order}, CanvasMode::World).overrideSorting = true;
  return node;
}

// Gives a balloon its hidden bubble with three alternative views: emoji, phrase by key, and free
// text. The styles select a view by its component type, so each view node needs its own component
// and a place in `modes.children`.
Handle<PlayerBalloon> BuildBalloon(PlayerBalloon& balloon, const Node& node) {
  const auto bubble = kit::Balloon(node, "Bubble", 300).At(anchor::kCenter);
  kit::Appear(bubble);
  bubble.node.SetActive(false);
  balloon.bubble = bubble.node;
  auto& modes = bubble.Add<ui::ActiveChildSelector>();
  balloon.modeSelector = modes;
  const Node emoji = kit::Column(bubble, "Emoji").node;
  emoji.Add<EmojiChatBalloon>().emoji = BuildAnimatedEmoji(emoji, kEmojiCell);
  const auto phrase = kit::Body(bubble, "Phrase");
  phrase.node.Add<TextChatBalloon>().textComponent = phrase;
  const auto text = kit::Body(bubble, "Text");
  text.node.Add<UntranslatedTextBalloon>().text = text;
  modes.children = {emoji, phrase.node, text.node};
  // No view is chosen until a style fills the balloon.
  modes.Select(-1);
  return balloon;
}

Node BalloonNode(const Node& seat, const BalloonPlace& place, const std::string& name) {
  const Node node = seat.AddChild(name);
  node.Place(place.anchor, place.offset, {300, 120});
  node.SetPivot(anchor::kCenter);
  // The position is written again after the pivot has changed, so that the offset is measured to
  // the centre of the 300 by 120 box.
  node.SetAnchoredPosition(place.offset);
  return Above(node, 3);
}

// `T` has to be `PlayerBalloon` or derive from it, as `BuildBalloon` fills the fields of that
// base.
template <class T>
T& AddBalloonView(const Node& node, PlayerPosition position) {
  auto& balloon = node.Add<T>();
  balloon.playerPosition = position;
  BuildBalloon(balloon, node);
  return balloon;
}

void BuildPhraseCell(Handle<GameChatUI> master, Node parent, const Ref<ChatElement>& element,
                     const std::string& prefix) {
  const auto phrase = element.As<TextChat>();
  // An element of the other kind gets no cell at all.
  if (!phrase) return;
  auto button = kit::SecondaryButton(parent, Format("{0}_{1}", prefix, element->id),
                                     {.label = phrase->phrase, .small = true});
  auto& view = button.node.Add<TextChatView>();
  // The label must be set before `Configure`, which writes the translated phrase into it. Until
  // then the button carries the phrase as given.
  view.display = button.label;
  view.Configure(
      element, {*master, [master](Ref<ChatElement> tapped) { master->OnChatButtonClick(tapped); }});
  button->onClick.Subscribe(view, &ChatElementView::OnClick);
}

void BuildEmojiCellView(Handle<GameChatUI> master, Node parent, const Ref<ChatElement>& element,
                        const std::string& prefix) {
  const auto emoji = element.As<EmojiChat>();
  if (!emoji) return;
  const auto cell = kit::Area(parent, Format("{0}_{1}", prefix, element->id), {84, 84});
  auto& view = cell.node.Add<EmojiChatView>();
  // Assigned before `Configure`, which otherwise logs an error and leaves the cell without its
  // picture.
  view.image = kit::Icon(cell, "Picture", {.size = 76});
  view.Configure(
      element, {*master, [master](Ref<ChatElement> tapped) { master->OnChatButtonClick(tapped); }});
  kit::Tappable(cell, {view, &ChatElementView::OnClick});
}

/// The match chat's send: the emoji goes out as a chat move.
void SendGameEmojiMessage(const ChosenEmoji& chosen) {
  // A choice that lacks its chat or its element sends nothing. A complete one takes the same path
  // as a tapped cell, so it also enters the recents and the statistics.
  if (chosen.gameChatUI && chosen.element) chosen.gameChatUI->OnChatButtonClick(chosen.element);
}

Handle<EmojiChatPanelElementFiller> BuildDeckCell(Node parent, const std::string& name) {
  return BuildEmojiPickerCell(parent, name, kEmojiCell, SendGameEmojiMessage);
}

/// A tab's page: its recent elements go into `body`, above its packs. The phrases' row starts
/// with its title; the emoji's stand under theirs, as every part of the emoji's page does.
GameChatTabView& BuildTab(const Node& page, const Node& body, Handle<GameChatUI> master,
                          bool phrases) {
  // The cast gives both branches a common type; references to the two sibling tab classes would
  // not convert to each other.
  GameChatTabView& tab =
      phrases ? static_cast<GameChatTabView&>(page.Add<TextTabView>()) : page.Add<EmojiTabView>();
  tab.master = master;
  const auto recentRow =
      phrases ? kit::Row(body, "RecentRow", {.gap = kit::kTight, .align = anchor::kLeft})
              : kit::Column(body, "RecentRow", {.gap = kit::kTight});
  kit::Caption(recentRow, "RecentTitle", "Chat_Recent", kSectionTitle);
  tab.recentHolder =
      kit::Row(recentRow, "Recents",
               {.gap = kit::kTight, .align = phrases ? anchor::kLeft : anchor::kCenter});
  tab.recentRow = recentRow.node;
  const std::string cells = phrases ? "Phrase" : "Emoji";
  // The tab keeps this function and calls it at every rebuild, so it captures the tab by reference
  // and reads `recentHolder` at that moment.
  tab.elementPrefab = [master, phrases, &tab](Node parent, const Ref<ChatElement>& element) {
    // The prefix keeps names apart when one element stands in both holders: phrase 7 becomes
    // "Recent_7" above and "Phrase_7" below.
    const std::string prefix =
        parent == tab.recentHolder ? "Recent" : (phrases ? "Phrase" : "Emoji");
    phrases ? BuildPhraseCell(master, parent, element, prefix)
            : BuildEmojiCellView(master, parent, element, prefix);
  };
  // `contentHolder` is still unset here. The caller assigns it, because the grid for the packs
  // comes below the recents and differs from tab to tab.
  return tab;
}

/// A line of the conversation in its bubble: the player's own at the right, the others' at the
/// left under their names.
void BuildComic(Node comic, bool own) {
  auto& view = comic.Add<ChatConversationComic>();
  view.defaultHeight = 72;
  const auto row =
      kit::AsRow(comic, {.gap = kit::kTight, .align = own ? anchor::kRight : anchor::kLeft});
  const auto bubble = kit::Card(row, "Bubble", {.gap = 4});
  const auto align = own ? kit::Align::Right : kit::Align::Left;
  // Name, phrase and emoji all start hidden, so a new line shows only the parts that are later
  // revealed for its message.
  view.playerName = kit::Caption(bubble, "Name", {},
                                 {.tone = own ? kit::Tone::Muted : kit::Tone::Gold, .align = align})
                        .Hidden();
  view.phrase = kit::Body(bubble, "Phrase", {}, {.align = align}).Hidden();
  view.emojiArea = kit::Area(bubble, "EmojiArea", {72, 72}).Hidden().node;
  view.emoji = kit::Icon(view.emojiArea, "Emoji", {.size = 72});
}

/// The conversation of the match, newest at the bottom.
void BuildTableConversation(Node popup, const kit::Frame& card, TableChatPlaces& places) {
  auto& conversation = popup.Add<ChatConversationUI>();
  const auto scroll =
      kit::ScrollList(card, "Conversation", {.gap = kit::kTight}).Height(kConversationHeight);
  // The lines that came while the chat was closed end with the newest in sight.
  scroll.node.Add<ChatConversationEnd>().conversation = conversation;
  places.conversation = scroll.node;
  conversation.scrollRect = scroll;
  conversation.messagesContainer = scroll;
  conversation.emptyHint =
      kit::Caption(scroll, "Empty", "Chat_Empty", {.tone = kit::Tone::Muted}).node;
  // Right means the player's own line and left another player's. The two must agree with the `own`
  // flag, which also sets the alignment and the colour of the name.
  conversation.rightComicPrefab = [](Node comic) { BuildComic(comic, true); };
  conversation.leftComicPrefab = [](Node comic) { BuildComic(comic, false); };
}

/// The page of the emoji, one list that scrolls, each part under its title: the deck's (and the
/// owned emojis beyond it), the recent ones, then every emoji of the packs.
void BuildEmojiPage(Node emojiPage, TableChatPanel& panel, GameChatUI& chat) {
  kit::place::Fix(emojiPage, 1, kPageHeight);
  auto& grid = emojiPage.Add<EmojiChatGridFiller>();
  grid.gameChatUI = chat;
  // The panel passes its focus changes on to this grid, so it needs the handle.
  panel.emojiGrid = grid;
  const auto list = kit::ScrollList(emojiPage, "EmojiList", {.gap = kit::kTight}).Grow();
  kit::Caption(list, "DeckTitle", "Customization_Deck", kSectionTitle);
  const auto deckGrid = [](Node parent, std::string name) {
    return kit::Grid(parent, std::move(name),
                     {.cell = {kEmojiCell, kEmojiCell}, .columns = 4, .gap = kit::kTight});
  };
  const auto deck = deckGrid(list, "Deck");
  grid.staticSection = deck.node;
  // Eight slots in four columns make two rows of the deck.
  for (int slot = 0; slot < 8; ++slot) {
    grid.elementFillers.Add(BuildDeckCell(deck, Format("Emoji_{0}", slot)));
  }
  // With more owned emojis than the deck holds, the deck again, then the others under theirs.
  const auto more = kit::Column(list, "More", {.gap = kit::kTight}).Hidden();
  grid.scrollSection = more.node;
  const auto moreDeck = deckGrid(more, "Cells");
  // A second set of eight cells is needed because the first belongs to the static section, and
  // this one to the section that also holds the other owned emojis.
  for (int slot = 0; slot < 8; ++slot) {
    grid.elementScrollFillers.Add(BuildDeckCell(moreDeck, Format("Emoji_{0}", slot)));
  }
  kit::Caption(more, "OthersTitle", "Chat_EmojiOthers", kSectionTitle);
  grid.scrollGridContainer = deckGrid(more, "Others").node;
  grid.emojiPlaceholder = [](Node parent) {
    // The name uses the child count before the new cell is added: the first is "More_0", the next
    // "More_1".
    return BuildDeckCell(parent, Format("More_{0}", parent.ChildCount()));
  };
  // Called at this point so that the recent row lands between the deck and the title of all
  // emojis. The list itself is passed as the body, so the recents scroll along with the rest.
  auto& emojiTab = BuildTab(emojiPage, list, chat, false);
  kit::Caption(list, "AllTitle", "Teams_EmojiAll", kSectionTitle);
  emojiTab.contentHolder =
      kit::Grid(list, "Emojis", {.cell = {84, 84}, .columns = 6, .gap = kit::kTight}).node;
}

/// The typed line: its field, send and edit, which the ban of the chat takes the place of.
void BuildTableChatInput(Node popup, const kit::Frame& card, TableChatPanel& panel,
                         GameChatUI& chat, TableChatPlaces& places) {
  auto& input = popup.Add<ChatInputManager>();
  panel.chatInput = input;
  const auto inputRow = kit::Row(card, "Input", {.gap = kit::kTight, .align = anchor::kRight});
  input.inputFieldContainer = inputRow.node;
  const auto field =
      kit::TextField(inputRow, "Field", {.placeholder = "Chat_Placeholder", .limit = 60}).Grow();
  input.panel = field.node;
  chat.input = field;
  input.inputField = field;
  // The field has two listeners: the input strips characters and swaps the send and edit buttons,
  // while the chat remembers the text in case the edit is canceled.
  field->onValueChanged.Subscribe(input, &ChatInputManager::OnInputChanged);
  field->onValueChanged.Subscribe(chat, &GameChatUI::OnInputChanged);
  // The text is sent before the closing panel empties the field.
  field->onEndEdit.Subscribe(chat, &GameChatUI::OnEndEdit);
  field->onEndEdit.Subscribe(input, &ChatInputManager::OnEndEdit);
  const auto send = kit::IconButton(inputRow, "Send",
                                    {.icon = "send",
                                     .hue = kit::Hue::Green,
                                     .size = 72,
                                     .onClick = {chat, &GameChatUI::SendUntranslatedMessage}});
  input.okButton = send.node;
  // Send and edit take turns in the same row. The field starts empty, so edit is the one in view.
  send.node.SetActive(false);
  const auto edit = kit::IconButton(
      inputRow, "Edit",
      {.icon = "edit", .size = 72, .onClick = {input, &ChatInputManager::TogglePanel}});
  input.editButton = edit.node;
  edit.node.Add<ChatEditButtonHover>().input = input;
  // Matches `visible`, which starts false in `ChatInputManager`. `SetVisible` ignores an equal
  // value, so a field left showing here could not be hidden by `SetVisible(false)`.
  field.node.SetActive(false);

  // Hidden until `ChatInputManager::OnEnable` finds a ban. That method does nothing unless the
  // container and both notices, temporary and permanent, are set.
  const auto ban = kit::Well(card, "ChatBan", {.gap = kit::kTight}).Hidden();
  input.chatBanContainer = ban.node;
  places.blockedTab = kit::Layer(card, "Blocked").Hidden().node;
  input.temporaryChatBan = kit::Column(ban, "Temporary", {.gap = kit::kTight}).node;
  kit::Body(input.temporaryChatBan, "Label", "Chat_BannedTemporary");
  const auto countdown = kit::Countdown(input.temporaryChatBan, "Countdown");
  input.chatBanTimer = countdown;
  input.permanentChatBan = kit::Body(ban, "Permanent", "Chat_BannedPermanent").node;
}

void BuildChatPanel(Node popup) {
  auto& panel = popup.Add<TableChatPanel>();
  navigation::ConnectFiller(popup, panel);
  const auto card = kit::PopupCard(popup, {.title = "Chat_Title", .width = 680});
  // Whole above the banner, also on a short window.
  popup.Find("Screen").Add<ui::NewContainerManager>();
  // Created before the tabs and the input, as all of them are given a reference to it.
  auto& chat = popup.Add<GameChatUI>();

  TableChatPlaces places{.popup = popup};
  places.lockRow = kit::Row(card, "LockRow", {.align = anchor::kRight}).node;
  places.lockBox = kit::Column(card, "LockBox").Hidden().node;
  BuildTableConversation(popup, card, places);

  // The panel stores the chosen tab by index under "LastChatTab" and falls back to 0, the phrases.
  // Changing the order here would make a stored index open the other tab.
  const auto tabs = kit::Tabs(card, "Tabs",
                              {{.name = "PhrasesTab", .label = "Chat_Phrases"},
                               {.name = "EmojiTab", .label = "Chat_Emoji"}});
  panel.tabs = tabs;
  places.tabs = tabs.node;
  const Node phrasesPage = tabs.pages[0];
  // Both pages keep one height, so that the popup does not grow as the recent row appears.
  kit::place::Fix(phrasesPage, 1, kPageHeight);
  // The page is also the body here, so the recent phrases stay in place above the list while only
  // the packs scroll.
  auto& phraseTab = BuildTab(phrasesPage, phrasesPage, chat, true);
  const auto phraseList = kit::ScrollList(phrasesPage, "PhraseList").Grow();
  phraseTab.contentHolder =
      kit::Grid(phraseList, "Phrases", {.cell = {276, 64}, .columns = 2, .gap = kit::kTight}).node;
  BuildEmojiPage(tabs.pages[1], panel, chat);

  places.baseTab = kit::Layer(card, "Base").Hidden().node;
  BuildTableChatInput(popup, card, panel, chat, places);
  // Must stay after all the builders: the part receives `places` as it is now, and `blockedTab` is
  // set only while the input is built.
  navigation::FillSlot<TableChatPart>(TableChatSlot::Moderation, popup, places);
}

}  // namespace

void BindChatService(Container& container, bool online, bool tutorial) {
  // A tutorial gets neither binding. `GameChatUI` then finds no service and sends nothing, and
  // `ChatButtonAllowed` returns false.
  if (tutorial) return;
  // The lambda runs on a later resolve, after this function has returned, so it captures `online`
  // by value and takes the room and the session from the container it is given.
  container.BindLazy<IChatService>([online](Container& scene) -> Ref<IChatService> {
    const Ref<match::ICurrentRoom> room = scene.Resolve<match::ICurrentRoom>().Lock();
    if (online) {
      return MakeRef<OnlineChat>(scene.Resolve<match::GameSessionProvider>().Lock(), room);
    }
    return MakeRef<OfflineChat>(room);
  });
  container.BindLazy<IChatDeserializer>([](Container&) -> Ref<IChatDeserializer> {
    const auto packs = ServiceLocator::ChatPackInitializer();
    // Without an initializer the deserializer works on a newly made config rather than a null one.
    return MakeRef<ChatDeserializer>(packs ? packs->chatPackConfig : MakeRef<ChatPackConfig>());
  });
}

void BuildSeatBalloons(Node seat, int seatIndex) {
  // The index is not checked and must lie between 0 and 3, the four entries of `kBalloons`.
  const BalloonPlace& place = kBalloons[seatIndex];
  auto& normal = AddBalloonView<PlayerBalloon>(BalloonNode(seat, place, "Balloon"), place.position);
  // Each seat gets both balloons at the same spot, since the game mode is read only when the
  // balloon is injected. On start the second one either replaces the normal balloon or removes
  // itself, which is why it needs the handle to it.
  auto& four = AddBalloonView<TreskonePlayerBalloon>(BalloonNode(seat, place, "TreskoneBalloon"),
                                                     place.position);
  four.normalBaloon = normal;
}

void BuildTableChat(Node screen) {
  const Node layer = Above(kit::Layer(screen, "Chat"), 2);
  auto& receiver = layer.Add<ChatReceiver>();
  // Within the rim, beside the middle's right column and below a side hand of ten cards: the table
  // fades it out while a card of a full middle lies under it on a narrow window.
  const auto button = kit::IconButton(layer, "ChatButton", {.icon = "chat", .size = 80})
                          .At(anchor::kRight, {-52, -190});
  auto& navigate = button.node.Add<NavigateToTableChatPanel>();
  button->onClick.Subscribe(navigate, &NavigateToTableChatPanel::Navigate);
  auto& counter = button.node.Add<ChatButtonCounter>();
  const auto badge = kit::Badge(button, "Count", kit::Literal("0"));
  counter.counter = badge.node;
  counter.counterLabel = badge;
  counter.navHelper = navigate;
  // The badge is built with a literal "0" and stays out of sight until there is something to
  // count.
  badge.node.SetActive(false);
  receiver.chatCounter = counter;
  // The receiver starts with an empty list. The seats are built separately, and
  // `TreskonePlayerBalloon::Start` asks the receiver to collect their balloons.
  receiver.balloons.Clear();
}

bool ChatButtonAllowed(Container& container) {
  const auto room = container.TryResolve<match::ICurrentRoom>();
  const auto table = room ? room->Table() : nullptr;
  // All conditions must hold: a room with a table, chat enabled and not hidden there, and a chat
  // service bound. A missing room or table counts as not allowed.
  return table && table->ChatEnabled() && !table->HideChat() &&
         container.TryResolve<IChatService>();
}

void InstallTableChat(AppBuilder& app) {
  navigation::AddPopup(app, kTableChatPanel, BuildChatPanel, {.scene = "Game"});
  app.Add(match::MatchExtension{.bindTable = BindChatService});
  app.Add(match::TablePiece{.slot = match::TableSlot::Seat, .build = BuildSeatBalloons});
  // The screen builder is also passed an index, which has no meaning for the single chat layer and
  // is dropped.
  app.Add(match::TablePiece{.slot = match::TableSlot::Screen,
                            .build = [](Node screen, int) { BuildTableChat(screen); }});
}

}  // namespace tresk::chat
