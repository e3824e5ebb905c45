/*
 * Builds the safe popup's nodes and stores them in `SafePopup`, which later fills their texts and
 * switches them on and off. The animator's parameters are set by name from `SafePopup`, so the
 * names must match on both sides. Lists filled here are read there by index, which makes the order
 * of adding part of the contract.
 */
#include "monetization/safe/video_safe.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas.h"
#include "store/currency/currency_panel.h"
#include "store/currency_gain/gain_widgets.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildSafePopup(Node popup) {
  auto& filler = navigation::AddFiller<SafePopup>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "Safe_Title", .onClose = {filler, &SafePopup::OnBackAction}});

  // The safe: shut, shaking as it opens, then open on its prize.
  const auto safe = kit::Column(card, "Safe", {.gap = kit::kTight});
  const auto shut = kit::Icon(safe, "Shut", {.sprite = "chest", .size = 180});
  const auto open = kit::Icon(safe, "Opened", {.sprite = "chest_open", .size = 180});
  // Both pictures stand in one column, so the open one must start hidden or the two would show
  // together.
  open.node.SetActive(false);
  filler.mainAnimator = safe.node.Add<Animator>(
      AnimatorController()
          .Bool("Open")
          .Bool("Opened")
          .Bool("Has Next", true)
          .Int("Watched")
          .State("Shut", {anim::Scale(1).To(1, 0.01f).Of(shut.node)})
          .OnEnter([shut, open](Animator&) {
            // Each resting state sets both pictures, so entering it is right whichever state came
            // before.
            shut.node.SetActive(true);
            open.node.SetActive(false);
          })
          .When("Open", false)
          .State("Opening",
                 {anim::Scale(1).To(1.15f, 0.3f).To(1, 0.3f).Of(shut.node),
                  anim::Call(0, &SafeSounds::RotateHandle),
                  anim::Call(0.6f, &SafeSounds::StopHandle), anim::Call(0.6f, &SafeSounds::Pin)})
          .When("Open")
          .State("Open",
                 {anim::Scale(0.6f).To(1, 0.3f).Of(open.node), anim::Call(0, &SafeSounds::Open)})
          .OnEnter([shut, open](Animator&) {
            shut.node.SetActive(false);
            open.node.SetActive(true);
          })
          .When("Opened"));
  // Sits on the animator's own node, as the timed calls above name its methods.
  safe.node.Add<SafeSounds>();

  const auto prizes = kit::Row(card, "Prize", {.gap = kit::kGap});
  // Two panels, so a prize shows at most two currencies. Each pass adds one panel and one gain
  // source from the same node, keeping the two lists in step for `SafePopup::Fill`, which uses one
  // index for both.
  for (int i = 0; i < 2; ++i) {
    const auto amount = kit::Amount(prizes, Format("Currency{0}", i + 1));
    auto& panel = amount.node.Add<store::CurrencyPanel>();
    panel.value = amount;
    panel.icons.Add(amount.icon);
    filler.currencyPanels.Add(panel);
    filler.currencySources.Add(amount.node.Add<ui::CurrencySource>());
  }

  filler.videosLabel = kit::Heading(card, "Videos", {}, {.oneLine = true});
  const auto row = kit::Row(card, "WatchButtons", {.gap = kit::kTight});
  // One slot for each video of the round. The three marks share a slot, and `InitFooter` leaves
  // just one of them active.
  for (int i = 0; i < SafePopup::kVideos; ++i) {
    const auto slot = kit::Area(row, Format("Video{0}", i + 1), {72, 72});
    filler.watchButtons.Add({
        .watch = kit::Glyph(slot, "Watch", "video", {.size = 56, .tone = kit::Tone::Gold}).node,
        .done = kit::Glyph(slot, "Done", "check", {.size = 56}).node,
        .future = kit::Icon(slot, "Future", {.sprite = "lock", .size = 56}).node,
    });
  }
  const auto ribbon = kit::Ribbon(card, "Offer");
  // One ribbon serves as both the node to switch and the label to write.
  filler.offerRibbon = ribbon.node;
  filler.offerLabel = ribbon;
  filler.availableLabel = kit::Caption(card, "Available", {}, {.oneLine = true});
  // The watch and open buttons are both built here; `InitFooter` decides which one shows, if
  // either.
  filler.watchButton = kit::Button(card, "SafeWatch",
                                   {.label = "Safe_Watch",
                                    .icon = "video",
                                    .hue = kit::Hue::Gold,
                                    .onClick = {filler, &SafePopup::WatchVideo}})
                           .node;
  filler.openButton =
      kit::Button(card, "SafeOpen",
                  {.label = "Safe_Open", .icon = "unlock", .onClick = {filler, &SafePopup::Open}})
          .node;

  // A child of the popup and not of the card, stretched and sorted on its own layer, so the dimmer
  // covers the whole popup while an ad loads.
  const Node spinner = popup.AddChild("Spinner").Stretch();
  spinner.Add<Canvas>(Sorting{"Over All"}).overrideSorting = true;
  kit::Dimmer(spinner);
  kit::Spinner(spinner);
  // Stays hidden until `SafePopup::Watch` raises it.
  spinner.SetActive(false);
  filler.spinner = spinner;
}

}  // namespace tresk::monetization
