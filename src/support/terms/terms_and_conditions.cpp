/*
 * Decides whether the player must see the terms before the next scene. Show runs CheckStatus on
 * the host, which asks the service and then replaces the host's scene. Before that it leaves the
 * service's answer and the flow's settings in two statics, where the popup of the terms scene
 * finds them. The settings' own methods choose the endpoint and the language, and check the
 * configuration.
 */
#include "support/terms/terms_and_conditions.h"

#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/device.h"
#include "support/scenes.h"

namespace tresk::support {
namespace {

#ifdef NDEBUG
// Builds with NDEBUG use the live endpoint, unless developerMode forces the other.
constexpr bool kIsDevelopmentBuild = false;
#else
constexpr bool kIsDevelopmentBuild = true;
#endif

// The names must match the keys of the translations exactly, case included. Validate refuses a key
// that is not listed here.
constexpr std::pair<std::string_view, std::string_view> kLanguageCodes[] = {
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "hr"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh-CHS"},
    {"ChineseTraditional", "zh-CHT"},
};

Optional<std::string_view> CodeOf(std::string_view language) {
  for (const auto& [name, code] : kLanguageCodes) {
    if (name == language) return code;
  }
  return {};
}

// The arguments are evaluated even when the condition holds, so they must be valid in both cases.
template <class... Args>
void Require(bool condition, std::string_view message, const Args&... args) {
  if (!condition) throw InvalidOperationError(Format(message, args...));
}

void ValidateScene(const std::string& sceneName, std::string_view what) {
  // Checked first, so that an empty name is reported as not set and not as an unknown scene.
  Require(!sceneName.empty(), "{0} is not set", what);
  Require(Scenes::Exists(sceneName), "{0} is not a valid scene for {1}. add it to build settings",
          sceneName, what);
}

// The settings are taken by value because the routine goes on after Show has returned.
Routine CheckStatus(TermsAndConditions::Settings settings, Handle<Component> host,
                    Action<bool> callback) {
  const auto status = co_await TermsAPI::PostConsentStatus(
      {settings.EndPoint(), settings.GetLanguageCode(Device::SystemLanguage())});
  if (status) *TermsAndConditions::consentStatus = *status;
  // No answer gives false, and the game goes on. With the policy accepted but not the terms, it is
  // true && !(true && false), which is true, so the terms scene comes.
  const bool needed =
      status && !(status->privacyPolicy.accepted && status->termsConditions.accepted);
  // Must be set before the scene is replaced: the popup throws at its start if it finds no
  // settings.
  if (needed) *TermsAndConditions::settings = settings;
  ReplaceScene(*host, needed ? settings.termsAndConditionsScene : settings.nextScene);
  callback.InvokeIfSet(needed);
}

}  // namespace

const Static<Optional<TermsAndConditions::Settings>> TermsAndConditions::settings;
const Static<ConsentStatusResponse> TermsAndConditions::consentStatus;

void TermsAndConditions::Show(Settings settings, Component& host, Action<bool> callback) {
  host.StartRoutine(CheckStatus(std::move(settings), host, std::move(callback)));
}

bool TermsAndConditions::Settings::DeveloperMode() const {
  if (developerMode == ApiDeveloperMode::FromDebugBuild) return kIsDevelopmentBuild;
  return developerMode == ApiDeveloperMode::ForceDev;
}

const TermsAndConditions::Settings::Language& TermsAndConditions::Settings::GetLanguage(
    std::string_view language) const {
  // A language that is not in the list has a negative index, which becomes 0. With English and
  // German configured, "German" gives 1 and "Thai" gives the English entry. The list must not be
  // empty, which Validate checks.
  return translations[std::max(Languages().IndexOf(language), 0)];
}

std::string TermsAndConditions::Settings::GetLanguageCode(std::string_view language) const {
  // "Unknown" is reached only with a key that Validate would refuse.
  return std::string(CodeOf(GetLanguage(language).key).ValueOr("Unknown"));
}

void TermsAndConditions::Settings::Validate() const {
  Require(!playerPrefsKey.empty(), "{0} not set", "playerPrefsKey");
  ValidateScene(termsAndConditionsScene, "termsAndConditionsScene");
  ValidateScene(nextScene, "nextScene");
  Require(!translations.IsEmpty(), "No Translations setup");
  // Lookups stop at the first match, so a second entry for a language would never be used.
  // English, German, English gives 2 distinct names against 3 entries, and throws.
  Require(Languages().Distinct().Count() == translations.Count(),
          "Duplicate entry in serialized Translations settings");
  for (const auto& language : translations) {
    Require(CodeOf(language.key).HasValue(), "Unknown Language: {0}", language.key);
    Require(!language.terms.empty() && !language.policy.empty(), "Missing link for {0}",
            language.key);
  }
}

}  // namespace tresk::support
