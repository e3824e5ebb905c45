#include "social/install.h"

#include "chat/table/table_chat.h"
#include "cloud/context/context_hooks.h"
#include "cloud/i_user_manager.h"
#include "cloud/records/open_app_records.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "match/table/table_slots.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "social/achievements/achievement_analytics.h"
#include "social/achievements/achievements_ui.h"
#include "social/badge/own_badge.h"
#include "social/badge/user_info_extra_item.h"
#include "social/counters/xp_user_panel.h"
#include "social/friends/friends_manager.h"
#include "social/friends/install_friends.h"
#include "social/level_up/level_up_authority.h"
#include "social/moderation/ban_hammer_controller.h"
#include "social/moderation/ban_notices.h"
#include "social/moderation/moderation_scenes.h"
#include "social/profile/install_profile.h"
#include "social/trophies/install_trophies.h"
#include "store/top_bar/top_bar.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk::social {

namespace {

/// What navigation asks of the bans.
class BanStatus : public RefCounted, public navigation::IBanStatus {
 public:
  bool IsBannedFromApp() override {
    const auto bans = ServiceLocator::BanHammerController();
    return bans && bans->Initialized() && bans->IsBannedFromApp();
  }
};

/// What home's late popups ask of a new level's celebration.
class LevelUpCelebration : public RefCounted, public navigation::ILevelUpCelebration {
 public:
  bool Showing() override { return XPUserPanel::StarShowing(); }
};

/// What the lists of players ask of the blocked ones.
class BlockedUsers : public RefCounted, public navigation::IBlockedUsers {
 public:
  OrderedSet<std::string> CachedBlockedUsers() override {
    const auto friends = ServiceLocator::FriendsManager();
    return friends ? friends->CachedBlockedUsers() : OrderedSet<std::string>();
  }
};

}  // namespace

void Install(AppBuilder& app) {
  InstallFriends(app);
  InstallTrophies(app);
  InstallProfile(app);
  ServiceLocator::AddService<BanHammerController>(app);
  app.Add(cloud::OpenAppAnswerHook{[](const cloud::KorvexOpenappResponse& response) {
    if (const auto bans = ServiceLocator::BanHammerController()) {
      bans->SaveContext(response.userBan.IsObject()
                            ? Optional(FromJsonValue<BanHammerContext>(response.userBan))
                            : Optional<BanHammerContext>());
    }
  }});
  app.AddService<BanHammerAppBanRunner>();
  // A player who leaves the sheet of a match that reached a new level, however soon, still sees
  // it celebrated there, before the full-screen ad.
  app.Add(match::MatchExtension{
      .answered = [](match::EndGameUI& screen, const match::SettledMatch& match) {
        const auto me = ServiceLocator::UserManager()->CurrentUser();
        if (!match.oldUser || !me || me->Level() <= match.oldUser->Level()) return;
        screen.HoldTheAdFor(XPUserPanel::LevelUpCelebrated());
      }});
  // A level that comes home still to be celebrated is celebrated before home opens its popups,
  // also those that coming back from one of them offers again.
  navigation::AddAuthority<LevelUpAuthority>(
      app, [](LevelUpAuthority& authority) { authority.activeOnRerun = true; });
  app.Add(chat::ChatBanCheck{[] {
    chat::ChatBanState state;
    const auto bans = ServiceLocator::BanHammerController();
    if (!bans || !bans->IsBannedFromChat()) return state;
    state.banned = true;
    state.permanent = bans->IsChatBanPermanent();
    if (const auto ban = bans->GetContext().ChatBanData()) {
      state.end = ban->BanEndTime().ValueOr(DateTime::UtcNow());
    }
    return state;
  }});
  app.Add(chat::TableChatPart{.slot = chat::TableChatSlot::Moderation,
                              .build = BuildTableChatModeration});
  app.Add(support::HelpDeskBan{[] {
    const auto bans = ServiceLocator::BanHammerController();
    return bans && bans->IsBannedFromHelpDesk();
  }});
  // An achievement that a match unlocks is announced at its table.
  app.Add(match::TablePiece{.slot = match::TableSlot::Screen, .build = [](Node screen, int) {
                              BuildAchievementUnlockedPopup(screen.AddChild("AchievementUnlocked"));
                            }});
  app.AddService<AchievementAnalytics>();
  app.AddBindings([](Container& container) {
    container.BindSingle<navigation::IBanStatus, BanStatus>();
    container.BindSingle<navigation::IBlockedUsers, BlockedUsers>();
    container.BindSingle<navigation::ILevelUpCelebration, LevelUpCelebration>();
  });
  app.AddBindings(BindBadgeTaps);
  store::AddTopBarItem(app, {"PlayerBadge", BuildTopBarBadge});
  navigation::AddPopup(app, kAppBanNotification, BuildAppBanNotification);
  navigation::AddPopup(app, kHelpDeskNotification, BuildHelpDeskNotification);
  navigation::AddPopup(app, kChatBanNotification, BuildChatBanNotification);
  navigation::AddAuthority<BanHammerChatNotificationAuthority>(app);
}

}  // namespace tresk::social
