#pragma once

#include <string>

#include "data/config/config_object.h"
#include "data/config/records/app_configs.h"
#include "platform/base/date_time.h"
#include "platform/base/optional.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::analytics {
enum class ProfileAbortdeletion_Step;
}

namespace tresk::accounts {

/// The names are also the account types of `IAccountService`.
enum class AccountType { Device, Facebook, Apple };
TRESK_ENUM_NAMES(AccountType, Device, Facebook, Apple);

AccountType GetAccountDeletionAccountType(const data::TreskUser& user);

enum class DeletionReason { NoReason, Migration, StopPlaying, NotSatisfied, NoPersonalData, Other };
TRESK_ENUM_NAMES(DeletionReason, NoReason, Migration, StopPlaying, NotSatisfied, NoPersonalData,
                 Other);

enum class RequestStep {
  FirstConfirmation,
  Questionnaire,
  SecondConfirmation,
  ClubOwnership,
  MigrationFaq,
  PrivacyPolicy
};
/// The step's name in the abort-deletion report; none for a step it has no name for.
Optional<analytics::ProfileAbortdeletion_Step> ToAnalyticsStep(RequestStep step);

enum class AccountDeletionBlockerResult {
  NoOp,
  FacebookLogin,
  AppleLogin,
  DeviceLogin,
  CancelDeletion
};
enum class AccountDeletionPopupResult {
  Closed,
  StartDeletion,
  GoToClub,
  GoToMigrationFaq,
  GoToPrivacyPolicy
};

/// The ids of the calls, and the name of the configuration.
struct ApiDictionary {
  std::string requestDeletion = "AccountDeletion_RequestDeletion";
  std::string checkDeletion = "AccountDeletion_CheckDeletion";
  std::string cancelDeletion = "AccountDeletion_CancelDeletion";
  std::string configId = "default";
};

struct AccountDeletionRequest {
  void Fields(Archive& field);

  /// The name of a `DeletionReason`.
  std::string reason;
  /// What the player typed.
  std::string other;
};

struct AccountDeletionResponse {
  AccountDeletionResponse() = default;
  AccountDeletionResponse(std::string id, DateTime deletionDate, DateTime creationDate);

  void Fields(Archive& field);

  bool IsPending() const;
  /// In UTC; a date without a zone is the device's local time. These throw `FormatError`.
  DateTime DeletionDate() const;
  DateTime CreationDate() const;

  std::string id;
  std::string effectiveDeletionDate;
  std::string requestCreationDate;
};

/// What the blocker's and the request popup's screens have in common, as their logic knows them:
/// the calls' addresses, and the overlay that holds all their panels.
class IAccountDeletionScreen {
 public:
  virtual ~IAccountDeletionScreen() = default;

  virtual const ApiDictionary& Apis() const = 0;
  virtual void SetContainerActive(bool active) = 0;
};

using data::AccountDeletionConfig;

}  // namespace tresk::accounts
