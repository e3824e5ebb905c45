/*
 * Sends lines through an offline chat service to the older chat panel and compares the stored
 * history of the match with the lines on screen. The history has a limit, while the screen keeps
 * what it was given.
 */
#include "chat/legacy/chat_panel.h"
#include "chat/table/chat_services.h"
#include "platform/engine/scene/container.h"
#include "support/engine/engine_test.h"

namespace tresk::chat {
namespace {

class LegacyChatPanel : public EngineTest {};

TEST_F(LegacyChatPanel, KeepsTheLastFifteenLinesOfTheMatchAndSkipsARematchVote) {
  const auto service = MakeRef<OfflineChat>(nullptr);
  // The service is bound before the panel is spawned, so the panel can find it.
  RootContainer().Bind<IChatService>(*service);
  const auto panel = Spawn<ChatPanel>([](ChatPanel& chat) {
    chat.chatScrollContent = chat.GetNode().AddChild("Content");
    chat.chatMessagePrefab = [](Node line) {
      line.Add<ChatMessageUI>().content = line.Add<Text>();
    };
  });
  Step();
  service->Send(1, {.content = "Continue"});
  for (int line = 1; line <= 16; ++line) service->Send(1, {.content = Format("line {0}", line)});
  ASSERT_EQ(ChatPanel::MatchChat().Count(), 15);
  EXPECT_EQ(ChatPanel::MatchChat()[0].content, "line 2");
  EXPECT_EQ(panel->chatScrollContent.ChildCount(), 16) << "the lines on screen stay";
  EXPECT_EQ(panel->GetPlayerIndicatorColor(0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(panel->GetPlayerIndicatorColor(3), (Color{1, 235 / 255.f, 4 / 255.f, 1}));
  EXPECT_EQ(panel->GetPlayerIndicatorColor(7), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace tresk::chat
