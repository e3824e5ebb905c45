/*
 * Joins the deletion request's logic to its screen and to the rest of the app. The prefab
 * component builds the logic and applies its orders to the controls. The filler starts a flow with
 * the current user, waits for the result and then navigates, restarts the app or opens a page
 * accordingly. It also forwards the flow's events to analytics and decides what the close button
 * means at each moment.
 */
#include "accounts/deletion/account_deletion_popup_prefab.h"

#include "analytics/analytics_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "backend/client/i_korvex_client_v2.h"
#include "cloud/i_user_manager.h"
#include "clubs/service/clubs_service.h"
#include "data/config/tresk_config.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "foundation/localization/localization_provider.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/crash_reports.h"
#include "platform/sdk/device_services.h"
#include "support/help_desk/help_desk_root.h"
#include "ui/kit/labels.h"

namespace tresk::accounts {

using PopupResult = AccountDeletionPopupResult;

namespace {

// The name handed to the navigator when going back, so that only this popup is left.
constexpr char kPopup[] = "AccountDeletionRequestPopup";

}  // namespace

void AccountDeletionPopupPrefab::Awake() {
  // The constructor hides the popup through this object, so the nodes have to be assigned before
  // Awake runs.
  accountDeletionPopup = MakeRef<AccountDeletionPopup>(
      this, Services::Get<backend::IKorvexClientV2>(), Services::Get<data::IKorvexUserdata>(),
      Services::Get<clubs::IKorvexClubs>(), data::RemoteConfig());
}

void AccountDeletionPopupPrefab::SetQuestionnaireActive(bool active) {
  if (active) {
    // Clearing without notification keeps the toggles' handlers from reporting changes to the
    // logic, which resets its own answers.
    for (const Node& toggle : reasonToggles) toggle.Get<Toggle>()->SetIsOnWithoutNotify(false);
    if (otherTextField) otherTextField.Get<InputField>()->SetTextWithoutNotify("");
  }
  questionnaire.SetActive(active);
}

void AccountDeletionPopupPrefab::SetStartDeletionButtonEnabled(bool enabled) {
  startDeletionButton->SetInteractable(enabled);
}

void AccountDeletionPopupPrefab::SetAnswerQuestionnaireButtonEnabled(bool enabled) {
  answerQuestionnaireButton->SetInteractable(enabled);
}

void AccountDeletionPopupPrefab::SetFirstConfirmationText(const std::string& text) {
  firstConfirmationText->SetText(Text::Literal(text));
}

void AccountDeletionPopupPrefab::SetFirstConfirmationSubText(const std::string& text) {
  firstConfirmationSubText->SetText(Text::Literal(text));
}

void AccountDeletionPopupPrefab::SetSecondConfirmationText(const std::string& text) {
  secondConfirmationText->SetText(Text::Literal(text));
}

void AccountDeletionPopupPrefab::SetSecondConfirmationSubText(const std::string& text) {
  secondConfirmationSubText->SetText(Text::Literal(text));
}

void AccountDeletionRequestPopupFiller::Awake() {
  using Self = AccountDeletionRequestPopupFiller;
  // The popup's own Awake must have run by now, since it creates the object dereferenced here.
  AccountDeletionPopup& flow = *popup->accountDeletionPopup;
  flow.RequestStarted.Subscribe(this, &Self::SendRequestAnalytic);
  flow.RequestConfirmed.Subscribe(this, &Self::SendConfirmAnalytic);
  flow.RequestCanceled.Subscribe(this, &Self::SendCanceledAnalytic);
}

Task<> AccountDeletionRequestPopupFiller::Fill() {
  co_await NextFrame();
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const AccountType accountType = GetAccountDeletionAccountType(*user);
  const std::string displayName = data::TreskUser::FormatUserName(user->DisplayName());
  // A counter and not a flag, because flows can overlap: a second opening makes it 2, the replaced
  // flow brings it back to 1, and OnClose still sees one under way.
  ++running_;
  // Settled hands a failure back as a value, so the decrement below runs however the flow ends.
  const auto outcome = co_await Settled(popup->StartDeletion(accountType, displayName));
  --running_;
  if (!outcome) {
    const ErrorPtr error = outcome.Error();
    // A flow that a later opening replaced ends quietly.
    if (error && error.Is<CancelledError>()) co_return;
    // An unreadable club is an expected failure and gets a warning only; other errors are logged
    // in full and sent as non-fatal reports.
    if (error.Is<ClubUnreadableError>()) {
      ServiceLocator::Log()->Warning("[AccountDeletion] {0}", error.Message());
    } else {
      LogException(error);
      sdk::ReportNonFatal(error);
    }
    // The player must hear that nothing was asked for.
    kit::ShowToast("Generic_ConnectionError");
    co_await ClosePopupAndGoBack();
    co_return;
  }
  co_await Carry(outcome.Value());
}

Task<> AccountDeletionRequestPopupFiller::Carry(PopupResult result) {
  const auto navigator = ServiceLocator::Navigator();
  switch (result) {
    case PopupResult::Closed:
      co_await ClosePopupAndGoBack();
      break;
    case PopupResult::StartDeletion:
      // The whole app restarts after an accepted request, so the popup is neither closed nor
      // navigated away from.
      ServiceLocator::SuspensionManager()->HardResetApplication();
      break;
    case PopupResult::GoToClub: {
      popup->Close();
      // The id is read again here, as the flow's result says only that the player wants to see the
      // club.
      const std::string clubId = Services::Get<data::IKorvexUserdata>()->GetDataValue("club.id");
      co_await navigator->OpenWith("TeamInfoPanel",
                                   MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
      break;
    }
    case PopupResult::GoToMigrationFaq:
      popup->Close();
      co_await navigator->Open("HelpDesk");
      // The contact step is skipped if the help desk's controller is not found once the navigation
      // ends.
      if (const auto helpDesk = Scenes::FindComponent<support::HelpDeskRootController>()) {
        helpDesk->ContactUs();
      }
      break;
    case PopupResult::GoToPrivacyPolicy:
      // The way back is not awaited, so the page opens without waiting for the navigation.
      ClosePopupAndGoBack().Forget();
      sdk::Links().Open(GetPrivacyPolicyUrl());
      break;
  }
}

// The order matters: the two inner panels are tested first, because a flow is also running while
// they are shown.
void AccountDeletionRequestPopupFiller::OnClose() {
  if (popup->clubOwnerWarning.ActiveSelf()) return popup->CloseClubOwnerMessage();
  if (popup->guestExplanation.ActiveSelf()) return popup->CloseGuestExplanationMessage();
  // Closing cancels the flow, and Fill then goes back on its Closed result; navigating here as
  // well would do it twice.
  if (running_ > 0) return popup->Close();
  ClosePopupAndGoBack().Forget();
}

// A second tap of Close, or a flow that ends while the popup still opens, finds the navigator
// busy: the way back waits for it, and is not taken again once the popup has been left.
Task<> AccountDeletionRequestPopupFiller::ClosePopupAndGoBack() {
  popup->Close();
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(kPopup);
}

std::string AccountDeletionRequestPopupFiller::GetPrivacyPolicyUrl() {
  // Used when no localization service is registered.
  std::string language = "it";
  if (const auto localization = Services::GetIfExists<ILocalization>()) {
    language = ToLower(ToText(localization->CurrentLocale()));
  }
  std::string app = ToLower(Application::kIdentifier);
  // Keeps what follows the last dot: "com.example.game" becomes "game". An identifier without a
  // dot, or with its only dot at the start, stays whole.
  if (const auto dot = app.rfind('.'); dot != std::string::npos && dot > 0) {
    app = app.substr(dot + 1);
  }
  // The placeholders are numbered against the reading order: language "en" and app "game" give
  // "privacy-policy/game/latest/en.html" after the configured base, which is joined without a
  // separator.
  return Settings::Get("accounts.legalDocumentsUrl") +
         Format("privacy-policy/{1}/latest/{0}.html", language, app);
}

void AccountDeletionRequestPopupFiller::SendRequestAnalytic() {
  ServiceLocator::Analytics()->SendEvent_ProfileRequestdeletion();
}

void AccountDeletionRequestPopupFiller::SendConfirmAnalytic(const std::string& requestId,
                                                            DateTime /*deletionTime*/,
                                                            DeletionReason reason) {
  // The deletion date is left out of the event; only the request's id and the reason are sent.
  ServiceLocator::Analytics()->SendEvent_ProfileConfirmdeletion(requestId, ToText(reason));
}

void AccountDeletionRequestPopupFiller::SendCanceledAnalytic(RequestStep step) {
  // The step is converted to its analytics form here, which keeps the flow free of analytics
  // names.
  ServiceLocator::Analytics()->SendEvent_ProfileAbortdeletion(ToAnalyticsStep(step));
}

}  // namespace tresk::accounts
