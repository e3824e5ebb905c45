#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/optional.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/labels.h"
#include "ui/kit/pictures.h"

namespace tresk::kit {

struct ButtonOptions {
  Words label;
  /// Before the label: one of ui/icons, else a name for `SpriteNamed`.
  std::string icon;
  /// Green goes ahead, blue is the alternative, gold buys, red destroys, wood is for tools. When
  /// absent, green for `Button` and blue for `SecondaryButton`.
  Optional<Hue> hue;
  /// For rows and other tight places.
  bool small = false;
  Action<> onClick;
};

struct ButtonParts : Handle<tresk::Button> {
  Handle<Image> face;
  /// Empty in a button that has none.
  Handle<Text> label;
  Handle<Image> icon;
};
using ButtonPiece = Piece<ButtonParts>;

/// Every button sinks under the finger, clicks, and turns grey while it is not interactable.
ButtonPiece Button(Node parent, std::string name, const ButtonOptions& options = {});
/// The same in blue, unless the options name another hue.
ButtonPiece SecondaryButton(Node parent, std::string name, ButtonOptions options = {});
/// Underlined words, for the least of the choices.
ButtonPiece LinkButton(Node parent, std::string name, const ButtonOptions& options = {});

struct IconButtonOptions {
  std::string icon;
  Hue hue = Hue::Wood;
  float size = 84;
  Action<> onClick;
};
ButtonPiece IconButton(Node parent, std::string name, const IconButtonOptions& options);

struct MenuButtonOptions {
  Words label;
  /// A name for `SpriteNamed`.
  std::string icon;
  float size = 96;
  Action<> onClick;
};
/// A picture over a caption, as the features have on the home screen.
ButtonPiece MenuButton(Node parent, std::string name, const MenuButtonOptions& options);

/// Builds in a button with a face the wait that `LoadingCover::On(button)` shows while the call
/// that it asked for is on its way: its face again with a spinner in place of its words and icon,
/// so that it keeps its size and place, and whatever it stands on stays in sight.
void WaitsOn(const ButtonPiece& button, float size = 56);

/// Makes a button of any piece: a row, a tile, an avatar.
Handle<tresk::Button> Tappable(Node node, const Action<>& onClick = {});

/// One of ui/sounds, by its short name: "tap", "coins", "reward".
void PlaySound(std::string_view name);
void SetSoundsEnabled(bool enabled);
/// Whether the sound effects are on.
bool SoundsEnabled();

}  // namespace tresk::kit
