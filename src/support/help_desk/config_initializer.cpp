/*
 * Gathers the player, the remote configuration and the prefabs set in the scene into one
 * HelpDeskDynamicConfig and hands it to the help desk. Start only subscribes to OpenAppDone, and
 * Configure does the work when that event comes. ChooseSet and TranslatedFaqs prepare parts of the
 * record, while Navigate and OpenLink go into it as callbacks, through which the help desk moves
 * about the app or opens a web page.
 */
#include "support/help_desk/config_initializer.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/device_services.h"
#include "support/help_desk/attachment_uploader.h"
#include "support/help_desk/help_desk_config.h"
#include "support/help_desk/help_desk_root.h"
#include "support/help_desk/image_pickers.h"

namespace tresk::support {
namespace {

// A key without a translation stands for itself, so the player sees the key rather than an empty
// text.
std::string Translated(const std::string& key) { return Localization::Find(key).ValueOr(key); }

}  // namespace

Optional<std::string> HelpDeskConfigInitializer::TreskHelpDeskLocalization::Localize(
    const std::string& phrase) const {
  // The phrase itself is the fallback, so the result always holds a value.
  return Localization::Find(phrase).ValueOr(phrase);
}

// All three conditions must hold for the restricted set. The spending limit is inclusive: with a
// threshold of 5, a player who has spent 5 can still get set 1, while one who has spent 6 gets set
// 0. ABTestForceEnabled gives set 0 whatever the rest says.
int HelpDeskConfigInitializer::ChooseSet(const data::TreskUser& user,
                                         const HelpDeskConfigData& config) {
  const bool restricted = user.CompareJoinVersion(config.enabledWithJoinVersion) >= 0 &&
                          user.MoneySpent() <= config.moneySpentTreshold &&
                          !config.ABTestForceEnabled;
  return restricted ? 1 : 0;
}

Faqs HelpDeskConfigInitializer::TranslatedFaqs() {
  auto sections = data::RemoteConfig()->SyncAllFaqSections();
  // Sections of equal rank keep the order in which the configuration gives them.
  std::stable_sort(
      sections.begin(), sections.end(),
      [](const Ref<FaqSection>& a, const Ref<FaqSection>& b) { return a->rank < b->rank; });
  Faqs faqs;
  for (const auto& section : sections) {
    // The translation goes into a new section, so the configured one keeps its keys and can be
    // translated again later. The rank is not copied, as the order of the list now carries it.
    auto translated = MakeRef<FaqSection>();
    translated->name = Translated(section->name);
    for (const Faq& faq : section->items) {
      translated->items.Add({.q = Translated(faq.q),
                             .a = Translated(faq.a),
                             .link = faq.link,
                             .presetMessage = Translated(faq.presetMessage),
                             .chatButtonText = Translated(faq.chatButtonText)});
    }
    faqs.sections.Add(translated);
  }
  return faqs;
}

void HelpDeskConfigInitializer::Navigate(ExternalNavigation navigation) {
  LogDebug("External navigation to {0}", ToText(navigation));
  switch (navigation) {
    case ExternalNavigation::Tutorial:
      for (const HelpDeskTutorial& tutorial : Registry<HelpDeskTutorial>::All()) tutorial.play();
      return;
    case ExternalNavigation::Close:
      // GoesBack and Opens give an action, and the second pair of parentheses runs it.
      return navigation::GoesBack()();
    case ExternalNavigation::Open:
      return navigation::Opens(kHelpDeskPanel)();
  }
  // Each case above returns, so only a value outside them gets here.
  navigation::Opens("New Home")();
}

void HelpDeskConfigInitializer::OpenLink(const std::string& url) {
  LogDebug("External Link navigation to {0}", url);
  // An address of any other kind is logged and goes no further.
  if (url.starts_with("http://") || url.starts_with("https://")) sdk::Links().Open(url);
}

// Each call makes a new uploader, which reads the storage settings again.
std::shared_ptr<IAttachmentUploader> HelpDeskConfigInitializer::NewUploader() {
  return std::make_shared<TreskAttachmentUploader>(ServiceLocator::UserManager(),
                                                   ServiceLocator::NowProvider());
}

void HelpDeskConfigInitializer::Inject(Container& container) { container.Fill(helpdesk); }

void HelpDeskConfigInitializer::Start() {
  // A start again in place keeps the run before's set-up until its own open-app; that run's user
  // manager and clock went with it, so the kept uploader is made again over this run's.
  if (helpdesk && helpdesk->IsConfigured()) helpdesk->ReplaceUploader(NewUploader());
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &HelpDeskConfigInitializer::Configure);
  }
}

void HelpDeskConfigInitializer::Configure() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // The record's own values stand in for a configuration that did not come.
  auto config = data::RemoteConfig()->SyncHelpDeskConfig();
  if (!config) config = MakeRef<HelpDeskConfigData>();
  // Without a user the full set is taken. The index is used untested, so the scene has to fill
  // configs with both sets, the full one first.
  const int chosen = user ? ChooseSet(*user, *config) : 0;
  const HelpDeskVipConfig& set = configs[chosen];
  // The numbers in the format pick the arguments by place, so the set's name, passed last, is
  // printed first.
  LogDebug("[HelpDesk] selected config: {4} - versionCheck: {0} - {1}, moneySpent: {2} - {3}",
           user ? user->JoinVersion() : std::string(), config->enabledWithJoinVersion,
           user ? user->MoneySpent() : 0, config->moneySpentTreshold, set.name);
  LogDebug("Initialize HelpDesk");
  // The help desk knows the player by PlatformId, while the uploader's keys use UserId; the two
  // must not be mixed up. The questions are translated at this moment, so a change of language
  // reaches them only when Configure runs again.
  HelpDeskDynamicConfig dynamic{.UserId = user ? user->PlatformId() : std::string(),
                                .ExternalNavigation = &HelpDeskConfigInitializer::Navigate,
                                .LinkNavigation = &HelpDeskConfigInitializer::OpenLink,
                                .AttachmentUploader = NewUploader(),
                                .ImagePicker = std::make_shared<TreskAndroidImagePicker>(),
                                .LocalizedFaq = TranslatedFaqs(),
                                .Localization = std::make_shared<TreskHelpDeskLocalization>(),
                                .HeaderPrefab = set.headerPrefab,
                                .ConversationStatusPrefab = set.conversationStatusPrefab,
                                .FaqDetailPrefab = set.faqDetailPrefab,
                                .AccountDeletionFaqDetailPrefab = set.accountDeletionDetailPrefab,
                                .FaqSectionFooterPrefab = set.faqSectionFooterPrefab,
                                .AppVersion = std::string(Application::Version())};
  helpdesk->Configure(std::move(dynamic));
}

}  // namespace tresk::support
