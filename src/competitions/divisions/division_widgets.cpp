/*
 * Fills the widgets that draw a division: texts, markers and visibility are set at once, while
 * sprites wait for the shared division graphics in a coroutine. Fills pass downwards: the prison
 * fills its delta crest, which fills its crest. The medal works apart from these, hiding itself on
 * expiry and moving the club's name to make room, and ChampionshipVanity finds or builds one under
 * the place it is given.
 */
#include "competitions/divisions/division_widgets.h"

#include "competitions/divisions/team_division_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

// Empty without a user or a club, which OnEnable below tests for before it fills the crest.
std::string PlayerDivision() {
  const auto user = data::CurrentUser();
  return user && user->HasTeam() ? user->Team().Division() : "";
}

}  // namespace

std::string RoundDates(const backend::DateRange& range) {
  return Format(Culture::Current(),
                Localization::TextOr("Divisions_RoundDates", "{0:dd/MM} - {1:dd/MM}"),
                range.Start(), ui::LastDayOf(range.End()));
}

// The crest.

void DivisionCrestElementFiller::OnEnable() {
  if (autoFill && !PlayerDivision().empty()) Fill(PlayerDivision());
}

void DivisionCrestElementFiller::Fill(const std::string& divisionId) {
  // Set before the early return, so that asking again for the same crest still refreshes the light
  // after the player's club has changed division.
  if (mLight) mLight.SetActive(divisionId == PlayerDivision());
  if (divisionId == currentDivision_) return;
  cancel_.Cancel();
  const auto provider = ServiceLocator::DivisionsDataProvider();
  const auto data = provider ? provider->GetDivisionData(divisionId) : Ref<DivisionData>();
  if (!data) return;
  if (divisionText) divisionText->SetText(Text::Literal(data->Config.Name()));
  if (!crestImage) return;
  cancel_ = CancellationTokenSource();
  Load(divisionId, data, cancel_.Token()).Forget();
}

Task<> DivisionCrestElementFiller::Load(std::string divisionId, Ref<DivisionData> data,
                                        CancellationToken cancel) {
  const auto loaded = co_await Settled(LoadDivisionGraphics(cancel));
  // A failed load ends quietly. The current division is written only at the end, so the next Fill
  // with the same id tries again.
  if (!loaded || cancel.IsCancellationRequested()) co_return;
  const auto graphics = loaded.Value();
  if (const auto entry = (*graphics)[divisionId]; entry && crestImage) {
    crestImage->SetSprite(entry->crest);
  }
  if (uiShiny) {
    uiShiny.SetActive(divisionId == clubs::TeamDivisionGenericConfig::CHAMPIONSHIP_DIVISION);
    if (visibilityColor && crestImage) {
      const auto state = data->CurrentState();
      if (state == DivisionData::State::Active) crestImage->color = activeColor;
      if (state == DivisionData::State::Visible) crestImage->color = visibleColor;
    }
  }
  currentDivision_ = divisionId;
}

void DivisionCrestElementFiller::OpenDivisionChampions() {
  // Empty until a first load has finished, so a tap before then opens nothing.
  if (currentDivision_.empty()) return;
  ServiceLocator::Navigator()
      ->OpenWith(
          kDivisionChampionsPopup,
          MakeRef<navigation::GenericPanelContextProviderArgs<std::string>>(currentDivision_))
      .Forget();
}

// The delta crest.

void DivisionDeltaCrest::Fill(const std::string& division, int delta) {
  if (crestFiller) crestFiller->Fill(division);
  // Exactly one marker shows for a given delta: 2 lights up, -1 down and 0 same.
  if (deltaUp) deltaUp.SetActive(delta > 0);
  if (deltaDown) deltaDown.SetActive(delta < 0);
  if (deltaSame) deltaSame.SetActive(delta == 0);
}

// The medal.

void DivisionVanityFiller::Awake() {
  // Asked only when the name is known, because a call without it would store 0 for good.
  if (rectTeamName) OriginalOffset();
}

// Read from the layout once and then kept, since later readings would include the medal's room:
// with an offset of 20 and a medal 30 wide the name moves to 50, and reading that back would give
// 80 the next time.
float DivisionVanityFiller::OriginalOffset() {
  if (!originalOffset_) originalOffset_ = rectTeamName ? std::abs(rectTeamName.OffsetMax().x) : 0;
  return *originalOffset_;
}

void DivisionVanityFiller::SetNameRightOffset(float offset) const {
  // Offsets are handled as positive distances and negated here, because a right edge inside its
  // anchor has a negative x: 50 is stored as -50.
  if (rectTeamName) rectTeamName.SetOffsetMax({-offset, rectTeamName.OffsetMax().y});
}

void DivisionVanityFiller::OnEnable() {
  if (!autoFillOnEnable) return;
  const auto user = data::CurrentUser();
  // Without a club the expiration is the earliest date there is, so Fill hides the medal unless
  // ignoreExpiration is set.
  Fill(0, user && user->HasTeam() ? user->Team().ChampionshipVanityExpirationDate()
                                  : DateTime::MinValue());
}

void DivisionVanityFiller::Fill(int index, DateTime vanityExpiration) {
  // The moment of expiration already counts as expired. The name gets its full width back before
  // this node turns itself off.
  if (!ignoreExpiration && ui::AppClock()->UtcNow() >= vanityExpiration.ToUniversalTime()) {
    SetNameRightOffset(OriginalOffset());
    if (imageVanity) imageVanity->GetNode().SetActive(false);
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  Show(index).Forget();
}

Task<> DivisionVanityFiller::Show(int index) {
  const auto graphics = co_await Shared<TeamDivisionController>().GetDivisionGraphics();
  // Done after the wait, so the name keeps its present width while the graphics load and gives way
  // only when the medal is about to appear.
  SetNameRightOffset(OriginalOffset() + (rectVanity ? rectVanity.Size().x : 0));
  if (!imageVanity) co_return;
  imageVanity->SetSprite(graphics->GetVanity(index));
  imageVanity->GetNode().SetActive(true);
}

void ChampionshipVanity::Fill(Node place, int index, DateTime expiration) {
  if (!place) return;
  // Inactive nodes must be searched too: an expired medal has turned its own node off, and missing
  // it would build a second one in the same place.
  auto filler = place.GetInChildren<DivisionVanityFiller>(Inactive::Include);
  if (!filler) {
    filler = BuildDivisionVanity(place, "Medal", place.Size().x);
    kit::place::At(filler->GetNode(), anchor::kCenter, {});
  }
  place.SetActive(true);
  filler->Fill(index, expiration);
  // The place follows the medal's own state, so an expired one leaves no empty place switched on.
  place.SetActive(filler->GetNode().ActiveSelf());
}

// The prison.

void ChampionshipPrisonFiller::Fill(const std::string& division, int penalty) {
  if (balloon) balloon.SetActive(false);
  if (balloonPreview) balloonPreview.SetActive(false);
  if (textBalloon) {
    textBalloon->SetText(Text::Literal(
        Format(Localization::TextOr(LocalizationKeyPrisonBalloon, FallbackTextBalloon), penalty)));
  }
  if (textBalloonPreview) {
    textBalloonPreview->SetText(Text::Literal(Format(
        Localization::TextOr(LocalizationKeyPrisonBalloonPreview, FallbackTextBalloonPreview),
        penalty)));
  }
  if (divisionDeltaCrest) {
    divisionDeltaCrest->GetNode().SetActive(true);
    // The -1 only picks the down marker; the size of the penalty appears in the texts alone.
    divisionDeltaCrest->Fill(division, -1);
  }
}

void ChampionshipPrisonFiller::OnClick() {
  if (!balloonActive) return;
  // A delta crest marks a preview, the same split by which BuildChampionshipPrison decides which
  // of the two balloons to set.
  const Node shown = divisionDeltaCrest ? balloonPreview : balloon;
  if (shown) AnimateBalloon(shown);
}

void ChampionshipPrisonFiller::AnimateBalloon(Node balloonNode) {
  balloonNode.SetActive(true);
  // Without this, the closing callback of an earlier tap would hide the balloon in the middle of
  // its new showing.
  balloonSequence_.Kill();
  balloonSequence_ = tween::NewSequence();
  balloonSequence_.Append(tween::Fade(balloonNode, 1, balloonFadeDuration));
  balloonSequence_.Join(tween::Scale(balloonNode, 1, balloonFadeDuration));
  // Joined tweens run beside the one appended before them, so the defaults take 0.25 + 2.5 + 0.25,
  // or 3 seconds in all.
  balloonSequence_.AppendInterval(balloonShowDuration);
  balloonSequence_.Append(tween::Fade(balloonNode, 0, balloonFadeDuration));
  // Ending at half scale leaves the next showing something to grow from.
  balloonSequence_.Join(tween::Scale(balloonNode, 0.5f, balloonFadeDuration));
  balloonSequence_.AppendCallback(this, [balloonNode] { Node(balloonNode).SetActive(false); });
}

}  // namespace tresk::competitions
