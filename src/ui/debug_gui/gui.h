#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// A component that lays out its developer controls anew in every pass of the developer layer,
/// through `GUI`, while it is enabled. Controls keep nothing between passes but what the calls
/// return; a subclass that overrides `OnEnable` or `OnDisable` calls these.
class GUIBehaviour : public Component {
 public:
  /// Inside a pass only.
  virtual void OnGUI() = 0;

  void OnEnable() override;
  void OnDisable() override;
};

enum class GUIStyle { Normal, Large };

/// The calls of a pass. Positions are in canvas units from the layer's top left corner, y down.
/// Calls outside an area or a window stack up from the top left of the screen. The controls are
/// the kit's pieces, kept from one pass to the next while the same kind of control comes at the
/// same place, so that a press reaches the call that drew the button.
class GUI {
 public:
  /// Controls drawn while it is false are greyed out and take no taps.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  /// Of the labels that follow.
  static Color LabelColor();
  static void SetLabelColor(Color color);
  /// Of the areas and windows that follow.
  static float Scale();
  static void SetScale(float scale);
  /// The size of the layer, in canvas units.
  static Vector2 ScreenSize();

  static void BeginArea(Rect rect);
  static void EndArea();
  /// A panel at `rect`; returns where it is now, after a drag if `DragWindow` was called in it.
  static Rect BeginWindow(int id, Rect rect, std::string_view title = {});
  static void EndWindow();
  /// The whole window being drawn moves with a finger.
  static void DragWindow();
  /// A dark panel in the layout, for controls over the game; `fill` takes the room that is left.
  static void BeginPanel(bool fill = false);
  static void EndPanel();
  /// With `even`, every control takes the same share of the width.
  static void BeginHorizontal(bool even = false);
  static void EndHorizontal();
  /// Scrolls vertically, `height` high or else in the room that is left; `scroll` is the offset,
  /// read and written.
  static void BeginScrollView(Vector2& scroll, float height = 0);
  static void EndScrollView();
  static void FlexibleSpace();

  /// True in the pass after a tap.
  static bool Button(std::string_view label);
  static void Label(std::string_view text, GUIStyle style = GUIStyle::Normal);
  /// A label on a box of its own, for a block of text.
  static void Box(std::string_view text);
  /// In the look of a button, when `asButton`; returns the new value.
  static bool Toggle(bool value, std::string_view label, bool asButton = false);
  static float HorizontalSlider(float value, float min, float max);
};

/// The persistent object over every screen where the passes draw.
class GUILayer : public Component {
 public:
  /// Where the behaviours' controls go.
  Node content;

  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace tresk::ui
