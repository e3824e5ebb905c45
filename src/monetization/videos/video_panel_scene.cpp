/*
 * Builds the node trees of the ladder's panel and of its home screen button, and hands the nodes
 * to the components that drive them later. The panel gets a caption, a snapping row of step cards,
 * a stack of action buttons and a spinner that covers it while a video plays. Texts that depend on
 * the player's state start empty here. The fillers work through the handles assigned during the
 * build, so a node that is added or moved has to stay wired to its field.
 */
#include "monetization/safe/video_safe.h"
#include "monetization/videos/video_panel.h"
#include "monetization/videos/video_panel_controller.h"
#include "navigation/back_button/back_button_listeners.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/animation/clip.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/top_bar/top_bar.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::monetization {
namespace {

constexpr int kSteps = 5;
constexpr Vector2 kCardSize{445, 600};
// Distinct from kit::kGap, which is also used below: this one is the distance between cards, and
// both the row's layout and the filler's spacing take it.
constexpr float kGap = 24;

// Builds one card and returns its filler. The index counts from 0 and the labels from 1, so index
// 0 becomes "Step1" with the title "1".
Handle<VideoPanelScrollElementFiller> BuildStep(const Node& row, int index) {
  const auto card = kit::Card(row, Format("Step{0}", index + 1), {.gap = kit::kTight});
  card.Size(kCardSize.x, kCardSize.y);
  auto& filler = card.node.Add<VideoPanelScrollElementFiller>();
  filler.elementWidth = kCardSize.x;
  kit::Heading(card, "Title", kit::Literal(Format("{0}", index + 1)));
  const auto prizes = kit::Row(card, "Prizes", {.gap = kit::kTight});
  prizes.Height(220);
  filler.prizeFiller = prizes.node.Add<store::ExtendedPrizeFiller>();
  filler.errorText = kit::Caption(card, "Error", "VideoReward_genericError");

  // The bar, the lock and the countdown are siblings in the card, matching the Slider, Lock and
  // Timer choices of EnableComponent. None of them is switched off here.
  const auto slider = kit::Column(card, "Slider", {.gap = kit::kTight});
  filler.sliderContainer = slider.node;
  filler.slider = kit::ProgressBar(slider, "Bar");
  filler.counterText = kit::Body(slider, "Counter", {}, {.oneLine = true});
  const auto lock = kit::Column(card, "Lock", {.gap = kit::kTight});
  filler.lockContainer = lock.node;
  kit::Icon(lock, "Icon", {.sprite = "lock", .size = 72});
  const auto timer = kit::Column(card, "Timer", {.gap = kit::kTight});
  filler.timerContainer = timer.node;
  filler.timerController = kit::Countdown(timer, "Countdown");
  // Coloured as the card's text: the plain arrow is white, for dark buttons.
  filler.arrowToNext = kit::Glyph(card, "Next", "right", {.size = 48}).node;
  // The arrow starts unturned. Setting showPrevious rotates it to 180 degrees in a quarter of a
  // second, and clearing it rotates it back to 0.
  filler.arrows = filler.arrowToNext.Add<Animator>(AnimatorController()
                                                       .Bool("showPrevious", false)
                                                       .Switch("showPrevious",
                                                               Clip{anim::Rotate().To(180, 0.25f)},
                                                               Clip{anim::Rotate().To(0, 0.25f)}));
  return filler;
}

}  // namespace

void BuildVideoPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "VideoPanel_Title"});
  auto& filler = navigation::AddFiller<RewardedVideoPanelFiller>(panel);
  kit::Space(frame.bar, store::kBalancesWidth);
  filler.topText = kit::Heading(frame, "TopText", {}, {.oneLine = true});
  // The caption starts visible, so it can be read before the row has moved for the first time.
  filler.fadeTextAnimator =
      kit::ShowHide(filler.topText->GetNode(), {.entrance = kit::Entrance::Fade, .visible = true});

  // The cards sit in a row that snaps to one of them.
  const Node view = kit::Area(frame, "Steps", {660, kCardSize.y + kit::kGap}).node;
  view.Add<Graphic>();  // so that a drag may start between the cards
  const Node content = view.AddChild("Content");
  kit::AsRow(content, {.gap = kGap, .align = anchor::kLeft})
      .Add<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
  // Both anchors are on the left edge, from bottom to top: the height follows the view, while the
  // width is left to the size fitter. With the pivot on the left the row grows to the right. Five
  // cards and four gaps come to 5 * 445 + 4 * 24 = 2321.
  content.SetAnchors(anchor::kBottomLeft, anchor::kTopLeft);
  content.SetPivot(anchor::kLeft);
  content.SetSizeDelta({});
  auto& scroll = view.Add<ui::SnappedScrollRect>();
  scroll.content = content;
  scroll.vertical = false;
  scroll.centerElements = true;
  // The layout group is looked up on the content, so the content has to be made a row before this.
  scroll.horiz = content.Get<LinearLayoutGroup>();
  filler.scrollRect = scroll;
  filler.spacing = kGap;
  // Cards are added in ladder order, so a position in videoPanelPrizes is also the index of the
  // step.
  for (int i = 0; i < kSteps; ++i) filler.videoPanelPrizes.Add(BuildStep(content, i));

  const auto buttons = kit::Area(frame, "Buttons", {660, 120});
  auto& choice = buttons.node.Add<VideoPanelButtonsFiller>();
  filler.buttonsFiller = choice;
  choice.watchVideo =
      kit::Button(buttons, "WatchVideo",
                  {.label = "VideoPanel_Watch",
                   .icon = "video",
                   .onClick = {choice, &VideoPanelButtonsFiller::WatchVideoOnClick}})
          .node;
  // The grey button keeps the same click handler as the active one, so a tap on it still reaches
  // the buttons' filler.
  choice.watchVideoDisabled =
      kit::Button(buttons, "WatchVideoDisabled",
                  {.label = "VideoPanel_Watch",
                   .icon = "video",
                   .hue = kit::Hue::Grey,
                   .onClick = {choice, &VideoPanelButtonsFiller::WatchVideoOnClick}})
          .node;
  choice.redeemPrize =
      kit::Button(buttons, "RedeemPrize",
                  {.label = "VideoPanel_Redeem",
                   .icon = "gift",
                   .hue = kit::Hue::Gold,
                   .onClick = {choice, &VideoPanelButtonsFiller::RedeemPrizeOnClick}})
          .node;
  // The three buttons lie on top of each other in the centre, so the buttons' filler has to show
  // one at a time.
  for (const Node& button : {choice.watchVideo, choice.watchVideoDisabled, choice.redeemPrize}) {
    kit::place::At(button, anchor::kCenter, {});
  }
  // The safe, which opens with videos of its own.
  kit::Button(frame, "Safe",
              {.label = "Safe_Title",
               .icon = "lock",
               .hue = kit::Hue::Blue,
               .onClick = navigation::Opens(kSafePopup)});

  // A video plays: nothing is touched until it ends.
  const Node spinner = panel.AddChild("RedeemSpinner").Stretch();
  // A canvas with its own sorting lifts the spinner above the rest of the panel, whatever its
  // place among the children.
  spinner.Add<Canvas>(Sorting{"Over All"}).overrideSorting = true;
  kit::Dimmer(spinner);
  kit::Spinner(spinner);
  // The back button is handled on the spinner itself, and the handler does no more than hide the
  // spinner.
  spinner.Add<navigation::BackButtonMotraEventListener>().action.Subscribe(
      filler, &RewardedVideoPanelFiller::RedeemSpinnerOnBackClicked);
  spinner.SetActive(false);
  filler.redeemSpinner = spinner;
}

Node BuildVideoPanelHomeButton(Node parent, float size) {
  const auto button = kit::IconButton(parent, "VideoPanelButton",
                                      {.icon = "video",
                                       .hue = kit::Hue::Gold,
                                       .size = size,
                                       .onClick = navigation::Opens(kVideoPanel)});
  auto& home = button.node.Add<VideoPanelHomeButton>();
  const auto balloon = kit::Badge(button, "Balloon", kit::Literal("!"));
  auto& fade = balloon.node.Add<ui::FadeOverTime>();
  // Used by the FadeIn call in VideoPanelHomeButton::Fill. The balloon's text is a fixed "!", so
  // the number of prizes decides whether it appears and is not shown.
  fade.fadeInTime = 0.3f;
  home.balloon = fade;
  return button.node;
}

}  // namespace tresk::monetization
