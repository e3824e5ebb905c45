/*
 * Builds the war chat panel and its emoji picker, and connects their widgets to the scroller and
 * line components. The panel builder puts the scroller on the list's node, gives it the line
 * templates and a measuring list, and places the paging and reversing adapters between it and the
 * list. Notes, bans and input are created next, and the scroller's Fill later decides which of
 * them show. Typed text goes out through the scroller, while the picker and the button for older
 * messages call the shared war controller directly.
 */
#include "chat/emoji/emoji_choice.h"
#include "chat/emoji/emoji_picker.h"
#include "chat/widgets/chat_pieces.h"
#include "club_wars/medieval_war/screens/medieval_war_chat.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "clubs/chat/team_chat_lines.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/model/grade_widgets.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/input_field.h"
#include "ui/kit/kit.h"
#include "ui/lists/list_companions.h"
#include "ui/lists/list_sources.h"
#include "ui/screen/container_manager.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

/// A line of the own club on the right, a rival's on the left in another colour.
void BuildLine(Node node, bool mine) {
  // Copies the built pieces into the component that fills them. The width source is not set here,
  // as only measuring cells get one, in the scroller's FakeElement.
  auto& cell = node.Add<MedievalWarChatMessageFiller>();
  const auto line =
      clubs::BuildChatLine(node, mine, mine ? clubs::ChatBubble::Card : clubs::ChatBubble::Glass);
  cell.content = line.content;
  cell.badge = line.badge;
  cell.senderName = line.senderName;
  cell.gradeIcon = line.gradeIcon;
  // The head is hidden on lines that continue a run by the same sender.
  cell.disableForContinuation = {line.head};
  cell.messageText = line.message;
  cell.emoji = line.emoji;
  cell.dateText = line.time;
}

// The row holds no link to the chat: its tap only asks the controller, and the scroller redraws
// when OnOlderMessagesLoaded is raised.
void BuildLoadMore(Node node) {
  const auto row = kit::Column(node, "More", {.padding = Insets::All(kit::kTight)});
  row.Fill();
  kit::SecondaryButton(row, "LoadMore",
                       {.label = "Teams_ChatLoadMore",
                        .icon = "up",
                        .onClick = {[] { Shared<MedievalWarController>().GetMoreChat(); }}});
}

/// Sends the emoji picked to the war chat, and closes the picker.
void SendMedievalWarEmojiMessage(const chat::ChosenEmoji& chosen) {
  // An id below 1 is no emoji to send. Returning here also leaves the picker open, since closing
  // it comes after the sending.
  if (chosen.id < 1) return;
  Shared<MedievalWarController>().SendChatMessage("", chosen.id);
  BackFromTap();
}

}  // namespace

void BuildMedievalWarChatPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Chat_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto list = kit::RecyclingList(frame, "Messages", {.gap = 4});
  auto& chat = navigation::ConnectFiller(panel, list.node.Add<MedievalWarChatScroller>());
  chat.scroller = list;
  // The identifiers have to match what a message's MessagePrefabID returns, because the scroller
  // looks templates up by it. Row heights come from GetCellViewSize.
  chat.prefabs = {
      {.cellIdentifier = clubs::TeamChatMessage::PREFAB_CHAT_ME,
       .build = [](Node node) { BuildLine(node, true); },
       .size = 100},
      {.cellIdentifier = clubs::TeamChatMessage::PREFAB_CHAT_OTHER,
       .build = [](Node node) { BuildLine(node, false); },
       .size = 100},
  };
  chat.fakeElements = ui::AddMeasuringList(list.node);
  // The calls pass through a chain: the list asks the reversing adapter, which asks the paging
  // one, which asks the chat. The chat can therefore count and index messages alone, newest first,
  // while the list shows the newest at the bottom.
  auto& paged = list.node.Add<ui::EnhancedScrollerPagedScroll>();
  paged.delegate = chat;
  paged.loadMoreButtonPrefab = {.cellIdentifier = "LoadMore", .build = BuildLoadMore, .size = 110};
  auto& reversed = list.node.Add<ui::EnhancedScrollerReversedScroll>();
  reversed.delegate = paged;
  list->SetSource(reversed);
  const auto empty = kit::EmptyState(frame, "NoMessages",
                                     {.icon = "chat",
                                      .title = "MedievalWar_Chat_Empty",
                                      .message = "MedievalWar_Chat_EmptyMessage"});
  chat.noMessage = empty.node;
  chat.noMessage.SetActive(false);

  const auto bans = kit::Column(frame, "Bans", {.gap = 4});
  chat.temporaryChatBan = kit::Caption(bans, "Temporary", "MedievalWar_Chat_BanTemporary").node;
  chat.permanentChatBan = kit::Caption(bans, "Permanent", "MedievalWar_Chat_BanPermanent").node;
  chat.chatBanTimer = kit::Countdown(bans, "BanTimer");
  // The ban widgets start hidden, so none of them shows before Fill has looked at the user's ban.
  chat.temporaryChatBan.SetActive(false);
  chat.permanentChatBan.SetActive(false);
  chat.chatBanTimer->GetNode().SetActive(false);

  // The row and its field are kept apart because they are hidden for different reasons: the grade
  // rules the whole row, a ban only the field.
  const auto [input, field] =
      chat::BuildChatInputRow(frame, {.placeholder = "MedievalWar_Chat_Hint",
                                      .onEmoji = {chat, &MedievalWarChatScroller::EmojiButton},
                                      .onEndEdit = {chat, &MedievalWarChatScroller::OnEndEdit}});
  chat.inputField = field;
  auto& allowed = input.node.Add<clubs::EnabledIfGradeDependentAuthorization>();
  allowed.authorizationNeeded = {clubs::GradeDependentAuthorization::SendMedievalWarChat};
  chat.inputArea = allowed;
  const auto low = kit::Caption(frame, "LowGrade", "MedievalWar_Chat_LowGrade");
  auto& denied = low.node.Add<clubs::DisabledIfGradeDependentAuthorization>();
  // Must name the same authorization as the input row. Fill hands both components the same grade,
  // so the caption takes the row's place exactly when the grade is too low.
  denied.authorizationNeeded = {clubs::GradeDependentAuthorization::SendMedievalWarChat};
  chat.lowGrade = denied;
}

void BuildMedievalWarEmojiChatPanel(Node popup) {
  chat::BuildEmojiPickerPanel(popup, SendMedievalWarEmojiMessage);
}

}  // namespace tresk::club_wars
