/*
 * Builds the nodes of the two bot popups and wires their buttons. The notice has a plain way back,
 * while the captcha can be left only by solving its puzzle. Each number's tap goes to the
 * CaptchaPopupFiller, whose events are tied here to the analytics and to the navigation.
 */
#include "foundation/services/service_locator.h"
#include "match/bots/idle_bot_handler.h"
#include "match/popups/bot_popups.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator_controller.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

constexpr int kCaptchaButtons = 4;
constexpr float kCaptchaButtonSize = 124;

/// A numbered button that sinks and shows a tick while "Selected" is set.
CaptchaPopupFiller::SequenceButtons BuildNumber(const Node& row, CaptchaPopupFiller& filler,
                                                int index) {
  const auto holder =
      kit::Area(row, Format("Number{0}", index), {kCaptchaButtonSize, kCaptchaButtonSize});
  const auto button =
      kit::Button(holder, "Button",
                  {.label = kit::Literal("0"),
                   .hue = kit::Hue::Blue,
                   .onClick = {filler, [&filler, index] { filler.OnClick_Btn(index); }}})
          .Fill();
  const auto tick = kit::Glyph(holder, "Tick", "check", {.size = 48, .tone = kit::Tone::Good})
                        .At(anchor::kTopRight, {-4, -4})
                        .Hidden();
  // The scale runs on the button and the animator sits on its holder, so the tick beside it does
  // not shrink. Each clip starts at the scale where the other ends, 0.88 or 1.
  Clip on{anim::Scale(1).To(0.88f, 0.12f, Ease::OutQuad).Of(button.node)};
  on.Add(anim::Active(true).Of(tick.node));
  Clip off{anim::Scale(0.88f).To(1, 0.12f, Ease::OutQuad).Of(button.node)};
  off.Add(anim::Active(false).Of(tick.node));
  auto& animator = holder.Add<Animator>(AnimatorController().Switch("Selected", on, off));
  return {.animator = animator, .label = button.label};
}

}  // namespace

void BuildBotPanel(Node popup) {
  auto& panel = popup.Add<BotPopup>();
  panel.isPopup = true;
  const auto card = kit::PopupCard(popup, {.title = "BotPanel_Title"});
  kit::Glyph(card, "Bot", "bot", {.size = 110});
  kit::Body(card, "Message", "BotPanel_Message");
  kit::Button(card, "Back", {.label = "BotPanel_Back", .onClick = {kNoOwner, [] {
                                                                     // The bot handler is told of the player's return
                                                                     // before the popup goes. GoesBack only makes the
                                                                     // action, hence the second pair of parentheses that
                                                                     // runs it.
                                                                     IdleBotHandler::PlayerIsBack();
                                                                     navigation::GoesBack()();
                                                                   }}});
}

void BuildBotCaptchaPopup(Node popup) {
  auto& panel = popup.Add<BotPopup>();
  panel.isPopup = true;
  // BotPopup reads this on entering and leaving; unset, the captcha would be reported as the
  // simple notice.
  panel.captcha = true;
  // Only the numbers close it: that is the sign of presence.
  const auto card = kit::PopupCard(popup, {.title = "BotCaptcha_Title", .closable = false});
  auto& filler = card.screen.Add<CaptchaPopupFiller>();
  kit::Body(card, "Message", "BotCaptcha_Message");
  const auto row = kit::Row(card, "Numbers", {.gap = kit::kTight});
  // The index handed to each button must equal its place in filler.buttons, since OnClick_Btn
  // looks the tapped button up by it.
  for (int i = 0; i < kCaptchaButtons; ++i) filler.buttons.Add(BuildNumber(row, filler, i));

  filler.onSequenceFailed.Subscribe(
      kNoOwner, [] { Shared<BotPopupAnalyticsWrapper>().SendEventCaptchaFailed(); });
  filler.onSequenceCompleted.Subscribe(kNoOwner, [] {
    // The solved close has to be reported here, because the popup's own exit is silent for a
    // captcha.
    Shared<BotPopupAnalyticsWrapper>().SendEventCloseCaptchaSolved();
    // The popup to leave is given by name, and nothing waits for the navigation to finish.
    ServiceLocator::Navigator()->BackFrom(kBotCaptchaPopup).Forget();
  });
}

}  // namespace tresk::match
