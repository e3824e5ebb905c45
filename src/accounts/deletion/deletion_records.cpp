/*
 * Converts between the game's own values and the forms that deletion calls and reports use:
 * account type, report step, and the fields of the request and the response. The response keeps
 * its dates as text and parses them anew at each read.
 */
#include "accounts/deletion/deletion_records.h"

#include "analytics/events/event_values.h"
#include "data/user/tresk_user.h"
#include "platform/base/text.h"

namespace tresk::accounts {

AccountType GetAccountDeletionAccountType(const data::TreskUser& user) {
  const auto network = user.SocialNetwork();
  if (!network) return AccountType::Device;
  // Every network but Apple counts as Facebook.
  return *network == data::KorvexAccountTypes::Apple ? AccountType::Apple : AccountType::Facebook;
}

Optional<analytics::ProfileAbortdeletion_Step> ToAnalyticsStep(RequestStep step) {
  using Step = analytics::ProfileAbortdeletion_Step;
  switch (step) {
    case RequestStep::FirstConfirmation:
      return Step::request;
    case RequestStep::Questionnaire:
      return Step::questionnaire;
    case RequestStep::SecondConfirmation:
      return Step::confirmation;
    case RequestStep::ClubOwnership:
      return Step::club_ownership;
    case RequestStep::MigrationFaq:
      return Step::migration_faq;
    case RequestStep::PrivacyPolicy:
      return Step::privacy_policy;
  }
  // Reached only by a value outside the enumeration. With no default case, a compiler can warn
  // when a new step is left out.
  return {};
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

// Ask this before reading the dates: a default response has a blank id, and its empty date texts
// do not parse.
bool AccountDeletionResponse::IsPending() const { return !IsBlank(id); }

DateTime AccountDeletionResponse::DeletionDate() const {
  return DateTime::Parse(effectiveDeletionDate).ToUniversalTime();
}

DateTime AccountDeletionResponse::CreationDate() const {
  return DateTime::Parse(requestCreationDate).ToUniversalTime();
}

}  // namespace tresk::accounts
