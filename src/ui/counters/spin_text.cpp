/*
 * Splits a number into groups of three characters and draws them in a plain or a rich style, with
 * stars in the slots that get no digit. SpinLineMono cuts the number from the right and gives each
 * piece to a SpinTextMono, which passes it to whichever of its two SpinTextElements exist. Both
 * styles receive the same values and colours, so a fade between them only changes visibility. A
 * new value switches the layout groups on, and they stay on until DisableLayout.
 */
#include "ui/counters/spin_text.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_group.h"
#include "platform/engine/text/text.h"
#include "ui/animation/progress.h"

namespace tresk::ui {
namespace {

constexpr std::size_t kGroupLength = 3;

void EnableLayout(const Component& component, bool enabled) {
  if (const auto layout = component.GetNode().Get<LayoutGroup>()) layout->SetEnabled(enabled);
}

}  // namespace

const std::string& SpinTextDigit::Value() const {
  // The plain text wins when both are set; at least one of the two has to be.
  return (simpleText ? simpleText : tmpText)->GetText();
}

void SpinTextDigit::SetValue(std::string value) {
  (simpleText ? simpleText : tmpText)->SetText(std::move(value));
}

void SpinTextDigit::SetColor(Color text, Color shadow) {
  // A digit with only the rich text stops here and keeps its colours, shadows included.
  // SetShadowColor called directly has no such check.
  if (!simpleText) return;
  simpleText->color = text;
  SetShadowColor(shadow);
}

void SpinTextDigit::SetShadowColor(Color shadow) {
  for (const auto& effect : shadows) effect->color = shadow;
}

void SpinTextElement::SetValue(const std::string& number) {
  if (std::ssize(number) > maxLength) return;
  // The loop below only switches objects on, so whatever the last value showed has to go first.
  Clean();
  EnableLayout(*this, true);
  for (int slot = 0; slot < maxLength; ++slot) {
    // A short text is padded with stars at the end: "12" fills three slots with 1, 2 and a star.
    const char digit = slot < std::ssize(number) ? number[static_cast<std::size_t>(slot)] : '*';
    if (digit != '*') digits[slot]->SetValue({digit});
    (digit != '*' ? digits[slot]->GetNode() : stars[slot]->GetNode().Parent()).SetActive(true);
  }
}

void SpinTextElement::SetHidden(bool hidden) {
  hidden_ = hidden;
  PaintStars();
}

void SpinTextElement::PaintStars() {
  // Until SetColors has run there is nothing to paint with. SetHidden still stores its flag, and
  // SetColors then applies it.
  if (!painted_) return;
  for (const auto& image : stars) image->color = hidden_ ? textColor_ : starColor_;
}

void SpinTextElement::Clean() {
  for (const auto& star : stars) star->GetNode().Parent().SetActive(false);
  for (const auto& digit : digits) digit->GetNode().SetActive(false);
}

void SpinTextElement::SetColors(Color text, Color star, Color shadow) {
  textColor_ = text;
  starColor_ = star;
  painted_ = true;
  PaintStars();
  for (const auto& digit : digits) digit->SetColor(text, shadow);
}

void SpinTextElement::SetShadowColor(Color shadow) {
  for (const auto& digit : digits) digit->SetShadowColor(shadow);
}

void SpinTextElement::DisableLayout() { EnableLayout(*this, false); }

void SpinTextMono::SetValue(const std::string& value) {
  for (const auto& rendering : Renderings()) rendering->SetValue(value);
}

void SpinTextMono::SetHidden(bool hidden) {
  for (const auto& rendering : Renderings()) rendering->SetHidden(hidden);
}

void SpinTextMono::SetColors(Color text, Color star, Color shadow) {
  for (const auto& rendering : Renderings()) rendering->SetColors(text, star, shadow);
}

void SpinTextMono::SetShadowColor(Color shadow) {
  for (const auto& rendering : Renderings()) rendering->SetShadowColor(shadow);
}

void SpinTextMono::DisableLayout() {
  for (const auto& rendering : Renderings()) rendering->DisableLayout();
}

Promise<> SpinTextMono::Show(Type type, bool animated) {
  // The promise is fulfilled when the fade ends; without animation it already is on return.
  if (animated) return StartRoutine(FadeIn(type)).Finished();
  ChangeType(type);
  return Promise<>::Fulfilled();
}

List<Handle<SpinTextElement>> SpinTextMono::Renderings() const {
  // Leaves out the style that is missing, so the callers can loop without checking.
  return List{simpleTextContainer, tmpTextContainer}.Where([](auto& one) { return !!one; });
}

void SpinTextMono::ShowRenderings(bool simple, bool rich) {
  if (simpleTextContainer) simpleTextContainer->GetNode().SetActive(simple);
  if (tmpTextContainer) tmpTextContainer->GetNode().SetActive(rich);
}

// The rich style fades in over the plain one; the plain one fades in from nothing.
Routine SpinTextMono::FadeIn(Type type) {
  // Going plain, the rich style is switched off before the fade. Going rich, the plain one stays
  // visible underneath until the last line of the routine.
  if (type == Type::Simple) ChangeType(type);
  if (type == Type::TMP && tmpTextContainer) tmpTextContainer->GetNode().SetActive(true);
  const Handle<CanvasGroup> group = type == Type::TMP ? tmpCanvasGroup : simpleCanvasGroup;
  // Progress takes seconds, hence the reciprocal: a speed of 0.5 per second fades for 2 seconds.
  co_await Progress(1 / fadeSpeed, [&](float share) {
    if (group) group->alpha = share;
  });
  ChangeType(type);
}

void SpinLineMono::SetValue(std::int64_t value) {
  // Stores the new value and compares the old one in a single step.
  if (std::exchange(currentValue_, value) == value) return;
  EnableLayout(*this, true);
  // A negative value leaves no digits, so the loop hands "***" to every group.
  std::string digits = value < 0 ? "" : std::to_string(value);
  for (int i = elements.Count() - 1; i >= 0; --i) {
    // 1234567 gives "567" to the last group, "234" to the one before and "1" to the next; groups
    // further left find the string empty and get stars.
    const std::size_t start = digits.size() - std::min(digits.size(), kGroupLength);
    elements[i]->SetValue(digits.empty() ? "***" : digits.substr(start));
    // Tells the stars of a negative value from those that only fill unused places; the two are
    // painted differently.
    elements[i]->SetHidden(value < 0);
    digits.resize(start);
  }
}

Promise<> SpinLineMono::Show(SpinTextMono::Type type, bool animated) {
  // Fulfilled once every group has finished its own fade.
  return Promise<>::All(
      elements.Select([=](auto& element) { return element->Show(type, animated); }));
}

void SpinLineMono::Hide() {
  for (const auto& element : elements) element->Hide();
}

void SpinLineMono::SetColors(Color text, Color star, Color shadow) {
  for (const auto& element : elements) element->SetColors(text, star, shadow);
}

void SpinLineMono::SetShadowColor(Color shadow) {
  for (const auto& element : elements) element->SetShadowColor(shadow);
}

void SpinLineMono::DisableLayout() {
  EnableLayout(*this, false);
  for (const auto& element : elements) element->DisableLayout();
}

}  // namespace tresk::ui
