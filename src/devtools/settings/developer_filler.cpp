/*
 * Fills a settings page of developer tools from the running app and carries out what its buttons
 * ask. Cheats go to the server as an id and an amount, for the most part without waiting; the
 * changed user comes back as a push, which Awake's subscription turns into a fresh level line.
 * Switches of environment, bundle folder, language and logging act on the device at once, and
 * those that need a restart also reveal the quit button. Fill has to run before the page is used:
 * it loads the options that the change handlers index into, and raises the flag that OnExit lowers
 * to tell a pending video load that the page has gone.
 */
#include "devtools/settings/developer_filler.h"

#include "app/bundles/asset_bundle_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "app/services/novrise_tresk_config.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/connection/connection_parameters.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "cloud/i_user_manager.h"
#include "competitions/divisions/division_data.h"
#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/user/tresk_user.h"
#include "devtools/qa/qa_plendo_tool.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/framework/nlog_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/iron_source_service.h"
#include "monetization/videos/rewarded_videos.h"
#include "monetization/videos/video_panel_controller.h"
#include "navigation/widgets/multi_choice.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/text.h"
#include "platform/engine/text/translation.h"
#include "platform/sdk/device_services.h"
#include "support/consent/consent_service.h"
#include "support/info/init_lean.h"
#include "ui/kit/dropdown.h"
#include "ui/kit/labels.h"

namespace tresk::devtools {
namespace {

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

// An unset field reads as empty text. ParseInt and ParseBool turn that into a FormatError, while
// the callers that send text pass it on.
std::string TextOf(const Handle<InputField>& field) { return field ? field->GetText() : ""; }

Ref<backend::IKorvexConnectionDatabase> Connections() {
  return Services::Get<backend::IKorvexConnectionDatabase>();
}

/// The text of option `index`; any index outside them throws.
std::string OptionOf(const Handle<kit::DropdownControl>& dropdown, int index, const char* what) {
  // With three options, 0 to 2 pass while 3 and -1 throw. ChooseText leaves -1 when nothing
  // matches, so a dropdown with no choice ends here too.
  if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) {
    throw ArgumentOutOfRangeError(what);
  }
  return dropdown->options[static_cast<std::size_t>(index)];
}

/// Chooses the first option that reads `text`, or none.
void ChooseText(const Handle<kit::DropdownControl>& dropdown, const std::string& text) {
  if (!dropdown) return;
  const auto& options = dropdown->options;
  const auto found = std::find(options.begin(), options.end(), text);
  // Set without notifying, because the log-level and language dropdowns act on a change: a
  // notification here would make Fill store the language as if the player had just picked it. A
  // match on the third option gives 2.
  dropdown->SetValueWithoutNotify(
      found == options.end() ? -1 : static_cast<int>(found - options.begin()));
}

std::vector<std::string> VectorOf(const List<std::string>& texts) {
  return {texts.begin(), texts.end()};
}

/// Sent, and not waited for: the server pushes what it changes.
template <class Request>
void SendAndForget(const std::string& id, const Request& request) {
  // The empty Catch ends a failure here, so callers learn nothing of it. A cheat that has to act
  // on the outcome awaits RpcAsync itself, as SetPlayerLeague does.
  Client()
      ->RpcAsync<DeveloperFiller::KorvexDeveloperResponse>(id, request)
      .Catch([](const ErrorPtr&) {})
      .Forget();
}

}  // namespace

// The three requests share the keys "id" and "amount" and differ in the type of the amount alone.
// "Developer_ChangeUserData" is sent with each of them, so the keys have to stay alike.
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
  // Spaces around the number are dropped before parsing, but the error quotes the text as it was
  // typed.
  const auto value = TryParseInt(Trim(text));
  if (!value) throw FormatError(Format("\"{0}\" is not a whole number", text));
  return *value;
}

bool DeveloperFiller::ParseBool(const std::string& text) {
  const auto value = TryParseBool(Trim(text));
  if (!value) throw FormatError(Format("\"{0}\" is neither true nor false", text));
  return *value;
}

void DeveloperFiller::Awake() {
  // A cheat's change comes back as a push; the level line shows it without leaving the page.
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserChanged.Subscribe(this, [this] { FillLevel(); });
  }
  // The leagues' names are written into their choice, so a change of language writes them again.
  Localization::Changed().Subscribe(this, [this] { FillLeagues(); });
}

// Runs from Fill and again on each user change, so it has to cope with a page whose level line is
// unset. With nobody signed in the line is emptied.
void DeveloperFiller::FillLevel() {
  if (!level) return;
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  level->SetText(user ? std::to_string(user->Level()) : "");
}

// Can run again while the page is open, as the bundle-folder switches do. Each control is tested
// first, so a page built without one of them still fills the rest.
void DeveloperFiller::Fill() {
  const auto logger = ServiceLocator::Log();
  if (logsButtonLabel) {
    kit::SetWords(*logsButtonLabel, logger && logger->LogsEnabled() ? kLogsDisable : kLogsEnable);
  }
  if (environment) {
    const auto name = CurrentEnvironmentName();
    environment->SetText(name.empty() ? "live" : name);
  }
  if (appVersion) {
    // The build's commit, where the deployment names it.
    const std::string commitHash = Settings::Get("build.commitHash", "");
    // Version "2.5" with commit "ab12" shows as "2.5-ab12"; with no commit it is plain "2.5",
    // without a trailing dash.
    appVersion->SetText(std::string(Application::Version()) +
                        (commitHash.empty() ? "" : "-" + commitHash));
  }
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (userId) userId->SetText(user ? user->UserId : "");
  if (deviceId) deviceId->SetText(Profile::DeviceId());
  FillLevel();
  if (textCurrentBundleTarget) {
    ShowTranslated(*textCurrentBundleTarget, Translation::Of("Developer_CurrentBundle",
                                                             app::AssetsInstaller::MajorVersion()));
  }
  if (dropDownCurrency) {
    // Emptied first because Fill can run more than once; otherwise coins, tokens and gems would be
    // listed again after each run.
    dropDownCurrency->ClearOptions();
    dropDownCurrency->AddOptions(VectorOf(data.primaryCurrencies));
  }
  if (environmentDropDown) {
    environmentDropDown->options = VectorOf(Connections()->SetNames());
    // A current name that is not in the list leaves nothing chosen, rather than pointing at a
    // wrong environment.
    ChooseText(environmentDropDown, Connections()->CurrentSetName());
  }
  SelectClubDivision();
  FillLeagues();
  if (logLeveDropDown) {
    logLeveDropDown->options = VectorOf(LogLevels());
    ChooseText(logLeveDropDown, logger ? logger->CurrentLogLevel() : "");
  }
  if (languageDropDown) {
    languageDropDown->options = VectorOf(Localization::Languages());
    ChooseText(languageDropDown, Localization::Language());
  }
  // Read by WatchVideo and LoadAndShowVideo after their waits, to learn whether the page is still
  // open.
  isHere_ = true;
  qaShowed_ = false;
}

std::string DeveloperFiller::CurrentEnvironmentName() { return Connections()->CurrentSetName(); }

const List<std::string>& DeveloperFiller::LogLevels() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The order matters: the dropdown is filled from it, and position 2 there means "Info".
  static const List<std::string> levels{"Trace", "Debug", "Info", "Warn", "Error", "Fatal"};
  return levels;
}

void DeveloperFiller::FillLeagues() {
  auto& leagues = Shared<competitions::LeaguesManager>();
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // With no user signed in, league 0 stands in, both for the label and for the chooser.
  const int current = user ? user->League().CurrentLeague() : 0;
  if (textCurrentLeague) {
    textCurrentLeague->SetText(
        Text::Literal(Format("{0} ({1})", competitions::LeagueDisplayName(current), current)));
  }
  // The label above is written even when the leagues have not arrived; the chooser then keeps the
  // entries it had.
  if (!playerLeagueMultiChoice || !leagues.HasLeagues()) return;
  auto& choice = *playerLeagueMultiChoice;
  // The two lists run in parallel: entry i of `values` is the text for entry i of `choiceValues`.
  // They are cleared and filled together so that the text on show and the number sent cannot drift
  // apart.
  choice.values.Clear();
  choice.choiceValues.Clear();
  for (const auto& league : leagues.Leagues().GetAllLeagues(true)) {
    choice.values.Add(
        Format("{0} ({1})", competitions::LeagueDisplayName(league.league), league.league));
    choice.choiceValues.Add(league.league);
  }
  // The chooser takes a position, not a league number: with leagues 2, 5 and 7, a player in league
  // 5 gets position 1. A league missing from the list falls back to the first entry.
  const int index = choice.choiceValues.IndexOf(current);
  choice.SetValue(index < 0 ? 0 : index);
}

void DeveloperFiller::OnLogLevelChanged(int level) {
  // Looked up before anything changes, so a bad index throws and leaves the old level in force.
  const std::string name = OptionOf(logLeveDropDown, level, "level");
  const auto logger = ServiceLocator::Log();
  logger->SetCurrentLogLevel(name);
  logger->Debug("[DeveloperFiller] Current log level: {0}", name);
  // Remote logging follows only while logs are on. While they are off the logger just remembers
  // the level, and ToggleLogs hands it to the remote side when it turns them on.
  if (logger->LogsEnabled()) {
    if (const auto remote = ServiceLocator::LogController()) remote->EnableLogs(name);
  }
}

void DeveloperFiller::OnLanguageChanged(int lang) {
  const std::string language = OptionOf(languageDropDown, lang, "lang");
  Localization::SetLanguage(language);
  // SetLanguage changes the running app; this keeps the choice in the preferences, under the key
  // that InitLean defines.
  SelectablePrefs::SetString(support::InitLean::KEY_LANGUAGE_SELECTED, language);
  ServiceLocator::Log()->Debug("[DeveloperFiller] Current language: {0}", language);
}

void DeveloperFiller::SwitchToChosenEnvironment() {
  if (environmentDropDown) KorvexSwitchTo(environmentDropDown->ChosenText());
}

void DeveloperFiller::KorvexSwitchTo(const std::string& value) {
  const auto connections = Connections();
  // Picking the environment already in use returns here, before ClearData, so it costs the player
  // no saved data.
  if (value == CurrentEnvironmentName()) return;
  // A name that no set has changes nothing: the player stays signed in where they are.
  if (!connections->SetNames().Contains(value)) {
    kit::ShowToast(kit::Literal(Localization::Text("Developer_NoEnvironment", value)));
    return;
  }
  // The wipe comes before the new name is set, so anything the database saves for that name is
  // written afterwards and outlives it.
  ClearData();
  connections->SetCurrentSetName(value);
  SwitchedTo(value);
}

void DeveloperFiller::KorvexSwitchToCustom(const std::string& value) {
  const std::string host = Trim(value);
  // The database refuses an empty name, so refuse it before anything is cleared.
  if (host.empty()) {
    kit::ShowToast("Developer_TypeHost");
    return;
  }
  ClearData();
  backend::KorvexConnectionParameters parameters;
  parameters.host = host;
  // The host serves as both the set's name and its address. Its parameters are registered before
  // the name is made current, so the current name has a set behind it.
  Connections()->SetCustomParameters(host, parameters);
  Connections()->SetCurrentSetName(host);
  SwitchedTo(host);
}

void DeveloperFiller::SwitchedTo(const std::string& value) {
  // ClearData has just shown its general hint; this one replaces it and names the environment.
  // Both callers have already made the new set current, so the session is reset after the change
  // and not before it.
  ShowHint(Translation::Of("Developer_QuitToSwitch", value));
  Client()->ResetSession();
  // Fill does not run on this path, so the environment line is written here.
  if (environment) environment->SetText(value);
}

void DeveloperFiller::AssetBundleTargetFolderLive() {
  app::AssetsInstaller::SetMajorVersionLive();
  // Run for the bundle label, which shows the new major version, but it refills the page's lists
  // as well. A currency picked from the list and not yet added may have to be picked again.
  Fill();
  AppRestartPrompt();
}

void DeveloperFiller::AssetBundleTargetFolderTest() {
  app::AssetsInstaller::SetMajorVersionTest();
  Fill();
  AppRestartPrompt();
}

void DeveloperFiller::AssetBundleTargetFolderCustom(const std::string& customValue) {
  app::AssetsInstaller::SetMajorVersionCustom(customValue);
  Fill();
  AppRestartPrompt();
}

Task<> DeveloperFiller::EditConsent() {
  // Settled turns a failure into a value, so a popup that fails is logged and the consent in force
  // stays as it was. ApplyConsent runs only with a real answer.
  const auto answer =
      co_await Settled(Services::Get<support::IConsentService>()->ShowConsentPopup());
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    co_return;
  }
  support::ConsentHelper::ApplyConsent(answer.Value());
}

void DeveloperFiller::ResetConsent() {
  // A failed reset is logged and ends here, so the string that LogConsent writes is one read after
  // a reset that went through. LogConsent deals with its own failure, which is why its task can be
  // let go.
  try {
    Services::Get<support::IConsentService>()->ResetConsent();
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return;
  }
  LogConsent().Forget();
}

Task<> DeveloperFiller::LogConsent() {
  const auto tcString = co_await Settled(Services::Get<support::IConsentService>()->GetTcString());
  if (!tcString) {
    ServiceLocator::Log()->LogException(tcString.Error());
    co_return;
  }
  // Logged as an error though nothing has failed: the string then also comes out when the chosen
  // level is Warn or Error, which would hold back an Info line.
  ServiceLocator::Log()->Error("[DeveloperFiller] TCString: {0}", tcString.Value());
}

void DeveloperFiller::ShareDeviceID() { sdk::ShareSheet().Share(Profile::DeviceId(), "").Forget(); }

void DeveloperFiller::ForceReloadConfig() {
  app::Novrise_TreskConfig::ForceReset();
  ShowHint("Developer_QuitToReload");
}

void DeveloperFiller::HardResetApp() {
  ServiceLocator::SuspensionManager()->HardResetApplication();
}

Task<> DeveloperFiller::WatchVideo() {
  const auto panel = ServiceLocator::VideoPanelController();
  const std::string adUnit = panel ? panel->AD_UNIT_ID() : std::string();
  // Lives as long as this coroutine's scope, so it covers both the loading and the showing and
  // goes on success and on failure alike.
  const LoadingCover cover;
  ServiceLocator::Log()->Debug("Starting promise LoadRewardedVideo with AD_UNIT {0}", adUnit);
  // Caught as a value so that it can be logged by kind first; the failure is then thrown on to
  // whoever holds the task.
  const auto watched = co_await Settled(LoadAndShowVideo(adUnit));
  if (!watched) {
    const ErrorPtr& error = watched.Error();
    if (error.Is<CancelledByTimeoutError>() && isHere_) {
      ServiceLocator::Log()->Warning("[DeveloperFiller] No video in time: {0}", error.Message());
    }
    // Whoever lets it go logs any other failure; a cancellation only here.
    if (error.Is<CancelledError>()) ServiceLocator::Log()->LogException(error);
    error.Throw();
  }
}

// Takes the ad unit by value: the coroutine's frame keeps its own copy, which lives on across the
// waits whatever the caller does with its string.
Task<bool> DeveloperFiller::LoadAndShowVideo(std::string adUnit) {
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) throw InvalidOperationError("There are no ads");
  // The load races the timer, and a load that loses ends in an error that skips the rest of the
  // method.
  co_await ads->LoadRewardedVideo(adUnit).Timeout(ServiceLocator::PromiseTimer()->WaitFor(10));
  // OnExit may have run during the wait. Without this check a video that loaded late would open
  // over whatever page the player had moved on to.
  if (!isHere_) throw CancelledError("Exited while loading vid");
  const bool rewarded = co_await ads->ShowRewardedVideo(adUnit, "FreePrize", 10);
  // Counted only when the show reports a reward. The panel is refreshed in either case, and after
  // the count, so that it does not redraw from the state before it.
  if (rewarded) co_await monetization::RewardedVideos_Watched();
  if (const auto panel = ServiceLocator::VideoPanelController()) panel->RefreshContext();
  co_return rewarded;
}

void DeveloperFiller::RaiseCrash() {
  // Logged first, because std::abort does not return: it unwinds nothing, runs no destructors, and
  // no catch block can stop it.
  LogError("[DEVELOPER] Forcing a native crash from the developer settings");
  std::abort();
}

void DeveloperFiller::LaunchTestSuite() {
  // Where the service is not registered, the button does nothing.
  if (const auto ads = Services::GetIfRegistered<monetization::IIronSourceService>()) {
    ads->LaunchTestSuite();
  }
}

// Stops no task by itself; a video load in progress notices the flag once its wait is over.
void DeveloperFiller::OnExit() { isHere_ = false; }

void DeveloperFiller::SendAddCurrency(const std::string& currency, int32_t amount) {
  // Comes before the request, since the server's push may change the user at any time after it.
  // "coins" with 1000000 is then sent as id "currency.coins", amount 1000000.
  ServiceLocator::UserManager()->SaveUserBeforeDeltaOperation();
  SendAndForget("Developer_AddCurrency", KorvexIntRequest{"currency." + currency, amount});
}

void DeveloperFiller::AddCurrency() {
  // Parsed before SendAddCurrency is called, so a mistyped amount throws with nothing saved or
  // sent.
  const int32_t amount = ParseInt(TextOf(currencyQty));
  SendAddCurrency(Trim(TextOf(currencyName)), amount);
}

void DeveloperFiller::AddCurrencyFromList() {
  // An unset dropdown passes -1, so it fails in OptionOf just as an empty choice does.
  const std::string currency =
      OptionOf(dropDownCurrency, dropDownCurrency ? dropDownCurrency->Value() : -1, "value");
  const int32_t amount = ParseInt(TextOf(currencyQuantityList));
  SendAddCurrency(currency, amount);
}

void DeveloperFiller::AddDefaultCoins() { SendAddCurrency("coins", data.defaultCoinsAddAmount); }
void DeveloperFiller::AddDefaultTokens() { SendAddCurrency("tokens", data.defaultTokensAddAmount); }
// A level travels as a currency: id "currency.level", amount 1 by default.
void DeveloperFiller::AddDefaultLevels() { SendAddCurrency("level", data.defaultLevelsAddAmount); }

Task<> DeveloperFiller::SetUserDataString() {
  // The name is trimmed but the value is not, since spaces may belong to the text. The request is
  // a local because its id is read again after the wait.
  const KorvexStringRequest request{Trim(TextOf(userDataName)), TextOf(userDataValue)};
  co_await Client()->RpcAsync<KorvexDeveloperResponse>("Developer_ChangeUserData", request);
  // Reached only when the call succeeds; a failed one throws out of the wait, and the listeners
  // hear nothing.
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

void DeveloperFiller::SelectClubDivision() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  const auto provider = ServiceLocator::DivisionsDataProvider();
  // Without a provider the chooser keeps the entries the panel was built with, which already pair
  // five labels with ranks 0 to 4.
  if (!teamDivisionMultiChoice || !provider) return;
  // The divisions by the names their screens give them, each standing for its rank.
  if (const auto& divisions = provider->GetDivisionsData(); !divisions.IsEmpty()) {
    auto& choice = *teamDivisionMultiChoice;
    // A division with no configured name is listed by its ID, so no entry is blank.
    choice.values = divisions.Select([](const Ref<competitions::DivisionData>& division) {
      return division->Config.name.empty() ? division->Config.ID() : division->Config.name;
    });
    choice.choiceValues = divisions.Select(
        [](const Ref<competitions::DivisionData>& division) { return division->Config.Rank(); });
    choice.valuesAreLean = true;
    // Sets the same position again after both lists were replaced, so that the chooser shows the
    // new text for it.
    choice.SetValue(choice.currentValue);
  }
  if (!user || !user->HasTeam()) return;
  const auto division = provider->GetDivisionData(user->Team().Division());
  if (!division) return;
  // Finds the position of the rank, which need not equal it: in ranks 1, 2, 3, rank 3 sits at
  // position 2. A rank that is not listed leaves the chooser alone.
  const int index = teamDivisionMultiChoice->choiceValues.FindIndex(
      [&](int rank) { return rank == division->Config.Rank(); });
  if (index >= 0) teamDivisionMultiChoice->SetValue(index);
}

void DeveloperFiller::SetTeamDivision() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user || !user->HasTeam()) {
    kit::ShowToast("Developer_NoTeam");
    return;
  }
  // Without a chooser, rank 1 is sent. The prompt below does not wait for the answer, so it shows
  // whether or not the server accepts.
  const int rank = teamDivisionMultiChoice ? teamDivisionMultiChoice->CurrentChoiceValue() : 1;
  SendAndForget("Developer_ForceChangeClubRank", KorvexIntRequest{"teamDivision", rank});
  AppRestartPrompt();
}

Task<> DeveloperFiller::SetPlayerLeague() {
  const int league = playerLeagueMultiChoice ? playerLeagueMultiChoice->CurrentChoiceValue() : 0;
  // Awaited, unlike the other numeric cheats: a refused call throws here, so the toast that
  // reports the change is not shown for it.
  co_await Client()->RpcAsync<KorvexDeveloperResponse>("Developer_ChangeUserData",
                                                       KorvexIntRequest{"league", league});
  kit::ShowToast("Developer_LeagueChanged");
  FillLeagues();
}

void DeveloperFiller::AppRestartPrompt() {
  kit::ShowToast("Developer_RestartToApply");
  if (quitButton && !quitButton.ActiveSelf()) quitButton.SetActive(true);
}

void DeveloperFiller::ShowHint(Translation text) {
  // No method of this class hides the button again, so once a change has asked for a restart it
  // stays on the page.
  if (quitButton && !quitButton.ActiveSelf()) quitButton.SetActive(true);
  if (hint && !hint.ActiveSelf()) hint.SetActive(true);
  if (hintText) ShowTranslated(*hintText, std::move(text));
}

void DeveloperFiller::ToggleLogs() {
  const auto logger = ServiceLocator::Log();
  const auto remote = ServiceLocator::LogController();
  // The local logger's state decides for both sides, so one press brings the remote logging into
  // step even if the two had differed.
  if (logger->LogsEnabled()) {
    logger->DisableLogs();
    if (remote) remote->DisableLogs();
  } else {
    logger->EnableLogs(logger->CurrentLogLevel());
    if (remote) remote->EnableLogs(logger->CurrentLogLevel());
  }
  // Read after the switch, because the label names what the next press will do: with logs now on,
  // it offers to disable them.
  if (logsButtonLabel)
    kit::SetWords(*logsButtonLabel, logger->LogsEnabled() ? kLogsDisable : kLogsEnable);
}

void DeveloperFiller::ClearData() {
  BetterPrefs::DeleteAll();
  // Bundles are unloaded before their cache is cleared, so none is in use while its files go. What
  // the scene drew from them may be gone too, hence the hint to quit.
  AssetBundle::UnloadAll();
  AssetBundle::ClearCache();
  ShowHint("Developer_QuitGame");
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
  // Unlike RaiseCrash this unwinds as a normal exception, so it exercises the handling of an error
  // that a button's callback lets out.
  throw InvalidOperationError(
      "[DEVELOPER] This is a TEST exception. This is thrown by clicking the dedicated button in "
      "the developer settings.");
}

}  // namespace tresk::devtools
