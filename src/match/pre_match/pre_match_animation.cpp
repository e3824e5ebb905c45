#include "match/pre_match/pre_match_animation.h"

#include <cmath>

#include "match/join/video_multiplier.h"
#include "match/pre_match/pre_match_staging.h"
#include "platform/base/random.h"
#include "ui/kit/buttons.h"

namespace tresk::match {
namespace {

constexpr int kCoinsAlwaysShown = 3;
/// The share of the flight by which the last coin trails the first.
constexpr float kTrail = 0.45f;

double ChanceOfCoin(int64_t jackpot) {
  if (jackpot >= 500'000) return 1;
  if (jackpot >= 100'000) return 0.8;
  if (jackpot >= 26'000) return 0.6;
  return jackpot >= 6'000 ? 0.4 : 0.1;
}

/// A sunflower's spiral, which is even however many of its places are taken.
Vector2 PlaceInHeap(int place) {
  const float angle = 2.4f * static_cast<float>(place);
  return Vector2{std::cos(angle), std::sin(angle)} * (17 * std::sqrt(place + 0.5f));
}

}  // namespace

void PreMatchAnimation::Start() {
  const data::TableConfig& table = staging->Table();
  // At a weighted table the reel chooses the coins, once it knows the prize.
  if (table.IsWeighted()) return;
  const data::Currency jackpot = table.Jackpot();
  const bool multiplied = video_multiplier::IsSet(video_multiplier::kConfirmed);
  ActivateCoinIcons(multiplied ? table.GetMultipliedForVideo(jackpot, false).value : jackpot.value);
}

void PreMatchAnimation::ActivateCoinIcons(int64_t jackpot) {
  for (int i = 0; i < icons.Count(); ++i) {
    const bool shown = i < kCoinsAlwaysShown || Random::Shared().Chance(ChanceOfCoin(jackpot));
    icons[i]->SetEnabled(shown && !staging->Table().free);
  }
}

void PreMatchAnimation::SetProgress(float progress) {
  for (int i = 0; i < icons.Count(); ++i) {
    const float lag = kTrail * static_cast<float>(i) / static_cast<float>(icons.Count());
    const float own = Clamp01((progress - lag) / (1 - kTrail));
    const float eased = own * own * (3 - 2 * own);
    const Node coin = icons[i]->GetNode();
    coin.SetAnchoredPosition((GetNode().SizeDelta() + PlaceInHeap(4 * i + index)) * eased);
    coin.SetLocalScale(Clamp01(own * 6));
  }
}

void PreMatchAnimation::ReachedCenter() {
  staging->preMatchPhase = Phase::ToJackpot;
  staging->UpdatePreMatchContainer(index, GetNode());
}

void PreMatchAnimation::JackpotReached() {
  if (index == 0) kit::PlaySound("coins");
  staging->preMatchPhase = Phase::None;
  staging->ShowPiggyAnimation();
}

}  // namespace tresk::match
