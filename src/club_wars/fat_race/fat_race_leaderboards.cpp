/*
 * Fills and animates the race's two lists, its balloons and its prize popup. A clubs' leaderboard
 * enters the scroller, which works out one score range for all rows, then either redraws the
 * visible rows or marks itself dirty so that LateUpdate reloads the list and scrolls to the
 * player's club. Each row turns its score into a slider value, and the track runner listens to
 * that slider to move Bob. Taps on a row open a balloon through the navigator, with a context that
 * the balloon's filler reads back. The members' list runs beside this and slips a threshold bar in
 * among its rows.
 */
#include "club_wars/fat_race/fat_race_leaderboards.h"

#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/gems/gems.h"
#include "club_wars/leaderboard_bar.h"
#include "clubs/emblems/emblem_filler.h"
#include "data/prizes/extended_prize.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"

namespace tresk::club_wars {
namespace {

std::string ClubId() {
  const auto user = data::CurrentUser();
  return user ? user->Team().id : std::string();
}

// Gives an empty id for an entry without a club, so two such entries count as equal when
// leaderboards are compared.
std::string ClubIdOf(const events::TeamLeaderboardEntry& entry) {
  return entry.team ? entry.team->ID() : std::string();
}

// Zero while there is no config, so that no club ranked 1 or lower down shows a chest or opens a
// prize balloon.
int PrizeCount() {
  const auto config = CurrentFatRaceConfig();
  return config ? config->prizeCount : 0;
}

// Places start at 1; anything below has no place yet and shows a dash.
std::string RankText(int rank) {
  return rank < 1 ? std::string("-") : ui::CoreMotraFormatter::FormatNumber(rank);
}

}  // namespace

List<Ref<data::IExtendedPrize>> VisibleRacePrizes(const List<Ref<data::IExtendedPrize>>& prizes) {
  const auto gems = CurrentGemsConfig();
  // The full list passes only when the gems config is there and allows it; a missing config hides
  // the wallet's widening too.
  if (gems && gems->IsWalletExpansionPrizeVisible()) return prizes;
  return prizes.Where([](const Ref<data::IExtendedPrize>& prize) {
    return prize->Type() != "GemsWalletExpansion";
  });
}

// A club's row.

void FatRaceTrackRunner::OnEnable() {
  if (!slider) return;
  changed_ = slider->onValueChanged.Subscribe(this, &FatRaceTrackRunner::Place);
  // The subscription tells only of later changes, so the runner is placed once from the value the
  // slider already has.
  Place(slider->Value());
}

void FatRaceTrackRunner::OnDisable() { changed_.Cancel(); }

// The value passed in is ignored: the place comes from the slider itself, so that its range counts
// as well as its value.
void FatRaceTrackRunner::Place(float) {
  if (!slider || !runner) return;
  // When the range is empty, as with no scores at all, there is nothing to divide by and the
  // runner stays at the left end.
  const float share = slider->MaxValue() > slider->MinValue() ? slider->NormalizedValue() : 0;
  const Vector2 at = runner.AnchoredPosition();
  // With left 0, right 296, a range of 200 to 1000 and a score of 600, the share is 0.5 and x
  // becomes 148. The height is kept as it was.
  runner.SetAnchoredPosition({left + (right - left) * share, at.y});
}

void FatRaceTeamLeaderboardScrollElement::Fill(const events::TeamLeaderboardEntry& entry,
                                               Ref<FatRaceScoreRange> range, bool alternate,
                                               bool isMe) {
  _currentEntry = entry;
  // The row holds the scroller's own range object, not a copy, so a range written later by Refresh
  // is seen at the next redraw.
  _currentRange = std::move(range);
  _alternate = alternate;
  _isMe = isMe;
  RefreshCellView();
}

void FatRaceTeamLeaderboardScrollElement::RefreshCellView() {
  // An entry without a club changes nothing, and the row keeps what it showed before.
  if (!_currentEntry.team) return;
  const auto& entry = _currentEntry;
  Show(background, _alternate);
  Show(highlight, _isMe);
  Show(isMeBackground, _isMe);
  Show(othersBackground, !_isMe);
  if (!_isMe && bobAnimator) bobAnimator->SetTrigger("GoToIdle");
  if (elementAnimator) elementAnimator->SetBool("Highlighted", _isMe);
  if (rank) rank->SetText(RankText(entry.rank));
  if (emblem) emblem->Fill(*entry.team);
  if (tShirt && teamEmblemIcons) {
    const auto& logo = entry.team->Logo();
    tShirt->color = (teamEmblemIcons->GetBgColorByName(logo ? logo->bgColor : std::string()));
  }
  // A rank with an icon of its own shows that icon in place of its number; the two are never shown
  // together.
  const bool hasSprite = rankIcons.Exists(ToText(entry.rank));
  if (rankImage) {
    rankImage->GetNode().SetActive(hasSprite);
    if (hasSprite) rankImage->SetSprite(rankIcons[ToText(entry.rank)]);
  }
  if (rank) rank->GetNode().SetActive(!hasSprite);
  const FatRaceScoreRange range = _currentRange ? *_currentRange : FatRaceScoreRange{};
  const float value = static_cast<float>(entry.score);
  if (slider) {
    // The range goes in first, so that the score is set against the new bounds. The value is then
    // set silently and announced by hand, which makes the track runner move even when the score is
    // the same and only the range has changed.
    slider->SetRange(static_cast<float>(range.min), static_cast<float>(range.max));
    slider->SetValueWithoutNotify(value);
    slider->onValueChanged.Raise(value);
  }
  Show(chestContainer, entry.rank <= PrizeCount());
  bool left = false;
  // The score's balloon stands on Bob's right near the start and moves to his left further on.
  // With a range of 0 to 1000 and a limit of 0.2, a score of 200 stays on the right and 300 goes
  // to the left. A highest score of 0 is kept out of the division.
  if (!(value == range.min && value == range.max) && range.max != 0) {
    left = (value - static_cast<float>(range.min)) / static_cast<float>(range.max) >
           balloonChangeLimit;
  }
  const std::string score = ui::CoreMotraFormatter::FormatNumber(entry.score);
  Show(balloonSX, left);
  Show(balloonDX, !left);
  if (balloonSXText) balloonSXText->SetText(score);
  if (balloonDXText) balloonDXText->SetText(score);
}

// One hop. The landscape gets its walking speed here, and is halted again by BobStop when the
// animator leaves the step.
void FatRaceTeamLeaderboardScrollElement::StepMyBob() {
  if (bobAnimator) bobAnimator->SetTrigger("Step");
  if (landscapeAnimator) {
    landscapeAnimator->SetTrigger("Step");
    landscapeAnimator->SetFloat("Speed", walkSpeed);
  }
}

void FatRaceTeamLeaderboardScrollElement::RunMyBob() {
  if (bobAnimator) {
    bobAnimator->SetTrigger("RunCycle");
    // A stop left over from an earlier run would otherwise end the new one as soon as it began.
    bobAnimator->ResetTrigger("StopRunCycle");
  }
  // No speed is set here: the running state sets it through BobRunning when Bob enters it.
  if (landscapeAnimator) landscapeAnimator->SetTrigger("Step");
}

void FatRaceTeamLeaderboardScrollElement::StopBob() {
  if (bobAnimator) bobAnimator->SetTrigger("StopRunCycle");
}

void FatRaceTeamLeaderboardScrollElement::OpenTeamBalloon() {
  if (!emblem || !_currentEntry.team) return;
  auto inner = MakeRef<FatRaceBalloonContext>();
  // Setting the name is what makes the balloon show a club rather than prizes, since its filler
  // decides by whether the name is empty.
  inner->teamName = _currentEntry.team->Name();
  ServiceLocator::Navigator()
      ->Open(kFatRaceBalloonPanel, MakeRef<navigation::BalloonPanelContext>(
                                       emblem->GetNode(), Vector2(0, 1),
                                       Optional<navigation::BalloonPanelContext::BalloonAxis>(),
                                       Node(), Optional<Vector2>(Vector2(85, 0)), inner))
      .Forget();
}

void FatRaceTeamLeaderboardScrollElement::OpenPrizePreview() { PrizePreview().Forget(); }

Task<> FatRaceTeamLeaderboardScrollElement::PrizePreview() {
  // Copied before the wait below, because the row may be given another club while the previews are
  // being fetched.
  const int rank = _currentEntry.rank;
  if (rank > PrizeCount() || !chestContainer) co_return;
  const auto previews = co_await Shared<FatRaceController>().GetPrizePreviews();
  const auto preview =
      previews.Find([&](const FatRacePrizePreview& entry) { return entry.rank == rank; });
  // A rank with no preview opens no balloon.
  if (!preview) co_return;
  auto inner = MakeRef<FatRaceBalloonContext>();
  inner->prizes = preview->Prizes();
  ServiceLocator::Navigator()
      ->Open(kFatRaceBalloonPanel, MakeRef<navigation::BalloonPanelContext>(
                                       chestContainer, Vector2(1, 0),
                                       Optional<navigation::BalloonPanelContext::BalloonAxis>(),
                                       Node(), Optional<Vector2>(Vector2(-15, 0)), inner))
      .Forget();
}

// The clubs' list.

void FatRaceTeamLeaderboardScroller::Awake() {
  if (!scroller) return;
  scroller->SetSource(Handle<IListSource>(this));
  // Remembers where the player has scrolled to, so that a reload in LateUpdate can start from the
  // same place.
  scroller->onScrolled.Subscribe(this, [this](float) {
    if (scroller) _lastPosition = scroller->NormalizedScrollPosition();
  });
}

// Compares the clubs and their order, not their scores. A club going from 50 to 60 points while
// still first leaves the lists equal; two clubs trading places does not.
bool FatRaceTeamLeaderboardScroller::LeaderboardsEqual(
    const List<events::TeamLeaderboardEntry>& l1, const List<events::TeamLeaderboardEntry>& l2) {
  if (l1.Count() != l2.Count()) return false;
  for (int i = 0; i < l1.Count(); ++i) {
    if (ClubIdOf(l1[i]) != ClubIdOf(l2[i])) return false;
  }
  return true;
}

void FatRaceTeamLeaderboardScroller::FIll(const List<events::TeamLeaderboardEntry>& leaderboard) {
  // Must come before Refresh, which overwrites the old list this compares against. The first
  // leaderboard has nothing to compare with and always causes a reload.
  if (!_leaderboard || !LeaderboardsEqual(*_leaderboard, leaderboard)) _dirty = true;
  Refresh(leaderboard);
}

// Takes the new scores and works out the range again without asking for a reload itself.
void FatRaceTeamLeaderboardScroller::Refresh(
    const List<events::TeamLeaderboardEntry>& leaderboard) {
  _leaderboard = List<events::TeamLeaderboardEntry>(leaderboard);
  FatRaceScoreRange range;
  const auto config = CurrentFatRaceConfig();
  if (!leaderboard.IsEmpty()) {
    // Relies on the list being sorted from the highest score down, as the ends are read without a
    // search. Scores too large for an int are held at its limit.
    range.max = SaturateToInt<int>(leaderboard[0].score);
    // The lowest score counts only once the round is full. With a round size of 10 and 6 clubs,
    // the range runs from 0 to the leader's score; with 10 clubs it starts at the last one's.
    if (config && leaderboard.Count() >= config->roundSize) {
      range.min = SaturateToInt<int>(leaderboard[leaderboard.Count() - 1].score);
    }
  }
  *_scoreRange = range;
  // The range just written is already shared with the rows. If a reload is due they are left
  // alone, since LateUpdate will fill them afresh.
  if (_dirty || !scroller) return;
  for (const auto& cell : scroller->ActiveCells()) {
    if (const auto row = cell.Cast<FatRaceTeamLeaderboardScrollElement>()) {
      // Only the entry changes; the striping and own-club flags stay as Fill set them, which holds
      // as long as the clubs keep their order.
      row->SetEntry(GetEntry(cell->DataIndex()));
    }
  }
  scroller->RefreshActiveCellViews();
}

void FatRaceTeamLeaderboardScroller::LateUpdate() {
  // However many leaderboards arrive within a frame, the list reloads once. Without a list view
  // the flag stays set and the reload waits.
  if (!_dirty || !scroller) return;
  _dirty = false;
  scroller->ReloadData(_lastPosition);
  const std::string club = ClubId();
  const int own = _leaderboard
                      ? _leaderboard->FindIndex([&](const events::TeamLeaderboardEntry& e) {
                          return ClubIdOf(e) == club;
                        })
                      : -1;
  // A player whose club is not in the round stays at the restored position.
  if (own >= 0) {
    scroller->JumpToDataIndex(own, {.scrollerOffset = 0.5f,
                                    .cellOffset = 0.5f,
                                    .seconds = scrollAnimationTime,
                                    .ease = Ease::InOutSine});
  }
}

Handle<ListCell> FatRaceTeamLeaderboardScroller::GetCellView(ListView& view, int dataIndex) {
  const auto cell = view.GetCellView<FatRaceTeamLeaderboardScrollElement>(elementPrefab);
  const auto entry = GetEntry(dataIndex);
  // The own-club test asks for a real club first, so that an empty entry is not taken for the
  // player's when the player has no club id.
  cell->Fill(entry, _scoreRange, dataIndex % 2 == 0,
             entry.team.HasValue() && ClubIdOf(entry) == ClubId());
  return cell;
}

// Any index outside the list, or any call before the first leaderboard, gives the empty entry
// instead of failing.
events::TeamLeaderboardEntry FatRaceTeamLeaderboardScroller::GetEntry(int idx) const {
  if (!_leaderboard || !_leaderboard->HasIndex(idx)) return emptyEntry;
  return (*_leaderboard)[idx];
}

// Looks only through the rows now on screen. When the player's club is scrolled out of view the
// handle is empty, and the three Bob calls below do nothing.
Handle<FatRaceTeamLeaderboardScrollElement> FatRaceTeamLeaderboardScroller::GetMyEntry() const {
  if (!scroller) return {};
  const std::string club = ClubId();
  for (const auto& cell : scroller->ActiveCells()) {
    const auto row = cell.Cast<FatRaceTeamLeaderboardScrollElement>();
    if (row && ClubIdOf(row->Entry()) == club) return row;
  }
  return {};
}

void FatRaceTeamLeaderboardScroller::StepMyBob() {
  if (const auto mine = GetMyEntry()) mine->StepMyBob();
}

void FatRaceTeamLeaderboardScroller::RunMyBob() {
  if (const auto mine = GetMyEntry()) mine->RunMyBob();
}

void FatRaceTeamLeaderboardScroller::StopBobRun() {
  if (const auto mine = GetMyEntry()) mine->StopBob();
}

// The landscape.

void FatRaceSkyGradient::SetColors(Color top, Color bottom) {
  if (topFade) topFade->color = top;
  if (bottomFill) bottomFill->color = bottom;
}

void FatRaceTeamLeaderboardScrollElementSkinUIHandler::InternalFill() {
  const auto skin = RaceSkin();
  // With no skin the row keeps the pictures it was built with.
  if (!skin) return;
  if (sky) sky->SetColors(skin->skyColor1, skin->skyColor2);
  const auto paint = [](const Handle<Image>& image, const Ref<Sprite>& sprite) {
    // A skin may lack some pictures; for those the image keeps its present one.
    if (image && sprite) image->SetSprite(sprite);
  };
  paint(meGround, skin->groundSprite);
  paint(othersGround, skin->groundSprite);
  paint(hillsA, skin->hills);
  paint(hillsB, skin->hills);
  for (const auto& image : flowers) paint(image, skin->flower);
  for (const auto& image : trees) paint(image, skin->tree);
  for (const auto& image : skyLineA) paint(image, skin->cityA);
  for (const auto& image : skyLineB) paint(image, skin->cityB);
}

// Halts the scenery only, leaving Bob's pending triggers as they are.
void BobSyncLandscape::BobStop() {
  if (landscapeAnimator) landscapeAnimator->SetFloat("Speed", 0);
}

void BobSyncLandscape::BobIdle() {
  if (!landscapeAnimator) return;
  landscapeAnimator->SetFloat("Speed", 0);
  if (bobAnimator) {
    // Requests for a run or a step still waiting are dropped, so that coming to rest does not set
    // him off again.
    bobAnimator->ResetTrigger("RunCycle");
    bobAnimator->ResetTrigger("Step");
  }
}

void BobSyncLandscape::BobWalking() {
  // The pace is read from the row, which keeps the walking and running speeds in one place.
  if (landscapeAnimator && filler) landscapeAnimator->SetFloat("Speed", filler->walkSpeed);
}

void BobSyncLandscape::BobRunning() {
  if (landscapeAnimator && filler) landscapeAnimator->SetFloat("Speed", filler->runSpeed);
}

// The members' list.

void FatRacePlayerLeaderboardScrollElement::Fill(const FatRacePlayerEntry& row, bool alternate,
                                                 bool highlight) {
  BasePlayerScrollElement::Fill(row.user, alternate, highlight);
  if (rank) rank->SetText(RankText(row.rank));
  if (score) {
    // A negative score stands for none and shows dashes, while 0 is a real score and shows as a
    // number.
    score->SetText(row.score < 0 ? std::string("--")
                                 : ui::CoreMotraFormatter::FormatNumber(row.score));
  }
  Show(partecipating, !row.excluded);
  Show(notPartecipating, row.excluded);
}

void FatRacePlayerLeaderboardBar::Fill() {
  if (!text) return;
  text->SetText(Format(Localization::TextOr("FatRace_Redeem_Thresold",
                                            "Dona {0} ingredienti per ottenere il premio!"),
                       Shared<FatRaceController>().PlayerRedeemThreshold()));
}

void FatRacePlayerLeaderboardScroller::Fill(List<FatRacePlayerEntry> rows) {
  // Asked of the members alone, before the bar is put in and before the rows are moved away, so
  // the bar's presence cannot hide the notice.
  if (noData) noData.SetActive(rows.IsEmpty());
  // Without a template for the bar the rows go in as they are, and no row is ever taken for one.
  data = bar.build ? WithBarRow(rows, Shared<FatRaceController>().PlayerRedeemThreshold())
                   : std::move(rows);
  dirty = true;
}

Handle<ListCell> FatRacePlayerLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  if (!data.HasIndex(dataIndex)) return {};
  if (IsBarRow(data[dataIndex])) {
    const auto cell = list.GetCellView<FatRacePlayerLeaderboardBar>(bar);
    cell->Fill();
    return cell;
  }
  return AbstractPlayerLeaderboardScroller::GetCellView(list, dataIndex);
}

float FatRacePlayerLeaderboardScroller::GetCellViewSize(ListView& list, int dataIndex) {
  // Must pick out the bar by the same test as GetCellView, or rows would be given the height of
  // the wrong kind.
  if (data.HasIndex(dataIndex) && IsBarRow(data[dataIndex])) return bar.size;
  return AbstractPlayerLeaderboardScroller::GetCellViewSize(list, dataIndex);
}

void FatRacePlayerLeaderboardScroller::FillCellView(const FatRacePlayerEntry& entry,
                                                    FatRacePlayerLeaderboardScrollElement& cellView,
                                                    bool alternate, bool highlight) {
  // The bar's entry is only a marker in the data and has no member to show.
  if (IsBarRow(entry)) return;
  cellView.Fill(entry, alternate, highlight);
}

// Balloons and the prize popup.

void FatRaceBalloonFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto around = context.As<navigation::BalloonPanelContext>();
  // The race's context may come wrapped in the balloon's or on its own; any other kind leaves the
  // panel untouched.
  const auto balloon =
      around ? around->Context.As<FatRaceBalloonContext>() : context.As<FatRaceBalloonContext>();
  if (!balloon) return;
  // An empty name means the balloon was opened for a rank's prizes. Each branch switches off the
  // other's part, as the panel is built with both.
  if (balloon->teamName.empty()) {
    if (teamNameBox) teamNameBox->GetNode().SetActive(false);
    if (prizeFiller) {
      prizeFiller->GetNode().SetActive(true);
      prizeFiller->Fill(VisibleRacePrizes(balloon->prizes), {}, true).Forget();
    }
    return;
  }
  if (prizeFiller) prizeFiller->GetNode().SetActive(false);
  if (teamNameBox) {
    teamNameBox->GetNode().SetActive(true);
    teamNameBox->SetText(ToUpper(balloon->teamName));
  }
}

void FatRaceBobPrizePreviewFiller::Fill(const FatRacePrizePreview& preview) {
  if (title) title->SetText(preview.Title());
  const auto prizes = preview.Prizes();
  ServiceLocator::Log()->Verbose(
      Format("Filling {1} with prizes {0}", prizes.Count(), preview.name));
  if (prizeFiller) prizeFiller->Fill(VisibleRacePrizes(prizes), {}, true).Forget();
}

void FatRaceBobPrizePopup::Fill(Ref<navigation::IPanelContext> context) {
  const auto state = context.As<FatRaceData>();
  // The popup needs the race's whole data as its context; anything else is logged and the present
  // content stays.
  if (!state) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  if (!sliderContent) return;
  // Clears the ranks of an earlier fill, which would otherwise be listed twice.
  sliderContent.DestroyChildren();
  for (const auto& preview : state->PrizePreviews) {
    ServiceLocator::Log()->Verbose(Format("Got prize {0}", preview.name));
    const Node cell =
        events::AbstractSkinUIHandler::InstantiatePrefab(prizeContainerPrefab, sliderContent);
    if (const auto filler = cell.Get<FatRaceBobPrizePreviewFiller>()) filler->Fill(preview);
  }
}

void FatRaceTutorialBobsController::BobTopGoToEat() {
  if (!bobTop) return;
  bobTop->SetBool("Eat", true);
  bobTop->SetBool("Tutorial", true);
}

void FatRaceTutorialBobsController::BobsStartRun() {
  if (bobOrange) bobOrange->SetBool("Run", true);
  if (bobGreen) bobGreen->SetBool("Run", true);
}

void FatRaceTutorialBobsController::BobsEndRun() {
  if (bobOrange) {
    // Set before the trigger, so that the orange Bob's win is already known when the end of the
    // game plays. The green one gets the trigger alone.
    bobOrange->SetBool("Win", true);
    bobOrange->SetTrigger("EndGame");
  }
  if (bobGreen) bobGreen->SetTrigger("EndGame");
}

}  // namespace tresk::club_wars
