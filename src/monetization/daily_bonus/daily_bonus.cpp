#include "monetization/daily_bonus/daily_bonus.h"

#include "app/app_initializer.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/archive.h"
#include "platform/base/static.h"
#include "ui/leagues/league_looks.h"

namespace tresk::monetization {
namespace {

struct RunFlags {
  bool shown = false;
  bool loadedInfo = false;
};

RunFlags& Flags() { return Singleton<RunFlags>(); }

}  // namespace

void DailyBonusPrize::Fields(Archive& field) {
  field("currencies", currencies);
  field("box", box);
  field("video", video);
}

void DailyBonus::Fields(Archive& field) {
  field("currentDay", currentDay);
  field("openedDays", openedDays);
  field("lastOpen", lastOpen);
  field("lastUpdate", lastUpdate);
  field("videoPrize", videoPrize);
  field("completed", completed);
  field("currentPrizes", currentPrizes);
}

DateTime ParseStringToDate(const std::string& text) {
  if (text.empty()) return DateTime::MinValue();
  if (const auto exact = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *exact;
  return DateTime::TryParse(text).ValueOr(DateTime::MinValue());
}

DateTime DailyBonus::LastOpen() const { return ParseStringToDate(lastOpen); }

DateTime DailyBonus::LastUpdate() const { return ParseStringToDate(lastUpdate); }

bool DailyBonus::IsAvailable(DateTime now) const {
  const auto log = ServiceLocator::Log();
  try {
    const DateTime opened = LastOpen().ToUniversalTime().Date();
    const DateTime today = now.ToUniversalTime().Date();
    if (opened >= today) {
      log->Debug("NOT AVAILABLE BECAUSE: {0} > {1}", opened, today);
      return false;
    }
    if (openedDays.Contains(currentDay)) {
      log->Debug("Current day {0} == {1}", currentDay, currentDay);
      return false;
    }
    log->Debug("Available");
    return true;
  } catch (const std::exception&) {
    log->Debug("Catch what?");
    return false;
  }
}

void DailyBonusConfig::Fields(Archive& field) {
  field("adUnitAndroid", adUnitAndroid);
  field("adUnitIOS", adUnitIOS);
}

void DailyBonus_LoadResponse::Fields(Archive& field) {
  ServerCallResponse::Fields(field);
  field("UserDelta", UserDelta);
}

void DailyBonus_Load::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("cycleVersion", cycleVersion);
}

bool& DailyBonusAuthority::Shown() { return Flags().shown; }

bool& DailyBonusAuthority::LoadedInfo() { return Flags().loadedInfo; }

void DailyBonusAuthority::Awake() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, [] { LoadedInfo() = false; });
  }
}

void DailyBonusAuthority::OnDestroy() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(this);
  }
}

navigation::AuthorityDirective DailyBonusAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  return CallDailyBonus();
}

navigation::AuthorityDirective DailyBonusAuthority::CallDailyBonus() {
  using enum navigation::AuthorityDirective;
  const auto events = navigation::Supplied<navigation::ISpecialEventsStatus>();
  if (events && (!events->IsReady() || events->SeasonPassShows())) return Continue;
  const auto user = data::CurrentUser();
  if (!user || user->OpenCount() <= 1) return Continue;
  const auto flow = navigation::Supplied<navigation::IFirstTimeFlow>();
  if (flow && !flow->CheckStep("leagues")) return Continue;
  const auto looks = ui::LeagueLooks();
  const bool leaguesReady = looks && looks->IsReady();
  if (Shown() || !LoadedInfo() || !leaguesReady) return Continue;
  ServiceLocator::Navigator()->Open(kDailyBonusPopup).Forget();
  Shown() = true;
  return Break;
}

}  // namespace tresk::monetization
