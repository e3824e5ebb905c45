/*
 * Turns each donation operation into a remote call on the client and keeps track of the
 * notifications that announce direct donations. Those arrive by two routes, the socket's event and
 * the paged listing in GetDirectPending, and both pass through Read and into directPendingCache_.
 * The delete methods look up the notification's id in that cache, so a donation has to be heard or
 * listed in this run before its notification can be deleted. The listing also moves a stored
 * cursor, which GetStatus and both direct pending calls share.
 */
#include "clubs/donations/donations_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/net/api_records.h"

namespace tresk::clubs {
namespace {

// Together these bound one listing to 300 notifications, 3 pages of 100. Whatever lies beyond is
// left for the next listing, which starts from the stored cursor.
constexpr int kPageLimit = 100;
constexpr int kMaxPages = 3;

// The server is not asked for a type; the whole answer is fetched and filtered here by an exact,
// case-sensitive match.
List<DonationData> OfType(const List<DonationData>& donations, const std::string& type) {
  return donations.Where([&](const DonationData& donation) { return donation.type == type; });
}

}  // namespace

DonationsService::DonationsService(Handle<backend::IKorvexClient> client)
    : SocketService(std::move(client), "Donations Initialzed") {}

// Detach must undo each subscription made here, on the same socket.
void DonationsService::Attach(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Subscribe(this, &DonationsService::ReceivedNotification);
}

void DonationsService::Detach(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Unsubscribe(*this);
}

// Gives none for a code other than 300 and for content that does not parse, so callers need a
// single check for both.
Optional<DonationNotificationData> DonationsService::Read(
    const net::ApiNotification& notification) {
  if (notification.Code != DonationsConstants::NotificationCodes::DIRECT_DONATION) return {};
  try {
    auto data = FromJson<DonationNotificationData>(notification.Content, JsonMode::Fields);
    // Set after the parse, so it is the notification's own id whatever the content held. Deleting
    // depends on it.
    data.notificationId = notification.Id;
    return data;
  } catch (const Error&) {
    // One unreadable notification is skipped like a foreign one and does not fail the listing of
    // its page.
    return {};
  }
}

void DonationsService::ReceivedNotification(const net::ApiNotification& notification) {
  const auto data = Read(notification);
  if (!data) return;
  // Saved before the event is raised, so a listener that deletes the notification at once already
  // finds its id. The event is raised for a repeated donation too, while the cache keeps one
  // entry.
  SaveDirectDonationNotification(*data);
  OnDonationsDirectReceived.Raise(*data);
}

void DonationsService::SaveDirectDonationNotification(
    const DonationNotificationData& notification) {
  // Id and type together identify a donation; the same id under another type is a separate entry.
  const bool known = directPendingCache_.Any([&](const DonationNotificationData& cached) {
    return cached.donationId == notification.donationId &&
           cached.donationType == notification.donationType;
  });
  if (!known) directPendingCache_.Add(notification);
}

// None means that no notification for this donation was heard or listed in this run.
Optional<std::string> DonationsService::GetNotificationId(const DonationData& donation) const {
  for (const auto& cached : directPendingCache_) {
    if (cached.donationId == donation.id && cached.donationType == donation.type) {
      return cached.notificationId;
    }
  }
  return {};
}

Task<DonationsOperationResponse> DonationsService::CreateDonation(
    std::string donationType, Optional<DonationCreationDataRequest> data) {
  return client_->RpcAsync<DonationsOperationResponse>(
      "Donations_Create",
      DonationCreationRequest{.data = data.ValueOr({}), .donationType = std::move(donationType)});
}

// Shared by the three operations that send just a type and an id; they differ in the name of the
// remote call. The client's task is returned as it is, since the answer needs no unpacking.
Task<DonationsOperationResponse> DonationsService::Change(std::string id,
                                                          DonationIdRequest request) {
  return client_->RpcAsync<DonationsOperationResponse>(id, request);
}

Task<DonationsOperationResponse> DonationsService::Donate(std::string donationType,
                                                          std::string donationId) {
  // The braces fill DonationIdRequest by position, type first. Both members are strings, so
  // swapped arguments would still compile.
  return Change("Donations_Donate", {std::move(donationType), std::move(donationId)});
}

Task<DonationsOperationResponse> DonationsService::Redeem(std::string donationType,
                                                          std::string donationId) {
  return Change("Donations_Redeem", {std::move(donationType), std::move(donationId)});
}

Task<DonationsOperationResponse> DonationsService::Reject(std::string donationType,
                                                          std::string donationId) {
  return Change("Donations_Reject", {std::move(donationType), std::move(donationId)});
}

Task<DonationsOperationResponse> DonationsService::ResetCooldown(std::string donationType,
                                                                 bool isSendCooldown) {
  return client_->RpcAsync<DonationsOperationResponse>(
      "Donations_ResetCooldown",
      DonationResetCooldwnRequest{.donationType = std::move(donationType),
                                  .isSendCooldown = isSendCooldown});
}

Task<DonationData> DonationsService::GetInfo(std::string donationType, std::string donationId) {
  const auto answer = co_await client_->RpcAsync<DonationGetDonationInfoResponse>(
      "Donations_GetDonationInfo",
      DonationGetDonationInfoRequest{std::move(donationType), std::move(donationId)});
  // An answer without a donation becomes a default record with an empty id, not an error, so
  // callers have to check the id.
  co_return answer.donation.ValueOr({});
}

Task<List<DonationData>> DonationsService::GetInfos(
    List<DonationGetDonationInfoRequest> donations) {
  const auto answer = co_await client_->RpcAsync<DonationGetDonationsInfoResponse>(
      "Donations_GetDonationsInfo", DonationGetDonationsInfoRequest{std::move(donations)});
  co_return answer.donations;
}

Task<DonationData> DonationsService::GetInfoFromNotification(
    DonationNotificationData notification) {
  return GetInfo(notification.donationType, notification.donationId);
}

// The notification ids are left out of the request; the server is asked by type and id alone.
Task<List<DonationData>> DonationsService::GetInfosFromNotification(
    List<DonationNotificationData> notifications) {
  return GetInfos(notifications.Select([](const DonationNotificationData& notification) {
    return DonationGetDonationInfoRequest{notification.donationType, notification.donationId};
  }));
}

Task<DonationsStatusData> DonationsService::GetStatus() {
  const auto answer = co_await client_->RpcAsync<DonationsGetStatusResponse>("Donations_GetStatus");
  DonationsStatusData status;
  status.requestsPending = answer.donations;
  status.cooldowns = answer.cooldowns;
  // Runs after the status call has answered, and a failure in it fails the whole status. It moves
  // the shared cursor, so a GetDirectPending that follows does not list these notifications again.
  status.directPending = co_await GetDirectPending();
  co_return status;
}

Task<List<DonationUserCooldown>> DonationsService::GetUserCooldowns() {
  const auto answer =
      co_await client_->RpcAsync<DonationsGetCooldownResponse>("Donations_GetCooldowns");
  co_return answer.cooldowns;
}

Task<List<DonationData>> DonationsService::GetRequestPending() {
  const auto answer =
      co_await client_->RpcAsync<DonationsGetRequestResponse>("Donations_GetRequestPending");
  co_return answer.donations;
}

Task<List<DonationData>> DonationsService::GetRequestPendingOfType(std::string donationType) {
  co_return OfType(co_await GetRequestPending(), donationType);
}

// Lists notifications page by page, keeps the direct donations among them and then asks for their
// details in one call. OnDonationsDirectReceived is not raised for them.
Task<List<DonationData>> DonationsService::GetDirectPending() {
  List<DonationNotificationData> found;
  for (int page = 0; page < kMaxPages; ++page) {
    const auto listed =
        co_await client_->ListNotificationsAsync(kPageLimit, cacheableCursor_.ValueOr({}));
    for (const auto& notification : listed.Notifications) {
      if (const auto data = Read(notification)) {
        found.Add(*data);
        // `found` serves this answer; the cache serves later deletes.
        SaveDirectDonationNotification(*data);
      }
    }
    cacheableCursor_ = listed.CacheableCursor;
    // A short page is the last one. The count covers notifications of every code, so 100
    // notifications with 3 direct donations among them still lead to another page, while 250 in
    // total come as 100, 100 and 50 and end there.
    if (listed.Notifications.Count() < kPageLimit) break;
  }
  co_return co_await GetInfosFromNotification(found);
}

Task<List<DonationData>> DonationsService::GetDirectPendingOfType(std::string donationType) {
  co_return OfType(co_await GetDirectPending(), donationType);
}

Task<> DonationsService::DeleteDirectPending(DonationData donation) {
  const auto id = GetNotificationId(donation);
  // An unknown donation ends the task normally, without a call.
  if (!id || id->empty()) co_return;
  co_await client_->DeleteNotificationsAsync({*id});
}

Task<> DonationsService::DeleteDirectsPending(List<DonationData> donations) {
  List<std::string> ids;
  for (const auto& donation : donations) {
    // Unknown donations are left out without failing the rest: with three donations and two known
    // ids, two ids are sent.
    if (const auto id = GetNotificationId(donation); id && !id->empty()) ids.Add(*id);
  }
  co_await client_->DeleteNotificationsAsync(ids);
}

Ref<IKorvexDonations> KorvexDonationsServiceProvider::CreateInstance() {
  const auto service = MakeRef<DonationsService>(Services::Get<backend::IKorvexClient>());
  // The concrete type is kept because TearDown is not part of IKorvexDonations.
  service_ = service;
  return service;
}

void KorvexDonationsServiceProvider::TearDown() {
  // Empty if the service was never asked for. The service is torn down before the base finishes
  // its own teardown.
  if (service_) service_->TearDown();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::clubs
