/*
 * Shows a short message by building a toast node, fading it in, waiting, fading it out and
 * destroying it. Each call has its own node, so several toasts can be up at once.
 */
#include "devtools/qa/toast_sender.h"

#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::devtools {
namespace {

constexpr float kFade = 0.25f;

}  // namespace

Task<> ToastSender::SendToast(std::string message, float durationTime) {
  if (!parent_) co_return;
  const Node toast = Instantiate(messageObjPrefab_, parent_, "QAToast");
  const auto animator = toast.Get<Animator>();
  const auto text = toast.GetInChildren<Text>();
  if (text) text->SetText(message);
  toast.SetActive(true);
  if (animator) animator->Play("ToastFadeIn");
  co_await Delay(durationTime);
  // The node may have been destroyed during the wait, so it is checked again after each delay.
  if (!toast) co_return;
  if (animator) animator->Play("ToastFadeOut");
  co_await Delay(kFade);
  if (toast) toast.Destroy();
}

void BuildQAToast(Node toast) {
  const auto glass =
      kit::AsColumn(toast, {.padding = {.left = 28, .right = 28, .top = 16, .bottom = 20}})
          .Width(600);
  toast.Add<Image>("ui/kit/glass");
  kit::SetSurface(toast, kit::Surface::Dark);
  kit::Body(glass, "Message");
  // SendToast plays these states by name, so the names must match there.
  toast.Add<Animator>(AnimatorController()
                          .State("Idle")
                          .State("ToastFadeIn", kit::EnterClip(kit::Entrance::Fade))
                          .State("ToastFadeOut", kit::LeaveClip(kit::Entrance::Fade)));
}

}  // namespace tresk::devtools
