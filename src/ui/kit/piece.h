#pragma once

#include <utility>

#include "platform/engine/scene/component.h"

namespace tresk::kit {

/// What `Piece`'s methods do, for any object.
namespace place {
void Fix(Node node, int axis, float size);
void Grow(Node node, float share);
void At(Node node, Vector2 point, Vector2 offset);
void Fill(Node node, Insets margins);
void Dock(Node node, Vector2 edge, Insets margins);
}  // namespace place

/// What every kit function returns: the new object, and `Parts`, which is a handle to its main
/// component or a struct of handles. Assign it to a handle, pass it as a parent, or place it.
///
/// In a row, column or grid the layout places a piece. Anywhere else it sits in the middle of its
/// parent, as large as its content, until it is told otherwise.
template <class Parts>
class Piece : public Parts {
 public:
  Piece(Node outer, Parts parts = {}, Node inner = {})
      : Parts(std::move(parts)), node(outer), content(inner ? inner : outer) {}

  /// The whole piece, to show or hide. Its main component may be on an object below.
  Node node;
  /// Where its children go. Only in frames and scroll lists is that not `node`.
  Node content;
  operator Node() const { return content; }

  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return node.Add<T>(std::forward<Args>(args)...);
  }

  Piece Width(float width) const { return place::Fix(node, 0, width), *this; }
  Piece Height(float height) const { return place::Fix(node, 1, height), *this; }
  Piece Size(float width, float height) const { return Width(width).Height(height); }
  /// Takes a share of the room that the others leave in its row or column.
  Piece Grow(float share = 1) const { return place::Grow(node, share), *this; }

  // These take it out of its parent's layout, if there is one.

  /// Pins an `anchor` point of the piece to the same point of its parent; y is up.
  Piece At(Vector2 point, Vector2 offset = {}) const {
    return place::At(node, point, offset), *this;
  }
  Piece Fill(Insets margins = {}) const { return place::Fill(node, margins), *this; }
  /// Spans the parent's top or bottom edge, and keeps its own height.
  Piece DockTop(Insets margins = {}) const {
    return place::Dock(node, anchor::kTop, margins), *this;
  }
  Piece DockBottom(Insets margins = {}) const {
    return place::Dock(node, anchor::kBottom, margins), *this;
  }

  Piece Hidden() const { return node.SetActive(false), *this; }
};

struct NoParts {};

/// A piece that only holds others.
using Box = Piece<NoParts>;
template <class T>
using PieceOf = Piece<Handle<T>>;

}  // namespace tresk::kit
