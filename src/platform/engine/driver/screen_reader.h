#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/random.h"
#include "platform/engine/scene/node.h"

// What a player could see and touch right now. Names are those of `Driver`.
namespace tresk::screen_reader {

List<std::string> OpenPanels();
/// What is changing the open panels, as a navigation and how long it has run; empty when nothing.
std::string Changing();

/// Whether an object of that name, or one below it, draws something on the screen.
bool Shows(std::string_view name);

/// How much of what lies behind the objects of that name and those below them hide where they
/// all overlap, from 0 to 1: a dimmer's shade, several stacked dimmers' together.
float OpacityOf(std::string_view name);

/// The visible texts on and below the objects of that name, in the order they are drawn.
List<std::string> TextsOf(std::string_view name);

/// Where the first active object of that name lies, as a rectangle of `Describe`; null if none is.
Json RectOf(std::string_view name);

/// A screen point at which a finger would reach this object, if there is one.
Optional<Vector2> PointOn(const Node& node);
Optional<Vector2> PointOn(std::string_view name);

/// The objects that would answer a tap.
List<Node> Tappables();
/// A point on one of them, each as likely as another; none if nothing answers.
Optional<Vector2> PointOnAnyTappable(Random& random);

/// "panels", "texts" and "tappable", and "changing" while something changes the panels; a rectangle
/// is x, y, width and height, in pixels from the top left corner, as in a picture. A text also says
/// whether it "overflows" its rectangle, the rectangle of its "lines" as drawn, and the "fontSize"
/// it is drawn at, in the units of its own layout, and in "fontPixels" on the screen.
Json Describe();
/// The same in a line, for a person.
std::string Summary();

}  // namespace tresk::screen_reader
