/*
 * Gives the server's numeric notification codes names, and turns a received notification into an
 * enumerator by casting its code. The enumerators take their values from the constants, so the two
 * stay equal and the cast needs no table. A code without an enumerator passes through the cast
 * with its number intact.
 */
#pragma once

#include "platform/base/enum_names.h"
#include "platform/net/api_records.h"

namespace tresk::support {

/// What a server notification announces, by its code.
struct TreskNotificationsCodes {
  // Negative, unlike the other codes here, so the notification service's test for a code below
  // zero counts it as stale.
  static constexpr int Unknown = -20000;
  static constexpr int Donation = 300;
  static constexpr int IngredientDonation = 10101;
  static constexpr int ClubMatchUpdate = 10210;
  static constexpr int Hooks = 12000;
  static constexpr int GiftShop = 13000;
  static constexpr int AsyncJoinEvent = 15001;
  static constexpr int DoubleLogin = 99999;
  static constexpr int StatisticsMonth = 18010;
  static constexpr int NotificationStatusUpdate = 88888;
  static constexpr int TeamInvite = 150;
  static constexpr int TeamAccept = 151;
  static constexpr int TeamKick = 153;
  static constexpr int TeamBan = 152;
  static constexpr int TeamJoinRequest = 154;
  static constexpr int TeamChangeRole = 157;
  static constexpr int TeamChangeOwner = 158;
  static constexpr int TeamJoinTeam = 160;
  static constexpr int Broadcast = 20001;
  static constexpr int MedievalWarBroadcast = 20002;
  static constexpr int FriendRequest = 21001;
  static constexpr int Referral = 22001;
};

/// The same, as the in-game list names them.
enum class NotificationType {
  // Some names differ between the two lists: 300 is Donation above and TokenDonation here, 151 is
  // TeamAccept above and ClubAccepted here. Hooks, 12000, has no enumerator.
  Unknown = TreskNotificationsCodes::Unknown,
  TokenDonation = TreskNotificationsCodes::Donation,
  IngredientDonation = TreskNotificationsCodes::IngredientDonation,
  ClubMatchUpdate = TreskNotificationsCodes::ClubMatchUpdate,
  GiftShop = TreskNotificationsCodes::GiftShop,
  AsyncJoinEvent = TreskNotificationsCodes::AsyncJoinEvent,
  DoubleLogin = TreskNotificationsCodes::DoubleLogin,
  MonthlyStats = TreskNotificationsCodes::StatisticsMonth,
  NotificationStatus = TreskNotificationsCodes::NotificationStatusUpdate,
  TeamInvite = TreskNotificationsCodes::TeamInvite,
  ClubAccepted = TreskNotificationsCodes::TeamAccept,
  ClubKick = TreskNotificationsCodes::TeamKick,
  ClubBan = TreskNotificationsCodes::TeamBan,
  ClubJoinRequest = TreskNotificationsCodes::TeamJoinRequest,
  ClubChangeRole = TreskNotificationsCodes::TeamChangeRole,
  ClubChangeOwner = TreskNotificationsCodes::TeamChangeOwner,
  ClubJoinTeam = TreskNotificationsCodes::TeamJoinTeam,
  Broadcast = TreskNotificationsCodes::Broadcast,
  MedievalWarBroadcast = TreskNotificationsCodes::MedievalWarBroadcast,
  FriendRequest = TreskNotificationsCodes::FriendRequest,
  Referral = TreskNotificationsCodes::Referral,
};
// Repeats the enumerators by hand, so a new one has to be added here as well.
TRESK_ENUM_NAMES(NotificationType, Unknown, TokenDonation, IngredientDonation, ClubMatchUpdate,
                 GiftShop, AsyncJoinEvent, DoubleLogin, MonthlyStats, NotificationStatus,
                 TeamInvite, ClubAccepted, ClubKick, ClubBan, ClubJoinRequest, ClubChangeRole,
                 ClubChangeOwner, ClubJoinTeam, Broadcast, MedievalWarBroadcast, FriendRequest,
                 Referral);

// Does not check the code: 154 gives ClubJoinRequest, while 12000 gives a value equal to no
// enumerator, so a switch over the result needs a default.
inline NotificationType GetNotificationType(const net::ApiNotification& notification) {
  return static_cast<NotificationType>(notification.Code);
}

}  // namespace tresk::support
