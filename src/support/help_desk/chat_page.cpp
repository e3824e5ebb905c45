/*
 * Draws the help desk's chat and carries what the player types and attaches to the root
 * controller, which supplies the messages and sends new ones. Opening the page or a successful
 * send runs UpdateMessagesScroll, which matches the nodes on screen to the root's messages by id
 * and day and lets each row draw itself. Send passes the popup, ban and text checks before Post,
 * and AfterSent then clears the input. Attach only keeps the picture and marks it in the input;
 * the upload waits for the send. A tap on a row's picture opens it in the viewer found in the
 * scene.
 */
#include "support/help_desk/chat_page.h"

#include <algorithm>

#include "cloud/i_user_manager.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/remote_popups/popup_toolbox_manager.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/network.h"
#include "support/help_desk/help_desk_popups.h"
#include "support/help_desk/help_desk_root.h"
#include "ui/kit/kit.h"

namespace tresk::support {
namespace {

/// Of the canvas's width, for a thumbnail.
constexpr float kThumbnailShare = 0.4f;
/// Of the canvas's shorter side, for the viewer.
constexpr float kViewerShare = 0.75f;
// Picture sizes are reckoned against this fixed canvas, not against the device's screen.
constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

bool IsWebAddress(const std::string& url) {
  return StartsWithIgnoreCase(url, "https://") || StartsWithIgnoreCase(url, "http://");
}

// The ticks of local midnight serve as the key of a day: messages group by the player's own
// calendar, and the ordered map keeps the days in time order.
int64_t DayOf(DateTime date) { return date.ToLocalTime().Date().Ticks(); }

// A tap while another screen opens is only dropped.
Promise<> OpenQuietly(std::string panel, Ref<navigation::IPanelContext> context) {
  const auto opened = co_await Settled(ServiceLocator::Navigator()->Open(panel, context));
  if (!opened) LogDebug("[HelpDesk] {0} did not open: {1}", panel, opened.Error().Message());
}

void OpenPopups(const List<navigation::PopupData>& popups) {
  auto context = MakeRef<navigation::PopupDataPanelContext>();
  context->popups = popups;
  OpenQuietly(kHelpDeskPopup, context).Forget();
}

}  // namespace

void HelpDeskConversationStatus::Awake() {
  LogDebug("[HelpDeskConversationStatus] {0}", GetNode().Path());
  Fire(Trigger_Default);
}

// Shows the node of the new state and hides the other two; nodes that are not set are passed over.
// A repeated trigger does nothing, but state_ starts empty, so the first one always gets through
// and sets the nodes.
void HelpDeskConversationStatus::Fire(std::string_view trigger) {
  if (state_ == trigger) return;
  state_ = std::string(trigger);
  for (const auto& [node, name] :
       {std::pair{unreadMessages, Trigger_Unread}, std::pair{ticketOpen, Trigger_Open},
        std::pair{defaultState, Trigger_Default}}) {
    if (node) node.SetActive(state_ == name);
  }
}

void HelpDeskDate::Display(DateTime date, const Culture& culture) {
  dateField->SetText(ToUpper(Format(culture, format, date)));
}

// The text "see httpX now" gives three runs: the text "see :", the link "httpX" and the text "now
// ". The colon is added only to text that stands before a link, and two links in a row have no
// text run between them.
List<HelpDeskMessage::InternalText> HelpDeskMessage::Split(const std::string& message) {
  List<InternalText> runs;
  std::string run;
  for (const auto& word : tresk::Split(message, ' ')) {
    if (word.find("http") == std::string::npos) {
      run += word + " ";
      continue;
    }
    if (!run.empty()) runs.Add({InternalText::Type::Text, run + ":"});
    run.clear();
    runs.Add({InternalText::Type::Link, word});
  }
  if (!run.empty()) runs.Add({InternalText::Type::Text, run});
  return runs;
}

// Runs again for rows already on screen at each refresh. The labels are built only once, while the
// picture and the time are set anew.
void HelpDeskMessage::Display(const MessageData& message, Action<std::string> linkCallback) {
  DisplayMessageAndLinks(message, std::move(linkCallback));
  if (image) {
    const bool hasPicture = !message.attachments.IsEmpty();
    image->GetNode().SetActive(hasPicture);
    if (hasPicture) ShowThumbnail(message.attachments[0]).Forget();
  } else if (!message.attachments.IsEmpty()) {
    LogWarning("Cannot display message with image");
  }
  if (timeField && message.CreatedAt) {
    timeField->SetText(Format("{0:HH:mm}", message.CreatedAt->ToLocalTime()));
  }
}

void HelpDeskMessage::DisplayMessageAndLinks(const MessageData& message,
                                             Action<std::string> linkCallback) {
  // Replaced before the early returns below, and read by the link buttons only when tapped, so
  // buttons built earlier use the newest callback.
  linkClick = std::move(linkCallback);
  if (message.message.empty() || !multilineMessageContainer) return;
  // A row is reused between refreshes, so labels that are already there must stay as they are, or
  // the same text would be added a second time.
  if (multilineMessageContainer.ChildCount() > 0) return;
  int index = 0;
  for (const auto& run : Split(message.message)) {
    const bool isLink = run.type == InternalText::Type::Link;
    const Node label = Instantiate(isLink ? linkField : messageField, multilineMessageContainer,
                                   Format(isLink ? "Link{0}" : "Text{0}", ++index));
    if (const auto text = label.GetInChildren<Text>(Inactive::Include)) {
      text->SetText(Text::Literal(run.text));
    }
    if (const auto button = label.GetInChildren<Button>(Inactive::Include); button && isLink) {
      const std::string url = run.text;
      button->onClick.Subscribe(this, [this, url] {
        if (linkClick) linkClick(url);
      });
    }
  }
}

Promise<Ref<Texture>> HelpDeskMessage::LoadImage(std::string url) {
  // An empty address ends here too. Callers have to test for a null texture, which stands for
  // every address or response turned down here.
  if (!IsWebAddress(url)) co_return Ref<Texture>();
  const HttpResponse response = co_await net::SendHttp({.url = url});
  if (!response.IsSuccess()) {
    LogWarning("[HelpDesk] The picture {0} did not load: {1}", url, response.Error());
    co_return Ref<Texture>();
  }
  co_return Texture::Decode(response.body, url);
}

Promise<> HelpDeskMessage::ShowThumbnail(MessageAttachment attachment) {
  // Kept before the wait, so a tap while the thumbnail is still loading already has the address of
  // the full picture.
  fullUrl_ = attachment.url;
  const std::string url =
      attachment.thumbnails.medium.empty() ? attachment.url : attachment.thumbnails.medium;
  const auto texture = co_await LoadImage(url);
  if (!texture || !image) co_return;
  image->SetSprite(texture);
  // The width is 0.4 * 720 = 288 and the height follows the texture's proportions: a texture of
  // 1000 by 500 is shown at 288 by 144.
  const float width = kThumbnailShare * kCanvasWidth;
  kit::place::Fix(image->GetNode(), 0, width);
  kit::place::Fix(
      image->GetNode(), 1,
      width * static_cast<float>(texture->Height()) / static_cast<float>(texture->Width()));
}

// The full picture is loaded at a tap, not with the row, and later taps show the kept texture
// without another request.
void HelpDeskMessage::Image_OnClick() {
  if (cachedTexture) {
    if (const auto viewer = Scenes::FindComponent<HelpDeskUploadedImage>())
      viewer->Show(cachedTexture);
    return;
  }
  OpenFull(fullUrl_).Forget();
}

Promise<> HelpDeskMessage::OpenFull(std::string url) {
  const auto texture = co_await LoadImage(url);
  if (!texture) co_return;
  // Kept only after a successful load, so a tap after a failed one tries again.
  cachedTexture = texture;
  if (const auto viewer = Scenes::FindComponent<HelpDeskUploadedImage>()) viewer->Show(texture);
}

void HelpDeskUploadedImage::Show(Ref<Texture> texture) {
  image->SetSprite(texture);
  const float textureWidth = static_cast<float>(texture->Width());
  const float textureHeight = static_cast<float>(texture->Height());
  // On this canvas the width is 0.75 * 720 = 540 and the height follows: a texture of 1000 by 2000
  // becomes 540 by 1080.
  float width = kViewerShare * kCanvasWidth;
  float height = width / textureWidth * textureHeight;
  if (kCanvasWidth >= kCanvasHeight) {
    height = kViewerShare * kCanvasHeight;
    width = height / textureHeight * textureWidth;
  }
  LogDebug("Texture size: {0}  {1}", width, height);
  image->GetNode().SetSize({width, height});
  content.SetActive(true);
}

void HelpDeskUploadedImage::Hide() {
  if (content) content.SetActive(false);
}

// Counts only unaccented Latin letters, digits and the spaces left inside after the trim. Other
// characters do not bar a text, but they do not count either: "a!" has one and fails, "ok?" has
// two and passes, and a text of spaces alone has none.
bool HelpDeskChatButtonController::IsValidText(const std::string& text) {
  int kept = 0;
  for (const char character : Trim(text)) {
    const bool plain = (character >= 'a' && character <= 'z') ||
                       (character >= 'A' && character <= 'Z') ||
                       (character >= '0' && character <= '9') || character == ' ';
    kept += plain ? 1 : 0;
  }
  return kept > 1;
}

// The text may change while the button is still waking, so the last one is kept for then.
void HelpDeskChatButtonController::OnEnable() {
  if (!okButton) okButton = GetNode().Get<Button>();
  if (okButton) okButton->SetInteractable(IsValidText(text_));
}

void HelpDeskChatButtonController::OnTextChanged(const std::string& text) {
  text_ = text;
  if (okButton) okButton->SetInteractable(IsValidText(text));
}

// Looked up among the parents once and then kept. OnEnable copes with a missing root, but drawing,
// sending and attaching need the page to sit under one.
Handle<HelpDeskRootController> HelpDeskChatController::RootController() {
  if (!m_rootController) m_rootController = GetNode().GetInParent<HelpDeskRootController>();
  return m_rootController;
}

void HelpDeskChatController::OnEnable() {
  const auto root = RootController();
  if (!root) return;
  LogDebug("[HelpDeskChatController] loading: {0}", root->LoadingMessages);
  if (spinner) spinner.SetActive(root->LoadingMessages);
  // While the root is loading, the spinner stays on and the list is left alone; the next
  // UpdateMessagesScroll on the visible page turns the spinner off.
  if (!root->LoadingMessages) UpdateMessagesScroll();
  if (!root->StandardMessage.empty()) {
    messageText->SetText(root->StandardMessage);
  }
  const auto popups = ServiceLocator::HelpDeskPopupManager();
  if (popups && popups->Ready() && popups->ShouldShowPopup()) OpenPopups(popups->PopupData());
}

void HelpDeskChatController::UpdateMessagesScroll() {
  LogDebug("[HelpDeskChatController] active: {0}", GetNode().ActiveInHierarchy());
  // A hidden page is not drawn. Nothing is lost by that, since OnEnable draws the root's messages
  // when the page shows again.
  if (!GetNode().ActiveInHierarchy() || !Enabled()) return;
  if (spinner) spinner.SetActive(false);
  const auto root = RootController();
  auto sorted = root->Messages();
  // Messages of the same time keep the root's order. Every message must have its CreatedAt by now,
  // since the sort and the grouping read it without a test.
  std::stable_sort(sorted.begin(), sorted.end(), [](const MessageData& a, const MessageData& b) {
    return *a.CreatedAt < *b.CreatedAt;
  });
  std::map<int64_t, List<MessageData>> groups;
  for (const auto& message : sorted) groups[DayOf(*message.CreatedAt)].Add(message);
  LogDebug("[HelpDeskChatController] I see {0} messages in {1} dates", sorted.Count(),
           static_cast<int>(groups.size()));

  // Nodes whose day or message is no longer in the root's list are destroyed and their entries
  // dropped in one step, so neither map keeps a destroyed node.
  std::erase_if(instantiatedSeparators_, [&](const auto& entry) {
    if (groups.contains(entry.first)) return false;
    entry.second.Destroy();
    return true;
  });
  std::erase_if(instantiatedMessages_, [&](const auto& entry) {
    if (sorted.Any([&](const MessageData& message) { return message.Id() == entry.first; })) {
      return false;
    }
    entry.second.Destroy();
    return true;
  });

  int position = 0;
  const Action<std::string> linkCallback{root,
                                         [root](std::string url) { root->LinkNavigation(url); }};
  for (const auto& [day, group] : groups) {
    // The index operator adds an empty node for a new day, and the test below takes that as not
    // built yet. Since heading is a reference, the assignment fills the map's own entry; the rows
    // below work the same way.
    Node& heading = instantiatedSeparators_[day];
    if (!heading) {
      heading = Instantiate(dateSeparatorPrefab, chatScrollParent, "Date");
      heading.Get<HelpDeskDate>()->Display(group[0].CreatedAt->ToLocalTime(), root->UserCulture());
    }
    // One counter runs through headings and rows: a day with two messages takes 0, 1 and 2, and
    // the next heading takes 3. Nodes that already exist are placed again too, so a message that
    // belongs between older ones lands in its place.
    heading.SetSiblingIndex(position++);
    for (const auto& message : group) {
      Node& row = instantiatedMessages_[message.Id()];
      if (!row) {
        row = Instantiate(message.FromOperator() ? operatorMessagePrefab : userMessagePrefab,
                          chatScrollParent, message.FromOperator() ? "OperatorMessage" : "Message");
      }
      row.Get<HelpDeskMessage>()->Display(message, linkCallback);
      row.SetSiblingIndex(position++);
    }
  }
}

void HelpDeskChatController::InviaMessaggio() { Send().Forget(); }

Promise<> HelpDeskChatController::Send() {
  const std::string text = messageText->GetText();
  LogDebug("[HelpDeskChatController] text: {0}", text);
  const auto popups = ServiceLocator::HelpDeskPopupManager();
  // The blocking popup and then a ban stop the send before the text is judged. Both leave the
  // input and the picked picture as they were.
  if (popups && popups->Ready() && popups->ShouldShowPopupBlocking()) {
    OpenPopups(popups->PopupBlockingData());
    co_return;
  }
  const auto bans = Registry<HelpDeskBan>::All();
  if (std::ranges::any_of(bans, [](const HelpDeskBan& ban) { return ban.banned(); })) {
    co_await OpenQuietly("HelpDeskNotification", {});
    co_return;
  }
  if (!HelpDeskChatButtonController::IsValidText(text)) co_return;
  const auto root = RootController();
  // The root has to find an attachment in the text, and a picture has to be picked and not empty.
  // If either is missing, the words go alone.
  const bool withPicture =
      root->HasAttachment(text) && imageAttachment && !imageAttachment->empty();
  if (spinner) spinner.SetActive(true);
  // A failure comes back as a value instead of an exception, so the spinner is turned off either
  // way. The text and the picture then stay for another try.
  const auto sent = co_await Settled(Post(text, withPicture));
  if (spinner) spinner.SetActive(false);
  if (!sent) {
    LogWarning("[HelpDesk] Not sent: {0}", sent.Error().Message());
    kit::ShowToast("HelpDesk_SendError");
    co_return;
  }
  AfterSent();
}

// The upload comes first because the message carries the picture's address. If it throws, no
// message goes out.
Promise<> HelpDeskChatController::Post(std::string text, bool withPicture) {
  const auto root = RootController();
  if (!withPicture) co_return co_await root->TextMessage(text);
  const std::string url = co_await root->UploadImage(*imageAttachment);
  co_await root->TextMessageWithAttachment(text, url);
}

// The picture goes with the text, or it would still be waiting at the next message. The list is
// refreshed before OnMessageSent is raised.
void HelpDeskChatController::AfterSent() {
  messageText->SetText("");
  imageAttachment = {};
  UpdateMessagesScroll();
  OnMessageSent.Raise();
}

void HelpDeskChatController::AllegaSchermata() { Attach().Forget(); }

Promise<> HelpDeskChatController::Attach() {
  if (spinner) spinner.SetActive(true);
  const auto picked = co_await Settled(RootController()->GetAttachment());
  if (picked) {
    co_await Delay(TimeSpan::FromSeconds(0.1));
    const auto root = RootController();
    const std::string label = Localization::Find("HD_Attachment").ValueOr("ALLEGATO");
    // The input is read after the waits, so words typed in the meantime are kept. If the
    // replacement leaves "Hello", the label ALLEGATO makes it "Hello [ALLEGATO]"; if it leaves
    // nothing, the trim takes off the leading space.
    messageText->SetText(Trim(Format(
        "{0} [{1}]", root->ReplaceAttachmentPlaceholder(messageText->GetText(), ""), label)));
    imageAttachment = picked.Value();
  } else {
    // A pick that fails leaves the input and any picture picked before as they were.
    LogWarning("[HelpDesk] No picture: {0}", picked.Error().Message());
  }
  if (spinner) spinner.SetActive(false);
}

}  // namespace tresk::support
