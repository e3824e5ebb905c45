#pragma once

#include <string>

#include "foundation/preferences/persistent_property.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
enum class ControlState;
}

namespace tresk::ui {

/// The sprites of a button. A state that has none shows the normal one.
struct FullSpriteState {
  const Ref<Sprite>& SpriteState(ControlState state) const;

  Ref<Sprite> normalSprite;
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;
};

/// A named set of looks, by key.
struct Theme : RefCounted {
  std::string ID;
  OrderedMap<std::string, Ref<Sprite>> Sprites;
  OrderedMap<std::string, FullSpriteState> Buttons;
  OrderedMap<std::string, Color> Colors;
};

/// Where a theme and its previews are downloaded from.
struct ThemePack {
  std::string setsPreviewUrl;
  std::string bgPreviewUrl;
  std::string bundleUrl;
};

struct ThemeChangedEventArgs {
  Ref<Theme> theme;
};

/// Holds the themes that are loaded, and remembers the chosen one across runs.
class ThemeManager : public Component {
 public:
  /// The first is chosen at the first run.
  List<Ref<Theme>> baseThemes;
  Ref<Theme> CurrentTheme;

  /// Shared by all managers.
  static Event<const ThemeChangedEventArgs&>& ThemeChanged();

  void AddTheme(const Ref<Theme>& theme) { loadedThemes_.Set(theme->ID, theme); }
  bool IsThemeLoaded(std::string_view themeID) const { return loadedThemes_.Contains(themeID); }
  /// Does nothing for one that is not loaded.
  void SwitchTheme(const std::string& themeID);
  std::string SavedThemeID() const { return savedThemeID_.Value(); }
  void SetSavedThemeID(const std::string& themeID) { savedThemeID_.SetValue(themeID); }

  void Awake() override;

 private:
  OrderedMap<std::string, Ref<Theme>> loadedThemes_;
  PersistentString savedThemeID_{"savedThemeID"};
};

/// Gives its object the look that each theme has under its key; a theme without one changes
/// nothing.
class ThemeElement : public Component {
 public:
  std::string key;
  /// Whose theme it takes when it is enabled.
  Handle<ThemeManager> manager;

  void OnThemeChanged(const ThemeChangedEventArgs& e);

  void OnEnable() override;
  void OnDisable() override { ThemeManager::ThemeChanged().Unsubscribe(this); }

 private:
  virtual void Apply(const Theme& theme) = 0;
};

class SpriteThemeElement : public ThemeElement {
  void Apply(const Theme& theme) override;
};

/// For a label.
class ColorThemeElement : public ThemeElement {
  void Apply(const Theme& theme) override;
};

class ButtonThemeElement : public ThemeElement {
 public:
  void Awake() override;

 private:
  void Apply(const Theme& theme) override;
  void ShowState();

  Optional<FullSpriteState> sprites_;
};

}  // namespace tresk::ui
