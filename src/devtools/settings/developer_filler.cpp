#include "devtools/settings/developer_filler.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "devtools/qa/qa_plendo_tool.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/device_services.h"
#include "ui/kit/labels.h"

namespace tresk::devtools {
namespace {

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

std::string TextOf(const Handle<InputField>& field) { return field ? field->GetText() : ""; }

/// Sent, and not waited for: the server pushes what it changes.
template <class Request>
void SendAndForget(const std::string& id, const Request& request) {
  Client()
      ->RpcAsync<DeveloperFiller::KorvexDeveloperResponse>(id, request)
      .Catch([](const ErrorPtr&) {})
      .Forget();
}

}  // namespace

void DeveloperFiller::KorvexIntRequest::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
}
void DeveloperFiller::KorvexStringRequest::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
}
void DeveloperFiller::KorvexBoolRequest::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
}
void DeveloperFiller::KorvexDeveloperResponse::Fields(Archive& field) { field("result", result); }

int32_t DeveloperFiller::ParseInt(const std::string& text) {
  const auto value = TryParseInt(Trim(text));
  if (!value) throw FormatError(Format("\"{0}\" is not a whole number", text));
  return *value;
}

bool DeveloperFiller::ParseBool(const std::string& text) {
  const auto value = TryParseBool(Trim(text));
  if (!value) throw FormatError(Format("\"{0}\" is neither true nor false", text));
  return *value;
}

void DeveloperFiller::Fill() {
  const auto logger = ServiceLocator::Log();
  if (logsButtonLabel) {
    logsButtonLabel->SetText(logger && logger->LogsEnabled() ? kLogsDisable : kLogsEnable);
  }
  if (environment) {
    const auto name = Services::Get<backend::IKorvexConnectionDatabase>()->CurrentSetName();
    environment->SetText(name.empty() ? "live" : name);
  }
  if (appVersion) appVersion->SetText(std::string(Application::Version()));
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (userId) userId->SetText(user ? user->UserId : "");
  if (deviceId) deviceId->SetText(Profile::DeviceId());
  isHere_ = true;
  qaShowed_ = false;
}

void DeveloperFiller::OnExit() { isHere_ = false; }

void DeveloperFiller::SendAddCurrency(const std::string& currency, int32_t amount) {
  ServiceLocator::UserManager()->SaveUserBeforeDeltaOperation();
  SendAndForget("Developer_AddCurrency", KorvexIntRequest{"currency." + currency, amount});
}

void DeveloperFiller::AddCurrency() {
  const int32_t amount = ParseInt(TextOf(currencyQty));
  SendAddCurrency(Trim(TextOf(currencyName)), amount);
}

void DeveloperFiller::AddCurrencyFromList() {
  if (selectedCurrency < 0 || selectedCurrency >= data.primaryCurrencies.Count()) {
    throw ArgumentOutOfRangeError("selectedCurrency");
  }
  const int32_t amount = ParseInt(TextOf(currencyQuantityList));
  SendAddCurrency(data.primaryCurrencies[selectedCurrency], amount);
}

void DeveloperFiller::AddDefaultCoins() { SendAddCurrency("coins", data.defaultCoinsAddAmount); }
void DeveloperFiller::AddDefaultTokens() { SendAddCurrency("tokens", data.defaultTokensAddAmount); }
void DeveloperFiller::AddDefaultLevels() { SendAddCurrency("level", data.defaultLevelsAddAmount); }

Task<> DeveloperFiller::SetUserDataString() {
  const KorvexStringRequest request{Trim(TextOf(userDataName)), TextOf(userDataValue)};
  co_await Client()->RpcAsync<KorvexDeveloperResponse>("Developer_ChangeUserData", request);
  if (request.id == "audiencesIds") onAudienceChanged.Raise();
}

void DeveloperFiller::SetUserDataInt() {
  const int32_t amount = ParseInt(TextOf(userDataValue));
  SendAndForget("Developer_ChangeUserData", KorvexIntRequest{Trim(TextOf(userDataName)), amount});
}

void DeveloperFiller::SetUserDataBool() {
  const bool amount = ParseBool(TextOf(userDataValue));
  SendAndForget("Developer_ChangeUserData", KorvexBoolRequest{Trim(TextOf(userDataName)), amount});
}

void DeveloperFiller::SetTeamDivision() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user || !user->HasTeam()) {
    kit::ShowToast(kit::Literal("NO TEAM"));
    return;
  }
  SendAndForget("Developer_ForceChangeClubRank", KorvexIntRequest{"teamDivision", teamDivision});
  AppRestartPrompt();
}

void DeveloperFiller::AppRestartPrompt() {
  kit::ShowToast(kit::Literal("Restart the app to apply!"));
  if (quitButton && !quitButton.ActiveSelf()) quitButton.SetActive(true);
}

void DeveloperFiller::ShowHint(const std::string& text) {
  if (quitButton && !quitButton.ActiveSelf()) quitButton.SetActive(true);
  if (hint && !hint.ActiveSelf()) hint.SetActive(true);
  if (hintText) hintText->SetText(text);
}

void DeveloperFiller::ToggleLogs() {
  const auto logger = ServiceLocator::Log();
  if (logger->LogsEnabled()) {
    logger->DisableLogs();
  } else {
    logger->EnableLogs(logger->CurrentLogLevel());
  }
  if (logsButtonLabel) logsButtonLabel->SetText(logger->LogsEnabled() ? kLogsDisable : kLogsEnable);
}

void DeveloperFiller::ClearData() {
  BetterPrefs::DeleteAll();
  ShowHint("QUIT GAME");
}

void DeveloperFiller::ShareUserID() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (user) sdk::ShareSheet().Share(user->UserId, "").Forget();
}

void DeveloperFiller::ToggleQaPlendo() {
  const auto tool = Services::Get<QAPlendoTool>();
  qaShowed_ ? tool->Hide() : tool->Show();
  qaShowed_ = !qaShowed_;
}

void DeveloperFiller::Quit() { Application::Quit(); }

void DeveloperFiller::RaiseException() {
  throw InvalidOperationError(
      "[DEVELOPER] This is a TEST exception. This is thrown by clicking the dedicated button in "
      "the developer settings.");
}

}  // namespace tresk::devtools
