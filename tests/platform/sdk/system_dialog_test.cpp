#include "platform/sdk/system_dialog.h"

#include "platform/engine/text/text.h"
#include "support/engine/touch_test.h"

namespace tresk::sdk {
namespace {

using SystemDialogs = TouchTest;

Node Part(std::string_view name) { return Scenes::Persistent()->Root().FindDescendant(name); }

// The sheet grows with its words: a one-line question leaves no hole above its buttons, and a
// long one is whole on the sheet, in either case with both buttons side by side under it.
TEST_F(SystemDialogs, TheSheetIsAsTallAsItsWords) {
  const std::string longMessage =
      "Tresk can remind you of matches, gifts and friends, of the prizes that wait for you, of "
      "the tournaments that are about to start and of the chests of your club.";
  for (const std::string& message : {std::string("Tresk can remind you."), longMessage}) {
    const Task<bool> answer = ShowSystemDialog({.title = "Allow notifications?",
                                                .message = message,
                                                .accept = "Allow",
                                                .decline = "Don't allow"});
    StepSeconds(0.5);
    Shot(message == longMessage ? "system_dialog_long" : "system_dialog_short");
    const Rect sheet = Part("Sheet").WorldRect();
    auto& words = *Part("Message").Get<Text>();
    // Where the ink of the words ends, not their rectangle.
    const Rect sheetOfWords = words.GetNode().WorldRect();
    const float wordsBottom = words.GetNode().LocalToWorld({0, words.TextBounds().y}).y;
    const Rect accept = Part("Accept").WorldRect();
    const Rect decline = Part("Decline").WorldRect();
    EXPECT_FALSE(words.Overflows()) << message;
    EXPECT_LE(wordsBottom - accept.YMax(), 40) << "no hole under: " << message;
    EXPECT_GT(wordsBottom, accept.YMax());
    EXPECT_TRUE(sheet.Contains(sheetOfWords.Center()) && sheet.Contains(accept.Center()));
    EXPECT_FLOAT_EQ(accept.width, decline.width);
    EXPECT_LT(decline.x + decline.width, accept.x) << "side by side, the refusal on the left";
    Tap(Part("Accept"));
    StepSeconds(0.5);
    EXPECT_TRUE(answer.IsCompleted() && answer.Result());
    EXPECT_FALSE(SystemDialogShown());
  }
}

// A long answer shrinks rather than run to its button's rounded ends.
TEST_F(SystemDialogs, ALongAnswerKeepsOffItsButtonsEnds) {
  const Task<bool> answer = ShowSystemDialog({.title = "Consentire le notifiche?",
                                              .message = "Tresk può ricordarti partite e regali.",
                                              .accept = "Consenti",
                                              .decline = "Non consentire"});
  StepSeconds(0.5);
  Shot("system_dialog_it");
  for (const char* name : {"Decline", "Accept"}) {
    const Node button = Part(name);
    auto& label = *button.FindDescendant("Label").Get<Text>();
    const Rect ink = label.TextBounds();
    const float left = label.GetNode().LocalToWorld({ink.x, 0}).x;
    const float right = label.GetNode().LocalToWorld({ink.XMax(), 0}).x;
    const Rect face = button.WorldRect();
    EXPECT_GE(left - face.x, 24) << name;
    EXPECT_GE(face.XMax() - right, 24) << name;
  }
  Tap(Part("Decline"));
  StepSeconds(0.5);
  EXPECT_TRUE(answer.IsCompleted() && !answer.Result());
}

}  // namespace
}  // namespace tresk::sdk
