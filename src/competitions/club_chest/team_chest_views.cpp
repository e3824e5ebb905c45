/*
 * Fills the club chest's screens from a shared TeamChestContext: the main panel with its member
 * list and division board, the club's button, the popups and the display of points won. The panel
 * and the button subscribe to the shared TeamChestController while enabled, keep the latest
 * context and redraw from it, picking the blocks to show by the event's phase at the current time.
 * The panel also stores, per player, the club, level and points it last drew. The next fill
 * compares them with the present values, and the slider replays the gain in between once the panel
 * gets focus.
 */
#include "competitions/club_chest/team_chest_views.h"

#include <algorithm>

#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_config.h"
#include "clubs/model/team_division_config.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/club_chest/team_chest_points.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "store/catalogue/price_labels.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"
#include "ui/kit/motion.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

// Replay uses each of these both as a tween's length and as the wait after it, so a step starts
// only when the one before has run its course.
constexpr float kSegmentSeconds = 2;
constexpr float kPulseSeconds = 0.25f;

// The phase tests and countdown starts here all read this one clock, so a block and its timer
// agree on the moment.
DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// Adds a CanvasGroup to a node that has none, so a layout need not carry one. An unset node is
// skipped.
void SetAlpha(const Node& node, float alpha) {
  if (node) node.GetOrAdd<CanvasGroup>().alpha = alpha;
}

/// Shows a balloon for a moment.
Task<> Flash(Node balloon) {
  // The coroutine holds its own handle and tests it again after the two seconds, since the node
  // may have gone while it waited.
  balloon.SetActive(true);
  kit::Pop(balloon);
  co_await Delay(2.0);
  if (balloon) balloon.SetActive(false);
}

// Puts the signed-in player's id into the key, so that accounts on one device keep separate
// values.
std::string Own(std::string_view key) { return Format(key, navigation::CurrentUserId()); }

// With no levels in the configuration the second number is left blank instead of failing.
std::string LevelText(const TeamChestV2Status& status) {
  const auto top = status.Config().LastLevel();
  return Format(Culture::Current(),
                Localization::TextOr("TeamChest_ProgressLabel", "Livello {0}/{1}"),
                status.Team().Level(), top ? ToText(top->level) : std::string());
}

void SetLevelLook(const TeamChestContext& context, int level, const Handle<Text>& text,
                  const Handle<Image>& icon) {
  // Without the rank data an empty look is used: the text still gets the level's number, in a
  // default Color, and the icon test below keeps the sprite already there.
  const auto look =
      context.TeamChestV2RankData ? (*context.TeamChestV2RankData)[level] : TeamChestV2Rank{};
  if (text) {
    text->SetText(ToText(level));
    text->color = look.textColor;
  }
  if (icon && !look.icon.empty()) icon->SetSprite(look.icon);
}

/// Starts a countdown only for a moment still to come.
void CountDown(const Handle<ui::TimerController>& timer, DateTime target) {
  if (!timer) return;
  // A target equal to now counts as past. Stopping the timer here also ends a countdown left over
  // from an earlier phase.
  if (target <= UtcNow()) {
    timer->StopTimer(false);
    return;
  }
  timer->Initialize(target);
  timer->StartTimer();
}

}  // namespace

// The members.

void TeamChestV2TeamScrollElement::Fill(const TeamChestV2teamScrollElementData& data) {
  Show(underlay, data.underlay);
  Show(highlight, data.highlighted);
  // The scroller hands over -1 for a member under the threshold, which is drawn as a dash rather
  // than a place.
  if (rank) rank->SetText(data.rank < 1 ? "-" : ToText(data.rank));
  if (user) user->Fill(data.data.TreskUser());
  if (score) score->SetText(ToText(data.data.points));
}

void TeamChestV2TeamScrollBar::Fill(const std::string& mode, const std::string& content) {
  // These two modes share one sprite. Any other mode, such as "threshold" or "divisionPrizes",
  // gets the threshold sprite.
  const bool exMembers = mode == "exMembers" || mode == "separatorBar";
  Show(exMembersSprite, exMembers);
  Show(thresholdSprite, !exMembers);
  if (text) text->SetText(content);
}

// Builds the row list first and the nodes from it afterwards. With a threshold of 100 and points
// of 250, 120 and 80, the rows are rank 1, rank 2, the threshold bar, then a member with no rank.
void TeamChestV2TeamScroller::Fill(const List<TeamChestV2MemberData>& data, int threshold,
                                   int externalPoints) {
  members.Clear();
  // Excluded members and those no longer in the team get no row. The sort is ascending, so the
  // reversal below puts the highest points first; the search for the bar's place relies on that
  // order.
  List<TeamChestV2MemberData> counted =
      data.Where(
              [](const TeamChestV2MemberData& member) { return !member.excluded && member.inTeam; })
          .OrderBy([](const TeamChestV2MemberData& member) { return member.points; });
  counted.Reverse();
  const std::string me = navigation::CurrentUserId();
  int barAt = -1;
  for (int p = 0; p < counted.Count(); ++p) {
    const auto& member = counted[p];
    // The first member under the threshold fixes the bar's index, taken before that member is
    // added. Later ones leave it alone because barAt is no longer negative.
    if (barAt < 0 && member.points < threshold) barAt = members.Count();
    members.Add({.rank = member.points < threshold ? -1 : p + 1,
                 .data = member,
                 .underlay = p % 2 == 0,
                 .highlighted = member.userId == me});
  }
  const TeamChestV2teamScrollElementData bar{.thresholdBar = true};
  // When everyone counted has reached the threshold, or nobody is counted, the bar closes the
  // list.
  if (barAt < 0) {
    members.Add(bar);
  } else {
    members.Insert(barAt, bar);
  }
  // Added after the threshold bar is in place, so the former members' points are always the last
  // row.
  if (externalPoints > 0) members.Add({.exPointsBar = true});
  currentThreshold = threshold;
  currentExPoints = externalPoints;
  filled = true;

  // The rows and the current values are already stored at this point, so only the drawing depends
  // on a content node.
  if (!content) return;
  content.DestroyChildren();
  for (const auto& row : members) {
    if (row.thresholdBar || row.exPointsBar) {
      const auto cell = Instantiate<TeamChestV2TeamScrollBar>(scrollBar, content, "Bar");
      if (row.exPointsBar) {
        cell->Fill("exMembers", Format(Culture::Current(),
                                       Localization::TextOr("TeamChest_MainPanel_ExMembersBar",
                                                            "Punteggio ex membri del team: {0}"),
                                       externalPoints));
      } else {
        cell->Fill("threshold",
                   Format(Culture::Current(),
                          Localization::TextOr("TeamChest_Redeem_Thresold",
                                               "Ottieni {0} punti per ottenere il premio!"),
                          threshold));
      }
      continue;
    }
    Instantiate<TeamChestV2TeamScrollElement>(scrollElement, content, "Member")->Fill(row);
  }
}

// The division's board.

void TeamChestV2DivisionScrollElement::Fill(const TeamChestV2LeaderboardEntryData& data,
                                            bool withUnderlay, bool highlighted, bool hasBonus,
                                            Optional<int> bonusText) {
  Show(underlay, withUnderlay);
  Show(highlight, highlighted);
  if (rank) rank->SetText(ToText(data.rank));
  if (emblem) emblem->Fill(data.teamData);
  if (name) name->SetText(Text::Literal(data.teamData.Name()));
  if (score) score->SetText(ToText(data.score));
  Show(bonus, hasBonus);
  Show(noBonus, !hasBonus);
  // The multiplier is a whole number of bonus shares: 1 reads as "+ 100%", 2 as "+ 200%".
  if (hasBonus && bonusText && bonusPercentage) {
    bonusPercentage->SetText(
        Format(Culture::Current(),
               Localization::TextOr("TeamChest_DivisionScroll_BonusPercentage", "+ {0}%"),
               *bonusText * 100));
  }
}

// Draws the top rows, then the rows around the player's club, and afterwards moves the two bars to
// their places among them. Rows are created before the bars because the bars' positions are
// sibling indexes counted over finished rows.
void TeamChestV2DivisionScrollFiller::Fill(const TeamChestV2Status& status) {
  if (filled && content) content.DestroyChildren();
  const auto& board = status.Leaderboard();
  const auto& config = status.Config();
  const auto last = config.LastDivision();
  const std::string limit =
      Format(Culture::Current(),
             Localization::TextOr("TeamChest_DivisionLeaderboard_RankLimit",
                                  "Le prime {0} squadre ottengono un bonus finale!"),
             last ? ToText(last->rank) : std::string());
  // With both lists empty the message stands in for the scroll, and the top level's number fills
  // both of its gaps.
  if (board.NoData()) {
    Show(noData, true);
    Show(scroll, false);
    if (rowTop) rowTop->Fill("divisionPrizes", limit);
    const auto top = config.LastLevel();
    const std::string topText = top ? ToText(top->level) : std::string();
    if (message) {
      message->SetText(Format(
          Culture::Current(),
          Localization::TextOr("TeamChest_DivisionLeaderboard_NoData",
                               "Non ci sono ancora squadre che hanno raggiunto il livello {0} del "
                               "baule.\n\nAccumulare punti oltre il livello {1} permette alle "
                               "squadre di competere per un bonus aggiuntivo al premio finale."),
          topText, topText));
    }
    return;
  }
  Show(noData, false);
  Show(scroll, true);
  // The club's own row and its anchor are cleared first. If the club is in neither list, nothing
  // below fills them again and the anchor keeps its row hidden.
  if (myClub) myClub->GetNode().SetActive(false);
  if (anchor) anchor->filled = false;
  // Counts on across both lists, so the alternating underlay does not restart at the second one.
  int k = 0;
  const std::string mine = board.MyClubEntry().clubId;
  for (const auto* rows : {&board.leaderboardTop, &board.leaderboardAroundMe}) {
    for (const auto& entry : *rows) {
      // A rank without a configured bonus gives an empty value, which shows the row's "no bonus"
      // mark and no percentage.
      const auto bonus = config.GetBonusForRank(entry.rank);
      const Optional<int> percentage =
          bonus ? Optional<int>(bonus->bonusMultiplier) : Optional<int>();
      if (entry.clubId == mine && myClub) {
        // The club's row stands in its place; the row below the list follows it from there.
        const auto place =
            Instantiate<TeamChestV2DivisionScrollElement>(elementPrefab, content, "MyClubPlace");
        place->Fill(entry, k % 2 == 0, true, bonus.HasValue(), percentage);
        // Gets the same values as the row in the list, including the underlay, so the two look
        // alike when one stands in for the other.
        myClub->Fill(entry, k % 2 == 0, true, bonus.HasValue(), percentage);
        if (anchor) anchor->Fill(place->GetNode());
      } else {
        Instantiate<TeamChestV2DivisionScrollElement>(elementPrefab, content, "Club")
            ->Fill(entry, k % 2 == 0, false, bonus.HasValue(), percentage);
      }
      ++k;
    }
  }
  const auto bar = Instantiate<TeamChestV2TeamScrollBar>(barPrefab, content, "Bonus");
  bar->Fill("divisionPrizes", limit);
  // The index equals the number of rows above the bar: with a last bonus rank of 3 it lands at
  // index 3, after the rows at 0, 1 and 2. The minimum keeps it inside a shorter list.
  bar->GetNode().SetSiblingIndex(std::min(last ? last->rank : 0, content.ChildCount() - 1));
  if (!board.leaderboardAroundMe.IsEmpty()) {
    const auto separator = Instantiate<TeamChestV2TeamScrollBar>(barPrefab, content, "Separator");
    separator->Fill("separatorBar", Localization::TextOr("TeamChest_DivisionScroll_Separator",
                                                         "<align=-center->---"));
    // The extra one is for the bonus bar, which already sits among the rows. Ten top rows and the
    // bar fill indexes 0 to 10, so the separator takes 11, ahead of the first row around the club.
    separator->GetNode().SetSiblingIndex(
        std::min(board.leaderboardTop.Count() + 1, content.ChildCount() - 1));
  }
  // Tells the next call that there are rows to destroy before it builds new ones.
  filled = true;
}

// The player's club below the board.

void TeamChestV2DivisionEntryMyClubAnchor::Fill(Node followed) {
  // The followed node is the club's row inside the scrolling list. The board's filler clears the
  // flag before each rebuild and calls this again once the new row exists.
  anchor = followed;
  filled = true;
}

void TeamChestV2DivisionEntryMyClubAnchor::Start() { PlaceAfterAFrame().Forget(); }

Task<> TeamChestV2DivisionEntryMyClubAnchor::PlaceAfterAFrame() {
  // The list lays its rows out in the first frame.
  setPosition = false;
  // Until this wait is over LateUpdate does nothing, so the row is not switched by positions that
  // are not laid out yet.
  co_await NextFrame();
  setPosition = true;
}

void TeamChestV2DivisionEntryMyClubAnchor::LateUpdate() {
  if (!setPosition) return;
  // The club's row counts as out of view when its y is less than the reference's. A missing,
  // inactive or unfilled anchor gives false, which hides the row.
  const bool below = filled && anchor && reference && anchor.ActiveInHierarchy() &&
                     anchor.WorldRect().y < reference.WorldRect().y;
  // Switches only on a change, because this runs every frame.
  if (row && row.ActiveSelf() != below) row.SetActive(below);
}

// The panel.

TeamChestController& TeamChestV2MainPanelFiller::Controller() const {
  return Shared<TeamChestController>();
}

void TeamChestV2MainPanelFiller::OnEnable() {
  Controller().OnContextUpdated.Subscribe(this, &TeamChestV2MainPanelFiller::ContextUpdateHandler);
  // At the end of the collecting the panel turns to the chest's expiry.
  if (timer) timer->OnEndTimer.Subscribe(this, &TeamChestV2MainPanelFiller::OnCountdownEnded);
}

void TeamChestV2MainPanelFiller::OnDisable() {
  // Mirrors OnEnable; a panel left subscribed would go on being filled, or try to leave, while
  // disabled.
  Controller().OnContextUpdated.Unsubscribe(this,
                                            &TeamChestV2MainPanelFiller::ContextUpdateHandler);
  if (timer) timer->OnEndTimer.Unsubscribe(this);
}

std::string TeamChestV2MainPanelFiller::LastTeamValue() const {
  return SelectablePrefs::GetString(Own(LAST_TEAM_VALUE));
}
int TeamChestV2MainPanelFiller::LastTierValue() const {
  return SelectablePrefs::GetInt(Own(LAST_TIER_VALUE), 0);
}
int TeamChestV2MainPanelFiller::LastSliderValue() const {
  return SelectablePrefs::GetInt(Own(LAST_SLIDER_VALUE), 0);
}

void TeamChestV2MainPanelFiller::Fill(Ref<TeamChestContext> context) {
  _context = context;
  CustomFill();
}

// Redraws the whole panel from the kept context and can be called again at any time. A context
// without a status leaves the previous drawing untouched.
void TeamChestV2MainPanelFiller::CustomFill() {
  if (!_context || !_context->TeamChestV2Status) return;
  _chestStatus = _context->TeamChestV2Status;
  const auto& status = *_chestStatus;
  const auto& team = status.Team();
  const auto top = status.Config().LastLevel();
  if (levelText) levelText->SetText(LevelText(status));
  SetLevelLook(*_context, team.Level(), tierText, tierIcon);
  Show(boosterActive, status.Player().booster);
  Show(boosterNotActive, !status.Player().booster);

  const auto& events = status.EventData();
  const auto phase = events.GetEventStatus(UtcNow());
  const bool active = phase == TeamChestPhase::Active;
  const bool atTop = top && team.Level() == top->level;
  // Tells whether the player has already been shown the top level. The stored values must be read
  // here, before FillSlider overwrites them. With a top level of 5 and a stored level of 4, a club
  // now at 5 still gets the slider; the next fill finds 5 stored and shows the completed block.
  const bool seenTop =
      top && LastTierValue() >= top->level && (atTop || LastSliderValue() >= top->points);
  Show(progressHint, active);
  Show(inProgress, active && !(atTop && seenTop));
  Show(maxProgress, active && atTop && seenTop);
  // The button needs both a phase for collecting and a chest that can be redeemed, so it goes away
  // once either one fails.
  Show(redeem,
       (phase == TeamChestPhase::Ended || events.IsInRedeemTime()) && status.HasRedeemableChest());
  // FillSlider and the end of a replay leave one of the two groups transparent. Both are restored
  // here, and FillSlider hides the completed one again if it runs below.
  SetAlpha(groupInProgress, 1);
  SetAlpha(groupCompleted, 1);

  if (active) {
    if (timerLabel)
      timerLabel->SetText(Localization::TextOr("TeamChest_MainPanel_TimerLabelActive", "Termina:"));
    CountDown(timer, events.ActiveEndTime());
  } else if (phase == TeamChestPhase::Ended || events.IsInRedeemTime()) {
    if (timerLabel) {
      timerLabel->SetText(
          Localization::TextOr("TeamChest_MainPanel_TimerLabelNoActive", "Scade tra:"));
    }
    CountDown(timer, events.MaxRedeemTime());
  }
  if (active && !(atTop && seenTop)) {
    FillSlider();
  } else if (active && atTop && seenTop) {
    FillOnlyTiers(completedTierText, completedTierIcon, team.Level(), false, {}, {});
  }
  if (teamEmblem) {
    if (const auto me = data::CurrentUser()) teamEmblem->Fill(me->Team());
  }
  if (teamScroller) {
    teamScroller->Fill(team.Members(), status.Player().playerRedeemThreshold,
                       team.ExMembersPoints());
  }
  if (divisionScroll) divisionScroll->Fill(status);
}

// Prepares the progress block and decides whether there is a gain to replay. The replay itself
// waits for OnFocus.
void TeamChestV2MainPanelFiller::FillSlider() {
  const auto& status = *_chestStatus;
  const auto& team = status.Team();
  // The stored values are copied to members before being replaced, since both the comparison below
  // and the later replay start from the old ones.
  _lastTeamValue = LastTeamValue();
  _lastTierValue = LastTierValue();
  _lastSliderValue = LastSliderValue();
  SelectablePrefs::SetString(Own(LAST_TEAM_VALUE), team.ClubId());
  SelectablePrefs::SetInt(Own(LAST_TIER_VALUE), team.Level());
  SelectablePrefs::SetInt(Own(LAST_SLIDER_VALUE), team.LevelCurrPoints());
  Show(groupInProgress, true);
  SetAlpha(groupInProgress, 1);
  SetAlpha(groupCompleted, 0);
  const auto top = status.Config().LastLevel();
  const bool atTop = top && team.Level() == top->level;
  // A replay needs the same club, a level and points not below the stored ones, and a change in at
  // least one of them. The points are not compared at the top level. A player who has changed
  // clubs sees the new club's values at once.
  _shouldAnimate = _lastTeamValue == team.ClubId() && team.Level() >= _lastTierValue &&
                   (atTop || team.LevelCurrPoints() >= _lastSliderValue) &&
                   (team.Level() != _lastTierValue || team.LevelCurrPoints() != _lastSliderValue);
  // With a replay to come the slider starts at the old values, so the gain is not given away
  // before the panel has focus.
  if (_shouldAnimate) {
    FillSliderValues(_lastTierValue, _lastSliderValue);
  } else {
    FillSliderValues(team.Level(), team.LevelCurrPoints());
  }
}

void TeamChestV2MainPanelFiller::FillSliderValues(int currentTier, int currentPoints) {
  if (!_chestStatus || !_context) return;
  if (slider) {
    // The upper end is at least 1, so a club with no maximum does not give the slider an empty
    // range.
    slider->SetRange(0, static_cast<float>(std::max(1, _chestStatus->Team().LevelMaxPoints())));
    slider->SetValueWithoutNotify(static_cast<float>(currentPoints));
  }
  FillOnlyTiers(tierTextLeft, tierIconLeft, currentTier, true, tierTextRight, tierIconRight);
}

// Draws the level on the left and, if asked, the one after it on the right. The completed block
// has a single level, so its callers pass false and empty handles.
void TeamChestV2MainPanelFiller::FillOnlyTiers(Handle<Text> leftText, Handle<Image> leftIcon,
                                               int currentTier, bool shouldFillSecond,
                                               Handle<Text> rightText, Handle<Image> rightIcon) {
  if (!_context || !_chestStatus) return;
  SetLevelLook(*_context, currentTier, leftText, leftIcon);
  if (!shouldFillSecond || !rightText || !rightIcon) return;
  const auto next = _chestStatus->Config().NextLevelConfig(currentTier);
  SetLevelLook(*_context, next ? next->level : 1, rightText, rightIcon);
}

void TeamChestV2MainPanelFiller::OnFocus(bool entering) {
  if (!entering || !_chestStatus || !_shouldAnimate) return;
  // Cleared before the replay starts, so that a second focus does not run it again.
  _shouldAnimate = false;
  Replay().Forget();
}

// Runs the slider from the stored level and points to the present ones: one full segment for each
// level passed, a last segment within the final level, and a cross-fade to the completed block at
// the top.
Task<> TeamChestV2MainPanelFiller::Replay() {
  // A copy, because a context update during the waits may replace the kept status while the later
  // steps still need matching numbers.
  const auto status = *_chestStatus;
  const auto& team = status.Team();
  const auto& config = status.Config();
  const auto top = config.LastLevel();
  const bool isLastTier = top && team.Level() == top->level;
  int leftTier = _lastTierValue;
  // Stops at the club's level, or one short of the top, whose segment is drawn after the loop.
  // From stored level 3 to a top of 5, only the step from 3 to 4 runs here and leftTier ends at 4.
  // Without a top level no step runs.
  for (int i = _lastTierValue; i != team.Level() && top && top->level != i + 1; ++i) {
    if (slider) {
      slider->SetRange(0, static_cast<float>(std::max(1, config.GetLevelMaxValue(leftTier + 1))));
      // Only the first segment starts from the stored points; each later one begins a new level at
      // zero.
      slider->SetValueWithoutNotify(
          leftTier == _lastTierValue ? static_cast<float>(_lastSliderValue) : 0);
      tween::SliderValue(slider, static_cast<float>(config.GetLevelMaxValue(i + 1)),
                         kSegmentSeconds);
    }
    co_await Delay(kSegmentSeconds);
    if (tierIconRight) tween::Scale(tierIconRight, 1.2f, kPulseSeconds);
    co_await Delay(kPulseSeconds);
    ++leftTier;
    // Redrawn while the right icon is still enlarged, so the change of level falls on the peak of
    // the pulse.
    FillOnlyTiers(tierTextLeft, tierIconLeft, leftTier, true, tierTextRight, tierIconRight);
    if (tierIconRight) tween::Scale(tierIconRight, 1.0f, kPulseSeconds);
  }
  if (slider) {
    // At the top level the slider runs to the full points of that level's configuration, whatever
    // the club's current count is.
    const int max = isLastTier ? top->points : team.LevelMaxPoints();
    slider->SetRange(0, static_cast<float>(std::max(1, max)));
    slider->SetValueWithoutNotify(leftTier == _lastTierValue ? static_cast<float>(_lastSliderValue)
                                                             : 0);
    tween::SliderValue(slider,
                       static_cast<float>(isLastTier ? top->points : team.LevelCurrPoints()),
                       kSegmentSeconds);
  }
  co_await Delay(kSegmentSeconds);
  // A full bar pulses the right icon just as a passed level does in the loop.
  if (team.LevelCurrPoints() >= team.LevelMaxPoints() && tierIconRight) {
    tween::Scale(tierIconRight, 1.2f, kPulseSeconds);
    co_await Delay(kPulseSeconds);
    tween::Scale(tierIconRight, 1.0f, kPulseSeconds);
  }
  // The completed block must be shown and filled before its group fades in. The wait matches the
  // fades, so FinalState does not cut them short.
  if (isLastTier) {
    Show(maxProgress, true);
    FillOnlyTiers(completedTierText, completedTierIcon, team.Level(), false, {}, {});
    if (groupCompleted) tween::Fade(groupCompleted, 1, 1);
    if (groupInProgress) tween::Fade(groupInProgress, 0, 1);
    co_await Delay(1.0);
  }
  FinalState(isLastTier);
}

// Sets the resting look outright, whatever the tweens reached. It reads the kept status, not the
// replay's copy, so points that arrived meanwhile are shown.
void TeamChestV2MainPanelFiller::FinalState(bool isLastTier) {
  if (!_chestStatus) return;
  FillSliderValues(_chestStatus->Team().Level(), _chestStatus->Team().LevelCurrPoints());
  if (tierIconRight) tierIconRight->GetNode().SetLocalScale({1, 1});
  SetAlpha(groupCompleted, isLastTier ? 1 : 0);
  SetAlpha(groupInProgress, isLastTier ? 0 : 1);
  Show(inProgress, !isLastTier);
  Show(maxProgress, isLastTier);
}

void TeamChestV2MainPanelFiller::ContextUpdateHandler(
    const Ref<navigation::IPanelContext>& context) {
  const auto chest = context.As<TeamChestContext>();
  // A context of another type leaves the kept one in place, and the checks below then judge that
  // one.
  if (chest) _context = chest;
  const bool available =
      _context && _context->TeamChestV2Status && _context->TeamChestV2Status->EventAvailable();
  if (available) {
    const auto& events = _context->TeamChestV2Status->EventData();
    const auto phase = events.GetEventStatus(UtcNow());
    // The panel has content only while the event is active or its chest can be collected. In any
    // other phase, as without an event, it closes itself.
    if (phase == TeamChestPhase::Active || phase == TeamChestPhase::Ended ||
        events.IsInRedeemTime()) {
      CustomFill();
      return;
    }
  }
  Leave().Forget();
}

Task<> TeamChestV2MainPanelFiller::Leave() {
  const auto navigator = ServiceLocator::Navigator();
  // A popup over the panel, such as its information's, would take a plain Back for itself and
  // leave the panel on an event that has ended.
  while (navigator->IsOpen(kTeamChestMainPanel) && navigator->CurrentPanel != kTeamChestMainPanel) {
    const std::string above = navigator->CurrentPanel;
    co_await Settled(navigator->Back());
    // If Back left the same panel on top, another try could loop forever, so the closing is given
    // up.
    if (navigator->CurrentPanel == above) co_return;
  }
  co_await Settled(navigator->BackFrom(kTeamChestMainPanel));
}

// A booster already owned is answered first, then the time for redeeming, in which none is sold.
// Only after both does the purchase popup open, with the panel's context for its price.
void TeamChestV2MainPanelFiller::OnBoosterClick() {
  if (!_chestStatus || !_chestStatus->EventAvailable()) return;
  if (_chestStatus->Player().booster) {
    if (boosterGotBalloon) Flash(boosterGotBalloon).Forget();
    return;
  }
  if (_chestStatus->EventData().IsInRedeemTime()) {
    if (boosterRedeemBalloon) Flash(boosterRedeemBalloon).Forget();
    return;
  }
  ServiceLocator::Navigator()->Open(kTeamChestBoosterPopup, _context).Forget();
}

void TeamChestV2MainPanelFiller::OnRedeemClick() { Controller().RedeemTeamChestV2(); }

void TeamChestV2MainPanelFiller::OnInfoClick() {
  ServiceLocator::Navigator()->Open(kTeamChestInfoPopup).Forget();
}

// The club's button.

void TeamChestV2ButtonFiller::OnEnable() {
  Shared<TeamChestController>().OnContextUpdated.Subscribe(this, &TeamChestV2ButtonFiller::Fill);
  // At the end of each countdown the button turns to the chest's next phase.
  for (const auto& timer : {startingTimer, activeTimer, endingTimer}) {
    if (timer) timer->OnEndTimer.Subscribe(this, &TeamChestV2ButtonFiller::OnCountdownEnded);
  }
  // The subscription comes first, so an update announced while the load is waiting also reaches
  // the button.
  Load().Forget();
}

void TeamChestV2ButtonFiller::OnDisable() {
  Shared<TeamChestController>().OnContextUpdated.Unsubscribe(this, &TeamChestV2ButtonFiller::Fill);
  for (const auto& timer : {startingTimer, activeTimer, endingTimer}) {
    if (timer) timer->OnEndTimer.Unsubscribe(this);
  }
}

namespace {

/// A week's chest whose windows have all closed: the next one is another event, read afresh.
bool IsOver(const Ref<navigation::IPanelContext>& context) {
  const auto chest = context.As<TeamChestContext>();
  if (!chest || !chest->TeamChestV2Status || !chest->TeamChestV2Status->EventAvailable()) {
    return false;
  }
  const auto& events = chest->TeamChestV2Status->EventData();
  // The test against the end of the active window matters because a phase of None could otherwise
  // also be an event that has not begun.
  return events.GetEventStatus(UtcNow()) == TeamChestPhase::None && !events.IsInRedeemTime() &&
         UtcNow() > events.ActiveEndTime();
}

/// An answer that the player's club has no chest: one may have begun since (a new week, the clock
/// set back over a settled week and on again).
bool HoldsNoChest(const Ref<TeamChestContext>& chest) {
  return chest && (!chest->TeamChestV2Status || !chest->TeamChestV2Status->EventAvailable());
}

/// A member under the threshold has no chest to open, and is told what it took.
std::string ToRedeemText(const TeamChestV2Status& status) {
  const int threshold = status.Player().playerRedeemThreshold;
  const auto mine = status.Team().MyEntry();
  // Reaching the threshold exactly is enough. With a threshold of 100, a member at 80 reads the
  // "under 100 points" text, and so does a player with no entry in the team.
  if (mine && mine->points >= threshold) {
    return Localization::TextOr("TeamChest_ToRedeem", "Da aprire");
  }
  return Format(Culture::Current(),
                Localization::TextOr("TeamChest_UnderThreshold", "Sotto i {0} punti"), threshold);
}

}  // namespace

void TeamChestV2ButtonFiller::OnCountdownEnded() {
  // An event that is over needs a new context. Otherwise the kept one already holds the dates of
  // the next phase, and a redraw picks its block and countdown.
  if (shown_ && IsOver(shown_)) {
    Load().Forget();
  } else if (shown_) {
    CustomFill(*shown_);
  }
}

Task<> TeamChestV2ButtonFiller::Load() {
  auto& controller = Shared<TeamChestController>();
  // Each visit to the club asks again after a kept "no chest", which has no time of its own to end.
  if (HoldsNoChest(controller.cachedContext)) controller.InvalidateCachedContext();
  auto context = co_await Settled(controller.GetContext({}));
  // Asks afresh just once. If the second answer is over as well it is shown as it is, so the load
  // cannot repeat without end.
  if (context && IsOver(context.Value())) {
    controller.InvalidateCachedContext();
    context = co_await Settled(controller.GetContext({}));
  }
  if (context) Fill(context.Value());
}

void TeamChestV2ButtonFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto chest = context.As<TeamChestContext>();
  if (!chest) return;
  // Kept for the end of a countdown, which brings no context of its own.
  shown_ = chest;
  CustomFill(*chest);
}

// Chooses among three states in order: maintenance, an available event, and no event. Each branch
// also hides the other two blocks, so nothing stays from an earlier fill.
void TeamChestV2ButtonFiller::CustomFill(const TeamChestContext& context) {
  const auto& blocks = context.ClubsConfig ? context.ClubsConfig->deactivatedBlocks
                                           : Optional<clubs::DeactivatedBlocks>();
  if (blocks && blocks->ChestTeam()) {
    Show(maintenanceEvent, true);
    Show(eventAvailable, false);
    Show(noEventAvailable, false);
    return;
  }
  Show(maintenanceEvent, false);
  if (context.TeamChestV2Status && context.TeamChestV2Status->EventAvailable()) {
    const auto& status = *context.TeamChestV2Status;
    const auto& events = status.EventData();
    Show(eventAvailable, true);
    Show(noEventAvailable, false);
    const auto phase = events.GetEventStatus(UtcNow());
    // Runs on every fill with an available event, whatever its phase, and not under maintenance,
    // which has returned by now.
    Shared<TeamChestController>().MarkEventSeen();
    const bool ending = phase == TeamChestPhase::Ended || events.IsInRedeemTime();
    Show(startingContainer, phase == TeamChestPhase::Upcoming);
    Show(activeContainer, phase == TeamChestPhase::Active);
    Show(endingContainer, ending);
    Show(shiny, ending);
    if (phase == TeamChestPhase::Upcoming)
      return CountDown(startingTimer, events.ActiveStartTime());
    if (phase == TeamChestPhase::Active) {
      CountDown(activeTimer, events.ActiveEndTime());
      if (levelText) levelText->SetText(LevelText(status));
      SetLevelLook(context, status.Team().Level(), tierText, tierImage);
      return;
    }
    // Outside the three phases the containers above are all hidden, and no countdown is started.
    if (!ending) return;
    CountDown(endingTimer, events.MaxRedeemTime());
    Show(toRedeemText, !status.Player().redeemed);
    if (toRedeemText) {
      if (const auto label = toRedeemText.Get<Text>()) label->SetText(ToRedeemText(status));
    }
    Show(redeemedText, status.Player().redeemed);
    return;
  }
  Show(eventAvailable, false);
  Show(noEventAvailable, true);
  const auto me = data::CurrentUser();
  const std::string division = me ? me->Team().Division() : std::string();
  // A club in an allowed division is only waiting for an event, so it gets a different message
  // from one that must first climb to the lowest allowed division.
  if (context.TeamChestConfig && context.TeamChestConfig->IsDivisionAllowed(division)) {
    Show(highDivisionContainer, true);
    Show(lowDivisionContainer, false);
    return;
  }
  Show(highDivisionContainer, false);
  Show(lowDivisionContainer, true);
  const std::string lowest =
      context.TeamChestConfig ? context.TeamChestConfig->minDivisionAllowed : std::string();
  const auto entry = context.divisionGraphics ? (*context.divisionGraphics)[lowest] : std::nullopt;
  // The crest is hidden when the division has no graphics, and the text below is then left as it
  // was. With graphics but no division entry, the crest stays and the text is hidden.
  if (minDivisionCrest) minDivisionCrest->GetNode().SetActive(entry.HasValue());
  if (!entry) return;
  if (minDivisionCrest) minDivisionCrest->SetSprite(entry->crest);
  const auto named =
      context.DivisionConfig ? context.DivisionConfig->DivisionConfig(lowest) : std::nullopt;
  if (!minDivisionText) return;
  minDivisionText->GetNode().SetActive(named.HasValue());
  if (!named) return;
  minDivisionText->SetText(
      Format(Culture::Current(),
             Localization::TextOr("TeamChest_TeamMain_MinDivision", "Si sblocca salendo in {0}"),
             named->Name()));
}

void TeamChestV2ButtonFiller::OnClick() { Shared<TeamChestController>().TryOpenTeamChestPanel(); }

// The popups.

void TeamChestV2InfoPointFiller::Fill(int points, const List<data::ConfigPoints>& configs) {
  // Objectives are added to the container and never removed here, so a second fill would list them
  // twice.
  if (filled) return;
  filled = true;
  if (pointsSubLabel) {
    pointsSubLabel->SetText(points > 1
                                ? Localization::TextOr("TeamChest_InfoLabel_PointsLabel", "punti")
                                : Localization::TextOr("TeamChest_InfoLabel_PointLabel", "punto"));
  }
  if (pointsLabel) pointsLabel->SetText(ToText(points));
  if (!objectiveContainer || !objectivePrefab) return;
  for (const auto& entry : configs) {
    // The key is its own fallback, so an objective without a translation still shows something.
    Instantiate<TeamChestV2InfoObjectiveFiller>(objectivePrefab, objectiveContainer, "Objective")
        ->Fill(Localization::TextOr(entry.leanKey, entry.leanKey));
  }
}

void TeamChestV2InfoObjectiveFiller::Fill(const std::string& label) {
  if (text) text->SetText(label);
}

// Gives each filler one distinct point value, highest first, with the objectives worth that much.
// Entries of 5, 2, 5 and 1 fill three of them: 5 with two objectives, then 2, then 1.
void TeamChestV2InfoPopupFiller::Fill() {
  const auto config =
      data::RemoteConfig() ? data::RemoteConfig()->SyncTeamChestV2Config() : nullptr;
  List<int> values;
  if (config) {
    for (const auto& entry : config->configPoints) {
      if (!values.Contains(entry.points)) values.Add(entry.points);
    }
  }
  values = values.OrderByDescending([](int value) { return value; });
  for (int i = 0; i < pointsFiller.Count(); ++i) {
    if (!pointsFiller[i]) continue;
    // Spare fillers are hidden. Without a configuration the values are empty, so every filler ends
    // here and the configuration is not read below.
    if (i >= values.Count()) {
      pointsFiller[i]->GetNode().SetActive(false);
      continue;
    }
    // Filled before it is made active, so it does not appear with the layout's own text.
    pointsFiller[i]->Fill(
        values[i], config->configPoints.Where(
                       [&](const data::ConfigPoints& entry) { return entry.points == values[i]; }));
    pointsFiller[i]->GetNode().SetActive(true);
  }
}

void TeamChestV2BoosterPopupFiller::Fill(Ref<TeamChestContext> context) {
  if (context && context->TeamChestConfig && priceSetter) {
    priceSetter->Refresh(context->TeamChestConfig->boosterShortcode).Forget();
  }
}

void TeamChestV2BoosterPopupFiller::Buy() {
  Shared<TeamChestController>().PurchaseBooster().Forget();
}

bool TeamChestV2FTUECondition::Evaluate() {
  const auto config =
      data::RemoteConfig() ? data::RemoteConfig()->SyncTeamChestV2Config() : nullptr;
  const auto me = data::CurrentUser();
  // The cheap checks come first, and a missing configuration or user answers false before anything
  // is read from it.
  return config && me && config->IsDivisionAllowed(me->Team().Division()) &&
         Shared<TeamChestController>().IsTeamEventAvailable();
}

// The points won.

void TeamChestV2PointsAnimationFiller::OnEnable() {
  if (const auto controller = ServiceLocator::TeamChestV2PointsAnimationController()) {
    controller->onTeamChestPointsGained.Subscribe(
        this, &TeamChestV2PointsAnimationFiller::OnTeamChestPointsGained);
  }
}

void TeamChestV2PointsAnimationFiller::OnDisable() {
  if (const auto controller = ServiceLocator::TeamChestV2PointsAnimationController()) {
    controller->onTeamChestPointsGained.Unsubscribe(
        this, &TeamChestV2PointsAnimationFiller::OnTeamChestPointsGained);
  }
}

void TeamChestV2PointsAnimationFiller::OnTeamChestPointsGained(
    const cloud::TeamChestV2Points& score) {
  currentScore = score;
  Show(booster, score.booster);
  const auto config =
      data::RemoteConfig() ? data::RemoteConfig()->SyncTeamChestV2Config() : nullptr;
  // A missing configuration or a multiplier under 1 counts as 1, which keeps the division below
  // away from zero. A fraction is dropped, so 2.5 counts as 2.
  const int multiplier =
      config && config->boosterMultiplier >= 1 ? static_cast<int>(config->boosterMultiplier) : 1;
  // Boosted points arrive already multiplied, so the counter first shows them without the booster.
  // With 30 points and a multiplier of 2 it reads "+15", and Play raises it to "+30".
  if (pointCounter)
    pointCounter->SetText(Format("+{0}", score.booster ? score.points / multiplier : score.points));
  // The row keeps the room it takes once shown, so that nothing moves under a finger as it goes.
  if (const auto element = GetNode().Get<LayoutElement>()) element->SetIgnoreLayout(false);
  if (animator) animator->SetBool("Show", true);
  OnElementShown();
}

void TeamChestV2PointsAnimationFiller::OnElementShown() {
  if (currentScore) Play().Forget();
}

Task<> TeamChestV2PointsAnimationFiller::Play() {
  // A copy, so that a new gain arriving during the waits does not change the number this run
  // shows.
  const auto score = *currentScore;
  if (score.booster) {
    co_await Delay(pauseBeforeCounter);
    if (pointCounter) pointCounter->SetText(Format("+{0}", score.points));
    // A negative pause from the settings counts as none.
    co_await Delay(std::max(0.0, pauseAfterCounter));
  } else {
    // Without a booster the number does not change, so the row just stays long enough to be read.
    co_await Delay(minTimeAfterEnter);
  }
  if (animator) animator->SetBool("Show", false);
}

}  // namespace tresk::competitions
