#include "accounts/deletion/deletion_records.h"

#include "backend/records/duration.h"
#include "data/user/tresk_user.h"
#include "platform/base/text.h"

namespace tresk::accounts {

AccountType GetAccountDeletionAccountType(const data::TreskUser& user) {
  const auto network = user.SocialNetwork();
  if (!network) return AccountType::Device;
  return *network == data::KorvexAccountTypes::Apple ? AccountType::Apple : AccountType::Facebook;
}

void AccountDeletionRequest::Fields(Archive& field) {
  field("reason", reason);
  field("other", other);
}

AccountDeletionResponse::AccountDeletionResponse(std::string id, DateTime deletionDate,
                                                 DateTime creationDate)
    : id(std::move(id)),
      effectiveDeletionDate(deletionDate.ToString("O")),
      requestCreationDate(creationDate.ToString("O")) {}

void AccountDeletionResponse::Fields(Archive& field) {
  field("id", id);
  field("effectiveDeletionDate", effectiveDeletionDate);
  field("requestCreationDate", requestCreationDate);
}

bool AccountDeletionResponse::IsPending() const { return !IsBlank(id); }

DateTime AccountDeletionResponse::DeletionDate() const {
  return DateTime::Parse(effectiveDeletionDate).ToUniversalTime();
}

DateTime AccountDeletionResponse::CreationDate() const {
  return DateTime::Parse(requestCreationDate).ToUniversalTime();
}

void AccountDeletionConfig::Fields(Archive& field) {
  field("featureEnabled", featureEnabled);
  field("deletionDelay", deletionDelay);
}

TimeSpan AccountDeletionConfig::DeletionDelay() const {
  return backend::Duration::Parse(deletionDelay);
}

}  // namespace tresk::accounts
