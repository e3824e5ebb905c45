/*
 * Builds text nodes from a name, words and options: makers such as Title hand a fixed Style to
 * Styled, which takes colour and outline from the parent's surface at that moment. A parent
 * therefore needs its surface set before its labels are made. Words go through SetWords, which
 * either writes them as they stand or ties the label to a translation key. Toasts take the same
 * Words but resolve them at once into a plain string. Two small components do their work later,
 * when a label's rectangle changes or a layout measures it.
 */
#include "ui/kit/labels.h"

#include "platform/base/text.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/translation.h"
#include "ui/kit/building.h"
#include "ui/toast/toast.h"

namespace tresk::kit {
namespace {

/// Keeps its label out of sight while its rectangle cannot hold the whole text.
class HiddenWhenCut : public Component {
 public:
  void OnEnable() override { Refresh(); }
  void OnRectChanged() override { Refresh(); }

 private:
  void Refresh() {
    const auto text = GetNode().Get<Text>();
    // Only the alpha changes, so the node stays active and still hears of the next change of its
    // rectangle, which may bring the text back.
    if (text) GetNode().GetOrAdd<CanvasGroup>().alpha = text->Overflows() ? 0.f : 1.f;
  }
};

/// Widens its label's box by the outline that its letters draw on either side, so that a row lays
/// its neighbours clear of it: the text measures its letters alone, and the outline reaches past.
class OutlineRoom : public Component, public ILayoutElement {
 public:
  LayoutSizes GetLayoutSizes(int axis) override {
    const auto text = GetNode().Get<Text>();
    // Axis 0 is the width. The height gets no extra room, and an empty answer leaves it to the
    // text itself.
    if (!text || axis != 0) return {};
    LayoutSizes sizes = text->GetLayoutSizes(axis);
    // A negative size stands for none given and must stay negative. A `Display` of size 76 has an
    // outline of 76 * 0.09 = 6.84, so its preferred width grows by 13.68.
    if (sizes.preferred >= 0) sizes.preferred += 2 * text->outline.width;
    return sizes;
  }
  void CopyTo(Node copy) const override { copy.GetOrAdd<OutlineRoom>(); }
};

struct Style {
  float size;
  /// On dark surfaces, as a share of the size.
  float outline;
  // `LabelOptions::oneLine` can add this to a style that lacks it, but cannot take it away.
  bool oneLine;
};
constexpr Style kDisplay{76, 0.09f, true}, kTitle{44, 0.08f, true}, kHeading{35, 0.07f, false},
    kNumber{33, 0.07f, true}, kBody{29, 0, false}, kCaption{24, 0, false};

// Call it once the font size is set: the smallest size is a share of it, 26.4 for a title of 44.
void KeepOnOneLine(Text& text) {
  text.SetWrap(false);
  text.SetBestFit(text.FontSize() * 0.6f);
  text.SetOverflow(TextOverflow::Ellipsis);
}

void Emboss(Text& text, Color outline, float share) {
  text.outline = {outline, text.FontSize() * share};
  text.shadow = {.color = outline.WithAlpha(0.7f), .offset = {0, -text.FontSize() * 0.06f}};
}

Label MakeLabel(const Node& parent, std::string name, const Words& words, float size, Color color) {
  const Node node = detail::Make(parent, std::move(name));
  auto& text = node.Add<Text>("", size, color);
  // Letters take no taps, so a button under its label still receives them.
  text.raycastTarget = false;
  SetWords(text, words);
  return {node, text};
}

Label Styled(const Node& parent, std::string name, const Words& words, const LabelOptions& options,
             const Style& style) {
  const Surface surface = SurfaceOf(parent);
  const Label label =
      MakeLabel(parent, std::move(name), words, style.size, ColorOf(options.tone, surface));
  if (surface == Surface::Dark) Emboss(*label, color::kOutline, style.outline);
  if (style.oneLine || options.oneLine) KeepOnOneLine(*label);
  if (options.align == Align::Center) return label;

  label->SetAlignment(options.align == Align::Left ? anchor::kLeft : anchor::kRight);
  // A box as wide as its text would leave the alignment nothing to show, so in a column the label
  // takes the full width.
  if (detail::IsColumn(parent)) label.node.GetOrAdd<LayoutElement>().SetFlexibleWidth(1);
  return label;
}

}  // namespace

void HideWhenCut(Text& label) { label.GetNode().GetOrAdd<HiddenWhenCut>(); }

Words Literal(std::string text) {
  Words words(std::move(text));
  // The constructor marks any string as a key, so the mark is cleared afterwards.
  words.isKey = false;
  return words;
}

void SetWords(Text& label, const Words& words) {
  // Empty words are written too, which clears the label instead of looking up an empty key.
  if (!words || !words.isKey) return label.SetText(words.text);
  ShowTranslated(label, words.text);
}

// Long enough to be read: the usual time for a few words, and more for a sentence.
void ShowToast(const Words& words) {
  constexpr float kLettersPerSecond = 15;
  constexpr float kShortest = 2.5f;
  const std::string text = words.isKey ? Localization::Text(words.text) : words.text;
  // Code points are counted, not bytes, so accented or Cyrillic text does not count double. 60
  // letters stay for 4 seconds; up to 37 get the shortest time, 2.5.
  const auto letters = static_cast<float>(ToCodePoints(text).size());
  ui::Toast::Show(text, -1, std::max(kShortest, letters / kLettersPerSecond));
}

void ShowToast(std::string_view key, std::string_view fallback) {
  // The text is already translated, and `Literal` keeps it from being looked up again as a key.
  ShowToast(Literal(Localization::TextOr(key, fallback)));
}

Label Display(Node parent, std::string name, const Words& words, LabelOptions options) {
  if (options.tone == Tone::Normal) options.tone = Tone::Gold;
  const Label label = Styled(parent, std::move(name), words, options, kDisplay);
  // Styled chose the colour for the parent's surface, and gave no outline on paper. Both are set
  // again as for a dark surface, so a `Display` looks the same everywhere.
  label->color = ColorOf(options.tone, Surface::Dark);
  Emboss(*label, color::kOutline, kDisplay.outline);
  label.node.GetOrAdd<OutlineRoom>();
  return label;
}

Label Title(Node parent, std::string name, const Words& words, LabelOptions options) {
  return Styled(parent, std::move(name), words, options, kTitle);
}

Label Heading(Node parent, std::string name, const Words& words, LabelOptions options) {
  return Styled(parent, std::move(name), words, options, kHeading);
}

Label Number(Node parent, std::string name, const Words& words, LabelOptions options) {
  return Styled(parent, std::move(name), words, options, kNumber);
}

Label Body(Node parent, std::string name, const Words& words, LabelOptions options) {
  return Styled(parent, std::move(name), words, options, kBody);
}

Label Caption(Node parent, std::string name, const Words& words, LabelOptions options) {
  return Styled(parent, std::move(name), words, options, kCaption);
}

// Unlike the other labels it ignores the parent's surface: always white, with the outline colour
// that the caller gives.
Label detail::Lettering(const Node& parent, std::string name, const Words& words, float size,
                        Color outline) {
  const Label label = MakeLabel(parent, std::move(name), words, size, Color::White());
  Emboss(*label, outline, 0.08f);
  KeepOnOneLine(*label);
  return label;
}

}  // namespace tresk::kit
