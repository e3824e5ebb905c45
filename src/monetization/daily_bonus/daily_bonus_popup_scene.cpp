/*
 * Builds the node tree of the daily bonus popup and wires it to the components that run it.
 * BuildDailyBonusPopup creates the panel and its card, calls one builder for each part, and stores
 * the handles they return in the panel's fields. Texts and icons get placeholders here, which the
 * components replace once a cycle or an offer is shown. Order matters in places: the shake
 * animation needs the indicator, so the calendar is built before it.
 */
#include "monetization/daily_bonus/daily_bonus_popup.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

// The number of rows and of magnified views alike; both are indexed by the day of the cycle, so
// they have to stay equal.
constexpr int kDays = 7;
constexpr float kDayHeight = 64;

// The returned node is the whole row, so switching it off hides icon and amount together. The
// coins sprite and the 0 stand until CurrencyPanel::Show replaces them.
CurrencyPanel AddCurrency(const Node& parent, std::string name, float size) {
  const auto row = kit::Row(parent, std::move(name), {.gap = 4});
  return {.node = row.node,
          .icon = kit::Icon(row, "Icon", {.sprite = "coins", .size = size}),
          .amount = kit::Number(row, "Amount", kit::Literal("0"))};
}

SmallMultiplier AddSmallMultiplier(const Node& parent) {
  const auto tag = kit::Tag(parent, "Multiplier", kit::Literal("x2"), kit::Hue::Gold);
  tag.node.SetActive(false);
  return {tag.node, tag};
}

Animator& DayAnimator(const Node& node) {
  return node.Add<Animator>(AnimatorController()
                                .Bool("Visible", true)
                                .Bool("Animated")
                                .State("Shown", {anim::Alpha().To(1, 0.15f)})
                                .When("Visible")
                                .State("Hidden", {anim::Alpha().To(0.4f, 0.15f)})
                                .When("Visible", false));
}

// The index only names the node, Day1 for index 0; the number, marks and prizes come later from
// DailyBonusDay::Initialize. Only the prize row grows, which leaves the number on one side and the
// marks on the other.
Handle<DailyBonusDay> BuildDay(const Node& column, int index) {
  const auto row = kit::Row(column, Format("Day{0}", index + 1), {.gap = kit::kTight});
  row.Height(kDayHeight);
  auto& day = row.node.Add<DailyBonusDay>();
  day.dayAnimator = DayAnimator(row.node);
  day.dayNumberText = kit::Heading(row, "Number", kit::Literal("1"));
  const auto prize = kit::Row(row, "Prize", {.gap = kit::kGap}).Grow();
  day.prize1 = AddCurrency(prize, "Prize1", 40);
  day.prize2 = AddCurrency(prize, "Prize2", 40);
  day.boxPrize = kit::Icon(prize, "Box", {.sprite = "gift", .size = 44}).node;
  day.tomorrow = kit::Tag(row, "Tomorrow", "DailyBonus_Tomorrow", kit::Hue::Blue).node;
  day.dayOff = kit::Glyph(row, "Claimed", "check", {.size = 40, .tone = kit::Tone::Good}).node;
  day.multiplier = AddSmallMultiplier(row);
  return day;
}

/// A string of lights, two groups that take turns.
Handle<DailyBonusLights> BuildLights(const kit::Frame& card) {
  auto& lights = card.node.AddChild("Lights").Add<DailyBonusLights>();
  const auto bulbs = kit::Row(card, "Bulbs", {.gap = kit::kGap});
  // Each kind is a name, its lit colour and its unlit one. There have to be two, because
  // Alternating flips lightsOn between 0 and 1 and a third group would never have its turn. The 12
  // bulbs are dealt out by index modulo 2, which gives six gold and six red.
  lights.lightsKind = {{"gold", Color::Hex(0xf6c445), Color::Hex(0x7a6a3a)},
                       {"red", Color::Hex(0xe0503a), Color::Hex(0x6a3a30)}};
  for (int i = 0; i < 12; ++i) {
    lights.lights.Add(kit::Icon(bulbs, Format("Light{0}", i + 1), {.sprite = "star", .size = 24}));
  }
  return lights;
}

/// The frame on today, with today's prize larger, which is touched to claim it.
Handle<DailyBonusIndicator> BuildToday(Node calendar, DailyBonusPanel& panel) {
  const auto frame = kit::Well(calendar, "Indicator");
  // The frame is 72 high, 8 more than a day's row, so it reaches past the row it marks.
  frame.Size(560, kDayHeight + 8);
  kit::place::At(frame.node, anchor::kTop, {0, 0});
  // Positions set later apply to the pivot; with it in the centre, the extra height is spread
  // evenly above and below the height that LocateDay gives.
  frame.node.SetPivot(anchor::kCenter);
  auto& indicator = frame.node.Add<DailyBonusIndicator>();
  // Today's number stands in the days' column, as every other day's does.
  const auto today = kit::Row(frame, "Today", {.gap = kit::kTight}).Fill();
  indicator.dayNumberText = kit::Heading(today, "Number", kit::Literal("1"));
  indicator.offObj = kit::Glyph(today, "Off", "check", {.size = 40}).node;
  indicator.multiplier = AddSmallMultiplier(today);
  // One view for each day, added in the order of the days, because Initialize picks today's by its
  // index and hides the others.
  for (int i = 0; i < kDays; ++i) {
    const auto magnified =
        kit::Row(today, Format("Magnified{0}", i + 1), {.gap = kit::kTight}).Grow();
    auto& view = magnified.node.Add<DailyBonusMagnifiedDay>();
    const auto prizes = kit::Row(magnified, "Prizes", {.gap = kit::kGap});
    view.prizeContainer = prizes.node;
    view.prize1 = AddCurrency(prizes, "Prize1", 52);
    view.prize2 = AddCurrency(prizes, "Prize2", 52);
    // Icon and amount are handed over separately, so that ShowCurrency can hide the second prize
    // without its row.
    view.prizeIcon2 = view.prize2.icon->GetNode();
    view.prizeText2 = view.prize2.amount->GetNode();
    view.boxPrize = kit::Icon(magnified, "Box", {.sprite = "gift", .size = 56}).node;
    magnified.node.SetActive(false);
    indicator.daysMagnified.Add(view);
  }
  frame.node.SetParent(calendar);
  // A touch anywhere on the frame claims. Repeated touches need no handling here, since Claim
  // itself ignores them while one is under way.
  kit::Tappable(frame.node, {panel, &DailyBonusPanel::Claim});
  return indicator;
}

/// Today's prize as the claim pays it: one amount, two, a box of them or a chest.
Handle<DailyBonusPrizesContainer> BuildTodaysPrize(Node content) {
  // The component sits on a node of its own, and the layouts are that node's siblings, not its
  // children. Switching the Prizes node off would therefore hide none of them; HidePrizes goes
  // through the containers one by one.
  auto& prizes = content.AddChild("Prizes").Add<DailyBonusPrizesContainer>();
  const auto single = kit::Row(content, "SinglePrize");
  prizes.singlePrize = AddCurrency(single, "Prize", 64);
  prizes.singleSource = prizes.singlePrize.node.Add<ui::CurrencySource>();
  prizes.doublePrizeContainer = kit::Row(content, "DoublePrize", {.gap = kit::kGap}).node;
  prizes.doublePrize1 = AddCurrency(prizes.doublePrizeContainer, "Prize1", 64);
  prizes.doublePrize2 = AddCurrency(prizes.doublePrizeContainer, "Prize2", 64);
  prizes.doubleSource1 = prizes.doublePrize1.node.Add<ui::CurrencySource>();
  prizes.doubleSource2 = prizes.doublePrize2.node.Add<ui::CurrencySource>();
  prizes.doubleSource2->currency = data::CurrencyType::Tokens;
  const auto box = kit::Column(content, "BoxPrize", {.gap = kit::kTight});
  prizes.boxPrizeContainer = box.node;
  const auto boxBody = kit::Row(box, "Box", {.gap = 4});
  prizes.boxContainer = boxBody.node;
  prizes.boxAnimator = kit::Pop(boxBody.node);
  // One icon for each kind of currency; ShowPrize leaves on only those that the box really held.
  prizes.boxCoins = kit::Icon(boxBody, "Coins", {.sprite = "coins", .size = 48}).node;
  prizes.boxTokens = kit::Icon(boxBody, "Tokens", {.sprite = "token", .size = 48}).node;
  prizes.boxXP = kit::Icon(boxBody, "XP", {.sprite = "star", .size = 48}).node;
  const auto boxPrizes = kit::Row(box, "BoxPrizes", {.gap = kit::kGap});
  prizes.boxPrize1 = AddCurrency(boxPrizes, "Prize1", 48);
  prizes.boxPrize2 = AddCurrency(boxPrizes, "Prize2", 48);
  prizes.boxSource1 = prizes.boxPrize1.node.Add<ui::CurrencySource>();
  prizes.boxSource2 = prizes.boxPrize2.node.Add<ui::CurrencySource>();
  prizes.boxSource2->currency = data::CurrencyType::Tokens;
  prizes.chestContainer = kit::Column(content, "ChestArea").node;
  prizes.chest = kit::Icon(prizes.chestContainer, "Chest", {.sprite = "chest", .size = 96}).node;
  return prizes;
}

/// The big multiplier that a video would apply, which pops in.
Handle<DailyBonusBigMultiplier> BuildBigMultiplier(const kit::Frame& card) {
  const auto big = kit::Display(card, "BigMultiplier", kit::Literal("x2"));
  auto& bigMultiplier = big.node.Add<DailyBonusBigMultiplier>();
  bigMultiplier.multiplierText = big;
  // AnimationDone is called at 0.3 seconds, just when the scaling ends, and completes the promise
  // of DailyBonusBigMultiplier::Initialize. The two times belong together: an earlier call would
  // report the end while the badge still grows.
  bigMultiplier.animator = big.node.Add<Animator>(
      AnimatorController()
          .Trigger("Show")
          .State("Idle")
          .State("Shown", {anim::Scale(0).To(1, 0.3f, Ease::OutBack).Of(big.node),
                           anim::Call(0.3f, &DailyBonusBigMultiplier::AnimationDone)})
          .On("Show"));
  // Hidden until OnMultiplied has set the real multiplier and switches it on.
  big.node.SetActive(false);
  return bigMultiplier;
}

/// The offer of a prize's video, over the dimmed popup.
Handle<DailyBonusVideoPanel> BuildVideoOffer(Node popup, DailyBonusPanel& panel) {
  Node offer = popup.AddChild("VideoOffer");
  kit::place::Fill(offer, {});
  kit::Dimmer(offer);
  const auto video = kit::Well(offer, "VideoPanel");
  video.Size(500, 460);
  kit::place::At(video.node, anchor::kCenter, {});
  // The component and its animator sit on the outer node, so the dimmer and the panel appear and
  // vanish together.
  auto& videoPanel = offer.Add<DailyBonusVideoPanel>();
  // The way back to the popup: without it a paid video would close the offer but leave the shown
  // prize unmultiplied.
  videoPanel.popup = panel;
  videoPanel.dayText = kit::Caption(video, "Day", kit::Literal("1"));
  videoPanel.multiplierText = kit::Display(video, "Multiplier", kit::Literal("x2"));
  kit::Body(video, "Offer", "DailyBonus_VideoOffer");
  const auto videoPrizes = kit::Row(video, "Prizes", {.gap = kit::kGap});
  videoPanel.prize1 = AddCurrency(videoPrizes, "Prize1", 48);
  videoPanel.prize2 = AddCurrency(videoPrizes, "Prize2", 48);
  videoPanel.icon2 = videoPanel.prize2.icon->GetNode();
  videoPanel.valueText2 = videoPanel.prize2.amount->GetNode();
  videoPanel.spinner = kit::Spinner(video, "Spinner", 56).Hidden().node;
  // The first text is only a default; Tell replaces it with the message for the case at hand, and
  // Initialize hides it.
  videoPanel.failedText =
      kit::Caption(video, "VideoFailed", "DailyBonus_VideoFailed", {.tone = kit::Tone::Bad});
  videoPanel.watchButton = kit::Button(video, "Watch",
                                       {.label = "DailyBonus_Watch",
                                        .onClick = {videoPanel, &DailyBonusVideoPanel::Watch}})
                               .node;
  kit::LinkButton(
      video, "NoThanks",
      {.label = "DailyBonus_NoThanks", .onClick = {videoPanel, &DailyBonusVideoPanel::NoThanks}});
  // ShowPanel drives this animator through its Visible flag.
  videoPanel.animator = &kit::ShowHide(offer, {.entrance = kit::Entrance::Fade});
  return videoPanel;
}

}  // namespace

void BuildDailyBonusPopup(Node popup) {
  auto& panel = navigation::AddFiller<DailyBonusPanel>(popup);
  const auto card = kit::PopupCard(
      popup, {.title = "DailyBonus_Title", .onClose = {panel, &DailyBonusPanel::Close}});
  panel.lights = BuildLights(card);

  const auto content = kit::Column(card, "Content", {.gap = 4});
  panel.contentToScale = content.node;
  panel.titleOff = kit::Caption(content, "TitleOff", "DailyBonus_Collected").node;
  // Seven rows of 64 with 4 for each gap make 7 * 68 = 476 units of height.
  const auto calendar = kit::Area(content, "Calendar", {560, kDays * (kDayHeight + 4)});
  const auto column = kit::Column(calendar, "Days", {.gap = 4});
  kit::place::Fill(column.node, {});
  for (int i = 0; i < kDays; ++i) panel.days.Add(BuildDay(column, i));
  // The indicator is a child of the calendar and not of the days' column, so the column does not
  // lay it out and it can be moved to any row.
  panel.indicator = BuildToday(calendar.node, panel);
  panel.touchTextObject = kit::Caption(content, "TouchText", "DailyBonus_Touch").node;
  panel.errorText =
      kit::Caption(content, "ClaimFailed", "DailyBonus_Failed", {.tone = kit::Tone::Bad}).node;
  panel.prizes = BuildTodaysPrize(content.node);
  // Under today's prize, so that the prize does not read as tomorrow's.
  panel.tomorrowTextObject = kit::Caption(content, "TomorrowText", "DailyBonus_ComeBack").node;

  panel.bigMultiplier = BuildBigMultiplier(card);
  // The animator sits on the content but turns only the indicator, which therefore has to exist by
  // now. One shake takes 0.08 + 0.16 + 0.08 = 0.32 seconds, ends at angle 0 and returns to Still,
  // ready for another trigger.
  panel.dayPrizeAnimator = content.node.Add<Animator>(
      AnimatorController()
          .Trigger("Shake")
          .State("Still")
          .State("Shake", {anim::Rotate(0).To(4, 0.08f).To(-4, 0.16f).To(0, 0.08f).Of(
                              panel.indicator->GetNode())})
          .On("Shake")
          .Then("Still"));

  // SetContentAsReady shows this row only in the claimed look. The button therefore just closes
  // the popup: the claim was already made by touching the indicator.
  panel.buttonContainer = kit::Row(card, "Buttons").node;
  kit::Button(panel.buttonContainer, "Collect",
              {.label = "DailyBonus_Claim", .onClick = {panel, &DailyBonusPanel::Close}});
  panel.dailyBonusVideoPopup = BuildVideoOffer(popup, panel);
}

}  // namespace tresk::monetization
