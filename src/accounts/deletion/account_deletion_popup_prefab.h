#pragma once

#include "accounts/deletion/account_deletion_popup.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Text;
}  // namespace tresk

namespace tresk::accounts {

/// The request popup's screen. It makes its logic when it wakes; start and listen to that.
class AccountDeletionPopupPrefab final : public Component, public IAccountDeletionPopupBehaviour {
 public:
  void Awake() override;

  Task<AccountDeletionPopupResult> StartDeletion(AccountType accountType, std::string displayName) {
    return accountDeletionPopup->StartDeletion(accountType, std::move(displayName));
  }
  void Close() { accountDeletionPopup->Close(); }

  void AcceptFirstConfirmation() { accountDeletionPopup->AcceptFirstConfirmation(); }
  void GuestExplanationPopup() { accountDeletionPopup->GuestExplanationPopup(); }
  void CloseGuestExplanationMessage() { accountDeletionPopup->CloseGuestExplanationMessage(); }
  void GoToClub() { accountDeletionPopup->GoToClub(); }
  void CloseClubOwnerMessage() { accountDeletionPopup->CloseClubOwnerMessage(); }
  void AnswerQuestionnaire() { accountDeletionPopup->AnswerQuestionnaire(); }
  void GoToFaqMigration() { accountDeletionPopup->GoToFaqMigration(); }
  void GoToPrivacyPolicy() { accountDeletionPopup->GoToPrivacyPolicy(); }
  void AcceptSecondConfirmation() { accountDeletionPopup->AcceptSecondConfirmation(); }
  void NoReasonToggleChange(bool on) { accountDeletionPopup->NoReasonToggleChange(on); }
  void MigrationToggleChange(bool on) { accountDeletionPopup->MigrationToggleChange(on); }
  void StopPlayingToggleChange(bool on) { accountDeletionPopup->StopPlayingToggleChange(on); }
  void NotSatisfiedToggleChange(bool on) { accountDeletionPopup->NotSatisfiedToggleChange(on); }
  void NoPersonalDataToggleChange(bool on) { accountDeletionPopup->NoPersonalDataToggleChange(on); }
  void OtherToggleChange(bool on) { accountDeletionPopup->OtherToggleChange(on); }
  void OtherTextChange(std::string value) {
    accountDeletionPopup->OtherTextChange(std::move(value));
  }

  ApiDictionary apis;
  Phrase firstDescription{"AccountDeletion_FirstConfirmationDescription"};
  Phrase firstSubDescription{"AccountDeletion_FirstConfirmationSubDescription"};
  Phrase secondDescription{"AccountDeletion_SecondConfirmationDescription"};
  Phrase secondSubDescription{"AccountDeletion_SecondConfirmationSubDescription"};
  Node container;
  Node clubOwnerWarning;
  Node firstConfirmation;
  Node guestExplanation;
  Node questionnaire;
  Node secondConfirmation;
  Handle<Text> firstConfirmationText;
  Handle<Text> firstConfirmationSubText;
  Handle<Text> secondConfirmationText;
  Handle<Text> secondConfirmationSubText;
  Node guestExplanationButton;
  Handle<Button> answerQuestionnaireButton;
  Handle<Button> startDeletionButton;
  /// The questionnaire's own controls, which it clears each time it opens.
  List<Node> reasonToggles;
  Node otherTextField;
  Ref<AccountDeletionPopup> accountDeletionPopup;

 private:
  const ApiDictionary& Apis() const override { return apis; }
  const Phrase& FirstConfirmationDescriptionPhrase() const override { return firstDescription; }
  const Phrase& SecondConfirmationDescriptionPhrase() const override { return secondDescription; }
  const Phrase& FirstConfirmationSubDescriptionPhrase() const override {
    return firstSubDescription;
  }
  const Phrase& SecondConfirmationSubDescriptionPhrase() const override {
    return secondSubDescription;
  }
  void SetContainerActive(bool active) override { container.SetActive(active); }
  void SetFirstConfirmationActive(bool active) override { firstConfirmation.SetActive(active); }
  void SetQuestionnaireActive(bool active) override;
  void SetSecondConfirmationActive(bool active) override { secondConfirmation.SetActive(active); }
  void SetClubOwnerActive(bool active) override { clubOwnerWarning.SetActive(active); }
  void SetGuestExplanationActive(bool active) override { guestExplanation.SetActive(active); }
  void SetGuestExplanationButtonActive(bool active) override {
    guestExplanationButton.SetActive(active);
  }
  void SetStartDeletionButtonEnabled(bool enabled) override;
  void SetAnswerQuestionnaireButtonEnabled(bool enabled) override;
  void SetFirstConfirmationText(const std::string& text) override;
  void SetFirstConfirmationSubText(const std::string& text) override;
  void SetSecondConfirmationText(const std::string& text) override;
  void SetSecondConfirmationSubText(const std::string& text) override;
};

/// Runs a deletion request for the signed-in player each time "AccountDeletionRequestPopup" is
/// entered, and carries out how it ends: a restart after a request, the club, the help desk, the
/// privacy policy, or back.
class AccountDeletionRequestPopupFiller final : public Component {
 public:
  void Awake() override;
  Task<> Fill();
  Task<> ClosePopupAndGoBack();
  /// The card's close button and the back key: the warning and the explanation close by
  /// themselves, the rest ends the request.
  void OnClose();
  static std::string GetPrivacyPolicyUrl();

  Handle<AccountDeletionPopupPrefab> popup;

 private:
  Task<> Carry(AccountDeletionPopupResult result);

  /// The flows under way; one that a later opening replaced ends by itself.
  int running_ = 0;
  void SendRequestAnalytic();
  void SendConfirmAnalytic(const std::string& requestId, DateTime deletionTime,
                           DeletionReason reason);
  void SendCanceledAnalytic(RequestStep step);
};

void BuildAccountDeletionRequestPopup(Node popup);

}  // namespace tresk::accounts
