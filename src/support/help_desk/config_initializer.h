#pragma once

#include "platform/engine/scene/component.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::support {

class HelpDeskConfig;

/// One set of the help desk's page parts.
struct HelpDeskVipConfig {
  std::string name;
  Template headerPrefab;
  Template conversationStatusPrefab;
  Template faqDetailPrefab;
  Template accountDeletionDetailPrefab;
  Template faqSectionFooterPrefab;
};

/// Configures the help desk after every open-app: the player's id, the questions in the player's
/// language, the full or the restricted set of parts, and the collaborators.
class HelpDeskConfigInitializer : public Component {
 public:
  class TreskHelpDeskLocalization : public HelpDeskLocalization {
   public:
    Optional<std::string> Localize(const std::string& phrase) const override;
  };

  /// The first set is the full one, the second the restricted one.
  static int ChooseSet(const data::TreskUser& user, const HelpDeskConfigData& config);
  /// The sections by rank, translated.
  static Faqs TranslatedFaqs();
  static void Navigate(ExternalNavigation navigation);
  static void OpenLink(const std::string& url);

  void Inject(Container& container) override;
  void Start() override;

  Handle<HelpDeskConfig> helpdesk;
  List<HelpDeskVipConfig> configs;

 private:
  void Configure();
  static std::shared_ptr<IAttachmentUploader> NewUploader();
};

}  // namespace tresk::support
