/*
 * Drives the older conversation screen, its list rows and its message scroller without a backend.
 * One fixture sets the player as the global current user and opens the real panel through
 * navigation, so its tests read back the bubbles that were laid out. The other puts the scroller
 * on two lists, one to show and one to measure in, with cells of a fixed height, which lets scroll
 * positions be worked out by hand.
 */
#include "social/conversations/legacy/older_conversation.h"
#include "data/user/tresk_user_snapshot.h"
#include "data/user/user_sources.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversations_list.h"
#include "support/engine/canvas_test.h"
#include "support/game/navigation_test.h"
#include "ui/toast/toast.h"

namespace tresk::social::legacy {
namespace {

constexpr char kPeer[] = "peer";

/// The older conversation screen, installed, opened on a conversation of the player "me" with
/// "peer", with no backend behind it.
class OlderConversation : public NavigationTest {
 public:
  // The current user is set before the screen is installed and the app started, so both find the
  // player there. The lambda holds its own reference to the record.
  OlderConversation() {
    data::TreskUser record;
    record.UserId = "me";
    me = MakeRef<data::TreskUserSnapshot>(record);
    data::SetCurrentUserSource({kNoOwner, [user = me] { return user; }});
    InstallOlderConversationScreen(app);
    Start();
  }
  // The source outlives the fixture, so it is emptied here; otherwise a later test would still get
  // this player.
  ~OlderConversation() override { data::SetCurrentUserSource({}); }

  static cloud::Message Message(std::string from, DateTime when, std::string content = "ciao") {
    // The sender is copied, not moved, because the initialiser of the receiver still reads it
    // afterwards.
    return {.dateTime = StoredDate(when),
            .content = std::move(content),
            .from = from,
            .to = from == kPeer ? "me" : kPeer};
  }

  // The conversation travels as the panel's navigation parameters. The result is empty if no panel
  // came up, hence the callers' assertion before they use it.
  Handle<ConversationPanel> OpenOn(List<cloud::Message> messages) {
    Conversation conversation;
    conversation.userId = kPeer;
    data::TreskUser peer;
    peer.UserId = kPeer;
    peer.name = "Bruno";
    conversation.user = MakeRef<data::TreskUserSnapshot>(peer);
    conversation.messages = std::move(messages);
    Open(kOlderConversationPanel,
         MakeRef<navigation::NavigationParametersWrapper>(MakeRef<NavParameters>(conversation)));
    Step(3);
    return Scenes::FindComponent<ConversationPanel>();
  }

  // Gives one string a child, in child order: the text of a bubble, or for a child without one its
  // label behind "day ", which is how the tests tell separators from messages.
  static List<std::string> Shown(const ConversationPanel& panel) {
    List<std::string> shown;
    for (const Node& child : panel.messagesLayout.Children()) {
      const auto bubble = child.Get<MessageContent>();
      shown.Add(bubble ? bubble->message->GetText()
                       : "day " + child.GetInChildren<Text>()->GetText());
    }
    return shown;
  }

  Ref<data::TreskUser> me;
};

TEST_F(OlderConversation, ShowsTheLastThirtyAfterTheDeleteTimeWithADayBetweenDays) {
  const DateTime deleted = DateTime::FromUnixSeconds(1'700'000'000).ToUniversalTime();
  Conversation forDelete;
  forDelete.userId = kPeer;
  forDelete.SetDeleteTime(*me, deleted);
  // One at the delete time, then 45 later, twelve hours apart, the peer's and the player's in turn.
  List<cloud::Message> messages{Message(kPeer, deleted, "deleted")};
  for (int i = 1; i <= 45; ++i) {
    messages.Add(
        Message(i % 2 ? kPeer : "me", deleted + TimeSpan::FromHours(12 * i), Format("m{0}", i)));
  }
  const auto panel = OpenOn(messages);
  ASSERT_TRUE(panel);
  const auto shown = Shown(*panel);
  const auto bubbles =
      shown.Where([](const std::string& each) { return !each.starts_with("day"); });
  ASSERT_EQ(bubbles.Count(), 30);
  // Forty-five messages came after the delete time and the last thirty stay: 45 - 30 + 1 = 16.
  EXPECT_EQ(bubbles.First(), "m16");
  EXPECT_EQ(bubbles.Last(), "m45");
  // Two messages a day: a separator before the first shown and before each day's first.
  EXPECT_TRUE(shown.First().starts_with("day"));
  // Counted in UTC, m16 falls at 22:13 and is alone on its day, m17 to m44 fill fourteen days in
  // pairs, and m45 is alone again: 1 + 14 + 1 = 16.
  EXPECT_EQ(shown.Count() - bubbles.Count(), 16);
  EXPECT_EQ(panel->messagesLayout.AnchorMin(), Vector2(0, 1));
  Shot("older_conversation");
}

TEST_F(OlderConversation, TheFieldSendsOnlyText) {
  const auto panel = OpenOn({});
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->writeButton.ActiveSelf());
  EXPECT_FALSE(panel->sendButton.ActiveSelf());
  // The escaped bytes are dropped from the field, while the blanks around the word stay.
  panel->OnInputChanged("  ciao \xF0\x9F\x98\x80");
  EXPECT_EQ(panel->input->GetText(), "  ciao ");
  EXPECT_TRUE(panel->sendButton.ActiveSelf());
  panel->InputChanged("   ");
  EXPECT_FALSE(panel->sendButton.ActiveSelf());

  const auto empty = panel->SendContent("");
  Step();
  ASSERT_EQ(empty.State(), PromiseState::Rejected);
  EXPECT_THAT(empty.RejectedReason().Message(), testing::HasSubstr("Trying to send empty message"));

  // Nothing here carries a message: the bubble goes again, and the player is told.
  const auto sent = panel->SendContent("ciao");
  EXPECT_TRUE(StepUntil([&] { return sent.State() != PromiseState::Pending; }));
  EXPECT_EQ(sent.State(), PromiseState::Rejected);
  EXPECT_TRUE(Logged(LogSeverity::Warning)
                  .Contains("[Messages] The message was not sent: Failed to send message"));
  Step();
  EXPECT_TRUE(Scenes::FindComponent<ui::Toast>());
  EXPECT_EQ(Shown(*panel).Where([](const std::string& each) { return each == "ciao"; }).Count(), 0);
}

TEST_F(OlderConversation, WithoutParametersItEntersEmpty) {
  Open(kOlderConversationPanel);
  // The missing parameters are logged as an error, which has to be taken here since the fixture
  // fails on one left over; the panel opens all the same.
  EXPECT_TRUE(TakeError("navigation parameters null"));
  EXPECT_EQ(Visible(), kOlderConversationPanel);
}

TEST_F(OlderConversation, ARowTellsWhenTheLastMessageCameAndWhatIsUnread) {
  // A fixed local time makes the cases exact: two hours back is the same day and shows the hour,
  // thirty hours back is 09:30 the day before, and further off, past or future, the date shows.
  const DateTime now = DateTime(2026, 5, 6, 15, 30, 0, DateTimeKind::Local);
  const std::tuple<DateTime, std::string> cases[] = {
      {now - TimeSpan::FromHours(2), "13:30"},
      {now - TimeSpan::FromHours(30), "Yesterday"},
      {now - TimeSpan::FromDays(3), "03/05/26"},
      {now + TimeSpan::FromDays(2), "08/05/26"},
  };
  for (const auto& [when, expected] : cases) EXPECT_EQ(LastMessageTime(when, now), expected);

  const Node node = Node::Create("Row");
  BuildOlderConversationRow(node);
  const auto row = node.Get<ConversationsListElement>();
  Conversation conversation;
  conversation.userId = kPeer;
  conversation.user = me;
  conversation.messages = {Message(kPeer, DateTime::UtcNow(), "a presto")};
  // The second argument of Fill chooses the alternate background, while the unread mark follows
  // the conversation's own state.
  row->Fill(conversation, true);
  EXPECT_TRUE(row->alternateBG.ActiveSelf());
  EXPECT_TRUE(row->unreadIndicators[0].ActiveSelf());
  EXPECT_EQ(row->lastMessagePreview->message->GetText(), "a presto");
  conversation.SetAsRead();
  row->Fill(conversation, false);
  EXPECT_FALSE(row->alternateBG.ActiveSelf() || row->unreadIndicators[0].ActiveSelf());
}

/// A message cell as tall as a fixed number, that keeps what it was filled with.
struct MessageCell : chat::ConversationPanelMessageElement {
  void Fill(const chat::ConversationMessage& message, const Ref<data::TreskUser>&) override {
    content = static_cast<const FriendChatMessage&>(message).content;
    continuation = message.IsMessageContinuation;
  }
  // At 100 a row, row n starts at 100n and the 500 high list holds five rows.
  float ComputedSize() const override { return 100; }

  std::string content;
  bool continuation = false;
};

class OlderScroller : public CanvasTest {
 public:
  OlderScroller() {
    // Each sender kind gets a template for the shown list and one cell built in the measuring
    // list, so sizes can be asked of cells that are not on show. Both lists are declared before
    // the scroller and exist by the time this runs.
    scroller = Spawn<ConversationPanelEnhancedScroller>([this](auto& made) {
      for (const char* kind : {"CHAT_ME", "CHAT_OTHER"}) {
        const CellTemplate cell{.cellIdentifier = kind,
                                .build = [](Node node) { node.Add<MessageCell>(); }};
        made.elements.Add(cell);
        made.fakeElements.Add(measuring.GetCellView(cell).template Cast<MessageCell>());
      }
      made.scroller = list;
    });
  }

  static List<FriendChatMessage> Messages(int count) {
    List<FriendChatMessage> messages;
    for (int i = 0; i < count; ++i) {
      // Every third message is the player's, so the peer's come in runs of two: 1 and 2, 4 and 5.
      messages.Add({Format("id{0}", i), i % 3 ? kPeer : "me", "", Format("m{0}", i)});
    }
    return messages;
  }
  std::string LastShown() {
    int last = -1;
    for (const auto& cell : list.ActiveCells()) {
      if (cell->IsShown()) last = std::max(last, cell->DataIndex());
    }
    return last < 0 ? "" : list.CellAt(last).Cast<MessageCell>()->content;
  }

  ListView& list = Box("List", {}, {400, 500}).Add<ListView>();
  ListView& measuring = Box("Measuring", {}, {400, 500}).Add<ListView>();
  Handle<ConversationPanelEnhancedScroller> scroller;
};

TEST_F(OlderScroller, OpensAtTheBottomAndComesBackToTheMessageThePlayerRead) {
  int ends = 0;
  scroller->EndOfScrollReached.Subscribe(kNoOwner, [&] { ++ends; });
  scroller->Fill(Messages(20), nullptr);
  Step(2);
  EXPECT_EQ(LastShown(), "m19");
  EXPECT_EQ(ends, 1);
  // A run of one sender's messages is measured as one: only its first shows the sender.
  EXPECT_FALSE(scroller->messages[1].IsMessageContinuation);
  EXPECT_TRUE(scroller->messages[2].IsMessageContinuation);
  EXPECT_EQ(scroller->messages[2].CellSize, 100);

  list.SetScrollPosition(650);  // rows 6 to 11 in view
  Step(2);
  // The view ends at 650 + 500 = 1150, inside row 11, which becomes the message to come back to.
  EXPECT_EQ(scroller->focusedMessageIdx, 11);
  scroller->Refresh(Messages(20), nullptr, false);
  Step(2);
  EXPECT_EQ(list.ScrollPosition(), 1200 - 500);  // the bottom of row 11 at the list's bottom

  // One message more under the one read comes into view by itself.
  list.SetScrollPosition(1500);
  Step(2);
  scroller->focusedMessageIdx = 19;
  scroller->Refresh(Messages(21), nullptr, false);
  StepSeconds(1);
  EXPECT_EQ(LastShown(), "m20");

  list.SetScrollPosition(0);
  Step(2);
  // The last argument asks for the bottom, even from the top of the list.
  scroller->Refresh(Messages(21), nullptr, true);
  Step(2);
  EXPECT_EQ(LastShown(), "m20");
}

}  // namespace
}  // namespace tresk::social::legacy
