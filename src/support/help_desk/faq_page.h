#pragma once

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk {
class Text;
}

namespace tresk::support {

class HelpDeskRootController;
class HelpDeskConversationStatus;
class HelpDeskFaqSectionDetails;

/// The header of the questions' page; a full one has a button that raises `ContactUs`.
class HelpDeskHeader : public Component {
 public:
  void FireContactUs() { ContactUs.Raise(); }

  Event<> ContactUs;
};

class DefaultHelpDeskHeader : public HelpDeskHeader {
 public:
  void Button_ContactUs() { FireContactUs(); }
};

/// One entry of the list of sections.
class HelpDeskFaqSection : public Component {
 public:
  void Fill(Ref<FaqSection> section);
  void FireEnter();

  Event<Ref<FaqSection>> Enter;
  Ref<FaqSection> section;

 protected:
  virtual void OnFill(const FaqSection& section) = 0;
};

class DefaultHelpDeskFaqSection : public HelpDeskFaqSection {
 public:
  void Awake() override;

  Handle<Text> title;

 protected:
  void OnFill(const FaqSection& section) override;
};

/// One question of a section's page.
class HelpDeskFaqElement : public Component {
 public:
  void Fill(const Faq& faq, Action<> contactUs, Action<std::string> linkCallback);
  void FireContactUs() { ContactUs(); }

  Action<> ContactUs;

 protected:
  virtual void OnFill(const Faq& faq, Action<std::string> onLinkClick) = 0;
};

/// The question, its answer, a button for its link when it has one, and one to write to us.
class DefaultHelpDeskFaqElement : public HelpDeskFaqElement {
 public:
  void Button_ContactUs() { FireContactUs(); }
  void Button_Link();

  Handle<Text> question;
  Handle<Text> answer;
  Action<std::string> OnLinkClick;
  Node LinkButton;
  std::string link;

 protected:
  void OnFill(const Faq& faq, Action<std::string> onLinkClick) override;
};

/// The question, its answer and a button that opens the chat with the question's preset text.
class HelpDeskFaqElementPresetMessage : public HelpDeskFaqElement {
 public:
  void Button_WriteInChat();

  Handle<Text> question;
  Handle<Text> answer;
  Handle<Text> chatButtonText;
  Action<std::string> OnWriteInChatClick;
  std::string presetMessage;

 protected:
  void OnFill(const Faq& faq, Action<std::string> onLinkClick) override;
};

/// The question of the account's deletion: the deletion's own button while that is switched on,
/// else the chat's.
class AccountDeletionHelpDeskFaqElement : public HelpDeskFaqElementPresetMessage {
 public:
  /// Whether the remote configuration switches the deletion on; off when it is missing.
  static bool DeletionSwitchOn();

  void Button_AccountDeletion();

  Node deletionButton;
  Node contactUsButton;

 protected:
  void OnFill(const Faq& faq, Action<std::string> onLinkClick) override;
};

class HelpDeskFaqSectionFooter : public Component {
 public:
  void Init(Action<> contactUs) { ContactUs = std::move(contactUs); }
  void Button_ContactUs() { ContactUs(); }

  Action<> ContactUs;
};

/// The page of one section.
class HelpDeskFaqSectionDetails : public Component {
 public:
  void Init(Handle<HelpDeskRootController> controller);
  /// Throws InvalidOperationError before `Init`.
  void Fill(const FaqSection& section);

  Handle<Text> sectionTitle;
  Node elementsRoot;
  Handle<HelpDeskRootController> rootController;
  Template faqPrefab;
  Template accountDeletionPrefab;
  Template faqSeparator;
  Node footer;
  Template faqPrefabPresetMessage;

 private:
  Optional<std::string> accountDeletionPresetMessage_;
};

/// The first page of the help desk: the header, the conversation's state and the sections, and
/// then the page of one section.
class HelpDeskFaqController : public Component {
 public:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void Faq(Ref<FaqSection> section);
  void Button_Back();
  void Close();
  bool ShowsSection() const { return sectionPage && sectionPage.ActiveSelf(); }

  Handle<HelpDeskRootController> rootController;
  Node header;
  Node conversationStatus;
  Node faqElementsRoot;
  Template faqSectionPrefab;
  Template faqSeparator;
  Handle<HelpDeskFaqSectionDetails> faqSectionLayout;
  Handle<HelpDeskConversationStatus> conversation;
  /// The two views, which `Faq` and Back switch between.
  Node listPage;
  Node sectionPage;

 private:
  Promise<> Build();
  Promise<> RefreshStatus();
  void ShowSection(bool shown);
};

}  // namespace tresk::support
