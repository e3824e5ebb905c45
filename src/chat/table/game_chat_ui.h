#pragma once

#include "chat/moves/chat_move_format.h"
#include "chat/table/chat_element_collector.h"
#include "foundation/preferences/persistent_json.h"
#include "platform/base/event.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"

namespace tresk {
class Animator;
class Button;
namespace ui {
class TabsController;
class TimerController;
}  // namespace ui
namespace match {
struct ChatMove;
}
namespace rules {
class Game;
}
}  // namespace tresk

namespace tresk::chat {

/// Characters beyond the basic plane, such as a keyboard's emojis, never enter a chat line.
std::string WithoutSupplementaryCharacters(std::string_view text);

class ChatInputManager;
class ChatPackManager;
class EmojiChatGridFiller;
class IChatService;

/// The heart of the table's chat panel: the owned packs and the recent elements for its tabs, and
/// the sending of what the player taps or types.
class GameChatUI : public Component, public ChatElementCollector {
 public:
  void Inject(Container& container) override;
  void Awake() override;

  void Refresh();
  void OnChatButtonClick(Ref<ChatElement> element);
  void SendUntranslatedMessage();
  void OnInputChanged(const std::string& text);
  void OnEndEdit(const std::string& text);

  Event<> onRefresh;
  Handle<InputField> input;

 private:
  Promise<> Send(Ref<ChatElement> element);
  Promise<> SendText(std::string text);
  Promise<bool> Sent(match::ChatMove move);

  Handle<IChatService> chatService_;
  Ref<ChatPackManager> chatPackManager_;
  ChatSerializer chatSerializer_;
  std::string inputData_;
};

/// A tappable cell of a tab, for one element.
class ChatElementView : public Component {
 public:
  void Configure(Ref<ChatElement> data, Action<Ref<ChatElement>> onClick);
  void OnClick();

  Ref<ChatElement> configuredData;
  Action<Ref<ChatElement>> buttonClick;

 protected:
  virtual void OnConfigure(const Ref<ChatElement>& element) = 0;
};

/// A phrase's cell, whose label reads it in the player's language.
class TextChatView : public ChatElementView {
 public:
  Handle<Text> display;

 protected:
  void OnConfigure(const Ref<ChatElement>& element) override;
};

/// An emoji's cell.
class EmojiChatView : public ChatElementView {
 public:
  Handle<Image> image;
  bool setNativeSize = false;

 protected:
  void OnConfigure(const Ref<ChatElement>& element) override;
};

/// A tab of the panel: its recent elements newest first, then every element of its packs.
class GameChatTabView : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Rebuild();

  Handle<GameChatUI> master;
  /// Builds the cell of an element.
  std::function<void(Node, const Ref<ChatElement>&)> elementPrefab;
  Node contentHolder;
  Node recentHolder;
  /// Hidden while there is no recent element.
  Node recentRow;
  /// The phrase tab's or the emoji tab's lists of its master.
  bool phrases = true;
};

/// The phrases' tab: the master's phrase packs and recent phrases.
class TextTabView : public GameChatTabView {
 public:
  TextTabView() { phrases = true; }
};

/// The emojis' tab: the master's emoji packs and recent emojis.
class EmojiTabView : public GameChatTabView {
 public:
  EmojiTabView() { phrases = false; }
};

/// Opens over the table, remembers its tab, and closes when the hand ends.
class TableChatPanel : public Component {
 public:
  void Inject(Container& container) override;
  void Start() override;
  Promise<> Fill();
  /// The end of the hand closes it.
  void CloseAtTheEnd();

  void OnFocus(bool entering);
  void OnUnfocus(bool exiting);
  void OnExit();

  Handle<ui::TabsController> tabs;
  Handle<Button> backgroundButton;
  Handle<EmojiChatGridFiller> emojiGrid;
  Handle<ChatInputManager> chatInput;

 private:
  Handle<rules::Game> game_;
};

/// The text field, or the notice of a chat ban in its place. The field opens from its edit button
/// and closes once its text is sent or left empty.
class ChatInputManager : public Component {
 public:
  void OnEnable() override;

  bool Visible() const { return visible; }
  void SetVisible(bool value);
  /// The same through the animator proxy; nothing without one.
  bool VisibleProxy() const;
  void SetVisibleProxy(bool value);
  void SetPanelVisible(bool value) { SetVisible(value); }
  void SetPanelVisibleProxy(bool value) { SetVisibleProxy(value); }
  void TogglePanel() { SetVisible(!visible); }
  void OnPanelVisible();
  void OnPanelInvisible();
  void OnInputChanged(const std::string& text);
  void OnEndEdit(const std::string& text);
  void SetContentAvailable(bool available);
  void SetOverEditButton(bool over) { overEditButton = over; }

  Node inputFieldContainer;
  Handle<InputField> inputField;
  /// Shown while the panel is; moved by `animator` when there is one.
  Node panel;
  Node okButton;
  Node editButton;
  Handle<Animator> animatorProxy;
  Node chatBanContainer;
  Handle<ui::TimerController> chatBanTimer;
  Node temporaryChatBan;
  Node permanentChatBan;
  Handle<Animator> animator;
  bool overEditButton = false;
  bool visible = false;
};

/// Tells the input whether the pointer is over its edit button.
class ChatEditButtonHover : public Component, public IHoverHandler {
 public:
  void OnPointerEnter(PointerEvent&) override {
    if (input) input->SetOverEditButton(true);
  }
  void OnPointerExit(PointerEvent&) override {
    if (input) input->SetOverEditButton(false);
  }

  Handle<ChatInputManager> input;
};

}  // namespace tresk::chat
