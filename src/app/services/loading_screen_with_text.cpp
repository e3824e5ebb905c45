/*
 * Builds the waiting cover and switches it on and off. The component sits on the outer node and
 * only the child is hidden, so it can still be reached while nothing shows.
 */
#include "app/services/loading_screen_with_text.h"

#include "navigation/back_button/back_button_listeners.h"
#include "platform/engine/canvas/canvas.h"
#include "ui/kit/kit.h"

namespace tresk::app {

void LoadingScreenWithText::Show(std::string text) {
  // The text is set before the cover appears, so the previous caption does not flash up.
  caption->SetText(std::move(text));
  cover.SetActive(true);
}

void LoadingScreenWithText::Hide() { cover.SetActive(false); }

void BuildLoadingScreenWithText(Node node) {
  auto& screen = node.Add<LoadingScreenWithText>();
  screen.cover = node.AddChild("Cover").Stretch();
  screen.cover.SetActive(false);
  screen.cover.Add<Canvas>(Sorting{"Over All"});
  // Sits on the cover itself, and so is switched on and off together with it.
  screen.cover.Add<navigation::BackButtonBlocker>();
  kit::Dimmer(screen.cover);
  kit::SetSurface(screen.cover, kit::Surface::Dark);
  const auto column = kit::Column(screen.cover, "Column", {.gap = kit::kWide}).Fill();
  kit::Spinner(column);
  screen.caption = kit::Body(column, "Caption");
  kit::Appear(screen.cover, kit::Entrance::Fade);
}

}  // namespace tresk::app
