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

  static constexpr char kLogsEnable[] = "ENABLE LOGS";
  static constexpr char kLogsDisable[] = "DISABLE LOGS";

  /// "  12 " is 12; a text that is not a whole number throws FormatError.
  static int32_t ParseInt(const std::string& text);
  /// "true" or "false" in any case; anything else throws FormatError.
  static bool ParseBool(const std::string& text);

  void Fill();
  void OnExit();

  void AddCurrency();
  void AddCurrencyFromList();
  void AddDefaultCoins();
  void AddDefaultTokens();
  void AddDefaultLevels();
  Task<> SetUserDataString();
  void SetUserDataInt();
  void SetUserDataBool();
  void SetTeamDivision();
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
  Handle<Text> logsButtonLabel;
  Handle<Text> hintText;
  Node hint;
  Node quitButton;
  Handle<InputField> currencyName;
  Handle<InputField> currencyQty;
  Handle<InputField> userDataName;
  Handle<InputField> userDataValue;
  /// The index of the currency in `primaryCurrencies` that `AddCurrencyFromList` adds.
  int selectedCurrency = 0;
  Handle<InputField> currencyQuantityList;
  int teamDivision = 1;
  /// After the audience ids have changed.
  Event<> onAudienceChanged;

 private:
  void SendAddCurrency(const std::string& currency, int32_t amount);
  void ShowHint(const std::string& text);

  bool isHere_ = false;
  bool qaShowed_ = false;
};

void BuildDeveloperPanel(Node panel);

}  // namespace tresk::devtools
