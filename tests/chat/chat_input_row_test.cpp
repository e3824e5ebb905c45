/*
 * Drives a built chat input row by simulated taps, typing and key presses, and checks which ways
 * of ending an edit hand over the text. The end-of-edit handler is the hinge: it reads the field's
 * keyboard status, stores the text on `Done` and then clears the field. An untouched text
 * therefore proves that the handler has not run, and an empty one that it has.
 */
#include "chat/widgets/chat_pieces.h"

#include "platform/engine/controls/input_field.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/scenes.h"
#include "support/engine/touch_test.h"

namespace tresk::chat {
namespace {

/// The row of the club chat and the conversations, with their rule for the end of editing: only
/// `Done` sends, and every way of ending empties the field.
class ChatInputRowTest : public TouchTest {
 protected:
  ChatInputRowTest() {
    const Node built = Instantiate([this](Node panel) {
      const auto endEdit = [this](const std::string& text) {
        // `field` is read through `this` when editing ends, by which time the assignment below has
        // been made.
        if (field->Keyboard() == KeyboardStatus::Done) sent.Add(text);
        field->SetTextWithoutNotify("");
      };
      const auto page = kit::PanelFrame(panel, {.visible = true});
      field = BuildChatInputRow(page, {.onEndEdit = {kNoOwner, endEdit}}).field;
    });
    send = built.FindDescendant("Send");
    StepSeconds(0.5);
  }
  // Focus comes from a real tap, since text goes to the focused field. The ASSERT leaves this
  // helper only, not the test that called it.
  void Write(const std::string& text) {
    TapOn(*this, field->GetNode());
    ASSERT_TRUE(field->IsFocused());
    Input::TypeText(text);
    Step();
  }

  Handle<InputField> field;
  Node send;
  List<std::string> sent;
};

TEST_F(ChatInputRowTest, TheArrowSendsWhatWasTypedOnceAsEnterDoes) {
  Write("ciao");
  Tap(send);
  EXPECT_EQ(sent, (List<std::string>{"ciao"}));
  EXPECT_EQ(field->GetText(), "");
  EXPECT_FALSE(field->IsFocused());

  Write("a presto");
  Input::PressKey(Key::Enter);
  Step();
  EXPECT_EQ(sent, (List<std::string>{"ciao", "a presto"}));

  // The handler would store even an empty text on `Done`, so a count still at 2 shows that this
  // tap ended no edit that way.
  Tap(send);
  EXPECT_EQ(sent.Count(), 2) << "an arrow tapped with nothing typed sends nothing";
}

TEST_F(ChatInputRowTest, APressElsewhereOrAPressOnTheArrowReleasedAwayFromItSendsNothing) {
  Write("ciao");
  Press(send.WorldRect().Center());
  Step();
  EXPECT_TRUE(field->IsFocused()) << "the arrow keeps the keys while it is held";
  // The slide takes the pointer off the arrow before the release, so the press does not become a
  // tap.
  Slide({0, 300});
  Release();
  EXPECT_TRUE(sent.IsEmpty());
  EXPECT_EQ(field->GetText(), "ciao");

  Tap(Vector2{0, 400});
  EXPECT_TRUE(sent.IsEmpty());
  EXPECT_EQ(field->GetText(), "") << "a press elsewhere ends the editing without sending";
}

}  // namespace
}  // namespace tresk::chat
