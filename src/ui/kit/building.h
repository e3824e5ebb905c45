#pragma once

#include <string>

#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"

/// What the kit's own files share.
namespace tresk::kit::detail {

bool IsRow(const Node& node);
bool IsColumn(const Node& node);

/// Readies a new object to be a piece that is as large as its content.
Node Adopt(Node node);
Node Make(const Node& parent, std::string name);
Node MakeFixed(const Node& parent, std::string name, Vector2 size);
/// A piece that takes all the width it is offered, and is 400 wide where nothing offers any.
Node MakeWide(const Node& parent, std::string name, float height);
/// A row that does not span its column.
Box CompactRow(const Node& parent, std::string name, const LineOptions& options);
/// Has the piece ask for at least that size, while still letting a tight row squeeze it.
void Prefer(const Node& node, Vector2 size);

/// An image that lets touches through.
Image& Paint(const Node& node, std::string_view sprite, Color color = Color::White());
/// The same on a new child that fills `parent`, outside any layout.
Image& PaintOver(const Node& parent, std::string name, std::string_view sprite,
                 Insets margins = {});

/// White, outlined, on one line: for buttons, badges and bars.
Label Lettering(const Node& parent, std::string name, const Words& words, float size,
                Color outline = color::kOutline);
Color OutlineOf(Hue hue);

/// Draws a bar in `track`, and gives `owner` the slider that fills it.
tresk::Slider& AddTrack(const Node& owner, const Node& track, Hue hue);

}  // namespace tresk::kit::detail
