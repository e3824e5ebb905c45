/*
 * Tests an emoji panel from its list of owned packs to the sending of a tapped emoji and the saved
 * list of recent ones. The fixture stands in for the conversation: a send records its content and
 * hands back a promise that the test settles later. This makes the moment between tap and
 * completion visible, when the panel must still be open and the recents unchanged. The recents are
 * stored in a list shared with the phrases, so the tests look at both the panel's view of it and
 * the saved ids.
 */
#include "chat/emoji/emoji_panel.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/table/game_chat_ui.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "support/engine/touch_test.h"

namespace tresk::chat {
namespace {

// `free` decides whether the player owns the pack, as no purchase is set up here.
Ref<EmojiPack> Emojis(std::initializer_list<int> ids, bool free = true) {
  auto pack = MakeRef<EmojiPack>();
  pack->isFree = free;
  for (const int id : ids) {
    auto emoji = MakeRef<EmojiChat>();
    emoji->id = id;
    pack->contents.Add(emoji);
  }
  return pack;
}

/// A panel over two free packs that share emoji 3 and one pack the player lacks, whose sends the
/// test completes or fails by hand.
class EmojiPanelTest : public TouchTest {
 protected:
  EmojiPanelTest() {
    auto config = MakeRef<ChatPackConfig>();
    auto phrases = MakeRef<TextPack>();
    phrases->isFree = true;
    phrases->contents.Add(TextChat::Create(50, "Key_50"));
    config->packs = {Emojis({1, 2, 3}), phrases, Emojis({3, 4, 5, 6, 7, 8}), Emojis({90}, false)};
    panel.chatPackManager = MakeRef<ChatPackManager>(config);
    panel.animator = panel.GetNode().Add<Animator>(AnimatorController().Bool("Visible"));
    panel.contentHolder = canvas.AddChild("Content");
    panel.recentHolder = canvas.AddChild("Recent");
    panel.elementPrefab = [](Node node) { node.Add<EmojiChatView>().image = node.Add<Image>(); };
    // The content is recorded before the promise settles, so a send that fails later still counts
    // in `sent`. One pair of callbacks is kept, so a send must be settled before the next one
    // starts.
    panel.sendContent = [this](const std::string& content) {
      sent.Add(content);
      return Promise<>([this](auto resolve, auto reject) {
        complete = resolve;
        fail = reject;
      });
    };
  }

  // Ids in the order of the children, which is the order on screen.
  List<int> Shown(Node holder) const {
    List<int> ids;
    for (const Node& child : holder.Children()) {
      ids.Add(child.Get<EmojiChatView>()->configuredData->id);
    }
    return ids;
  }
  List<int> RecentIds() const {
    return panel.Recents().Select([](const Ref<EmojiChat>& e) { return e->id; });
  }
  // The click has to come first, because it is what fills `complete` and `fail`. The step
  // afterwards lets the panel react to the outcome.
  void Send(int id, bool succeed = true) {
    panel.OnChatButtonClick(panel.chatPackManager->SelectOwned({id})[0]);
    succeed ? complete() : fail(Error("the conversation is gone"));
    Step();
  }

  EmojiPanel& panel = canvas.AddChild("Panel").Add<EmojiPanel>();
  List<std::string> sent;
  Action<> complete;
  Action<ErrorPtr> fail;
};

TEST_F(EmojiPanelTest, ItShowsEachOwnedEmojiOnceAndSlidesWithTheEmojiButton) {
  panel.Refresh();
  // The phrases are counted under `Texts` and the pack that is not free is left out, which leaves
  // two of the four.
  EXPECT_EQ(panel.Packs().Count(), 2);
  EXPECT_EQ(panel.Texts.Count(), 1);
  EXPECT_EQ(Shown(panel.contentHolder), (List<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(Logged(LogSeverity::Debug).Contains("[CHAT] Duplicate id: 3 removed"));
  EXPECT_TRUE(Shown(panel.recentHolder).IsEmpty());
  panel.TogglePanel();
  EXPECT_TRUE(panel.animator->GetBool("Visible"));
  panel.TogglePanel();
  EXPECT_FALSE(panel.animator->GetBool("Visible"));
}

TEST_F(EmojiPanelTest, ATappedEmojiIsSentAndBecomesTheNewestOfSixSharedRecents) {
  // Saved before the refresh, which reads it. 50 is a phrase, 90 belongs to the pack the player
  // lacks and 2 is an owned emoji.
  GameChatUI::SavedRecents().SetValue(IntArray{.values = {50, 90, 2}});
  panel.Refresh();
  EXPECT_EQ(RecentIds(), (List<int>{2})) << "an emoji the player lacks is dropped";
  int refreshes = 0;
  panel.onRefresh.Subscribe(panel, [&] { ++refreshes; });
  panel.TogglePanel();
  panel.contentHolder.Children()[0].Get<EmojiChatView>()->OnClick();
  EXPECT_EQ(sent, (List<std::string>{"%%1%%"}));
  EXPECT_TRUE(panel.animator->GetBool("Visible")) << "open until the send completes";
  complete();
  Step();
  EXPECT_FALSE(panel.animator->GetBool("Visible"));
  EXPECT_EQ(refreshes, 1);
  // After emoji 1 the recents are 2, 1. Sending 3 to 6 fills the six places, sending 2 again moves
  // it to the end without a second entry, and 7 pushes out 1, by then the oldest.
  for (const int id : {3, 4, 5, 6, 2, 7}) Send(id);
  EXPECT_EQ(RecentIds(), (List<int>{3, 4, 5, 6, 2, 7}));
  EXPECT_EQ(GameChatUI::SavedRecents().Value().ValueOrDefault().values,
            (List<int>{50, 3, 4, 5, 6, 2, 7}))
      << "the oldest emoji went, the phrase stays, the unowned one is gone";
  panel.Refresh();
  Step();
  EXPECT_EQ(Shown(panel.recentHolder), (List<int>{7, 2, 6, 5, 4, 3})) << "newest first";
  // Emoji 3 is in two packs, so lookups report it; the loop takes these errors however many there
  // are.
  while (TakeError("Multiple chat elements with id 3")) {
  }
}

TEST_F(EmojiPanelTest, AFailedSendLeavesThePanelOpenAndTheRecentsAsTheyWere) {
  panel.Refresh();
  panel.TogglePanel();
  Send(4, false);
  EXPECT_TRUE(panel.animator->GetBool("Visible"));
  EXPECT_TRUE(panel.Recents().IsEmpty());
  EXPECT_FALSE(GameChatUI::SavedRecents().HasValue());
  EXPECT_TRUE(TakeError("the conversation is gone"));
  while (TakeError("Multiple chat elements with id 3")) {
  }
  // A phrase and a null element are both ignored. The one recorded send is that of emoji 4, which
  // failed.
  panel.OnChatButtonClick(panel.Texts[0]->Contents()[0]);
  panel.OnChatButtonClick(nullptr);
  EXPECT_EQ(sent.Count(), 1) << "only emojis are sent";
}

}  // namespace
}  // namespace tresk::chat
