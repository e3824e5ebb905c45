/*
 * Builds a toast on a node of its own that survives scene changes, then lets a routine started on
 * enabling run its whole life. With the default times it lasts 0.75 + 2.5 + 0.75 = 4 seconds.
 */
#include "ui/toast/toast.h"

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "ui/animation/progress.h"

namespace tresk::ui {

void Toast::Show(const std::string& text, float fadeDuration, float duration) {
  const auto build = [&](Node node) {
    BuildToast(node);
    const auto toast = node.Get<Toast>();
    toast->textComp->SetText(text);
    // Zero is a valid time and replaces the default; only negative values leave it.
    if (fadeDuration >= 0) toast->fadeDuration = fadeDuration;
    if (duration >= 0) toast->duration = duration;
  };
  Instantiate(build, {}, "Toast").KeepAcrossScenes();
}

void Toast::OnEnable() {
  if (!content) content = GetNode().GetOrAdd<CanvasGroup>();
  // Enabling again restarts the animation from the fade-in, and two routines never set the alpha
  // at once.
  StopAllRoutines();
  StartRoutine(Animate());
}

Routine Toast::Animate() {
  co_await Progress(fadeDuration, [this](float share) { content->alpha = share; });
  co_await Delay(duration);
  co_await Progress(fadeDuration, [this](float share) { content->alpha = 1 - share; });
  GetNode().Destroy();
}

}  // namespace tresk::ui
