/*
 * Builds the help desk's list of question sections and the page of a single section, and hands
 * what the player taps to the root controller. `HelpDeskFaqController` finds the root and
 * initialises the section page in `Awake`, then places the header, the conversation's state and
 * the section entries from `Start`. A tapped entry raises `Enter` with its section, which reaches
 * `Faq`; that refills the section page and swaps the two views. The question elements get their
 * callbacks from `HelpDeskFaqSectionDetails::Fill`, and the string they pass back is a link or a
 * preset message, depending on the prefab chosen there.
 */
#include "support/help_desk/faq_page.h"

#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/help_desk/chat_page.h"
#include "support/help_desk/help_desk_root.h"
#include "support/info/json_context_printer.h"

namespace tresk::support {
namespace {

// Labels are optional: a prefab that leaves one unassigned simply does not show that text.
void SetTextOf(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void HelpDeskFaqSection::Fill(Ref<FaqSection> filled) {
  // Checked before anything is stored, so a rejected call leaves the earlier `section` in place
  // and `OnFill` can take a reference.
  if (!filled) throw ArgumentNullError("section");
  section = filled;
  OnFill(*section);
}

void HelpDeskFaqSection::FireEnter() { Enter.Raise(section); }

void DefaultHelpDeskFaqSection::Awake() {
  if (!title) LogError("{0}: fill required 'title' field from inspector", GetNode().Path());
}

void DefaultHelpDeskFaqSection::OnFill(const FaqSection& filled) { SetTextOf(title, filled.name); }

void HelpDeskFaqElement::Fill(const Faq& faq, Action<> contactUs,
                              Action<std::string> linkCallback) {
  // `OnFill` runs before `ContactUs` is set, so an override must not call `FireContactUs`.
  OnFill(faq, std::move(linkCallback));
  ContactUs = std::move(contactUs);
}

void DefaultHelpDeskFaqElement::OnFill(const Faq& faq, Action<std::string> onLinkClick) {
  SetTextOf(question, faq.q);
  SetTextOf(answer, faq.a);
  OnLinkClick = std::move(onLinkClick);
  // The button is only ever switched on here; without a link it stays as the prefab has it, and
  // `link` keeps its value.
  if (!faq.link.empty() && LinkButton) {
    LinkButton.SetActive(true);
    link = faq.link;
  }
}

void DefaultHelpDeskFaqElement::Button_Link() {
  if (OnLinkClick) OnLinkClick(link);
}

void HelpDeskFaqElementPresetMessage::OnFill(const Faq& faq, Action<std::string> onLinkClick) {
  SetTextOf(question, faq.q);
  SetTextOf(answer, faq.a);
  presetMessage = faq.presetMessage;
  SetTextOf(chatButtonText, faq.chatButtonText);
  // For this kind of element the callback receives the preset message, not an address, although
  // the parameter is shared with the link elements.
  OnWriteInChatClick = std::move(onLinkClick);
}

void HelpDeskFaqElementPresetMessage::Button_WriteInChat() {
  if (OnWriteInChatClick) OnWriteInChatClick(presetMessage);
}

bool AccountDeletionHelpDeskFaqElement::DeletionSwitchOn() {
  // Stays false unless the lambda reaches the assignment with a configuration whose feature is
  // enabled.
  bool on = false;
  RunGuarded([&] {
    const auto config = data::RemoteConfig()->SynchAccountDeletionConfig();
    on = config && config->featureEnabled;
  });
  return on;
}

void AccountDeletionHelpDeskFaqElement::OnFill(const Faq& faq, Action<std::string> onLinkClick) {
  HelpDeskFaqElementPresetMessage::OnFill(faq, std::move(onLinkClick));
  const bool deletion = DeletionSwitchOn();
  // The two buttons get opposite states, so with both assigned exactly one is visible.
  if (deletionButton) deletionButton.SetActive(deletion);
  if (contactUsButton) contactUsButton.SetActive(!deletion);
}

void AccountDeletionHelpDeskFaqElement::Button_AccountDeletion() {
  navigation::Opens("AccountDeletionRequestPopup")();
}

void HelpDeskFaqSectionDetails::Init(Handle<HelpDeskRootController> controller) {
  rootController = controller;
  // These two templates are overwritten from the root, whereas `faqPrefabPresetMessage` and
  // `faqSeparator` keep what the component was given.
  faqPrefab = controller->FaqDetailPrefab();
  accountDeletionPrefab = controller->AccountDeletionFaqDetailPrefab();
  // `Fill` recognises the deletion question by comparing its preset message with this text, so
  // both must match exactly.
  accountDeletionPresetMessage_ = Localization::Find("FAQ_Deletion_PresetMessage");
  if (const auto footerPrefab = controller->FaqSectionFooterPrefab(); footerPrefab && footer) {
    const Node placed = Instantiate(footerPrefab, footer, "Footer");
    if (const auto sectionFooter = placed.Get<HelpDeskFaqSectionFooter>()) {
      sectionFooter->Init({controller, [controller] { controller->ContactUs(); }});
    }
  }
}

void HelpDeskFaqSectionDetails::Fill(const FaqSection& section) {
  if (!rootController) throw InvalidOperationError("Init was not called");
  const auto children = elementsRoot.Children();
  // Goes from last to first, so that destroying one child cannot shift the index of those still to
  // go.
  for (int i = children.Count() - 1; i >= 0; --i) children[i].DestroyNow();
  SetTextOf(sectionTitle, section.name);
  const auto root = rootController;
  const Action<> contactUs{root, [root] { root->ContactUs(); }};
  for (int i = 0; i < section.items.Count(); ++i) {
    const Faq& faq = section.items[i];
    // Separators stand only between questions: three items give Question1, Separator, Question2,
    // Separator, Question3.
    if (i > 0 && faqSeparator) Instantiate(faqSeparator, elementsRoot, "Separator");
    Template prefab = faqPrefabPresetMessage;
    Action<std::string> callback{
        root, [root](std::string text) { root->ContactUsStandardMessage(std::move(text)); }};
    // An empty preset message means a plain question, whose string is a link to follow; any other
    // text is sent on to the chat.
    if (faq.presetMessage.empty()) {
      prefab = faqPrefab;
      callback = {root, [root](std::string url) { root->LinkNavigation(std::move(url)); }};
    } else if (accountDeletionPresetMessage_ &&
               faq.presetMessage == *accountDeletionPresetMessage_) {
      // Only the prefab changes: the deletion element inherits the chat button and still needs the
      // chat callback.
      prefab = accountDeletionPrefab;
    }
    const Node placed = Instantiate(prefab, elementsRoot, Format("Question{0}", i + 1));
    if (const auto element = placed.Get<HelpDeskFaqElement>()) {
      element->Fill(faq, contactUs, callback);
    }
  }
}

void HelpDeskFaqController::Awake() {
  // A root that is already assigned wins over the one found among the parents.
  if (!rootController) rootController = GetNode().GetInParent<HelpDeskRootController>();
  if (!rootController) return LogError("HelpDeskController not present");
  faqSectionLayout->Init(rootController);
}

void HelpDeskFaqController::Start() { Build().Forget(); }

void HelpDeskFaqController::OnEnable() {
  // Does nothing while there is no status widget, as before `Build` has placed it; a later return
  // to the page asks for the state again.
  if (conversation) RefreshStatus().Forget();
}

Promise<> HelpDeskFaqController::Build() {
  // Done before the wait, so the list view is already chosen while the unread state is being
  // fetched.
  ShowSection(false);
  const bool unread = co_await rootController->HasUnreadMessages();
  const auto root = rootController;
  if (const auto prefab = root->HeaderPrefab()) {
    const Node placed = Instantiate(prefab, header, "Header");
    if (const auto placedHeader = placed.GetInChildren<HelpDeskHeader>(Inactive::Include)) {
      placedHeader->ContactUs.Subscribe(root, &HelpDeskRootController::ContactUs);
    }
  }
  if (const auto prefab = root->ConversationStatusPrefab()) {
    const Node placed = Instantiate(prefab, conversationStatus, "ConversationStatus");
    conversation = placed.Get<HelpDeskConversationStatus>();
    if (conversation) conversation->ButtonClick.Subscribe(root, &HelpDeskRootController::ContactUs);
  }
  if (conversation) {
    // Unread messages take precedence: with unread messages and an open ticket, the widget shows
    // unread.
    unread               ? conversation->SetUnread()
    : root->TicketOpen() ? conversation->SetOpen()
                         : conversation->SetDefault();
  }
  if (const auto* faqs = root->GetFaqs()) {
    for (int i = 0; i < faqs->sections.Count(); ++i) {
      if (i > 0 && faqSeparator) Instantiate(faqSeparator, faqElementsRoot, "Separator");
      const Node placed =
          Instantiate(faqSectionPrefab, faqElementsRoot, Format("Section{0}", i + 1));
      const auto entry = placed.Get<HelpDeskFaqSection>();
      entry->Fill(faqs->sections[i]);
      entry->Enter.Subscribe(this, &HelpDeskFaqController::Faq);
    }
    if (!root->TargetFaq().empty()) {
      Ref<FaqSection> target;
      // The search does not stop at a match, so of two sections with the same name the later one
      // opens; an unknown name leaves the list showing.
      for (const auto& section : faqs->sections) {
        if (section->name == root->TargetFaq()) target = section;
      }
      if (target) Faq(target);
    }
  }
}

Promise<> HelpDeskFaqController::RefreshStatus() {
  const bool unread = co_await rootController->HasUnreadMessages();
  // Tested again because the widget may have gone during the wait.
  if (!conversation) co_return;
  unread                         ? conversation->SetUnread()
  : rootController->TicketOpen() ? conversation->SetOpen()
                                 : conversation->SetDefault();
}

void HelpDeskFaqController::Faq(Ref<FaqSection> section) {
  const JsonContextPrinter<Ref<FaqSection>> printed(
      [section] { return section; },
      [](const Ref<FaqSection>& shown) { return ToJsonValue(*shown); });
  LogDebug("Faq clicked {0}", printed.ToString());
  // Filled before it is shown, so the player does not see the previous section's questions.
  faqSectionLayout->Fill(*section);
  ShowSection(true);
}

void HelpDeskFaqController::Button_Back() {
  // From a section, Back returns to the list, unless the desk was asked to exit on close; from the
  // list it closes the desk.
  if (rootController->ShouldExitHDonClose() || !ShowsSection()) return Close();
  ShowSection(false);
}

void HelpDeskFaqController::Close() { rootController->Close(); }

// The active state of `sectionPage` is the only record of the current view: `ShowsSection` reads
// it, and without that node Back closes at once.
void HelpDeskFaqController::ShowSection(bool shown) {
  if (listPage) listPage.SetActive(!shown);
  if (sectionPage) sectionPage.SetActive(shown);
}

}  // namespace tresk::support
