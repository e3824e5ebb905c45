/*
 * Shows the war chat as a recycled list and fills its lines. The scroller takes its messages from
 * the war controller's context, newest at index 0, and passes them to the list through
 * GetCellViewSize and GetCellView. Each line is measured first in a cell from a separate list,
 * with its height kept in CellSize, and later drawn in a visible cell. A visible line waits for
 * its sender's profile, so a request counter tells a late answer from the current one. Opening the
 * chat defers its reload to LateUpdate, while a new message reloads the list at once.
 */
#include "club_wars/medieval_war/screens/medieval_war_chat.h"

#include "chat/filter/censorship.h"
#include "cloud/users/user_data_manager.h"
#include "clubs/chat/chat_line_emoji.h"
#include "clubs/chat/team_chat_scroller.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/team_data.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversation_panel.h"
#include "social/moderation/ban_hammer_controller.h"
#include "ui/badge/user_info_panel.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

constexpr char kWarChat[] = "MEDIEVALWAR_CHAT";

MedievalWarController& War() { return Shared<MedievalWarController>(); }

void SetLabel(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(Text::Literal(text));
}

// A controller that is not initialised comes back as an empty handle, so callers need a single
// test. Both callers treat an empty handle as no ban.
Handle<social::BanHammerController> Bans() {
  const auto bans = ServiceLocator::BanHammerController();
  return bans && bans->Initialized() ? bans : Handle<social::BanHammerController>();
}

}  // namespace

// A line.

void MedievalWarChatMessageFiller::Fill(const clubs::TeamChatMessage& message,
                                        const clubs::TeamData&) {
  // The message is copied because the coroutine can resume after the caller's reference has gone.
  // The raised counter makes answers still pending for this cell's earlier line stale.
  FillWithSender(MakeRef<clubs::TeamChatMessage>(message), ++profileRequest_).Forget();
}

Task<> MedievalWarChatMessageFiller::FillWithSender(Ref<clubs::TeamChatMessage> message,
                                                    int request) {
  const auto user = co_await Settled(War().GetUserTeam(message->fromId));
  // Cells are recycled: if the cell was filled again or cleared during the wait, this answer
  // belongs to a line it no longer shows and would overwrite the new one.
  if (request != profileRequest_) co_return;
  // A sender whose profile does not come still has their line read, without the badge.
  Fill(*message, user ? user.Value() : Ref<data::TreskUser>());
}

void MedievalWarChatMessageFiller::Fill(const clubs::TeamChatMessage& message,
                                        const Ref<data::TreskUser>& user) {
  // A continuation line skips the badge altogether. For other lines a profile in hand is used
  // directly, and without one the user data manager is asked by sender id, provided the id is not
  // empty.
  if (!message.IsMessageContinuation && badge) {
    if (user) {
      badge->Fill(user);
    } else if (const auto users = ServiceLocator::UserDataManager();
               users && !message.fromId.empty()) {
      // This second lookup takes a number of its own, so a later Fill or Clear also voids its
      // answer. The rest of the line is filled without waiting for it.
      const int request = ++profileRequest_;
      users->GetUser(message.fromId)
          .Then(this,
                [this, request](const Ref<data::TreskUser>& found) {
                  if (request == profileRequest_ && badge && found) badge->Fill(found);
                })
          .Forget();
    }
  }
  SetLabel(senderName, data::TreskUser::FormatUserName(message.who));
  // A sender without a profile or a club passes an empty grade rather than skipping the call, so
  // the icon is not left with the grade of the cell's previous line.
  clubs::ShowGradeIcon(gradeIcon, user && user->HasTeam()
                                      ? Optional<data::TeamGrade>(user->Team().Grade())
                                      : Optional<data::TeamGrade>());
  ShowBody(message.message, false);
  SetLabel(dateText,
           Format(Localization::TextOr("Teams_ChatMessageDateSentFormat", "{0:dd/MM HH.mm}"),
                  message.Sent()));
  for (const Node& node : disableForContinuation) Show(node, !message.IsMessageContinuation);
  // The layout is rebuilt last, once the texts are set and the continuation nodes are shown or
  // hidden, since all of these change the content's size.
  if (content) Layout::RebuildNow(content);
}

// Switches the line between text and emoji. Each branch deals with both bodies, because a reused
// cell may still show the other kind. When measuring, the text goes in uncensored and the emoji is
// told that it is only being measured.
void MedievalWarChatMessageFiller::ShowBody(const std::string& text, bool measuring) {
  if (!clubs::ChatLineEmoji::IsToken(text)) {
    if (emoji) emoji->Hide();
    Show(messageText->GetNode(), true);
    return SetLabel(messageText, measuring ? text : chat::Censorship::Censor(text));
  }
  Show(messageText->GetNode(), false);
  const auto id = clubs::TeamChatMessage::EmojiId(text);
  if (!emoji) return;
  // "%%" around no number shows no body.
  if (!id) return emoji->Hide();
  emoji->Show(*id, measuring);
}

void MedievalWarChatMessageFiller::ActivateEmoji(const chat::AnimatedEmojiTemplate& animated) {
  if (emoji) emoji->Activate(animated);
}

void MedievalWarChatMessageFiller::ResetEmojiPool() {
  if (emoji) emoji->ResetPool();
}

// Fills a cell for measuring only: the badge and grade are left alone, no profile is requested,
// and a fixed date stands in for the formatted one. What changes the height in Fill must be
// mirrored here, or the measured size will not match the drawn line.
void MedievalWarChatMessageFiller::FakeFill(const clubs::TeamChatMessage& message,
                                            const clubs::TeamData&) {
  SetLabel(senderName, data::TreskUser::FormatUserName(message.who));
  ShowBody(message.message, true);
  SetLabel(dateText, "00/00 00.00");
  for (const Node& node : disableForContinuation) Show(node, !message.IsMessageContinuation);
}

float MedievalWarChatMessageFiller::CalculateSize() {
  if (!content) return 0;
  // The width has to be set before the layout is rebuilt, because the text wraps to it and the
  // wrapping decides the height.
  if (widthSource) GetNode().SetWidth(widthSource->GetNode().Size().x);
  Layout::RebuildNow(GetNode());
  return Layout::PreferredSize(content, 1);
}

void MedievalWarChatMessageFiller::Clear() {
  // Voids profile answers still on their way, which would otherwise fill the badge of a cleared
  // cell.
  ++profileRequest_;
  if (badge) badge->ClearUI();
  SetLabel(dateText, "");
  SetLabel(messageText, "");
  SetLabel(senderName, "");
  if (emoji) emoji->Clear();
}

// The list.

void MedievalWarChatScroller::Awake() {
  // Only templates present when this runs can be found later; for other identifiers GetCellView
  // returns an empty handle. If an identifier appears twice, the last template wins.
  for (const auto& prefab : prefabs) prefabsById_[prefab.cellIdentifier] = prefab;
}

void MedievalWarChatScroller::OnEnable() {
  auto& war = War();
  war.OnNewMessageReceived.Subscribe(this, &MedievalWarChatScroller::NewMessageReceived);
  war.OnOlderMessagesLoaded.Subscribe(this, &MedievalWarChatScroller::OlderMessagesLoaded);
  if (!scroller) return;
  scroller->onScrolled.Subscribe(this, &MedievalWarChatScroller::ScrollerScrolled);
  scroller->onCellVisibilityChanged.Subscribe(this,
                                              &MedievalWarChatScroller::CellViewVisibilityChanged);
}

void MedievalWarChatScroller::OnDisable() {
  auto& war = War();
  war.OnNewMessageReceived.Unsubscribe(*this);
  war.OnOlderMessagesLoaded.Unsubscribe(*this);
  if (!scroller) return;
  scroller->onScrolled.Unsubscribe(*this);
  scroller->onCellVisibilityChanged.Unsubscribe(*this);
}

// Takes over a context when the chat opens. The list is only marked dirty here and is reloaded in
// LateUpdate with all heights measured anew.
void MedievalWarChatScroller::Fill(Ref<MedievalWarContext> context) {
  if (!context) return;
  const auto grade = clubs::CurrentUserGrade();
  if (inputArea) inputArea->SetActive(grade, data::TeamGrade::None);
  if (lowGrade) lowGrade->SetActive(grade, data::TeamGrade::None);
  messages =
      context->messageData ? context->messageData->messages : List<Ref<clubs::TeamChatMessage>>();
  dirty = true;
  forceResize = true;
  Show(noMessage, messages.IsEmpty());
  // Index 0 is the newest message. It is reported as the last one read only if it has an id.
  if (!messages.IsEmpty() && !messages[0]->id.empty()) War().SetChatLastMessageId(messages[0]->id);
  const auto bans = Bans();
  const bool banned = bans && bans->IsBannedFromChat();
  const bool permanent = banned && bans->IsChatBanPermanent();
  if (inputField) Show(inputField->GetNode(), !banned);
  if (chatBanTimer) Show(chatBanTimer->GetNode(), banned);
  // While a ban lasts exactly one of the two notes shows, and the countdown starts only for a
  // temporary ban with a known end.
  Show(temporaryChatBan, banned && !permanent);
  Show(permanentChatBan, banned && permanent);
  if (banned && !permanent && chatBanTimer) {
    const auto ban = bans->GetContext().ChatBanData();
    const auto end = ban ? ban->BanEndTime() : Optional<DateTime>();
    if (end) {
      chatBanTimer->Initialize(*end, {}, true);
      chatBanTimer->StartTimer();
    }
  }
}

void MedievalWarChatScroller::LateUpdate() {
  // Heights depend on the list's width, so the reload waits for a viewport with a size. The dirty
  // flag stays set until then, and the check repeats each frame.
  if (!dirty || (scroller && scroller->ViewportSize() <= 0)) return;
  ReloadScroller(forceResize);
  dirty = false;
  forceResize = false;
}

void MedievalWarChatScroller::ReloadScroller(bool resize) {
  if (resize) {
    // A size of zero or less means not measured, so -1 makes GetCellViewSize measure the line
    // again.
    for (const auto& message : messages) message->CellSize = -1;
  }
  if (!scroller) return;
  scroller->ReloadData(1);
  // Keeps the distance from the bottom, so lines added above do not move the view. With 500 left
  // below and a content size grown from 2000 to 2600, the position goes from 1500 to 2100.
  scroller->SetScrollPosition(scroller->ScrollSize() - lastScrollPosBottom);
}

void MedievalWarChatScroller::NewMessageReceived() { Refresh().Forget(); }

Task<> MedievalWarChatScroller::Refresh() {
  const auto context = (co_await War().GetContext()).As<MedievalWarContext>();
  if (!context) co_return;
  // Read before the reload, because ScrollerScrolled overwrites the field whenever the list
  // reports a scroll.
  const float fromBottom = lastScrollPosBottom;
  messages =
      context->messageData ? context->messageData->messages : List<Ref<clubs::TeamChatMessage>>();
  if (scroller) {
    scroller->ReloadData(0);
    // New lines come in at the bottom, so keeping the offset from the top leaves the lines being
    // read in place.
    scroller->SetScrollPosition(lastScrollPosTop);
  }
  Show(noMessage, messages.IsEmpty());
  if (messages.IsEmpty()) co_return;
  // A line that arrives on the open chat is read there, as those it opened on.
  if (!messages[0]->id.empty()) War().SetChatLastMessageId(messages[0]->id);
  // Jumps to the newest line if the user sent it or was already near the end. With the default
  // limit of 400, a reader 350 from the bottom is taken along, while one 900 up stays put.
  if (messages[0]->fromId == data::CurrentUserId() || fromBottom <= maxDistanceFromBottomToJump) {
    ScrollToLatestMessage();
  }
}

void MedievalWarChatScroller::OlderMessagesLoaded(bool) {
  ReloadScroller(false);
  Show(noMessage, messages.IsEmpty());
}

void MedievalWarChatScroller::ScrollToLatestMessage() {
  clubs::JumpToLatestChatLine(scroller, messages.IsEmpty(), scrollAnimationTime);
}

void MedievalWarChatScroller::ScrollerScrolled(float position) {
  lastScrollPosTop = position;
  lastScrollPosBottom = scroller ? scroller->ScrollSize() - position : 0;
}

void MedievalWarChatScroller::CellViewVisibilityChanged(ListCell& cell) {
  clubs::ReleaseHiddenChatCell(cell);
}

// Returns the measuring cell for a template, built on first use and then kept, so one cell per
// identifier serves all measurements. A war chat line also gets the real list as its width source.
Handle<ui::AbstractTeamChatPrefab> MedievalWarChatScroller::FakeElement(const std::string& id) {
  if (const auto found = fakesById_.find(id); found != fakesById_.end()) return found->second;
  const auto prefab = prefabsById_.find(id);
  if (prefab == prefabsById_.end() || !fakeElements) return {};
  const auto fake = fakeElements->GetCellView(prefab->second).Cast<ui::AbstractTeamChatPrefab>();
  if (auto* line = dynamic_cast<MedievalWarChatMessageFiller*>(fake.Get())) {
    line->widthSource = scroller;
  }
  fakesById_[id] = fake;
  return fake;
}

// A line continues a run when the next older message, at index + 1, has the same sender. For
// senders B, A, A, C from index 0, only index 1 is a continuation; index 2 opens A's run and keeps
// its head.
void MedievalWarChatScroller::UpdateMessageContinuation(int index) {
  auto& message = *messages[index];
  message.IsMessageContinuation =
      index + 1 < messages.Count() && messages[index + 1]->fromId == message.fromId;
}

// Tells whether a war chat line is the last of its sender's run, looking at the newer neighbour at
// index - 1. For senders B, A, A, C, all of the war chat type, this holds for indexes 0, 1 and 3.
bool MedievalWarChatScroller::NextMessageDifferentUser(int index) const {
  const auto& message = *messages[index];
  if (message.type != kWarChat) return false;
  if (index == 0) return true;
  const auto& newer = *messages[index - 1];
  return newer.type == kWarChat && newer.fromId != message.fromId;
}

float MedievalWarChatScroller::GetCellViewSize(ListView&, int index) {
  auto& message = *messages[index];
  if (message.CellSize <= 0) {
    // The flag must be current before measuring, since FakeFill hides the head of a continuation
    // line and so makes it shorter.
    UpdateMessageContinuation(index);
    const auto fake = FakeElement(message.MessagePrefabID());
    if (!fake) return minimumCellHeight;
    fake->FakeFill(message, {});
    message.CellSize = fake->CalculateSize();
  }
  if (message.IsMessageContinuation) return message.CellSize;
  // The minimum applies to a run of a single line: measured at 90, it gets the default 140. A
  // continuation, or a first line with more of its run below, keeps its 90.
  return NextMessageDifferentUser(index) ? std::max(minimumCellHeight, message.CellSize)
                                         : message.CellSize;
}

Handle<ListCell> MedievalWarChatScroller::GetCellView(ListView& list, int index) {
  const auto& message = *messages[index];
  const auto prefab = prefabsById_.find(message.MessagePrefabID());
  if (prefab == prefabsById_.end()) return {};
  const auto cell = list.GetCellView(prefab->second);
  if (const auto line = cell.Cast<ui::AbstractTeamChatPrefab>()) {
    // Set before Fill, which copies the message together with this flag.
    UpdateMessageContinuation(index);
    line->Fill(message, {});
  }
  return cell;
}

void MedievalWarChatScroller::OnEndEdit(const std::string& text) {
  if (!inputField) return;
  const auto status = inputField->Keyboard();
  // Editing can end while the keyboard is still up, and the draft is kept then. Once it is down,
  // only Done sends the text, but the field is emptied either way.
  if (status == KeyboardStatus::Visible) return;
  if (status == KeyboardStatus::Done) War().SendChatMessage(text);
  inputField->SetTextWithoutNotify("");
}

void MedievalWarChatScroller::EmojiButton() {
  const auto bans = Bans();
  // A ban hides the text field but not this button's action, so the ban is tested here, and a
  // toast opens instead of the picker.
  if (bans && bans->IsBannedFromChat()) {
    bans->OpenChatBanToast();
    return;
  }
  ServiceLocator::Navigator()
      ->Open(kMedievalWarEmojiChatPanel, MakeRef<social::FriendChatEmojiiContext>(nullptr))
      .Forget();
}

}  // namespace tresk::club_wars
