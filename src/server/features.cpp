/*
 * Fixes which features the game's server has and the order in which they are set up. Both
 * functions hand one ServerBuilder to a row of installers; the food truck's, for example,
 * registers configurations, a schema, calls and hooks on it. Such hooks are appended to lists that
 * features share, so the order of the installers is also the order of the hooks in those lists.
 * InstallSignIn is a small set that can stand alone, and InstallFeatures begins with it.
 */
#include "server/features.h"

#include "server/account_deletion/account_deletion.h"
#include "server/accounts/accounts.h"
#include "server/async_matchmaking/async_matchmaking.h"
#include "server/bots/server_bots.h"
#include "server/broadcasts/broadcasts.h"
#include "server/calendar/calendar.h"
#include "server/chat/chat.h"
#include "server/chat/emojis.h"
#include "server/cloud_messages/cloud_messages.h"
#include "server/club_wars/fat_race.h"
#include "server/club_wars/medieval_war.h"
#include "server/club_wars/team_war.h"
#include "server/clubs/clubs.h"
#include "server/competitions/championship/championship.h"
#include "server/competitions/club_chest/club_chest.h"
#include "server/competitions/divisions/divisions.h"
#include "server/competitions/leagues/leagues.h"
#include "server/competitions/tournament/tournament.h"
#include "server/configs/configs.h"
#include "server/daily_bonus/daily_bonus.h"
#include "server/developer/developer.h"
#include "server/devices/devices.h"
#include "server/donations/donations.h"
#include "server/downloads/downloads.h"
#include "server/dynamic_links/dynamic_links.h"
#include "server/events/all_you_can_win.h"
#include "server/events/special_events.h"
#include "server/food_truck/food_truck.h"
#include "server/free_chest/free_chest.h"
#include "server/friends/friends.h"
#include "server/ftue/ftue.h"
#include "server/gift_shop/gift_shop.h"
#include "server/help_desk/help_desk.h"
#include "server/legal/legal.h"
#include "server/migration/migration.h"
#include "server/minigames/minigames.h"
#include "server/moderation/moderation.h"
#include "server/multiplayer/multiplayer.h"
#include "server/notifications/notifications.h"
#include "server/open_app/open_app.h"
#include "server/piggy/piggy.h"
#include "server/players/players.h"
#include "server/popups/popups.h"
#include "server/presence/presence.h"
#include "server/profiles/profiles.h"
#include "server/progression/progression.h"
#include "server/purchasing/purchasing.h"
#include "server/qa_tracker/qa_tracker.h"
#include "server/referrals/referrals.h"
#include "server/rewarded_videos/rewarded_videos.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"
#include "server/telemetry/telemetry.h"
#include "server/tombola/tombola.h"
#include "server/video_safe/video_safe.h"

namespace tresk::server {

// InstallFeatures calls this itself, so a server is given one of the two functions. Calling both
// on one builder would run these three installers twice.
void InstallSignIn(ServerBuilder& server) {
  InstallAccounts(server);
  InstallNotifications(server);
  InstallDevices(server);
}

// The order is part of the behaviour, not just a listing. A feature whose hook relies on what
// another's hook has already done must be installed after it, as the notes further down show for
// two of them.
void InstallFeatures(ServerBuilder& server) {
  // Accounts come ahead of the features that store rows per player: the food truck's table, for
  // one, references accounts(id).
  InstallSignIn(server);
  InstallConfigs(server);
  InstallDownloads(server);
  InstallPopups(server);
  InstallPlayers(server);
  InstallMultiplayer(server);
  InstallAsyncMatchmaking(server);
  InstallOpenApp(server);
  calendar::InstallCalendar(server);
  InstallServerBots(server);
  InstallProfiles(server);
  InstallPresence(server);
  InstallRewards(server);
  InstallPurchasing(server);
  InstallSettlement(server);
  InstallTelemetry(server);
  InstallAccountDeletion(server);
  InstallMigration(server);
  InstallLegal(server);
  InstallCloudMessages(server);
  InstallFriends(server);
  InstallChat(server);
  InstallClubs(server);
  InstallDonations(server);
  InstallGiftShop(server);
  InstallFreeChest(server);
  InstallFtue(server);
  InstallRewardedVideos(server);
  InstallVideoSafe(server);
  InstallDailyBonus(server);
  InstallPiggy(server);
  InstallAllYouCanWin(server);
  InstallSpecialEvents(server);
  // After the videos, whose multiplied coins count as points.
  leagues::InstallLeagues(server);
  // The championship's installer is reached through the divisions namespace, just like that of the
  // divisions themselves.
  divisions::InstallChampionship(server);
  divisions::InstallDivisions(server);
  InstallClubChest(server);
  // After the club chest, whose points its final chest gives.
  InstallTournament(server);
  InstallMinigames(server);
  InstallTombola(server);
  InstallProgression(server);
  InstallMedievalWar(server);
  InstallTeamWar(server);
  InstallFatRace(server);
  // This one also installs the food truck's market and the ingredient requests, which therefore
  // have no line here. Its match and purchase hooks land behind those that the installers above
  // have appended.
  InstallFoodTruck(server);
  InstallEmojis(server);
  InstallModeration(server);
  InstallBroadcasts(server);
  InstallHelpDesk(server);
  InstallReferrals(server);
  InstallDynamicLinks(server);
  InstallDeveloper(server);
  InstallQaTracker(server);
}

}  // namespace tresk::server
