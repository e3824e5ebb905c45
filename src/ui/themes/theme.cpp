/*
 * Spreads the chosen theme from a manager to the elements on screen. `SwitchTheme` stores the
 * theme and raises a shared event; each enabled element then looks up its key and applies what it
 * finds. Buttons also keep their sprites, because they must change them with each control state
 * and not just with the theme.
 */
#include "ui/themes/theme.h"

#include "platform/base/static.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
namespace {

const Static<Event<const ThemeChangedEventArgs&>> themeChanged;

}  // namespace

// The reference points into this object, so it must not be kept longer than the object lives.
const Ref<Sprite>& FullSpriteState::SpriteState(ControlState state) const {
  if (state == ControlState::Pressed && pressedSprite) return pressedSprite;
  if (state == ControlState::Disabled && disabledSprite) return disabledSprite;
  return normalSprite;
}

Event<const ThemeChangedEventArgs&>& ThemeManager::ThemeChanged() { return *themeChanged; }

// The base themes are added first, because `SwitchTheme` ignores an id that is not loaded. If the
// saved id belongs to a theme that is added later, it stays saved, but someone must call
// `SwitchTheme` again then.
void ThemeManager::Awake() {
  for (const Ref<Theme>& theme : baseThemes) AddTheme(theme);
  if (SavedThemeID().empty() && !baseThemes.IsEmpty()) SetSavedThemeID(baseThemes.First()->ID);
  SwitchTheme(SavedThemeID());
}

void ThemeManager::SwitchTheme(const std::string& themeID) {
  if (!IsThemeLoaded(themeID)) return;
  // Set before the event is raised, so that listeners that read the manager find the new theme.
  CurrentTheme = loadedThemes_.At(themeID);
  SetSavedThemeID(themeID);
  ThemeChanged().Raise({CurrentTheme});
}

// The event only covers later switches, so the element also takes the current theme now. That may
// be unset, which `OnThemeChanged` ignores.
void ThemeElement::OnEnable() {
  ThemeManager::ThemeChanged().Subscribe(this, &ThemeElement::OnThemeChanged);
  if (manager) OnThemeChanged({manager->CurrentTheme});
}

void ThemeElement::OnThemeChanged(const ThemeChangedEventArgs& e) {
  if (!key.empty() && e.theme) Apply(*e.theme);
}

void SpriteThemeElement::Apply(const Theme& theme) {
  if (const auto* sprite = theme.Sprites.Find(key)) GetNode().Get<Image>()->SetSprite(*sprite);
}

void ColorThemeElement::Apply(const Theme& theme) {
  if (const Color* color = theme.Colors.Find(key)) GetNode().Get<Text>()->color = *color;
}

void ButtonThemeElement::Awake() {
  GetNode().Get<Button>()->onStateChanged.Subscribe(this, &ButtonThemeElement::ShowState);
}

// A theme without this key leaves the sprites of the earlier one in use.
void ButtonThemeElement::Apply(const Theme& theme) {
  if (const FullSpriteState* sprites = theme.Buttons.Find(key)) sprites_ = *sprites;
  ShowState();
}

// Called for a new theme and for each change of the button's state. Until a theme has supplied
// sprites, or if the target graphic is not an image, the button keeps its look.
void ButtonThemeElement::ShowState() {
  const auto button = GetNode().Get<Button>();
  const auto image = button->targetGraphic.As<Image>();
  if (image && sprites_) image->SetSprite(sprites_->SpriteState(button->State()));
}

}  // namespace tresk::ui
