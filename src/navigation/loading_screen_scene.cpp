/*
 * Builds a loading cover in place: every kind gets a canvas, a back-key blocker and a dimmer, and
 * all but `Empty` also a spinner and a fade.
 */
#include "navigation/loading_screen_scene.h"

#include "navigation/back_button/back_button_listeners.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::navigation {

void BuildLoadingScreen(Node cover, LoadingScreenKind kind) {
  cover.SetActive(false);
  cover.Add<Canvas>(Sorting{"Over All"});
  cover.Add<BackButtonBlocker>();
  const auto dimmer = kit::Dimmer(cover);
  if (kind == LoadingScreenKind::Empty) {
    // The dimmer stays, only without color.
    dimmer->color = Color::Clear();
    return;
  }
  // Halves whatever alpha the dimmer came with: 0.8 would become 0.4.
  if (kind == LoadingScreenKind::Plain) dimmer->color.a /= 2;
  kit::Spinner(cover);
  kit::Appear(cover, kit::Entrance::Fade);
}

}  // namespace tresk::navigation
