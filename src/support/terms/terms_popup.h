#pragma once

#include <string>

#include "platform/engine/text/text.h"
#include "support/terms/terms_and_conditions.h"

namespace tresk::support {

/// The popup's texts for each language.
struct TermsAndConditionsSettings {
  struct TranslationPair {
    std::string language;
    Optional<TermsAndConditionsTranslation> translation;
  };

  List<std::string> Languages() const { return translations.Select(&TranslationPair::language); }
  /// The pair of that language, or the first with the default translation.
  const TranslationPair& GetLanguage(std::string_view language) const;
  void ValidateInternal() const;

  List<TranslationPair> translations;
  Optional<TermsAndConditionsTranslation> defaultTranslation;
};

/// Shows the two documents and records their acceptance. One that the service never confirmed is
/// sent again, without asking.
class TermsAndConditionsPopup final : public Component {
 public:
  void Link1ButtonClicked();
  void Link2ButtonClicked();
  void AcceptButtonClicked() { StartRoutine(Accept()); }

  void Start() override;

  Optional<TermsAndConditionsSettings> settings;
  Handle<Text> title;
  Handle<Text> description;
  Handle<Text> terms;
  Handle<Text> policy;
  Handle<Text> accept;
  Node content;
  Node spinner;

 private:
  void CheckSettings() const;
  void Fill();
  Routine Accept();
  std::string Key(std::string_view part) const;

  TermsAndConditions::Settings currentSettings_;
  std::string language_;
  std::string urlTerms_;
  std::string urlPolicy_;
};

void BuildTermsBootstrapScene(Node scene);
void BuildTermsScene(Node scene);

}  // namespace tresk::support
