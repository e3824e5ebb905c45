#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Archive;
class InputField;
class Text;
class Translation;
namespace kit {
class DropdownControl;
}
namespace navigation {
class MultiChoice;
}
}  // namespace tresk

namespace tresk::devtools {

inline constexpr char kDeveloperPanel[] = "DeveloperPanel";

/// The developer page's amounts and currencies.
struct DeveloperFillerData {
  int defaultCoinsAddAmount = 1000000;
  int defaultTokensAddAmount = 1000;
  int defaultLevelsAddAmount = 1;
  List<std::string> primaryCurrencies{"coins", "tokens", "gems"};
};

/// The developer page of settings: the build and the ids, and one control per cheat. The server
/// refuses the cheats to anyone who is not a developer, and pushes each change, so no answer is
/// read here.
class DeveloperFiller : public Component {
 public:
  struct KorvexIntRequest {
    void Fields(Archive& field);
    std::string id;
    int32_t amount = 0;
  };
  struct KorvexStringRequest {
    void Fields(Archive& field);
    std::string id;
    std::string amount;
  };
  struct KorvexBoolRequest {
    void Fields(Archive& field);
    std::string id;
    bool amount = false;
  };
  struct KorvexDeveloperResponse {
    void Fields(Archive& field);
    std::string result;
  };

  /// The texts of the logs' switch, as keys of the page's table.
  static constexpr char kLogsEnable[] = "Developer_LogsEnable";
  static constexpr char kLogsDisable[] = "Developer_LogsDisable";
  /// The level names that the logger and the remote logging accept, as the log-level list shows.
  static const List<std::string>& LogLevels();

  /// "  12 " is 12; a text that is not a whole number throws FormatError.
  static int32_t ParseInt(const std::string& text);
  /// "true" or "false" in any case; anything else throws FormatError.
  static bool ParseBool(const std::string& text);

  void Awake() override;
  void Fill();
  void OnExit();
  /// The connection database's current set; "" for the one it starts with.
  static std::string CurrentEnvironmentName();

  void OnLogLevelChanged(int level);
  void OnLanguageChanged(int lang);
  /// The environment chosen in `environmentDropDown`.
  void SwitchToChosenEnvironment();
  void KorvexSwitchTo(const std::string& value);
  void KorvexSwitchToCustom(const std::string& value);
  void AssetBundleTargetFolderLive();
  void AssetBundleTargetFolderTest();
  void AssetBundleTargetFolderCustom(const std::string& customValue);
  Task<> EditConsent();
  void ResetConsent();
  Task<> LogConsent();
  void ShareDeviceID();
  void ForceReloadConfig();
  void HardResetApp();
  /// Loads and shows a rewarded video, and has the server count it once it is watched.
  Task<> WatchVideo();
  void RaiseCrash();
  void LaunchTestSuite();
  Task<> SetPlayerLeague();

  void AddCurrency();
  void AddCurrencyFromList();
  void AddDefaultCoins();
  void AddDefaultTokens();
  void AddDefaultLevels();
  Task<> SetUserDataString();
  void SetUserDataInt();
  void SetUserDataBool();
  void SetTeamDivision();
  /// Puts the division chooser on the rank of the player's club's division.
  void SelectClubDivision();
  void AppRestartPrompt();
  void ToggleLogs();
  void ClearData();
  void ShareUserID();
  void Quit();
  void RaiseException();
  void ToggleQaPlendo();

  DeveloperFillerData data;
  Handle<Text> environment;
  Handle<Text> appVersion;
  Handle<Text> userId;
  Handle<Text> deviceId;
  /// The player's level, which follows the server's changes while the page shows.
  Handle<Text> level;
  Handle<Text> logsButtonLabel;
  Handle<Text> hintText;
  Node hint;
  Node quitButton;
  Handle<InputField> currencyName;
  Handle<InputField> currencyQty;
  Handle<InputField> userDataName;
  Handle<InputField> userDataValue;
  Handle<kit::DropdownControl> logLeveDropDown;
  Handle<kit::DropdownControl> languageDropDown;
  /// Filled from `primaryCurrencies`; `AddCurrencyFromList` adds the one chosen.
  Handle<kit::DropdownControl> dropDownCurrency;
  Handle<InputField> currencyQuantityList;
  /// The connection database's sets, for `SwitchToChosenEnvironment`.
  Handle<kit::DropdownControl> environmentDropDown;
  Handle<InputField> customEnvironment;
  Handle<InputField> customBundleFolder;
  Handle<Text> textCurrentBundleTarget;
  Handle<Text> textCurrentLeague;
  /// The rank that `SetTeamDivision` asks for.
  Handle<navigation::MultiChoice> teamDivisionMultiChoice;
  Handle<navigation::MultiChoice> playerLeagueMultiChoice;
  /// After the audience ids have changed.
  Event<> onAudienceChanged;

 private:
  void SendAddCurrency(const std::string& currency, int32_t amount);
  void ShowHint(Translation text);
  void FillLeagues();
  void FillLevel();
  void SwitchedTo(const std::string& value);
  Task<bool> LoadAndShowVideo(std::string adUnit);

  bool isHere_ = false;
  bool qaShowed_ = false;
};

void BuildDeveloperPanel(Node panel);

}  // namespace tresk::devtools
