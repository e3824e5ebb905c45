#pragma once

#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Graphic;
class Shadow;
class Text;
}  // namespace tresk

namespace tresk::ui {

/// Darkens or fades every graphic, shadow and outline on and below its object, by what a colour
/// lacks of white. Each keeps the colour that it had when it was first reached, so white undoes it.
class ColorGroup : public Component {
 public:
  Color color;

  void SetColor(Color c);
  void SetColor() { SetColor(color); }

 private:
  template <class T>
  struct Untinted {
    Handle<T> item;
    Color color;
  };

  template <class T>
  void Tint(List<Untinted<T>>& known);

  List<Untinted<Graphic>> componentsColors_;
  List<Untinted<Shadow>> effectsColors_;
};

/// Keeps its own object, but not that object's children, out of a `ColorGroup`.
class ColorGroupIgnore : public Component {};

/// The same for the faces and outlines of the labels that it finds when it wakes.
class TextMeshColorGroup : public Component {
 public:
  Color color;

  void Init();
  void SetColor(Color c);
  void SetColor() { SetColor(color); }

  void Awake() override { Init(); }

 private:
  struct Element {
    Handle<Text> label;
    Color originalFaceColor;
    Color originalOutlineColor;
  };

  List<Element> elements_;
  bool inited_ = false;
};

}  // namespace tresk::ui
