#pragma once

#include <string>

#include "accounts/deletion/deletion_records.h"
#include "foundation/localization/phrase.h"
#include "platform/base/cancellation.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk::backend {
class IKorvexClientV2;
}
namespace tresk::data {
class IKorvexConfig;
class IKorvexUserdata;
}  // namespace tresk::data
namespace tresk::clubs {
class IKorvexClubs;
}

namespace tresk::accounts {

/// The request popup's screen, as its logic knows it.
class IAccountDeletionPopupBehaviour : public IAccountDeletionScreen {
 public:
  /// These take the player's name.
  virtual const Phrase& FirstConfirmationDescriptionPhrase() const = 0;
  virtual const Phrase& SecondConfirmationDescriptionPhrase() const = 0;
  /// These take the days before the deletion.
  virtual const Phrase& FirstConfirmationSubDescriptionPhrase() const = 0;
  virtual const Phrase& SecondConfirmationSubDescriptionPhrase() const = 0;

  virtual void SetFirstConfirmationActive(bool active) = 0;
  virtual void SetQuestionnaireActive(bool active) = 0;
  virtual void SetSecondConfirmationActive(bool active) = 0;
  virtual void SetClubOwnerActive(bool active) = 0;
  virtual void SetGuestExplanationActive(bool active) = 0;
  virtual void SetGuestExplanationButtonActive(bool active) = 0;
  virtual void SetStartDeletionButtonEnabled(bool enabled) = 0;
  virtual void SetAnswerQuestionnaireButtonEnabled(bool enabled) = 0;
  virtual void SetFirstConfirmationText(const std::string& text) = 0;
  virtual void SetFirstConfirmationSubText(const std::string& text) = 0;
  virtual void SetSecondConfirmationText(const std::string& text) = 0;
  virtual void SetSecondConfirmationSubText(const std::string& text) = 0;
};

enum class QuestionnaireResult { Continue, GoToFaq };

struct QuestionnaireAnswer {
  QuestionnaireResult result = QuestionnaireResult::Continue;
  DeletionReason reason = DeletionReason::NoReason;
  std::string text;
};

/// The player's club could not be read (the network, or a club that has gone): the request stops
/// there, and the player is told. Its cause has been logged already.
class ClubUnreadableError : public InvalidOperationError {
 public:
  using InvalidOperationError::InvalidOperationError;
};

/// Leads the player through a deletion request: two confirmations, the club owner's warning and a
/// questionnaire, then the request itself. It never hides itself at the end: its caller closes it.
class AccountDeletionPopup final : public RefCounted {
 public:
  using Result = AccountDeletionPopupResult;

  AccountDeletionPopup(Handle<IAccountDeletionPopupBehaviour> behaviour,
                       Handle<backend::IKorvexClientV2> client,
                       Handle<data::IKorvexUserdata> userdata, Handle<clubs::IKorvexClubs> clubs,
                       Handle<data::IKorvexConfig> configService);

  /// A later start leaves this one's task cancelled, with no further event.
  Task<Result> StartDeletion(AccountType accountType, std::string displayName);
  /// Hides everything and ends the flow that waits for the player, with `Closed`.
  void Close();

  void AcceptFirstConfirmation() { firstConfirmation_.TrySetResult(true); }
  void GuestExplanationPopup() { firstConfirmation_.TrySetResult(false); }
  void CloseGuestExplanationMessage() { guestExplanation_.TrySetResult(); }
  void GoToClub() { clubOwner_.TrySetResult(true); }
  void CloseClubOwnerMessage() { clubOwner_.TrySetResult(false); }
  void AnswerQuestionnaire();
  void GoToFaqMigration();
  void GoToPrivacyPolicy();
  void AcceptSecondConfirmation();

  void NoReasonToggleChange(bool isOn) { SetAnswer(DeletionReason::NoReason, isOn); }
  void MigrationToggleChange(bool isOn) { SetAnswer(DeletionReason::Migration, isOn); }
  void StopPlayingToggleChange(bool isOn) { SetAnswer(DeletionReason::StopPlaying, isOn); }
  void NotSatisfiedToggleChange(bool isOn) { SetAnswer(DeletionReason::NotSatisfied, isOn); }
  void NoPersonalDataToggleChange(bool isOn) { SetAnswer(DeletionReason::NoPersonalData, isOn); }
  void OtherToggleChange(bool isOn) { SetAnswer(DeletionReason::Other, isOn); }
  void OtherTextChange(std::string value) { OtherText = std::move(value); }

  /// The first answer that is on, in the order of `DeletionReason`.
  Optional<DeletionReason> ToggleToReason() const;

  Event<> RequestStarted;
  /// With the step at which the player gave up.
  Event<RequestStep> RequestCanceled;
  /// With the request's id, the deletion date and the reason.
  Event<const std::string&, DateTime, DeletionReason> RequestConfirmed;

  std::string OtherText;

 private:
  Task<Result> Flow(AccountType accountType, std::string displayName, int run);
  Task<> Confirm(AccountType accountType, std::string displayName, TimeSpan delay);
  /// The ending, for an owner of a club with other members.
  Task<Optional<Result>> ShowClubOwnerPanelIfNecessary(std::string clubId);
  Task<> LeaveClub(std::string clubId);
  void SetAnswer(DeletionReason reason, bool isOn);

  Handle<IAccountDeletionPopupBehaviour> behaviour_;
  Handle<backend::IKorvexClientV2> client_;
  Handle<data::IKorvexUserdata> userdata_;
  Handle<clubs::IKorvexClubs> clubs_;
  Handle<data::IKorvexConfig> configService_;

  bool answers_[6] = {};
  RequestStep step_ = RequestStep::FirstConfirmation;
  /// Counts the starts, so that a flow that was replaced ends quietly.
  int runs_ = 0;
  TaskCompletionSource<bool> clubOwner_;
  TaskCompletionSource<bool> firstConfirmation_;
  TaskCompletionSource<> guestExplanation_;
  TaskCompletionSource<QuestionnaireAnswer> questionnaire_;
  TaskCompletionSource<> secondConfirmation_;
  /// Ends the read of the configuration as Close ends the other waits.
  CancellationTokenSource reading_;
};

}  // namespace tresk::accounts
