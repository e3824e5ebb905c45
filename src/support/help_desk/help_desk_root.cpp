/*
 * Runs the help desk panel. Start asks for the notices, shows the questions and begins to load the
 * conversation, page by page, into `messages`; sent messages join the same map under their ids,
 * and `onMessagesLoaded` tells when loading has ended. Most other calls are passed on to the
 * injected config. The localized texts find this controller among their parents and get their
 * translations through it.
 */
#include "support/help_desk/help_desk_root.h"

#include "foundation/services/service_locator.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/text/text.h"
#include "support/help_desk/faq_page.h"
#include "support/help_desk/help_desk_config.h"
#include "support/help_desk/help_desk_popups.h"

namespace tresk::support {
namespace {

// TargetFaq returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;

}  // namespace

void HelpDeskRootController::Inject(Container& container) { container.Fill(config_); }

void HelpDeskRootController::Awake() {
  if (config_) {
    LogInfo("[HelpDeskRootController] Ok. {0}", config_->ToString());
  } else {
    LogError("[HelpDeskRootController] Config is null");
  }
}

void HelpDeskRootController::Start() {
  // Without the popup manager the panel still works, just without notices. Neither fetch is
  // awaited, so the questions appear at once; the manager keeps the lists, and the callbacks here
  // only log.
  if (const auto popups = ServiceLocator::HelpDeskPopupManager()) {
    popups->FetchHelpDeskPopups()
        .Then(this,
              [](const List<navigation::PopupData>& fetched) {
                LogDebug("[HelpDeskRootController] Fetched active popups with count: {0}",
                         fetched.Count());
              })
        .Forget();
    popups->FetchHelpDeskBlockingPopups()
        .Then(this,
              [](const List<navigation::PopupData>& fetched) {
                LogDebug("[HelpDeskRootController] Fetched active blocking popups with count: {0}",
                         fetched.Count());
              })
        .Forget();
  }
  SetPage(HelpDeskPage::Faq);
  StartRoutine(LoadMessages());
}

// Follows the `next` links until one is empty. For a conversation of three pages it makes three
// requests, the first to the config's address and two to the links of pages one and two, and then
// raises the event once.
Routine HelpDeskRootController::LoadMessages() {
  std::string next = config_->GetMessagesUrl();
  while (!next.empty()) {
    LoadingMessages = true;
    const auto page = co_await Settled(config_->API().GetMessages(next));
    if (!page) {
      LogWarning("[HelpDeskRootController] {0}", page.Error().Message());
      // Leaves the loop and not the routine: the messages of earlier pages stay, and the lines at
      // the end still clear the flag and raise the event.
      break;
    }
    const GetMessagesResponse response = page.Value();
    LogDebug("[HelpDeskRootController] got response {0}.", response.ToString());
    next = response.pagination.next;
    // Keyed by id, so a message that is already there, such as one sent during the loading, is
    // replaced and not doubled.
    for (const auto& message : response.data) messages.Set(message.Id(), message);
  }
  LogDebug("[HelpDeskRootController] end");
  // Cleared before the event, so a listener that looks at the flag sees that loading is over.
  LoadingMessages = false;
  onMessagesLoaded.Raise();
}

const std::string& HelpDeskRootController::TargetFaq() const {
  return config_ ? config_->TargetFaq : kEmpty;
}

bool HelpDeskRootController::ShouldExitHDonClose() const {
  return config_ && config_->ShouldExitHDonClose;
}

bool HelpDeskRootController::TicketOpen() const { return config_ && config_->TicketOpen; }

const Faqs* HelpDeskRootController::GetFaqs() const {
  return config_ ? config_->GetFaqs() : nullptr;
}

// The template getters use the config without a check, so Inject must have filled it; TargetFaq,
// GetFaqs and Localize answer with an empty value instead.
Template HelpDeskRootController::HeaderPrefab() const { return config_->Header(); }

Template HelpDeskRootController::ConversationStatusPrefab() const {
  return config_->ConversationStatus();
}

Template HelpDeskRootController::FaqDetailPrefab() const { return config_->FaqDetailPrefab(); }

Template HelpDeskRootController::AccountDeletionFaqDetailPrefab() const {
  return config_->AccountDeletionFaqDetailPrefab();
}

Template HelpDeskRootController::FaqSectionFooterPrefab() const {
  return config_->FaqSectionFooterPrefab();
}

Culture HelpDeskRootController::UserCulture() const { return config_->UserCulture(); }

Optional<std::string> HelpDeskRootController::Localize(const std::string& phrase) const {
  return config_ ? config_->Localize(phrase) : Optional<std::string>();
}

void HelpDeskRootController::LinkNavigation(std::string url) { config_->LinkNavigation(url); }

Task<bool> HelpDeskRootController::HasUnreadMessages() {
  co_return (co_await config_->GetUnreadMessageCount()) > 0;
}

List<MessageData> HelpDeskRootController::Messages() const {
  return messages.Values().Where(
      [](const MessageData& message) { return message.CreatedAt.HasValue(); });
}

void HelpDeskRootController::SetPage(HelpDeskPage page) {
  // Pairs each page with whether it should show: for Chat, the questions get false and the chat
  // true. A page that is not set, or is already in the right state, is left alone.
  for (const auto& [node, shown] : {std::pair{faqsPage, page == HelpDeskPage::Faq},
                                    std::pair{chatPage, page == HelpDeskPage::Chat}}) {
    if (node && node.ActiveSelf() != shown) node.SetActive(shown);
  }
}

HelpDeskPage HelpDeskRootController::Page() const {
  // Read from the nodes, so there is no separate state to keep in step. Anything but an active
  // chat page counts as the questions.
  return chatPage && chatPage.ActiveSelf() ? HelpDeskPage::Chat : HelpDeskPage::Faq;
}

void HelpDeskRootController::ContactUs() { ContactUsStandardMessage(""); }

void HelpDeskRootController::ContactUsStandardMessage(std::string message) {
  // Stored before the page changes, so the text is in place when the chat becomes active.
  // ContactUs passes an empty one, which clears the text of an earlier question.
  StandardMessage = std::move(message);
  SetPage(HelpDeskPage::Chat);
  // Opening the chat is what counts as reading the operators' answers.
  config_->SetMessagesRead();
}

void HelpDeskRootController::ContactBack() { SetPage(HelpDeskPage::Faq); }

void HelpDeskRootController::Close() {
  // Raised first, so listeners hear of the exit before the config begins to close the help desk.
  OnSceneExit.Raise();
  config_->Close();
}

void HelpDeskRootController::Button_Tutorial() { config_->Tutorial(); }

void HelpDeskRootController::OnBack() {
  // The chat is tested first, because the questions' controller exists while the chat shows and
  // would otherwise take the press.
  if (Page() == HelpDeskPage::Chat) return ContactBack();
  if (faqController) return faqController->Button_Back();
  Close();
}

bool HelpDeskRootController::HasAttachment(const std::string& text) const {
  return attachmentRegex.IsMatch(text);
}

std::string HelpDeskRootController::ReplaceAttachmentPlaceholder(
    const std::string& text, const std::string& replacement) const {
  // The pattern runs from the first "[" to the last "]" of a line: with an empty replacement,
  // "Look [shot]" becomes "Look", and "a [b] c [d]" becomes "a". Trim removes the space left at
  // the ends.
  return Trim(attachmentRegex.Replace(text, replacement));
}

Promise<std::string> HelpDeskRootController::UploadImage(std::string imageData) {
  return config_->Upload({.Data = std::move(imageData)});
}

Promise<std::string> HelpDeskRootController::GetAttachment() {
  const std::string image = co_await config_->PickImage();
  // The picker reports "nothing chosen" as an empty text; turned into an error, it cannot pass for
  // a picture.
  if (image.empty()) throw InvalidOperationError("No Image Selected");
  co_return image;
}

Promise<> HelpDeskRootController::Send(std::string text, List<MessageAttachment> attachments) {
  if (spinner) spinner.SetActive(true);
  // Settled holds a failure back, so the spinner is hidden on both outcomes before the error goes
  // on to the caller.
  const auto sent = co_await Settled(
      config_->API().PostMessage(std::move(text), config_->AppVersion(), std::move(attachments)));
  if (spinner) spinner.SetActive(false);
  const MessageData message = sent.Value();  // a failure throws here
  // What is stored is the service's answer, which carries the id that the map needs.
  messages.Set(message.Id(), message);
}

Promise<> HelpDeskRootController::TextMessage(std::string text) {
  return Send(std::move(text), {});
}

Promise<> HelpDeskRootController::TextMessageWithAttachment(std::string text, std::string url) {
  MessageAttachment attachment;
  attachment.url = std::move(url);
  // The placeholder is cut from the words because the picture travels as an attachment.
  return Send(ReplaceAttachmentPlaceholder(text, ""), {attachment});
}

Promise<std::string> HelpDeskRootController::PickAndUpload() {
  const std::string image = co_await config_->PickImage();
  co_return co_await UploadImage(image);
}

Promise<> HelpDeskRootController::ImageMessage() {
  if (spinner) spinner.SetActive(true);
  // Picking and uploading count as one step under the spinner; Send then shows it again for the
  // post.
  const auto uploaded = co_await Settled(PickAndUpload());
  if (spinner) spinner.SetActive(false);
  MessageAttachment attachment;
  attachment.type = "image";
  // A failed pick or upload throws here, so nothing is posted for it.
  attachment.url = uploaded.Value();
  co_await Send("", {attachment});
}

void HelpDeskLocalizedText::Awake() {
  // Handles that were set beforehand are kept; only missing ones are looked up. Without a root
  // there are no translations, and the text depends on its fallback.
  if (!_text) _text = GetNode().Get<Text>();
  if (!rootController) rootController = GetNode().GetInParent<HelpDeskRootController>();
  if (!rootController) LogError("HelpDeskController not present");
}

void HelpDeskLocalizedText::SetPhrase(std::string phrase) {
  // An unchanged value returns early, so setting the same phrase repeatedly does not rewrite the
  // text.
  if (phrase == _phrase) return;
  _phrase = std::move(phrase);
  Refresh();
}

void HelpDeskLocalizedText::SetFallback(std::string fallback) {
  if (fallback == _fallback) return;
  _fallback = std::move(fallback);
  Refresh();
}

void HelpDeskLocalizedText::SetUseFallback(bool useFallback) {
  if (useFallback == _useFallback) return;
  _useFallback = useFallback;
  Refresh();
}

// Uses the translation, then the fallback if it is allowed and not empty. When neither applies the
// text keeps its present words: a missing phrase with the fallback "Help" changes nothing while
// `_useFallback` is false. Before the text is known, the setters only store their values.
void HelpDeskLocalizedText::Refresh() {
  if (!_text) return;
  if (const auto localized = Localize(_phrase)) {
    _text->SetText(*localized);
  } else if (_useFallback && !_fallback.empty()) {
    _text->SetText(_fallback);
  }
}

Optional<std::string> HelpDeskLocalizedText::Localize(const std::string& phrase) const {
  return rootController ? rootController->Localize(phrase) : Optional<std::string>();
}

}  // namespace tresk::support
