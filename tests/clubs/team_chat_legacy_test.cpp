/*
 * Takes the older club chat controller through one signed-in session in Bruno's club: the first
 * load, a live message, a promotion, then a club event reported by a fake notification hook. Bruno
 * acts through server calls and the test steps until the player's side has counted the effect. All
 * steps share one club, and the message check reads the context loaded at the start.
 */
#include "backend/services/service_registrar.h"
#include "chat/service/chat_service.h"
#include "clubs/brunos_club.h"
#include "clubs/install.h"
#include "clubs/legacy/team_chat_controller.h"
#include "clubs/service/team_operations.h"
#include "data/services/notification_hooks.h"
#include "data/user/tresk_user.h"
#include "server/players/player.h"
#include "support/game/chat_channels.h"
#include "support/game/notification_hooks.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs::legacy {
namespace {

class LegacyTeamChatTest : public InBrunosClubTest {};
TRESK_OVER_BOTH_TRANSPORTS(LegacyTeamChatTest);

TEST_P(LegacyTeamChatTest, TheOlderChatCountsWhatIsNewAndTheClubEventSeenInTheSameTextForm) {
  StartInBrunosClub({InstallChatChannels, Install});

  auto& controller = Shared<TeamChatController>();
  controller.SetEvents();
  const auto context = Await(controller.GetTypedContext());
  ASSERT_TRUE(context);
  EXPECT_EQ(context->TeamData.ID(), clubId);
  EXPECT_EQ(context->Messages.Last()->SpecialType(), "CLUB_CREATE");
  // Nothing seen yet: the older count finds no last seen message, so it counts nothing.
  EXPECT_EQ(controller.GetNotificationCount("chat"), 0);

  // Subscribed before Bruno posts, so his message cannot be missed. It must land in the context
  // already held, at index 0, since the list runs from newest to oldest.
  int news = 0;
  controller.onNewMessageReceived.Subscribe(kNoOwner, [&] { ++news; });
  Rpc(bruno, "Chat_SendMessage",
      Json::Object({{"channelId", clubId},
                    {"channelType", 3},
                    {"messageType", "ChatTextMessage"},
                    {"messageContent", R"({"message":"Ciao"})"}})
          .ToString());
  ASSERT_TRUE(StepUntil([&] { return news == 1; }));
  EXPECT_EQ(context->Messages[0]->Message(), "Ciao");

  // A promotion changes the club: its info entry is fetched again and announced.
  EXPECT_FALSE(context->HasPendingRequest);
  // Only contexts that are a TeamInfoContext count, and more than one announcement is accepted.
  int announced = 0;
  Shared<TeamInfoContextProvider>().onContextUpdated.Subscribe(
      kNoOwner, [&](const Ref<navigation::IPanelContext>& info) {
        if (info.As<TeamInfoContext>()) ++announced;
      });
  ASSERT_EQ(Rpc(bruno, "Club_Promote",
                Json::Object({{"clubId", clubId}, {"userId", Me()->UserId}})
                    .ToString())["operationCompleted"],
            Json(true));
  ASSERT_TRUE(StepUntil([&] { return announced > 0; }));

  const auto started = DateTime(2026, 12, 28, 9, 0, 0, DateTimeKind::Utc);
  const auto hooks = MakeRef<FakeNotificationHooks>();
  Services::RegisterInstance<data::ITreskNotificationHook>(hooks);
  // The hook gives the start in the "O" form, while SetLastEventActiveSeen below gets the default
  // form. The count drops from 1 to 0 only if both texts are taken as the same start.
  hooks->SetNotifications(
      {{.type = "TeamEventStarted", .notification = {.count = 1, .data = started.ToString("O")}}});
  EXPECT_EQ(controller.GetNotificationCount("event"), 1);
  controller.SetLastEventActiveSeen(started.ToString());
  EXPECT_EQ(controller.GetNotificationCount("event"), 0) << "the event seen last counts no more";
  EXPECT_EQ(controller.GetNotificationCount("joinRequest"), 0);
}

}  // namespace
}  // namespace tresk::clubs::legacy
