/*
 * Announces the gems among the race's prizes, in a popup opened on entering home and in a line of
 * the rules. The authority keeps a copy of the prize previews, fetched when the app-open signal
 * fires, because Execute has to answer at once and cannot await them. The popup's filler asks for
 * the previews itself and draws two wallets, one empty at the base limit and one with the first
 * preview's prizes added.
 */
#include "club_wars/gems/gems_fat_race_prize.h"

#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/gems/gems.h"
#include "club_wars/gems/gems_screens.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/engine/scene/container.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

constexpr char kGem[] = "\U0001F48E";
/// How much of its height the popup's paper keeps when it has no way to the race.
constexpr float kShorterPaper = 0.898f;

bool IsGems(const Ref<data::IExtendedPrize>& prize) {
  return prize && (prize->Type() == "Gems" || prize->Type() == "GemsWalletExpansion");
}

/// The quantity of the one prize of that type; 0 without one, and an error with two.
int64_t SingleOf(const List<Ref<data::IExtendedPrize>>& prizes, const char* type) {
  const auto found =
      prizes.Where([&](const Ref<data::IExtendedPrize>& prize) { return prize->Type() == type; });
  // FillAfter catches this and logs it, leaving the second wallet unfilled rather than showing a
  // figure picked from two.
  if (found.Count() > 1) throw InvalidOperationError(std::string("More than one prize ") + type);
  return found.IsEmpty() ? 0 : found[0]->Quantity();
}

// The node can be gone by the time the previews arrive, hence the test after the await. A failed
// fetch leaves the line hidden, as ShowFatRacePrizeLine set it.
Task<> ShowWhenGems(Node line) {
  const auto previews = co_await Shared<FatRaceController>().GetPrizePreviews();
  if (line) line.SetActive(GemUtilities::AnyGems(previews));
}

}  // namespace

bool GemUtilities::AnyGems(const List<FatRacePrizePreview>& prizePreviews) {
  return prizePreviews.Any(
      [](const FatRacePrizePreview& preview) { return preview.Prizes().Any(&IsGems); });
}

void ShowFatRacePrizeLine(Node line) {
  if (!line) return;
  line.SetActive(false);
  ShowWhenGems(line).Forget();
}

void GemsFatRacePrizeAuthority::Inject(Container& container) {
  Authority::Inject(container);
  // The signal is optional: without it nothing is subscribed, `previews` stays empty and Execute
  // lets the entry pass.
  openAppSignal_ = container.TryResolve<IOpenAppSignal>();
}

void GemsFatRacePrizeAuthority::OnEnable() {
  Authority::OnEnable();
  if (openAppSignal_) {
    openApp_ =
        openAppSignal_->OpenAppDoneEvent().Subscribe(this, [this] { CachePreviews().Forget(); });
  }
}

void GemsFatRacePrizeAuthority::OnDisable() {
  openApp_.Cancel();
  Authority::OnDisable();
}

Task<> GemsFatRacePrizeAuthority::CachePreviews() {
  // A race that the player cannot see has no news to give.
  if (!Shared<FatRaceController>().IsVisibleForUser()) co_return;
  // A failed fetch arrives as an empty answer instead of an exception, so previews from an earlier
  // opening of the app are kept.
  const auto answer = co_await Settled(Shared<FatRaceController>().GetPrizePreviews());
  if (answer) previews = answer.Value();
}

navigation::AuthorityDirective GemsFatRacePrizeAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using navigation::AuthorityDirective;
  const auto& evt = Shared<FatRaceController>().CurrentEvent;
  const DateTime now = ui::AppClock()->UtcNow();
  // The last opening is measured against the start of the present window. Opened on day 5 of a
  // window that began on day 3, the popup stays away; once a window begins on day 10, 5 is earlier
  // and it opens again. Previews not yet cached leave `lastOpened` alone, so a later entry can
  // still tell the player.
  if (!navigation::FirstTimeFlowCompleted() || !evt || !evt->IsVisible(now, true) ||
      lastOpened.Value().ToUniversalTime() > evt->VisibleWindow().Start() || !previews ||
      !GemUtilities::AnyGems(*previews)) {
    return AuthorityDirective::Continue;
  }
  // Stored before the popup opens, since the opening is not awaited: a second entry in the
  // meantime finds this window already served.
  lastOpened.SetValue(now);
  ServiceLocator::Navigator()
      ->Open(kPopupGemsFatRacePrize, MakeRef<navigation::BoolPanelContext>(true))
      .Forget();
  return AuthorityDirective::Break;
}

// A context of another kind, or none, counts as not opened by the authority: the paper is
// shortened and no button leads to the race.
void GemsFatRacePrizeFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto opened = context.As<navigation::BoolPanelContext>();
  UpdateState(opened && opened->Data);
  FillAfter().Forget();
}

void GemsFatRacePrizeFiller::UpdateState(bool openedByAuthority) {
  openedByAuthority_ = openedByAuthority;
  ShowTheWayToTheRace();
  if (openedByAuthority || !containerPaper) return;
  const Vector2 size = containerPaper.SizeDelta();
  containerPaper.SetSizeDelta({size.x, size.y * kShorterPaper});
}

// Repeated on every update so that the button goes away when the race's days end under an open
// popup.
void GemsFatRacePrizeFiller::Update() { ShowTheWayToTheRace(); }

// The answer concerns the race alone, while the button also needs the popup to have been opened by
// the authority.
bool GemsFatRacePrizeFiller::ShowTheWayToTheRace() {
  const auto& evt = Shared<FatRaceController>().CurrentEvent;
  const bool inItsDays = evt && evt->IsVisible(ui::AppClock()->UtcNow(), true);
  if (buttonGoToRace) buttonGoToRace.SetActive(openedByAuthority_ && inItsDays);
  return inItsDays;
}

void GemsFatRacePrizeFiller::GoToRace() {
  // Asked again at the click, because the race may have ended since the last update; the click
  // then only hides the button.
  if (ShowTheWayToTheRace()) navigation::Opens(kFatRacePanel)();
}

// The first wallet needs the configuration alone, so it is drawn even when the previews fail. With
// a base limit of 3 and a first preview of 2 "Gems" and 1 "GemsWalletExpansion", the wallets read
// 0/3 and 2/4. Without the configuration neither is filled.
Task<> GemsFatRacePrizeFiller::FillAfter() {
  const auto gems = co_await Settled(data::RemoteConfig()->Get<GemsConfig>());
  if (!gems || !gems.Value()) co_return;
  current = 0;
  maximum = gems.Value()->GemsBaseLimit();
  if (gemsWalletExpansionBefore) gemsWalletExpansionBefore->Fill(0, 0, maximum);
  try {
    const auto previews = co_await Shared<FatRaceController>().GetPrizePreviews();
    if (previews.IsEmpty()) co_return;
    const auto prizes = previews[0].Prizes();
    current += static_cast<int>(SingleOf(prizes, "Gems"));
    maximum += static_cast<int>(SingleOf(prizes, "GemsWalletExpansion"));
    if (gemsWalletExpansionAfter) gemsWalletExpansionAfter->Fill(current, 0, maximum);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void BuildGemsFatRacePrizePopup(Node popup) {
  auto& filler = navigation::AddFiller<GemsFatRacePrizeFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Gems_FatRacePrize_Title", .closable = true});
  filler.containerPaper = card.node;
  kit::Icon(card, "Gem", {.sprite = kGem, .size = 96});
  kit::Body(card, "Message", "Gems_FatRacePrize_Message");
  const auto bar = [&](const char* name, const char* label) {
    const auto column = kit::Column(card, name, {.gap = 4});
    kit::Caption(column, "Label", label);
    const auto progress = kit::ProgressBar(column, "Bar", {.hue = kit::Hue::Blue});
    auto& wallet = column.node.Add<GemsWalletExpansionFiller>();
    // One progress bar serves as the slider and, through its label, as the text, so a single Fill
    // moves both.
    wallet.slider = progress;
    wallet.amountText = progress.label;
    return Handle<GemsWalletExpansionFiller>(wallet);
  };
  filler.gemsWalletExpansionBefore = bar("Before", "Gems_FatRacePrize_Before");
  filler.gemsWalletExpansionAfter = bar("After", "Gems_FatRacePrize_After");
  filler.buttonGoToRace = kit::Button(card, "GoToRace",
                                      {.label = "FatRace_GoToRace",
                                       .onClick = {filler, &GemsFatRacePrizeFiller::GoToRace}})
                              .node;
}

}  // namespace tresk::club_wars
