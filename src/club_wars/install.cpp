/*
 * Registers the club wars with the app: the war's controller and its assets, the screens and
 * popups with the functions that build them, and the hooks through which the data layer asks about
 * the war. Most war screens name MedievalWarController as their provider, and that shared
 * controller also holds the war's context. Two driver commands sit beside this: one puts a
 * hand-written status into the controller and opens the war on it, the other holds back the popups
 * of both wars. The team war and the fat race add their own parts through the calls that close
 * Install.
 */
#include "club_wars/install.h"

#include "app/lifecycle/suspension_manager.h"
#include "club_wars/fat_race/fat_race_install.h"
#include "club_wars/gems/gems.h"
#include "club_wars/gems/gems_screens.h"
#include "club_wars/medieval_war/medieval_war_authority.h"
#include "club_wars/medieval_war/medieval_war_bombs.h"
#include "club_wars/medieval_war/medieval_war_broadcast.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ftue.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_chat.h"
#include "club_wars/medieval_war/screens/medieval_war_dragon.h"
#include "club_wars/medieval_war/screens/medieval_war_log.h"
#include "club_wars/medieval_war/screens/medieval_war_match_start.h"
#include "club_wars/medieval_war/screens/medieval_war_overlays.h"
#include "club_wars/medieval_war/screens/medieval_war_popups.h"
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"
#include "club_wars/medieval_war/screens/medieval_war_skin.h"
#include "club_wars/team_war/team_war_install.h"
#include "club_wars/team_war/team_war_overlays.h"
#include "clubs/chat/team_chat_message.h"
#include "data/tables/club_war_tables.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/prizes/prize_tiles.h"
#include "support/inbox/notification_handler.h"

namespace tresk::club_wars {
namespace {

/// Opens the war's panel on a status as the server would send it, without asking the server. The
/// ids "ME" and "MYCLUB" stand for the player and the player's club; a player without a club is
/// put in "MYCLUB", as its founder, for the look. "chat" lists the room's lines, newest first.
Json ShowWar(Driver&, const std::string& status) {
  auto& controller = Shared<MedievalWarController>();
  auto context = MakeRef<MedievalWarContext>();
  std::string text = status;
  // With no current user the ids ME and MYCLUB stay in the text as written.
  if (const auto user = data::CurrentUser()) {
    if (!user->HasTeam()) {
      // The club has to be set before the replacement below, which reads myTeam.id; otherwise
      // MYCLUB would turn into whatever id the user had without a club.
      user->myTeam.id = "MYCLUB";
      user->myTeam.grade = "Founder";
    }
    // The quotes are part of what is searched for, so just whole JSON strings match: "ME" becomes
    // the user's id, while "MEDIEVALWAR" or a name that contains ME stays as it is.
    text = Replace(Replace(text, "\"ME\"", "\"" + user->UserId + "\""), "\"MYCLUB\"",
                   "\"" + user->myTeam.id + "\"");
  }
  context->status = FromJson<MedievalWarStatus>(text);
  // The empty message data has to be there first, since the chat loop below adds straight into its
  // list.
  context->messageData = MedievalWarMessagesData{};
  // "chat" lists the room's lines, newest first.
  const Json root = Json::Parse(text);
  // Parsed from the text after the replacement, so a line whose fromId is ME carries the player's
  // real id. Without a "chat" key the list stays empty, and a field missing from a line becomes an
  // empty string.
  if (const Json* chat = root.Find("chat")) {
    for (const Json& line : chat->Items()) {
      auto message = MakeRef<clubs::TeamChatMessage>();
      message->id = line["id"].StringOr("");
      // The type is fixed here and not read from the JSON, so the status need not give one.
      message->type = "MEDIEVALWAR_CHAT";
      message->fromId = line["fromId"].StringOr("");
      message->who = line["who"].StringOr("");
      message->message = line["message"].StringOr("");
      message->when = line["when"].StringOr("");
      context->messageData->messages.Add(message);
    }
  }
  // The controller and the panel opened below get the same context, so a change made through one
  // is seen through the other.
  controller.cachedContext = context;
  // Set by hand: the room's lines come from the status, and this function makes no registration
  // with the chat.
  controller.chatRegistered = true;
  controller.UpdateCurrentSkin().Forget();
  controller.currentChatId = context->status->round.chatId;
  // An ended war opens on the visibility panel, a war in any other status on the war panel.
  const bool ended = context->status->WarStatus() == events::EventStatus::Ended;
  ServiceLocator::Navigator()
      ->Open(ended ? kMedievalWarVisibilityPanel : kMedievalWarPanel, context)
      .Forget();
  return {};
}

// The word says whether the popups may come, while the flags say that they are held, so the sense
// turns round: "off" sets both flags to true and "on" sets both to false. Another word throws
// before either flag is touched.
Json HoldWarPopups(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  *MedievalWarAuthority::held = *TeamWarAuthority::held = state == "off";
  return {};
}

}  // namespace

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<MedievalWarController>(app);
  events::AddSpecialEventFeature<MedievalWarController>(app);
  app.AddAsset<MedievalWarControllerProxy>();
  app.AddAsset<MedievalWarFtueController>();
  // The chat outlives a restart in place, which ends the controller; the new start's controller
  // registers to it again.
  app.Add(app::SuspensionHook{
      .hardResetting = [] { Shared<MedievalWarController>().UnregisterFromChat(); }});
  app.Add(events::SeasonalityDefaultData{.eventName = kMedievalWarEventType,
                                         .defaultSkinUI = DefaultMedievalWarSkin()});
  // This waits for the app's start because it works on the controller itself, while the lines
  // around it register things with the builder. The two templates wrap build functions, so the
  // controller gets a way to make a home button or a chest, not a finished one.
  app.OnStart([] {
    auto& controller = Shared<MedievalWarController>();
    controller.medievalWarHomeButtonPrefab = Template(BuildMedievalWarHomeButton);
    controller.medievalWarChestPrefab = Template(store::BuildPrizeChest);
    controller.FollowClubs();
  });
  navigation::AddScreen(app, kMedievalWarPanel, BuildMedievalWarPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddScreen(app, kMedievalWarVisibilityPanel, BuildMedievalWarVisibilityPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  // Registered without a provider, as are the emoji chat, the bombs' info, the call to arms, the
  // awareness and the broadcast popups further down.
  navigation::AddScreen(app, kMedievalWarStorePanel, BuildMedievalWarStorePanel);
  navigation::AddPopup(app, kMedievalWarIntermediatePrizesPopup,
                       BuildMedievalWarIntermediatePrizesPopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kPopupGemsRules, BuildGemsRulesPopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, "MedievalWarPrizePopup", BuildMedievalWarPrizePopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarRepairPopup, BuildMedievalWarRepairPopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarRepairInProgressPopup,
                       BuildMedievalWarRepairInProgressPopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarFtuePopup, BuildMedievalWarFtuePopup,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarDragonAttackInfoScroll,
                       BuildMedievalWarDragonAttackInfoScroll,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarMatchStartOverlay, BuildMedievalWarMatchStartOverlay,
                       {.provider = navigation::ProviderOf<MedievalWarController>()});
  // Naming the pair type on the first entry gives the whole list its element type, which the bare
  // braces after it could not supply by themselves. A further popup with the same provider needs
  // just one more pair.
  for (const auto& [id, build] :
       {std::pair<const char*, Template>{kMedievalWarDragonChoicePopup,
                                         BuildMedievalWarDragonChoicePopup},
        {kMedievalWarDragonChooseTargetPopup, BuildMedievalWarDragonChooseTargetPopup},
        {kMedievalWarDragonFeedPopup, BuildMedievalWarDragonFeedPopup},
        {kMedievalWarDragonAttackPopup, BuildMedievalWarDragonAttackPopup}}) {
    navigation::AddPopup(app, id, build,
                         {.provider = navigation::ProviderOf<MedievalWarController>()});
  }
  navigation::AddScreen(app, kMedievalWarChatPanel, BuildMedievalWarChatPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, kMedievalWarEmojiChatPanel, BuildMedievalWarEmojiChatPanel);
  navigation::AddScreen(app, kMedievalWarLogPanel, BuildMedievalWarLogPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddPopup(app, "MedievalWarBombsInfoPopup", BuildMedievalWarBombsInfoPopup);
  InstallBombs(app);
  navigation::AddPopup(app, kMedievalWarCallToArmsPopup, BuildMedievalWarCallToArmsPopup);
  navigation::AddPopup(app, kMedievalWarAwarenessPopup, BuildMedievalWarAwarenessPopup);
  navigation::AddPopup(app, kMedievalWarBroadcastPopup, BuildMedievalWarBroadcastPopup);
  support::AddNotificationHandler<MedievalWarBroadcastHandler>(
      app, support::NotificationType::MedievalWarBroadcast);
  navigation::AddAuthority<MedievalWarAuthority>(app);
  app.Add(data::ClubWarHooks{
      .war = "MedievalWar",
      .isWarTable =
          [](std::string_view id) {
            // The config is looked up at each call and not kept, so one that arrives after Install
            // is used. While there is none, no table counts as a war table.
            const auto config = CurrentMedievalWarConfig();
            return config && config->IsWarTable(id);
          },
      .usesGems = [](std::string id) { return GemsUsage::IsUsingGems(std::move(id)); },
      .bombs = []() -> Optional<std::pair<int64_t, int>> {
        const auto config = CurrentMedievalWarConfig();
        // An empty result means that there is no war config. That differs from a player without
        // bombs, who with a maximum of 5 gives the pair 0 and 5.
        if (!config) return {};
        return std::pair<int64_t, int>(BombBalance(), config->warBombMaxQuantity);
      },
      .isOwnSide =
          [](const std::string& userId) {
            // The shared controller is asked at the time of the call, so the answer follows the
            // team it knows then.
            return Shared<MedievalWarController>().IsUserInMyTeam(userId);
          }});
  app.Add(
      DriverCommand{"medieval-war-status", "JSON: opens the war's panel on that status", ShowWar});
  app.Add(DriverCommand{"war-popups", "on|off: whether home calls the player to the war by itself",
                        HoldWarPopups});
  // The team war's popups answer to the war-popups command above as well, through
  // TeamWarAuthority's own flag.
  InstallTeamWar(app);
  InstallFatRace(app);
}

}  // namespace tresk::club_wars
