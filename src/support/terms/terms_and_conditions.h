#pragma once

#include <string>

#include "platform/base/static.h"
#include "platform/engine/scene/component.h"
#include "support/terms/terms_api.h"

namespace tresk::support {

/// The texts of the terms popup, as translation keys.
struct TermsAndConditionsTranslation {
  bool operator==(const TermsAndConditionsTranslation&) const = default;

  std::string title;
  std::string description;
  std::string terms;
  std::string policy;
  std::string accept;
};

/// Has the player accept the current terms and privacy policy before the game starts. If the
/// service cannot say whether they have, the game starts anyway.
class TermsAndConditions {
 public:
  enum class ApiDeveloperMode { FromDebugBuild, ForceDev, ForceLive };

  /// Languages go by their English names.
  struct Settings {
    struct Language {
      std::string key;
      std::string terms;
      std::string policy;
      Optional<TermsAndConditionsTranslation> overrideTranslation;
    };

    bool DeveloperMode() const;
    const std::string& EndPoint() const {
      return DeveloperMode() ? devEndpointUrl : liveEndpointUrl;
    }
    List<std::string> Languages() const { return translations.Select(&Language::key); }
    /// That language, or the first of the list.
    const Language& GetLanguage(std::string_view language) const;
    std::string GetLanguageCode(std::string_view language) const;
    /// Throws InvalidOperationError for the first thing that is missing or wrong.
    void Validate() const;

    std::string playerPrefsKey;
    std::string termsAndConditionsScene = "TermsAndConditions";
    std::string nextScene;
    List<Language> translations;
    std::string liveEndpointUrl;
    std::string devEndpointUrl;
    ApiDeveloperMode developerMode = ApiDeveloperMode::FromDebugBuild;
  };

  /// Replaces the host's scene with the terms scene or the next one, and tells `callback` whether
  /// it was the first.
  static void Show(Settings settings, Component& host, Action<bool> callback = {});

  /// Of the flow whose popup is shown.
  static const Static<Optional<Settings>> settings;
  static const Static<ConsentStatusResponse> consentStatus;
};

/// Starts the flow.
class TermsAndConditionsBootstrap final : public Component {
 public:
  void Start() override { TermsAndConditions::Show(settings, *this); }

  TermsAndConditions::Settings settings;
};

}  // namespace tresk::support
