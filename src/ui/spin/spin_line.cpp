/*
 * Shows a number as a line of elements, each taking a group of up to three digits, with stars in
 * the slots that stay free. The line cuts the number into groups, `SpinTextMono` hands its group
 * to the renderings it has, simple or TMP, and those switch on a digit or a star for each slot.
 * Colours and layout go down the same way. Setting a new value turns the layout back on, so
 * `DisableLayout` belongs after it.
 */
#include "ui/spin/spin_line.h"

#include "foundation/async/promise_coroutine.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_group.h"

namespace tresk::ui {

void SetLayoutEnabled(const Node& node, bool enabled) {
  if (const auto group = node.Get<LayoutGroup>()) group->SetEnabled(enabled);
  if (const auto fitter = node.Get<ContentSizeFitter>()) fitter->SetEnabled(enabled);
}

void SpinTextDigit::SetColor(Color t, Color sh) const {
  if (!simpleText) return;
  simpleText->color = t;
  SetShadowColor(sh);
}

void SpinTextElement::SetValue(const std::string& number) {
  // Text with more characters than slots is ignored, and the former one stays visible.
  if (std::ssize(number) > maxLength) return;
  // Everything is hidden first, so the loop just has to switch on one object for each slot.
  Clean();
  SetLayoutEnabled(GetNode(), true);
  for (int slot = 0; slot < maxLength; ++slot) {
    // Text fills the slots from the left: with three slots, "42" shows 4, 2 and a star. A '*' in
    // the text gives a star too.
    if (slot < std::ssize(number) && number[slot] != '*') {
      digits[slot]->SetValue({number[slot]});
      digits[slot]->GetNode().SetActive(true);
    } else {
      stars[slot]->GetNode().Parent().SetActive(true);
    }
  }
}

void SpinTextElement::Clean() const {
  for (const auto& star : stars) star->GetNode().Parent().SetActive(false);
  for (const auto& digit : digits) digit->GetNode().SetActive(false);
}

void SpinTextElement::SetColors(Color t, Color st, Color sh) const {
  for (const auto& star : stars) star->color = st;
  for (const auto& digit : digits) digit->SetColor(t, sh);
}

void SpinTextElement::SetShadowColor(Color c) const {
  for (const auto& digit : digits) digit->SetShadowColor(c);
}

// Either container may be unset; leaving it out here spares the callers a null check.
List<Handle<SpinTextElement>> SpinTextMono::Renderings() const {
  List<Handle<SpinTextElement>> renderings{simpleTextContainer, tmpTextContainer};
  renderings.RemoveAll([](const auto& rendering) { return !rendering; });
  return renderings;
}

void SpinTextMono::SetValue(const std::string& value) const {
  for (const auto& rendering : Renderings()) rendering->SetValue(value);
}

void SpinTextMono::SetColors(Color c, Color st, Color sh) const {
  for (const auto& rendering : Renderings()) rendering->SetColors(c, st, sh);
}

void SpinTextMono::SetShadowColor(Color c) const {
  for (const auto& rendering : Renderings()) rendering->SetShadowColor(c);
}

void SpinTextMono::DisableLayout() const {
  for (const auto& rendering : Renderings()) rendering->DisableLayout();
}

void SpinTextMono::Hide() const {
  for (const auto& rendering : Renderings()) rendering->GetNode().SetActive(false);
}

void SpinTextMono::ChangeType(Type type) const {
  if (simpleTextContainer) simpleTextContainer->GetNode().SetActive(type == Type::Simple);
  if (tmpTextContainer) tmpTextContainer->GetNode().SetActive(type == Type::TMP);
}

Promise<> SpinTextMono::Show(Type type, bool animated) {
  if (animated) return PromiseCoroutine::ToPromise(FadeIn(type), this);
  ChangeType(type);
  // The switch has already happened, so the caller gets a promise that is done.
  return Promise<>::Fulfilled();
}

Routine SpinTextMono::FadeIn(Type type) {
  if (type == Type::Simple) {
    ChangeType(type);
  } else if (tmpTextContainer) {
    // The simple text stays visible under the TMP one while that fades in; the `ChangeType` at the
    // end hides it. In the other direction the TMP text goes at once.
    tmpTextContainer->GetNode().SetActive(true);
  }
  const auto group = type == Type::Simple ? simpleCanvasGroup : tmpCanvasGroup;
  // A `fadeSpeed` of 2 takes about half a second. Without a canvas group the loop is skipped and
  // the text changes immediately.
  for (float t = 0; group && t < 1; t += Clock::DeltaTime() * fadeSpeed) {
    group->alpha = t;
    co_await NextFrame();
  }
  // The loop ends before it would write a full 1, so the last step is set here.
  if (group) group->alpha = 1;
  ChangeType(type);
}

void SpinLineMono::SetValue(int64_t value) {
  // An unchanged value returns before the layout is touched, so a layout that was turned off stays
  // off.
  if (value == currentValue) return;
  SetLayoutEnabled(GetNode(), true);
  currentValue = value;
  // A negative value becomes empty text, which fills the whole line with stars.
  std::string rest = value < 0 ? "" : ToText(value);
  // Groups are cut from the right: 1234567 in four elements gives "567", "234" and "1" from the
  // last backwards, and the first element gets "***".
  for (int index = elements.Count() - 1; index >= 0; --index) {
    const size_t start = rest.size() - std::min<size_t>(rest.size(), 3);
    elements[index]->SetValue(rest.empty() ? "***" : rest.substr(start));
    // Drops the group just shown, so the next element to the left sees what remains.
    rest.resize(start);
  }
}

Promise<> SpinLineMono::Show(SpinTextMono::Type type, bool animated) const {
  // The elements start together, and the result is fulfilled once all of them have finished.
  return Promise<>::All(
      elements.Select([&](const auto& element) { return element->Show(type, animated); }));
}

void SpinLineMono::Hide() const {
  for (const auto& element : elements) element->Hide();
}

void SpinLineMono::SetColors(Color t, Color st, Color sh) const {
  for (const auto& element : elements) element->SetColors(t, st, sh);
}

void SpinLineMono::SetShadowColor(Color c) const {
  for (const auto& element : elements) element->SetShadowColor(c);
}

void SpinLineMono::DisableLayout() const {
  SetLayoutEnabled(GetNode(), false);
  for (const auto& element : elements) element->DisableLayout();
}

}  // namespace tresk::ui
