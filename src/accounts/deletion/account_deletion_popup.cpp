/*
 * Runs an account deletion request as one coroutine that stops at each screen until the player
 * answers. Every wait has its own completion source: Flow puts in a fresh one and awaits it, and
 * the button methods complete it. Close cancels the waits, which StartDeletion turns into a Closed
 * result, while a newer start makes the older flow rethrow its cancellation. The current step is
 * kept in step_, so that an abandoned request can be reported with the place where it stopped.
 */
#include "accounts/deletion/account_deletion_popup.h"

#include <cmath>

#include "backend/client/i_korvex_client_v2.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/clubs_service.h"
#include "data/config/korvex_config.h"
#include "data/services/userdata.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::accounts {
namespace {

using PopupResult = AccountDeletionPopupResult;

// The order has to match the enum's values: SetAnswer indexes answers_ by the enum value, while
// ToggleToReason uses the same index to read this table.
constexpr DeletionReason kReasons[] = {DeletionReason::NoReason,       DeletionReason::Migration,
                                       DeletionReason::StopPlaying,    DeletionReason::NotSatisfied,
                                       DeletionReason::NoPersonalData, DeletionReason::Other};

// The cast drops the fraction, so a delay of 29.5 days is shown as "29".
std::string Days(TimeSpan delay) { return ToText(static_cast<int64_t>(delay.TotalDays())); }

}  // namespace

AccountDeletionPopup::AccountDeletionPopup(Handle<IAccountDeletionPopupBehaviour> behaviour,
                                           Handle<backend::IKorvexClientV2> client,
                                           Handle<data::IKorvexUserdata> userdata,
                                           Handle<clubs::IKorvexClubs> clubs,
                                           Handle<data::IKorvexConfig> configService)
    : behaviour_(behaviour),
      client_(client),
      userdata_(userdata),
      clubs_(clubs),
      configService_(configService) {
  // The popup starts hidden. This already calls the behaviour, so its nodes must be usable when
  // the logic is made.
  Close();
}

Task<PopupResult> AccountDeletionPopup::StartDeletion(AccountType accountType,
                                                      std::string displayName) {
  // The number goes up before the old waits are cancelled. If run 1 is waiting when run 2 starts,
  // its catch compares 1 with 2 and rethrows instead of reporting that the player gave up.
  const int run = ++runs_;
  // The earlier flow's waits end, and it knows by its number that it was replaced.
  std::exchange(clubOwner_, {}).TrySetCancelled();
  // Each exchange installs an empty source before the old one is cancelled, so a continuation that
  // runs inside the call cannot disturb the new flow's source.
  std::exchange(firstConfirmation_, {}).TrySetCancelled();
  std::exchange(guestExplanation_, {}).TrySetCancelled();
  std::exchange(questionnaire_, {}).TrySetCancelled();
  std::exchange(secondConfirmation_, {}).TrySetCancelled();
  try {
    co_return co_await Flow(accountType, displayName, run);
  } catch (const CancelledError&) {
    // A cancellation in the current run means that the popup was closed, so it becomes a normal
    // result.
    if (run != runs_) throw;
    RequestCanceled.Raise(step_);
    co_return PopupResult::Closed;
  }
}

Task<PopupResult> AccountDeletionPopup::Flow(AccountType accountType, std::string displayName,
                                             int run) {
  step_ = RequestStep::FirstConfirmation;
  // Signed out, as at a start that failed, the read waits for a session that may never come.
  reading_ = {};
  const auto config = co_await WithCancellation(
      configService_->GetConfig<AccountDeletionConfig>(behaviour_->Apis().configId),
      reading_.Token());
  // With the feature switched off the flow ends before RequestStarted, so neither a start nor a
  // cancellation is reported.
  if (!config->featureEnabled) co_return PopupResult::Closed;
  const TimeSpan delay = config->DeletionDelay();
  // The start of a newer flow does not itself cancel the configuration read, so a replaced flow
  // that comes back from it stops here, before it touches the screen.
  if (run != runs_) throw TaskCancelledError();
  RequestStarted.Raise();

  co_await Confirm(accountType, displayName, delay);

  step_ = RequestStep::ClubOwnership;
  const std::string clubId = userdata_->GetDataValue("club.id");
  // A blank id means the player has no club; both the owner check and the leaving are then
  // skipped.
  if (!IsBlank(clubId)) {
    if (const auto ending = co_await ShowClubOwnerPanelIfNecessary(clubId)) co_return *ending;
  }

  behaviour_->SetQuestionnaireActive(true);
  step_ = RequestStep::Questionnaire;
  // The screen clears its toggles without notifying, so the logic has to clear its own copy of the
  // answers and the text.
  for (bool& answer : answers_) answer = false;
  OtherText.clear();
  behaviour_->SetAnswerQuestionnaireButtonEnabled(false);
  // A source completes only once, and Close may have left this one cancelled, so each wait needs a
  // new one.
  questionnaire_ = {};
  const QuestionnaireAnswer answer = co_await questionnaire_.GetTask();
  // Both links count as giving up the request. The reason tells them apart: NoPersonalData leads
  // to the privacy policy, Migration to the FAQ.
  if (answer.result == QuestionnaireResult::GoToFaq) {
    const bool privacy = answer.reason == DeletionReason::NoPersonalData;
    step_ = privacy ? RequestStep::PrivacyPolicy : RequestStep::MigrationFaq;
    RequestCanceled.Raise(step_);
    co_return privacy ? PopupResult::GoToPrivacyPolicy : PopupResult::GoToMigrationFaq;
  }

  behaviour_->SetQuestionnaireActive(false);
  behaviour_->SetSecondConfirmationActive(true);
  step_ = RequestStep::SecondConfirmation;
  secondConfirmation_ = {};
  behaviour_->SetSecondConfirmationText(
      behaviour_->SecondConfirmationDescriptionPhrase().With(displayName));
  behaviour_->SetSecondConfirmationSubText(
      behaviour_->SecondConfirmationSubDescriptionPhrase().With(Days(delay)));
  // The tap that accepts this step disables the button, so it must be enabled again for each
  // request.
  behaviour_->SetStartDeletionButtonEnabled(true);
  co_await secondConfirmation_.GetTask();

  // The request goes first: a refused one must leave the player as they were, club and all.
  const AccountDeletionRequest request{ToText(answer.reason), answer.text};
  // A failure here leaves the flow as an exception, before the club is left or RequestConfirmed is
  // raised.
  const auto response = co_await client_->RpcAsync<AccountDeletionResponse>(
      behaviour_->Apis().requestDeletion, request);
  const DateTime deletionDate = response.DeletionDate();
  if (!IsBlank(clubId)) co_await LeaveClub(clubId);
  RequestConfirmed.Raise(response.id, deletionDate, answer.reason);
  co_return PopupResult::StartDeletion;
}

Task<> AccountDeletionPopup::Confirm(AccountType accountType, std::string displayName,
                                     TimeSpan delay) {
  behaviour_->SetContainerActive(true);
  behaviour_->SetFirstConfirmationActive(true);
  behaviour_->SetFirstConfirmationText(
      behaviour_->FirstConfirmationDescriptionPhrase().With(displayName));
  behaviour_->SetFirstConfirmationSubText(
      behaviour_->FirstConfirmationSubDescriptionPhrase().With(Days(delay)));
  behaviour_->SetGuestExplanationButtonActive(accountType == AccountType::Device);
  firstConfirmation_ = {};
  // True accepts and ends the loop. False asks for the guest explanation, after which the
  // confirmation returns with a new source, as the old one is already completed.
  while (!co_await firstConfirmation_.GetTask()) {
    behaviour_->SetFirstConfirmationActive(false);
    behaviour_->SetGuestExplanationActive(true);
    guestExplanation_ = {};
    co_await guestExplanation_.GetTask();
    behaviour_->SetFirstConfirmationActive(true);
    behaviour_->SetGuestExplanationActive(false);
    firstConfirmation_ = {};
  }
  behaviour_->SetFirstConfirmationActive(false);
}

// An empty result lets the flow go on to the questionnaire; a value ends the request.
Task<Optional<PopupResult>> AccountDeletionPopup::ShowClubOwnerPanelIfNecessary(
    std::string clubId) {
  const std::string roleName = userdata_->GetDataValue("club.role");
  const auto club = co_await clubs_->GetClubById(clubId, false, false);
  if (!club) throw ClubUnreadableError("Could not read the player's club");
  const int members = club->members.Count();
  const auto config = co_await clubs_->GetClubConfig();
  const clubs::Role* owner = nullptr;
  // The owner is the role with the lowest rank: among ranks 3, 1 and 2 it is the one with 1. On a
  // tie the role listed first stays.
  for (const auto& role : config->Roles()) {
    if (!owner || role.rank < owner->rank) owner = &role;
  }
  // An owner who is the only member passes without the warning, as does anyone when the
  // configuration has no roles.
  if (!owner || roleName != owner->name || members < 2) co_return Optional<PopupResult>();

  behaviour_->SetClubOwnerActive(true);
  clubOwner_ = {};
  const bool goToClub = co_await clubOwner_.GetTask();
  // Both buttons end the flow by a plain return, which skips the catch in StartDeletion, so the
  // cancellation has to be raised here.
  RequestCanceled.Raise(RequestStep::ClubOwnership);
  co_return goToClub ? PopupResult::GoToClub : PopupResult::Closed;
}

/// The request is already sent, so a failure only goes to the log: the server takes the account
/// out of its club when it deletes it.
Task<> AccountDeletionPopup::LeaveClub(std::string clubId) {
  const auto outcome = co_await Settled(clubs_->Leave(clubId));
  if (!outcome) {
    LogException(outcome.Error());
    co_return;
  }
  const clubs::ClubsOperationResponse response = outcome.Value();
  // The call can succeed and still carry a refusal, which is logged with the first detail at hand:
  // the translation key, else the error's message, or the response's own message if there is no
  // error object.
  if (response.OperationCompleted()) co_return;
  const auto error = response.Error();
  const std::string detail = !error                          ? response.errorMessage
                             : IsBlank(error->traslationKey) ? error->message
                                                             : error->traslationKey;
  LogException(InvalidOperationError("Error occurred while leaving club", Error(detail)));
}

// May be called at any time, also with no flow under way: cancelling a source that is already
// completed changes nothing.
void AccountDeletionPopup::Close() {
  behaviour_->SetContainerActive(false);
  behaviour_->SetFirstConfirmationActive(false);
  behaviour_->SetSecondConfirmationActive(false);
  behaviour_->SetQuestionnaireActive(false);
  behaviour_->SetClubOwnerActive(false);
  behaviour_->SetGuestExplanationActive(false);
  clubOwner_.TrySetCancelled();
  firstConfirmation_.TrySetCancelled();
  // The explanation's wait too, so that no flow is left waiting behind a hidden popup.
  guestExplanation_.TrySetCancelled();
  questionnaire_.TrySetCancelled();
  secondConfirmation_.TrySetCancelled();
  reading_.Cancel();
}

void AccountDeletionPopup::AnswerQuestionnaire() {
  // With no answer on, the tap is ignored and the questionnaire keeps waiting.
  if (const auto reason = ToggleToReason()) {
    questionnaire_.TrySetResult(
        QuestionnaireAnswer{QuestionnaireResult::Continue, *reason, OtherText});
  }
}

void AccountDeletionPopup::GoToFaqMigration() {
  questionnaire_.TrySetResult(
      QuestionnaireAnswer{QuestionnaireResult::GoToFaq, DeletionReason::Migration, {}});
}

void AccountDeletionPopup::GoToPrivacyPolicy() {
  questionnaire_.TrySetResult(
      QuestionnaireAnswer{QuestionnaireResult::GoToFaq, DeletionReason::NoPersonalData, {}});
}

void AccountDeletionPopup::AcceptSecondConfirmation() {
  behaviour_->SetStartDeletionButtonEnabled(false);
  secondConfirmation_.TrySetResult();
}

Optional<DeletionReason> AccountDeletionPopup::ToggleToReason() const {
  // Several answers may be on at once, but one reason is sent: with Migration and Other both on,
  // it is Migration.
  for (size_t i = 0; i < std::size(kReasons); ++i) {
    if (answers_[i]) return kReasons[i];
  }
  return {};
}

void AccountDeletionPopup::SetAnswer(DeletionReason reason, bool isOn) {
  answers_[static_cast<size_t>(reason)] = isOn;
  // Checked over all the answers, so turning one off leaves the button enabled while another is
  // still on.
  behaviour_->SetAnswerQuestionnaireButtonEnabled(ToggleToReason().HasValue());
}

}  // namespace tresk::accounts
