#include "chat/widgets/chat_pieces.h"

#include "chat/table/game_chat_ui.h"

#include "platform/engine/controls/input_field.h"

namespace tresk::chat {

ChatInputRow BuildChatInputRow(Node parent, const ChatInputOptions& options) {
  const auto row = kit::Row(parent, "InputRow");
  kit::IconButton(row, "Emoji", {.icon = "smile", .size = 78, .onClick = options.onEmoji});
  const auto field =
      kit::TextField(row, "Input", {.placeholder = options.placeholder, .limit = 200});
  field.Grow();
  if (options.onEndEdit) field->onEndEdit.Subscribe(options.onEndEdit);
  const Handle<InputField> input = field;
  // The arrow ends the editing as Enter does, so the text goes the one way Enter sends it.
  const auto send = kit::IconButton(
      row, "Send",
      {.icon = "send", .hue = kit::Hue::Green, .size = 78, .onClick = {*input, [input] {
                                                                         if (input) input->Submit();
                                                                       }}});
  field->submitter = send.node;
  return {row, input};
}

void BuildEmojiCell(Node node) {
  auto& view = node.Add<EmojiChatView>();
  view.image = kit::Icon(node, "Picture", {.size = 76});
  kit::Tappable(node, {view, &ChatElementView::OnClick});
  kit::place::Fix(node, 0, 84);
  kit::place::Fix(node, 1, 84);
}

}  // namespace tresk::chat
