#include "monetization/piggy/piggy_views.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "monetization/piggy/piggy_config.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/services/localization.h"
#include "ui/animation/animator_extensions.h"
#include "ui/leagues/league_looks.h"

namespace tresk::monetization {
namespace {

/// The stand in the league's colours, made again only when the league changes.
void ShowBasement(const Node& stand, ui::LeaguePiece piece, int league) {
  const auto looks = ui::LeagueLooks();
  if (!stand || !looks || !looks->IsReady()) return;
  const std::string name = "League" + std::to_string(league);
  if (stand.Find(name)) return;
  stand.DestroyChildren();
  if (const Node made = looks->Build(piece, league, stand)) made.SetName(name);
}

/// The localized text of the key around its values, or the fallback around them.
std::string RuleText(std::string_view key, std::string_view fallback, const auto&... values) {
  const std::string format = Localization::TextOr(key, fallback);
  return Format(Culture::Current(), format, values...);
}

/// The period is exactly one calendar month.
bool IsMonth(const cloud::PiggyBank& pig) {
  const DateTime start = pig.StartDate();
  const DateTime end = pig.EndDate();
  return start.Year() == end.Year() && start.Month() == end.Month() && start.Day() == 1 &&
         end.Day() == DateTime::DaysInMonth(end.Year(), end.Month());
}

}  // namespace

void PiggyController::Set(const PiggyConfigData& config, const cloud::PiggyBank& pig) {
  ShowBasement(leagueBasement, ui::LeaguePiece::Basement, pig.League());
  if (config.showMonth && IsMonth(pig)) {
    if (sinceText) sinceText->SetText(Localization::Text(pig.StartDate().ToString("MMMM")));
    if (tillText) tillText->SetText("");
  } else {
    if (sinceText) {
      sinceText->SetText(
          Format(Localization::TextOr(sinceFormat, "DAL {0}"), pig.StartDate().ToString("dd/MM")));
    }
    if (tillText) {
      tillText->SetText(
          Format(Localization::TextOr(tillFormat, "AL {0}"), pig.EndDate().ToString("dd/MM")));
    }
  }
  SetFull(config.IsFull(pig));
}

void PiggyController::SetFull(bool full) {
  Show(fullPiggy, full);
  Show(blinkingEyes, !full);
}

void PiggyController::Move() {
  Show(rays, true);
  Show(hammer, false);
  isMoving = true;
  HideCracks();
}

void PiggyController::ReadyToBreak() {
  Show(fullPiggy, false);
  Show(blinkingEyes, true);
  Show(rays, true);
  if (animator) animator->SetBool("Move", false);
  isMoving = false;
  HideCracks();
}

bool PiggyController::SetMoving() {
  if (animator) animator->SetBool("Move", isMoving);
  return isMoving;
}

Promise<> PiggyController::WaitAnimation() {
  const auto timer = ServiceLocator::PromiseTimer();
  if (!animator || !timer) return Promise<>::Fulfilled();
  return ui::AnimatorExtensions::WaitAnimation(animator, *timer);
}

Promise<> PiggyController::Hit(Vector2 screenPoint) {
  Show(hammer, false);
  Show(rays, true);
  co_await WaitAnimation();
  if (animator) animator->SetTrigger("Hit");
  if (hit && circles && piggyRect) {
    const Vector2 local = piggyRect.WorldToLocal(View::ScreenToWorld(screenPoint));
    const Node particles = hit->GetNode();
    particles.SetLocalPosition({local.x, local.y, particles.LocalPosition().z});
    hit->Emit(hitEmission);
    circles->Emit(circleEmission);
  }
  co_await WaitAnimation();
  List<Node> hidden;
  for (const Node& crack : cracks) {
    if (crack && !crack.ActiveSelf()) hidden.Add(crack);
  }
  if (!hidden.IsEmpty()) hidden[Random::Shared().Next(0, hidden.Count())].SetActive(true);
}

Promise<> PiggyController::Break() {
  HideCracks();
  Show(rays, false);
  co_await WaitAnimation();
  if (animator) animator->SetTrigger("Break");
  co_await WaitAnimation();
}

void PiggyController::HideCracks() {
  for (const Node& crack : cracks) Show(crack, false);
}

void PiggyController::SetPriceDiscount(const std::string& text) {
  if (realPriceField && !realPriceField->GetText().empty()) realPriceField->SetText(text);
}

void SmallPiggyHome::Set(const PiggyConfigData& config, const cloud::PiggyBank& piggy) {
  ShowBasement(smallBasement, ui::LeaguePiece::SmallBasement, piggy.League());
  SetFull(config.IsFull(piggy));
  if (savedCoins) savedCoins->SetText(Format(Culture::Current(), "{0:n0}", piggy.coins));
}

void SmallPiggyHome::SetFull(bool full) {
  Show(fullPiggy, full);
  Show(blinkingEyes, !full);
}

void GamePiggyButtonElement::SetupPiggy(const cloud::PiggyBank& pig,
                                        const PiggyConfigData& config) {
  SetBasement(pig);
  const bool full = config.IsFull(pig);
  currentAnimation = full ? "Full" : "Fill";
  SetFull(full);
}

void GamePiggyButtonElement::SetBasement(const cloud::PiggyBank& piggy) {
  ShowBasement(smallBasement, ui::LeaguePiece::SmallBasement, piggy.League());
}

void GamePiggyButtonElement::SetFull(bool full) {
  Show(fullPiggy, full);
  Show(blinkingEyes, !full);
}

Promise<> GamePiggyButtonElement::Animate() {
  if (!GetNode().ActiveInHierarchy()) return Promise<>::Fulfilled();
  return Play();
}

Promise<> GamePiggyButtonElement::Play() {
  const auto timer = ServiceLocator::PromiseTimer();
  if (!animator || !timer) co_return;
  animator->SetTrigger(currentAnimation);
  co_await timer->WaitFor(0.1f);
  const auto played = co_await Settled(ui::AnimatorExtensions::WaitAnimation(animator, *timer));
  if (!played) LogException(played.Error());
}

PiggyInfoContext::PiggyInfoContext(Ref<PiggyConfigData> config, const cloud::PiggyBank& pig)
    : PiggyConfig(std::move(config)), Pig(pig) {}

void PiggyInfo::Fill(Ref<navigation::IPanelContext> context) {
  const auto info = context.As<PiggyInfoContext>();
  if (!info) return;
  InitializeRules(info->PiggyConfig, info->Pig);
}

void PiggyInfo::InitializeRules(const Ref<PiggyConfigData>& config, const cloud::PiggyBank& pig) {
  if (!config || rules.Count() < 6) return;
  auto write = [this](int index, const std::string& text) {
    if (rules[index]) rules[index]->SetText(text);
  };
  if (rules[5]) {
    rules[5]->SetText(Localization::Text("Piggy_InfoLeagues"));
    rules[5]->GetNode().SetActive(true);
  }
  write(0, RuleText("Piggy_InfoReset",
                    "Questo salvadanaio è valido dal {0:dd/MM} al {1:dd/MM}, dopodiché verrà "
                    "resettato.",
                    pig.StartDate(), pig.EndDate()));
  const auto coins = config->GetCoins(pig);
  const auto tokens = config->GetTokens(pig);
  write(1, RuleText("Piggy_InfoFillCoins",
                    "Ad ogni partita accumuli il {0}% del costo del tavolo in monete, fino ad un "
                    "massimo di {1} monete per partita.",
                    coins.betMultiplier * 100,
                    Format(Culture::Current(), "{0:n0}", coins.maxPerMatch)));
  write(2, RuleText("Piggy_InfoFillTokens",
                    "Ad ogni partita accumuli il {0}% del costo del tavolo in gettoni, fino ad un "
                    "massimo di {1} gettoni per partita.",
                    tokens.betMultiplier * 100,
                    Format(Culture::Current(), "{0:n0}", tokens.maxPerMatch)));
  write(3,
        RuleText("Piggy_InfoExtraCurrencies", "{0} monete e {1} gettoni sono offerti dalla casa!",
                 Format(Culture::Current(), "{0:n0}", coins.startingAmount),
                 Format(Culture::Current(), "{0:n0}", tokens.startingAmount)));
  write(4,
        Localization::TextOr("Piggy_InfoBreak", "Puoi rompere il salvadanaio quante volte vuoi."));
}

void PiggyInfo::NavigateHere() {
  if (animator) animator->SetBool("Visible", true);
}

void PiggyInfo::Exit() {
  if (animator) animator->SetBool("Visible", false);
}

void PiggyHammerInstantiator::InstantiateLeagueElement() {
  const auto looks = ui::LeagueLooks();
  const auto user = data::CurrentUser();
  if (!hammer || !looks || !looks->IsReady() || !user) return;
  const std::string sprite = looks->HammerSprite(user->League().CurrentLeague());
  if (!sprite.empty()) hammer->SetSprite(sprite);
}

}  // namespace tresk::monetization
