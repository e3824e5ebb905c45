#pragma once

#include <map>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "support/help_desk/help_desk_contracts.h"

namespace tresk {
class Button;
class Image;
class InputField;
class Text;
class Texture;
}  // namespace tresk

namespace tresk::support {

class HelpDeskRootController;

/// The state of the player's conversation, on the questions' page: an answer waits, it is open, or
/// nothing. Its button opens the chat.
class HelpDeskConversationStatus : public Component {
 public:
  static constexpr char Trigger_Unread[] = "unread";
  static constexpr char Trigger_Open[] = "open";
  static constexpr char Trigger_Default[] = "default";

  void Awake() override;
  void SetUnread() { Fire(Trigger_Unread); }
  void SetOpen() { Fire(Trigger_Open); }
  void SetDefault() { Fire(Trigger_Default); }
  void Button_Click() { ButtonClick.Raise(); }
  const std::string& State() const { return state_; }

  Node unreadMessages;
  Node ticketOpen;
  Node defaultState;
  Event<> ButtonClick;

 private:
  void Fire(std::string_view trigger);

  std::string state_;
};

/// A date over the messages of that day.
class HelpDeskDate : public Component {
 public:
  void Display(DateTime date, const Culture& culture);

  Handle<Text> dateField;
  std::string format = "{0:dd MMMM yyyy}";
};

/// One message of the conversation: its words and links, its picture and its time.
class HelpDeskMessage : public Component {
 public:
  struct InternalText {
    enum class Type { Link = 0, Text = 1 };
    Type type = Type::Text;
    std::string text;
  };

  /// Words that contain "http" are links; the others gather into runs of text.
  static List<InternalText> Split(const std::string& message);

  void Display(const MessageData& message, Action<std::string> linkCallback);
  void DisplayMessageAndLinks(const MessageData& message, Action<std::string> linkCallback);
  /// Only web addresses are loaded; a failed load shows nothing.
  Promise<Ref<Texture>> LoadImage(std::string url);
  void Image_OnClick();

  Template messageField;
  Template linkField;
  Handle<Text> timeField;
  Node multilineMessageContainer;
  Handle<Image> image;
  Ref<Texture> cachedTexture;
  Action<std::string> linkClick;

 private:
  Promise<> ShowThumbnail(MessageAttachment attachment);
  Promise<> OpenFull(std::string url);

  std::string fullUrl_;
};

/// The full-screen viewer of a picture.
class HelpDeskUploadedImage : public Component {
 public:
  void Start() override { Hide(); }
  void Show(Ref<Texture> texture);
  void Hide();

  Handle<Image> image;
  Node content;
};

/// Sends only a text of two letters, digits or spaces at least.
class HelpDeskChatButtonController : public Component {
 public:
  static bool IsValidText(const std::string& text);

  void OnEnable() override;
  void OnTextChanged(const std::string& text);

  Handle<Button> okButton;

 private:
  std::string text_;
};

/// The chat page: the conversation under one date a day, the input, the attachment and send.
class HelpDeskChatController : public Component {
 public:
  void OnEnable() override;

  void UpdateMessagesScroll();
  void InviaMessaggio();
  void AllegaSchermata();
  Handle<HelpDeskRootController> RootController();

  Handle<HelpDeskRootController> m_rootController;
  Template dateSeparatorPrefab;
  Template userMessagePrefab;
  Template operatorMessagePrefab;
  Node chatScrollParent;
  Handle<InputField> messageText;
  Node spinner;
  Event<> OnMessageSent;
  Optional<std::string> imageAttachment;

 private:
  Promise<> Send();
  Promise<> Post(std::string text, bool withPicture);
  Promise<> Attach();
  void AfterSent();

  std::map<std::string, Node> instantiatedMessages_;
  std::map<int64_t, Node> instantiatedSeparators_;
};

}  // namespace tresk::support
