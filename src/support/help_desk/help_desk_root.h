#pragma once

#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/regex.h"
#include "platform/engine/scene/component.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk {
class Text;
}

namespace tresk::support {

class HelpDeskConfig;
class HelpDeskFaqController;

inline constexpr char kHelpDeskPanel[] = "HelpDesk";

enum class HelpDeskPage { Faq, Chat };

/// The top of the "HelpDesk" panel, over its two pages, the questions and the chat. It loads the
/// whole conversation when the panel starts, and sends what the player writes.
class HelpDeskRootController : public Component {
 public:
  void Inject(Container& container) override;
  void Awake() override;
  void Start() override;

  Handle<HelpDeskConfig> Config() const { return config_; }
  const std::string& TargetFaq() const;
  bool ShouldExitHDonClose() const;
  bool TicketOpen() const;
  const Faqs* GetFaqs() const;
  Template HeaderPrefab() const;
  Template ConversationStatusPrefab() const;
  Template FaqDetailPrefab() const;
  Template AccountDeletionFaqDetailPrefab() const;
  Template FaqSectionFooterPrefab() const;
  Culture UserCulture() const;
  Optional<std::string> Localize(const std::string& phrase) const;
  void LinkNavigation(std::string url);

  Task<bool> HasUnreadMessages();
  /// The loaded and sent messages that have a date.
  List<MessageData> Messages() const;

  void SetPage(HelpDeskPage page);
  HelpDeskPage Page() const;
  void ContactUs();
  void ContactUsStandardMessage(std::string message);
  void ContactBack();
  void Close();
  void Button_Tutorial();
  /// Back from the bar: the chat goes back to the questions, which go back by themselves.
  void OnBack();

  bool HasAttachment(const std::string& text) const;
  std::string ReplaceAttachmentPlaceholder(const std::string& text,
                                           const std::string& replacement) const;
  Promise<std::string> UploadImage(std::string imageData);
  /// Fails with "No Image Selected" when the player chose none.
  Promise<std::string> GetAttachment();
  Promise<> TextMessage(std::string text);
  Promise<> TextMessageWithAttachment(std::string text, std::string url);
  Promise<> ImageMessage();

  Regex attachmentRegex{R"(\[.*\])"};
  Node faqsPage;
  Node chatPage;
  Node spinner;
  Handle<HelpDeskFaqController> faqController;
  OrderedMap<std::string, MessageData> messages;
  bool LoadingMessages = false;
  Event<> onMessagesLoaded;
  Event<> OnSceneExit;
  std::string StandardMessage;

 private:
  Routine LoadMessages();
  Promise<> Send(std::string text, List<MessageAttachment> attachments);
  Promise<std::string> PickAndUpload();

  Handle<HelpDeskConfig> config_;
};

/// A text of the help desk in the player's language, through the root's translations; its fallback
/// where there is none.
class HelpDeskLocalizedText : public Component {
 public:
  void Awake() override;
  void OnEnable() override { Refresh(); }

  void SetPhrase(std::string phrase);
  void SetFallback(std::string fallback);
  void SetUseFallback(bool useFallback);
  void Refresh();
  Optional<std::string> Localize(const std::string& phrase) const;

  Handle<Text> _text;
  Handle<HelpDeskRootController> rootController;
  std::string _phrase;
  std::string _fallback;
  bool _useFallback = false;
};

}  // namespace tresk::support
