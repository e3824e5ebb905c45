/*
 * Sets up labels in boxes of chosen sizes and reads back what the text engine made of them: plain
 * text, one quad for each drawn glyph or picture, line counts, carets and bounds. Most tests
 * change a label and read it straight away, with no frame between, so they also hold the getters
 * to bringing a stale label up to date. Step appears where a frame matters: a picture drawn aside,
 * edits that must outlive a frame, a node destroyed. The last test goes through Localization,
 * whose chosen language the labels share.
 */
#include "platform/engine/graphics/picture_aside.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/text/translation.h"
#include "support/engine/canvas_test.h"

namespace tresk {
namespace {

class Labels : public CanvasTest {
 public:
  // The font size is 40 throughout, so the box alone decides whether a text wraps, shrinks or
  // overflows.
  Text& Label(std::string text, Vector2 size = {600, 200}) const {
    return Box("Label", {}, size).Add<Text>(std::move(text), 40);
  }
};

// A tag with an unknown name or a value out of range stays as text, while a closing tag with
// nothing to close is dropped. Bytes that are not UTF-8 come back unchanged.
TEST_F(Labels, TagsAreTakenOutAndAnythingElseIsShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</b><I>b</I><color=#f00>c</color><size=150%>d</size>", "abcd"},
      {"a<br>b</color>", "a\nb"},
      {"1 < 2 > 0 <3 <", "1 < 2 > 0 <3 <"},
      {"<<b>a<what><color=nope><size=-99><>", "<a<what><color=nope><size=-99><>"},
      {"<noparse><b></noparse><b>a<noparse><i>", "<b>a<i>"},
      {"bad \xFF\xC3 bytes", "bad \xFF\xC3 bytes"},
  };
  for (const auto& [source, plain] : cases) {
    // Wide enough for the longest, which is one word.
    Text& label = Label(source, {1000, 200});
    EXPECT_EQ(label.PlainText(), plain);
    EXPECT_FALSE(label.Overflows()) << source;
    // Literal has to protect whatever would be read as a tag, so even the sources with valid tags
    // come back whole.
    EXPECT_EQ(Label(Text::Literal(source)).PlainText(), source);
  }
}

TEST_F(Labels, ColoursNest) {
  const auto quads = Label("<color=red>a<color=#00f>b</color>c</color>d").Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[1].color, Color::Hex(0x0000FF));
  // Closing the inner colour brings back the red around it, not the label's own colour, which
  // returns only at the "d".
  EXPECT_EQ(quads[2].color, Color::Hex(0xFF0000));
  EXPECT_FALSE(quads[3].ownColor);
}

// Several code points may make one picture: the family is three emoji held together by two
// joiners, and the keycap starts with a plain digit.
TEST_F(Labels, AnEmojiSequenceOrASpriteIsOnePicture) {
  for (const char* source :
       {"💎", "❤️", "👍🏽", "🇮🇹", "👨‍👩‍👧", "1️⃣", "<sprite=ui/things/coin>"}) {
    const auto quads = Label(source).Quads();
    ASSERT_EQ(quads.size(), 1u) << source;
    EXPECT_TRUE(quads[0].sprite) << source;
  }
  // Nothing else here reads this label or steps a frame, so Refresh makes it look for its sprite
  // before the error is taken.
  Label("<sprite=nothing>").Refresh();
  EXPECT_TRUE(TakeError("Missing sprite: nothing"));
}

// So a screen to come, or one that fades in, has its emoji drawn off the main thread.
TEST_F(Labels, AnEmojiIsDrawnAsideAsItIsDrawnHere) {
  // Width and height differ so that a mix-up of the two would show.
  const Ref<Sprite> emoji = Sprite::Emoji("💎");
  const auto aside = emoji->RasterizeAside(40, 38);
  Step();
  ASSERT_TRUE(aside && aside->IsDone());
  const std::shared_ptr<const Bitmap> drawn = aside->Take();
  ASSERT_TRUE(drawn);
  const Bitmap here = emoji->Rasterize(40, 38);
  EXPECT_EQ(drawn->width, 40);
  EXPECT_EQ(drawn->height, 38);
  EXPECT_EQ(drawn->pixels, here.pixels);
}

TEST_F(Labels, LinesBreakBetweenWordsAndOnlyThenInsideThem) {
  Text& label = Label("sette bello", {130, 400});
  EXPECT_EQ(label.LineCount(), 2);
  // The caret before "bello" is lower than the one after "sette": y grows upwards.
  EXPECT_LT(label.CaretRect(6).y, label.CaretRect(5).y);
  EXPECT_FALSE(label.Overflows());
  // A word wider than the line is cut in two, and the label says that it does not fit.
  Text& longWord = Label("Congratulazioni", {200, 400});
  EXPECT_EQ(longWord.LineCount(), 2);
  EXPECT_TRUE(longWord.Overflows());

  label.GetNode().SetWidth(label.PreferredWidth());
  EXPECT_EQ(label.LineCount(), 1);
  label.GetNode().SetWidth(0);
  // With no room each letter takes a line, five and five, and the space takes none.
  EXPECT_EQ(label.LineCount(), 10);
  label.SetWrap(false);
  label.SetText("a\n\nb\n");
  // The empty line counts, and so does the one that the last line break opens.
  EXPECT_EQ(label.LineCount(), 4);
}

TEST_F(Labels, BestFitShrinksRatherThanBreakAWord) {
  Text& label = Label("Congratulazioni", {200, 200});
  label.SetBestFit(10);
  EXPECT_EQ(label.LineCount(), 1);
  EXPECT_NEAR(label.TextBounds().width, 198, 2.1);
  // In a layout it asks for the height of the one line it shrinks to, not of a broken word.
  const float oneLine = Label("Congratulazioni", {600, 200}).PreferredHeight();
  // Height shrinks with the font: the line's height at size 40, times the share of its full width
  // that fits.
  EXPECT_NEAR(label.PreferredHeight(), oneLine * 198 / Label("Congratulazioni").PreferredWidth(),
              2);
  label.SetText("Ok");
  // Best fit only shrinks: a short word stays at the label's own size, and a text too long stops
  // at the minimum of 10 and overflows.
  EXPECT_EQ(label.DrawnFontSize(), 40);
  label.SetText(std::string(2000, 'w'));
  EXPECT_EQ(label.DrawnFontSize(), 10);
  EXPECT_TRUE(label.Overflows());
}

TEST_F(Labels, AnEllipsisKeepsTheTextInside) {
  // The box is one line high, so a wrapping label must cut its text there too instead of starting
  // a second line.
  for (bool wrap : {true, false}) {
    Text& label = Label("Un nome davvero molto lungo", {200, 50});
    label.SetWrap(wrap);
    label.SetOverflow(TextOverflow::Ellipsis);
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_LE(label.TextBounds().width, 200);
    EXPECT_EQ(label.Quads().back().glyph, Label("…").Quads()[0].glyph);
  }
}

TEST_F(Labels, CaretsAndPointsAgreeOnWholeCharacters) {
  Text& label = Label("fiè👍🏽\nb ");
  // These are the offsets where characters start, and the end: "è" takes bytes 2 and 3, the thumb
  // with its skin tone 4 to 11, the line break 12.
  for (size_t byte : {0, 1, 2, 4, 12, 13, 14, 15}) {
    EXPECT_EQ(label.IndexAt(label.CaretRect(byte).Center()), byte);
  }
  // Byte 8 falls between the thumb and its skin tone, so the caret goes back to the start of the
  // pair.
  EXPECT_EQ(label.CaretRect(8), label.CaretRect(4));
  label.SetText("");
  EXPECT_GT(label.CaretRect(0).height, 40);
}

TEST_F(Labels, EditedQuadsLastUntilTheTextIsSetAgain) {
  Text& label = Label("ab");
  label.Quads()[0].corners[0].y = 500;
  label.color = Color::Black();
  label.GetNode().SetAnchoredPosition({10, 10});
  Step();
  // Neither a new colour, nor a move, nor a frame may lay the text out again, or the edit would be
  // lost.
  EXPECT_EQ(label.Quads()[0].corners[0].y, 500);
  label.SetVerticesDirty();
  EXPECT_LT(label.Quads()[0].corners[0].y, 0);
}

// A label shown a translation is written again in the language chosen, at once: a key's text, the
// same filled with its arguments, and words made of translated pieces, also while out of sight;
// one that something else wrote to since keeps those words.
TEST_F(Labels, ATranslatedLabelFollowsTheLanguageUntilSomethingElseWritesIt) {
  Localization::SetTexts("it", {{"Test_Ads", "Pubblicità"}, {"Test_Until", "Valida fino al {0}"}});
  Localization::SetTexts("en", {{"Test_Ads", "Advertisement"}, {"Test_Until", "Valid until {0}"}});
  Localization::SetLanguage("it");
  Text& plain = Label("");
  Text& filled = Label("");
  Text& formed = Label("");
  Text& hidden = Label("");
  Text& overwritten = Label("");
  ShowTranslated(plain, "Test_Ads");
  ShowTranslated(filled, Translation::Of("Test_Until", std::string("28/02")));
  // The argument is kept with the key, so "28/02" can be put into the other language's sentence
  // later.
  ShowTranslated(formed, Translation::Formed({kNoOwner, [] {
                                                return Localization::Text("Test_Ads") + " · " +
                                                       Localization::Text("Test_Ads");
                                              }}));
  ShowTranslated(hidden, "Test_Ads");
  hidden.GetNode().SetActive(false);
  ShowTranslated(overwritten, "Test_Ads");
  // A plain SetText ends the link to the key, so the changes of language below leave "Anna" alone.
  overwritten.SetText("Anna");
  EXPECT_EQ(filled.GetText(), "Valida fino al 28/02");

  Localization::SetLanguage("en");
  EXPECT_EQ(plain.GetText(), "Advertisement");
  EXPECT_EQ(filled.GetText(), "Valid until 28/02");
  EXPECT_EQ(formed.GetText(), "Advertisement · Advertisement");
  EXPECT_EQ(hidden.GetText(), "Advertisement");
  EXPECT_EQ(overwritten.GetText(), "Anna");
  Localization::SetLanguage("it");
  EXPECT_EQ(plain.GetText(), "Pubblicità");
  EXPECT_EQ(filled.GetText(), "Valida fino al 28/02");
  plain.GetNode().Destroy();
  Step();
  // The change of language must pass over the destroyed label and still reach the others.
  Localization::SetLanguage("en");
  EXPECT_EQ(hidden.GetText(), "Advertisement");
}

}  // namespace
}  // namespace tresk
