#include "chat/widgets/chat_pieces.h"

#include "chat/table/game_chat_ui.h"

#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"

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

MessageBubble BuildMessageBubble(Node parent, bool mine, bool glass) {
  // The words keep clear of the paper's rounded corners.
  const kit::LineOptions look{.padding = Insets::Symmetric(kit::kGap, kit::kTight)};
  const auto bubble =
      glass ? kit::Glass(parent, "Bubble", look) : kit::Card(parent, "Bubble", look);
  // It takes no more of the column's width than its words ask for.
  bubble.node.GetOrAdd<LayoutElement>().SetFlexibleWidth(0);
  return {.bubble = bubble.node,
          .text = kit::Body(bubble, "Text", {},
                            {.align = mine ? kit::Align::Right : kit::Align::Left})};
}

void BuildEmojiCell(Node node) {
  auto& view = node.Add<EmojiChatView>();
  view.image = kit::Icon(node, "Picture", {.size = 76});
  kit::Tappable(node, {view, &ChatElementView::OnClick});
  kit::place::Fix(node, 0, 84);
  kit::place::Fix(node, 1, 84);
}

}  // namespace tresk::chat
