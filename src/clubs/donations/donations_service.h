/*
 * Declares the donations interface that the rest of the game asks for, its implementation over the
 * backend client and socket, and the lazy provider that makes it. Callers go through
 * IKorvexDonations: they await Initialized, call operations that return tasks, and subscribe to
 * the event for direct donations as they arrive. The implementation holds two pieces of state, the
 * listing cursor and the cache of heard notifications, and the direct pending and delete calls
 * depend on them.
 */
#pragma once

#include <string>

#include "backend/adapters/socket_service.h"
#include "clubs/donations/donation_records.h"
#include "platform/base/event.h"

namespace tresk::net {
// Used here by reference alone, so a declaration is enough; the source file includes the full
// record.
struct ApiNotification;
}

namespace tresk::clubs {

/// The game server's donations between players: one call for each operation, and the socket's
/// direct donations (code 300) as an event. The server owns every donation and cooldown; a
/// refusal is an answer with `operationCompleted` false, and a failed call fails its task.
class IKorvexDonations {
 public:
  virtual ~IKorvexDonations() = default;

  /// Declared for completeness; readiness is `Initialized`.
  Event<> DonationsInitialized;
  // Raised for notifications from the socket, not for listed ones. It carries ids, so the donation
  // itself has to be fetched, for example with GetInfoFromNotification. The reference is to a
  // local of the raising method: copy the data to keep it past the handler.
  Event<const DonationNotificationData&> OnDonationsDirectReceived;

  virtual Task<> Initialized() = 0;
  /// A missing `data` sends an empty one.
  virtual Task<DonationsOperationResponse> CreateDonation(
      std::string donationType, Optional<DonationCreationDataRequest> data) = 0;
  // As in the calls below, the type comes before the id, and the compiler cannot tell the two
  // strings apart.
  virtual Task<DonationsOperationResponse> Donate(std::string donationType,
                                                  std::string donationId) = 0;
  virtual Task<DonationsOperationResponse> Redeem(std::string donationType,
                                                  std::string donationId) = 0;
  virtual Task<DonationsOperationResponse> Reject(std::string donationType,
                                                  std::string donationId) = 0;
  // True resets the cooldown for sending, false the one for receiving.
  virtual Task<DonationsOperationResponse> ResetCooldown(std::string donationType,
                                                         bool isSendCooldown) = 0;
  // Gives a default record with an empty id when the answer holds no donation.
  virtual Task<DonationData> GetInfo(std::string donationType, std::string donationId) = 0;
  virtual Task<List<DonationData>> GetInfos(List<DonationGetDonationInfoRequest> donations) = 0;
  virtual Task<DonationData> GetInfoFromNotification(DonationNotificationData notification) = 0;
  virtual Task<List<DonationData>> GetInfosFromNotification(
      List<DonationNotificationData> notifications) = 0;
  // Joins the pending requests, the cooldowns and the direct donations. It includes a
  // GetDirectPending, so it uses up the new notifications as that call does.
  virtual Task<DonationsStatusData> GetStatus() = 0;
  virtual Task<List<DonationUserCooldown>> GetUserCooldowns() = 0;
  virtual Task<List<DonationData>> GetRequestPending() = 0;
  virtual Task<List<DonationData>> GetRequestPendingOfType(std::string donationType) = 0;
  /// The direct donations whose notifications arrived since the last listing of this run.
  virtual Task<List<DonationData>> GetDirectPending() = 0;
  // Filters the result of GetDirectPending, and so moves the same cursor.
  virtual Task<List<DonationData>> GetDirectPendingOfType(std::string donationType) = 0;
  // Deletes the notification, not the donation. Does nothing when the donation's notification is
  // not known in this run.
  virtual Task<> DeleteDirectPending(DonationData donation) = 0;
  // Sends the known ids in one call and leaves out donations whose notification is unknown.
  virtual Task<> DeleteDirectsPending(List<DonationData> donations) = 0;
};

class DonationsService final : public backend::SocketService, public IKorvexDonations {
 public:
  explicit DonationsService(Handle<backend::IKorvexClient> client);

  // Readiness is that of the socket listener in the base class.
  Task<> Initialized() override { return ListenerReady(); }
  Task<DonationsOperationResponse> CreateDonation(
      std::string donationType, Optional<DonationCreationDataRequest> data) override;
  Task<DonationsOperationResponse> Donate(std::string donationType,
                                          std::string donationId) override;
  Task<DonationsOperationResponse> Redeem(std::string donationType,
                                          std::string donationId) override;
  Task<DonationsOperationResponse> Reject(std::string donationType,
                                          std::string donationId) override;
  Task<DonationsOperationResponse> ResetCooldown(std::string donationType,
                                                 bool isSendCooldown) override;
  Task<DonationData> GetInfo(std::string donationType, std::string donationId) override;
  Task<List<DonationData>> GetInfos(List<DonationGetDonationInfoRequest> donations) override;
  Task<DonationData> GetInfoFromNotification(DonationNotificationData notification) override;
  Task<List<DonationData>> GetInfosFromNotification(
      List<DonationNotificationData> notifications) override;
  Task<DonationsStatusData> GetStatus() override;
  Task<List<DonationUserCooldown>> GetUserCooldowns() override;
  Task<List<DonationData>> GetRequestPending() override;
  Task<List<DonationData>> GetRequestPendingOfType(std::string donationType) override;
  Task<List<DonationData>> GetDirectPending() override;
  Task<List<DonationData>> GetDirectPendingOfType(std::string donationType) override;
  Task<> DeleteDirectPending(DonationData donation) override;
  Task<> DeleteDirectsPending(List<DonationData> donations) override;

  /// The notifications of direct donations heard or listed in this run.
  const List<DonationNotificationData>& DirectPendingCache() const { return directPendingCache_; }

 private:
  // Attach and Detach are a pair: what one subscribes on the socket, the other has to remove.
  void Attach(backend::IKorvexSocket& socket) override;
  void Detach(backend::IKorvexSocket& socket) override;
  void ReceivedNotification(const net::ApiNotification& notification);
  /// The first of a donation wins, with its notification id.
  void SaveDirectDonationNotification(const DonationNotificationData& notification);
  // Matches on id and type, and gives none for a donation that is not in the cache.
  Optional<std::string> GetNotificationId(const DonationData& donation) const;
  // Static because it uses no state; the socket's handler and the listing both read notifications
  // through it.
  static Optional<DonationNotificationData> Read(const net::ApiNotification& notification);
  Task<DonationsOperationResponse> Change(std::string id, DonationIdRequest request);

  // None until the first listing, then replaced after each page. It is kept in memory only, so a
  // new service lists from the start again.
  Optional<std::string> cacheableCursor_;
  // Holds at most one entry for each pair of donation id and type. Entries stay after their
  // notification is deleted.
  List<DonationNotificationData> directPendingCache_;
};

class KorvexDonationsServiceProvider final : public LazyScriptableService<IKorvexDonations> {
 public:
  void TearDown() override;

 protected:
  // Makes the service with the client from the service registry and remembers it in service_.
  Ref<IKorvexDonations> CreateInstance() override;

 private:
  // Empty until CreateInstance has run, which TearDown has to allow for.
  Handle<DonationsService> service_;
};

}  // namespace tresk::clubs
