/*
 * Answers questions about the running scene by walking the active objects below `Scenes::World()`
 * and by looking at what is drawn. Names are matched on the tree; what shows comes from
 * `VisibleGraphics`, and what a finger can reach from a `DrawList` collected during the call and
 * put through `HitTest`. Nothing is kept between calls, so an answer holds only for the state it
 * was asked in. `Describe` and `Summary` put the same pieces together for the whole screen.
 */
#include "platform/engine/driver/screen_reader.h"

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/draw_list.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/controls/selectable.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"

namespace tresk::screen_reader {
namespace {

// The centre first; the rims are for a card in a fan, or a backdrop behind a popup.
constexpr float kFractions[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};

// Declared ahead because it and `IsNamed` call each other.
bool IsWithin(const Node& node, std::string_view name);

// Matches a name from its end. For "Header/Close", an object "Close" takes off its own name and
// the slash, and then any ancestor may be "Header", not just the parent. The slash is demanded so
// that "Close" does not answer to "PanelClose". Equal names have returned by then, so the name is
// longer than `own` and the index stays in range.
bool IsNamed(const Node& node, std::string_view name) {
  const std::string& own = node.Name();
  if (name == own) return true;
  if (!name.ends_with(own) || name[name.size() - own.size() - 1] != '/') return false;
  return IsWithin(node.Parent(), name.substr(0, name.size() - own.size() - 1));
}

// The climb ends at the empty node above the root.
bool IsWithin(const Node& node, std::string_view name) {
  return node && (IsNamed(node, name) || IsWithin(node.Parent(), name));
}

// Adds matches in tree order, a parent before its children, which decides what `RectOf` takes as
// the first. An inactive object leaves out its whole subtree, whatever the children's own flags
// say.
template <class Test>
void CollectActive(const Node& node, const Test& test, List<Node>& found) {
  if (!node.ActiveSelf()) return;
  if (test(node)) found.Add(node);
  for (const Node& child : node.ChildrenView()) CollectActive(child, test, found);
}

// Skips inactive subtrees as `CollectActive` does, but stops at the first match.
template <class Test>
bool AnyActiveFrom(const Node& node, const Test& test) {
  if (!node.ActiveSelf()) return false;
  if (test(node)) return true;
  return std::ranges::any_of(node.ChildrenView(),
                             [&](const Node& child) { return AnyActiveFrom(child, test); });
}

template <class Test>
bool AnyActive(const Test& test) {
  return AnyActiveFrom(Scenes::World(), test);
}

template <class Test>
List<Node> ActiveNodes(const Test& test) {
  List<Node> found;
  CollectActive(Scenes::World(), test, found);
  return found;
}

// A disabled handler does not count, so `TapTarget` climbs past its object to the next one with a
// live handler.
bool TakesTaps(const Node& node) {
  return std::ranges::any_of(node.ComponentsView(), [](const Ref<Component>& component) {
    return component->IsActiveAndEnabled() &&
           (component.Is<IClickHandler>() || component.Is<IPressHandler>());
  });
}

Node TapTarget(Node hit) {
  while (hit && !TakesTaps(hit)) hit = hit.Parent();
  return hit;
}

// A `Selectable` on the object decides for itself; without one, the general `IsInteractable` does.
bool Accepts(const Node& target) {
  const auto control = target.Get<Selectable>();
  return control ? control->IsInteractable() : IsInteractable(target);
}

// Three cases. An object that takes taps must itself be the target, so a control nested in it does
// not count for it. A part of a control, such as a label, is reached wherever the same control is
// hit. Anything else needs a hit below it, and if something would take that tap, it must accept
// it.
bool Reaches(const DrawList& list, const Node& node, Vector2 point) {
  if (!Rect::FromMinMax({}, Screen::Size()).Contains(point)) return false;
  const Node hit = HitTest(list, point);
  if (!hit) return false;
  const Node target = TapTarget(hit);
  if (TakesTaps(node)) return target == node && Accepts(target);
  // A mere part of a control, or a holder of some.
  if (target && node.IsChildOf(target) && hit.IsChildOf(target)) return Accepts(target);
  return hit.IsChildOf(node) && (!target || Accepts(target));
}

// Tries up to 25 points as fractions of the object's own rectangle, the middle row first. In a row
// 200 units wide they lie 100, 50, 150, 8 and 192 units from the left edge.
Optional<Vector2> PointOn(const DrawList& list, const Node& node) {
  for (const float y : kFractions) {
    for (const float x : kFractions) {
      const Vector2 point = View::WorldToScreen(node.LocalToWorld(node.LocalRect().At({x, y})));
      if (Reaches(list, node, point)) return point;
    }
  }
  return {};
}

// Callers that test several objects collect once and share the list, so that the objects are
// judged against the same picture.
DrawList Collected() {
  DrawList list;
  list.Collect();
  return list;
}

List<Handle<Text>> VisibleTexts() {
  List<Handle<Text>> texts;
  for (const auto& visible : VisibleGraphics()) {
    const auto text = visible.graphic.As<Text>();
    if (text && !text->PlainText().empty()) texts.Add(text);
  }
  return texts;
}

/// A rectangle in the object's own space, in the picture: from its top left corner.
Rect PictureRect(const Node& node, const Rect& local) {
  // Screen y grows upwards and picture y downwards, so the top edge is measured from the screen's
  // height: on a screen 720 high, a rectangle from y 100 to 150 starts at 570.
  const Rect rect = View::WorldToScreen(node.WorldMatrix().Bounds(local));
  return {rect.x, Screen::Size().y - rect.YMax(), rect.width, rect.height};
}

Rect PictureRect(const Node& node) { return PictureRect(node, node.LocalRect()); }

Json ToJson(const Rect& rect) {
  return Json::Array(
      {RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width), RoundToInt(rect.height)});
}

Json Entry(const Node& node) {
  return Json::Object(
      {{"name", node.Name()}, {"path", node.Path()}, {"rect", ToJson(PictureRect(node))}});
}

}  // namespace

List<std::string> OpenPanels() {
  List<std::string> panels;
  for (const auto& source : Registry<OpenPanelsSource>::All()) panels.AddRange(source.list());
  return panels;
}

std::string Changing() {
  List<std::string> changing;
  for (const auto& source : Registry<OpenPanelsSource>::All()) {
    // `changing` may be left unset, and calling an empty `std::function` throws. `list` is called
    // unchecked in `OpenPanels`, so each source must set it.
    if (!source.changing) continue;
    if (std::string what = source.changing(); !what.empty()) changing.Add(std::move(what));
  }
  return Join("; ", changing);
}

bool Shows(std::string_view name) {
  // A wait asks this every frame: nothing shows within a name that no active object bears, and
  // looking for one costs far less than collecting what is drawn.
  if (!AnyActive([&](const Node& node) { return IsNamed(node, name); })) return false;
  return std::ranges::any_of(VisibleGraphics(), [&](const auto& visible) {
    return IsWithin(visible.graphic->GetNode(), name);
  });
}

// Multiplies what each graphic lets through: alphas of 0.6 and 0.5 leave 0.4 * 0.5 = 0.2, so the
// answer is 0.8. Alpha is capped at 1, since a larger one would make its factor negative.
float OpacityOf(std::string_view name) {
  if (!AnyActive([&](const Node& node) { return IsNamed(node, name); })) return 0;
  float through = 1;
  for (const auto& visible : VisibleGraphics()) {
    if (IsWithin(visible.graphic->GetNode(), name)) through *= 1 - std::min(visible.alpha, 1.0f);
  }
  return 1 - through;
}

List<std::string> TextsOf(std::string_view name) {
  if (!AnyActive([&](const Node& node) { return IsNamed(node, name); })) return {};
  return VisibleTexts()
      .Where([&](const auto& text) { return IsWithin(text->GetNode(), name); })
      .Select([](const auto& text) { return text->PlainText(); });
}

// Looks at active objects whether or not they draw anything, so a rectangle is no proof that
// something shows.
Json RectOf(std::string_view name) {
  const auto named = ActiveNodes([&](const Node& node) { return IsNamed(node, name); });
  return named.IsEmpty() ? Json() : ToJson(PictureRect(named[0]));
}

Optional<Vector2> PointOn(const Node& node) { return PointOn(Collected(), node); }

Optional<Vector2> PointOn(std::string_view name) {
  const auto named = ActiveNodes([&](const Node& node) { return IsNamed(node, name); });
  if (named.IsEmpty()) return {};
  const DrawList list = Collected();
  // Several objects may bear the name; those that take taps are tried before mere labels or
  // holders.
  for (const Node& node : named.OrderByDescending(TakesTaps)) {
    if (const auto point = PointOn(list, node)) return point;
  }
  return {};
}

List<Node> Tappables() {
  const DrawList list = Collected();
  return ActiveNodes(TakesTaps).Where(
      [&](const Node& node) { return PointOn(list, node).HasValue(); });
}

Optional<Vector2> PointOnAnyTappable(Random& random) {
  List<Node> candidates = ActiveNodes(TakesTaps);
  const DrawList list = Collected();
  // The first that can be reached of a shuffled list is any of them with the same chance.
  for (int left = candidates.Count(); left > 0; --left) {
    // A pick that cannot be reached is overwritten by the last candidate and the range shrinks by
    // one: of three, a failed pick of 0 puts candidate 2 in its place and leaves two. Hit testing
    // thus stops at the first success.
    const int picked = random.Next(left);
    if (const auto point = PointOn(list, candidates[picked])) return point;
    candidates[picked] = candidates[left - 1];
  }
  return {};
}

Json Describe() {
  Json panels = Json::Array();
  for (const auto& panel : OpenPanels()) panels.Add(panel);
  Json texts = Json::Array();
  for (const auto& text : VisibleTexts()) {
    const Node& node = text->GetNode();
    // Units to pixels, as the object is drawn: its own scale and those above it, and the window's.
    const float units = node.Size().y;
    // An object 40 units high that covers 80 pixels gives 2, so a font size of 24 becomes 48
    // pixels. A height of zero gives 0 rather than a division by zero.
    const float pixels = units > 0 ? PictureRect(node).height / units : 0;
    texts.Add(Entry(node)
                  .Set("text", text->PlainText())
                  .Set("overflows", text->Overflows())
                  .Set("lines", ToJson(PictureRect(node, text->TextBounds())))
                  .Set("fontSize", text->DrawnFontSize())
                  .Set("fontPixels", text->DrawnFontSize() * pixels));
  }
  Json tappable = Json::Array();
  for (const Node& node : Tappables()) tappable.Add(Entry(node));
  Json described = Json::Object({{"panels", panels}, {"texts", texts}, {"tappable", tappable}});
  if (const std::string changing = Changing(); !changing.empty()) {
    described.Set("changing", changing);
  }
  return described;
}

std::string Summary() {
  const auto texts = VisibleTexts().Select([](const auto& text) { return text->PlainText(); });
  const std::string changing = Changing();
  // The part about changes brings its own leading space and full stop, so the line reads well
  // without it.
  return Format("Panels: {0}.{1} Tappable: {2}. Texts: {3}.", Join(", ", OpenPanels()),
                changing.empty() ? std::string() : " Changing them: " + changing + ".",
                Join(", ", Tappables().Select(&Node::Name)), Join(" | ", texts));
}

}  // namespace tresk::screen_reader
