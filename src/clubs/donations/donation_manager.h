#pragma once

#include <string>

#include "clubs/donations/donation_records.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"

namespace tresk::clubs {

/// Keeps the client's copy of the token donations' cooldowns, the player's own and the club
/// members', and the amount chosen to send; it says which donation popup to show. The server
/// enforces every rule. Reached as `ServiceLocator::DonationManager()`.
class DonationManager : public Component {
 public:
  static constexpr char STATUS_TYPE_PLAYER[] = "PLAYER";
  static constexpr char STATUS_TYPE_ALL[] = "ALL";
  static constexpr char TOKEN_DONATION_ID[] = "tokenDonation";

  void OnEnable() override;
  void OnDisable() override;

  void UpdateInfoPlayer(List<DonationUserCooldown> cooldowns);
  /// Takes the player's own entry, when the list has one.
  void UpdateInfoPlayer(const List<DonationTokenUserCooldownData>& list);
  void UpdateInfoOtherPlayers(const List<DonationTokenUserCooldownData>& list);
  void UpdateInfoOtherPlayer(const DonationTokenUserCooldownData& entry);

  /// The player's send or receive cooldown; one that ended a day ago when none is known.
  Promise<DonationUserCooldown> GetPlayerInfo(std::string donationType, bool send);
  Promise<DonationUserCooldown> GetPlayerInfoById(std::string playerId, std::string donationType,
                                                  bool send);
  Promise<int> GetCurrentDonation();
  Promise<int> ChangeDonationId(int index);
  Promise<bool> CanDonate(std::string donationType);
  /// Whether a paid reset of that cooldown is still allowed today.
  Promise<bool> CanUnlock(std::string donationType, bool send);

  Optional<List<DonationUserCooldown>> playerCooldownData;
  List<DonationTokenUserCooldownData> otherPlayerDonationData;
  int currentDonationId = 0;

 private:
  void OnGSDone();
  void OnDonationReceived(const DonationNotificationData& notification);
  static DonationUserCooldown Fallback(const std::string& cooldownId);
  static Optional<DonationUserCooldown> Find(const List<DonationUserCooldown>& cooldowns,
                                             const std::string& cooldownId);
  static Promise<int> AmountAt(int index);

  bool listening_ = false;
};

}  // namespace tresk::clubs

TRESK_LOCATED(DonationManager, clubs::DonationManager)
