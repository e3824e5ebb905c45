/*
 * Stores the token donation cooldowns it is handed and answers from them whether the player can
 * donate or reset a cooldown. When the user manager raises OnGSDone, it requests the player's
 * status and starts listening for received donations, each of which requests it again. The queries
 * await the donation configuration to learn which cooldown id stands for sending or receiving,
 * then search the stored lists, with an expired cooldown as the answer when nothing matches.
 */
#include "clubs/donations/donation_manager.h"

#include "cloud/i_user_manager.h"
#include "clubs/donations/donation_operations.h"
#include "clubs/donations/donations_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"

namespace tresk::clubs {

void DonationManager::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnGSDone.Subscribe(this, &DonationManager::OnGSDone);
  }
}

void DonationManager::OnDisable() {
  if (const auto users = ServiceLocator::UserManager()) users->OnGSDone.Unsubscribe(*this);
  if (const auto donations = Services::GetIfExists<IKorvexDonations>()) {
    donations->OnDonationsDirectReceived.Unsubscribe(*this);
  }
  // Cleared so that the first OnGSDone after enabling again subscribes anew; left set, received
  // donations would go unheard.
  listening_ = false;
}

void DonationManager::OnGSDone() {
  // Keeps a repeated OnGSDone from subscribing twice, while the status below is still requested
  // each time.
  if (!listening_) {
    Services::Get<IKorvexDonations>()->OnDonationsDirectReceived.Subscribe(
        this, &DonationManager::OnDonationReceived);
    listening_ = true;
  }
  DonationStatus(STATUS_TYPE_PLAYER).Forget();
}

void DonationManager::OnDonationReceived(const DonationNotificationData&) {
  DonationStatus(STATUS_TYPE_PLAYER).Forget();
}

void DonationManager::UpdateInfoPlayer(List<DonationUserCooldown> cooldowns) {
  playerCooldownData = std::move(cooldowns);
}

// With no current user, or a list that lacks the player, the earlier cooldowns stay as they are
// rather than being emptied.
void DonationManager::UpdateInfoPlayer(const List<DonationTokenUserCooldownData>& list) {
  const auto me = data::CurrentUser();
  if (!me) return;
  for (const auto& entry : list) {
    if (entry.userId == me->UserId) {
      playerCooldownData = entry.cooldowns;
      return;
    }
  }
}

void DonationManager::UpdateInfoOtherPlayers(const List<DonationTokenUserCooldownData>& list) {
  for (const auto& entry : list) UpdateInfoOtherPlayer(entry);
}

// Replaces the member's whole entry without merging cooldowns, and adds one only for a new id, so
// repeated updates leave one entry per member.
void DonationManager::UpdateInfoOtherPlayer(const DonationTokenUserCooldownData& entry) {
  for (int index = 0; index < otherPlayerDonationData.Count(); ++index) {
    if (otherPlayerDonationData[index].userId == entry.userId) {
      otherPlayerDonationData[index] = entry;
      return;
    }
  }
  otherPlayerDonationData.Add(entry);
}

// Built so that the checks pass: the end time lies a day back, which CanDonate takes as over, and
// no resets count against the limit in CanUnlock.
DonationUserCooldown DonationManager::Fallback(const std::string& cooldownId) {
  const auto dayAgo = (DateTime::UtcNow() - TimeSpan::FromDays(1)).ToString("O");
  return DonationUserCooldown{.cooldownResetLast = dayAgo,
                              .cooldownResetTimes = 0,
                              .cooldownId = cooldownId,
                              .endTime = dayAgo};
}

Optional<DonationUserCooldown> DonationManager::Find(const List<DonationUserCooldown>& cooldowns,
                                                     const std::string& cooldownId) {
  for (const auto& cooldown : cooldowns) {
    if (cooldown.cooldownId == cooldownId) return cooldown;
  }
  return {};
}

// The donation type plays no part in the lookup; `send` alone picks the cooldown id.
Promise<DonationUserCooldown> DonationManager::GetPlayerInfo(std::string, bool send) {
  const auto config = co_await DonationTokenConfig();
  const auto& id = send ? config->cooldownIdSend : config->cooldownIdReceive;
  if (playerCooldownData) {
    if (const auto found = Find(*playerCooldownData, id)) co_return *found;
  }
  co_return Fallback(id);
}

// The id is taken by value because the search runs after a wait, when a caller's string could be
// gone.
Promise<DonationUserCooldown> DonationManager::GetPlayerInfoById(std::string playerId, std::string,
                                                                 bool send) {
  const auto config = co_await DonationTokenConfig();
  const auto& id = send ? config->cooldownIdSend : config->cooldownIdReceive;
  for (const auto& entry : otherPlayerDonationData) {
    if (entry.userId != playerId) continue;
    if (const auto found = Find(entry.cooldowns, id)) co_return *found;
    // A member has one entry, so once it lacks the cooldown there is nothing further to search.
    break;
  }
  co_return Fallback(id);
}

Promise<int> DonationManager::AmountAt(int index) {
  const auto config = co_await DonationTokenConfig();
  const auto& values = config->validMultipliers.fixedValues;
  if (values.IsEmpty()) throw InvalidOperationError("The token donation has no amounts");
  co_return static_cast<int>(values[index]);
}

Promise<int> DonationManager::GetCurrentDonation() {
  co_return co_await AmountAt(currentDonationId);
}

Promise<int> DonationManager::ChangeDonationId(int index) {
  const auto config = co_await DonationTokenConfig();
  const int count = config->validMultipliers.fixedValues.Count();
  // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound.
  if (count == 0) throw InvalidOperationError("The token donation has no amounts");
  // With five amounts, an index of 7 becomes 4 and -1 becomes 0, so the stored choice fits the
  // list just read.
  currentDonationId = std::clamp(index, 0, count - 1);
  co_return co_await AmountAt(currentDonationId);
}

Promise<bool> DonationManager::CanDonate(std::string donationType) {
  const auto cooldown = co_await GetPlayerInfo(std::move(donationType), true);
  // The end must lie strictly in the past; a cooldown ending at this very moment still blocks.
  co_return cooldown.EndTime() < DateTime::UtcNow();
}

Promise<bool> DonationManager::CanUnlock(std::string donationType, bool send) {
  // Until a status has been stored there is no count to hold against the limit, so the reset is
  // allowed without reading the configuration.
  if (!playerCooldownData) co_return true;
  const auto cooldown = co_await GetPlayerInfo(std::move(donationType), send);
  const auto config = co_await DonationTokenConfig();
  const int limit =
      send ? config->cooldownResetSendDailyMaxTimes : config->cooldownResetReceiveDailyMaxTimes;
  // With a limit of 3, two resets so far allow another and three do not.
  co_return cooldown.cooldownResetTimes < limit;
}

}  // namespace tresk::clubs
