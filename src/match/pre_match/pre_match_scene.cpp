/*
 * Builds the staging with its jackpot reel and five streams of coins: one for the drawn jackpot
 * and four for the seats. A stream rests in "Waiting" until the staging sets a trigger on its
 * animator. The clips then drive the coins' progress and, at the end of a flight, call the methods
 * that move the staging to its next phase.
 */
#include "match/pre_match/game_jackpot_spin_controller.h"
#include "match/pre_match/pre_match_staging.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

using Coins = PreMatchAnimation;

constexpr int kSeats = 4;
constexpr int kCoinsPerStake = 10;
constexpr Vector2 kCoinSize{64, 64};

// A stake flies to the middle and goes on to the jackpot by itself; the drawn jackpot is triggered
// straight into the second state. That one runs from 1 back to 0 because the object's corner has
// by then been moved to the jackpot. `JackpotReached` comes 0.25 + 0.8 = 1.05 s into it.
AnimatorController Flights(Coins& coins) {
  constexpr float kFlight = 0.8f, kRest = 0.25f;
  const auto from = [&](float start) { return anim::Drive({coins, &Coins::SetProgress}, start); };
  // clang-format off
  return AnimatorController()
      .State("Waiting", {from(0)})
      .State("ToCenter", {from(0).To(1, kFlight, Ease::Linear),
                          anim::Call(kFlight, &Coins::ReachedCenter)})
          .On("ToCenter").Then("ToJackpot")
      .State("ToJackpot", {from(1).Wait(kRest).To(0, kFlight, Ease::Linear),
                           anim::Call(kRest + kFlight, &Coins::JackpotReached)})
          .On("ToJackpot");
  // clang-format on
}

Coins& BuildCoins(PreMatchStaging& staging, std::string name, int seat) {
  const Node node = staging.GetNode().AddChild(std::move(name));
  auto& coins = node.Add<Coins>();
  coins.staging = staging;
  coins.index = seat;
  while (coins.icons.Count() < kCoinsPerStake) {
    // `SetProgress` measures a coin's position from this corner, so the anchor must stay there.
    const Node coin = node.AddChild("Coin").Place(anchor::kBottomLeft, {}, kCoinSize);
    coin.SetPivot(anchor::kCenter);
    coin.SetLocalScale(0);
    auto& image = coin.Add<Image>(kit::SpriteNamed("coin"));
    image.raycastTarget = false;
    coins.icons.Add(image);
  }
  node.Add<Animator>(Flights(coins));
  return coins;
}

GameJackpotSpinController& BuildJackpotSpin(Node node) {
  auto& controller = node.Place(anchor::kCenter, {0, 100}, {}).Add<GameJackpotSpinController>();
  const auto content =
      kit::Glass(node, "JackpotReel", {.padding = Insets::All(kit::kWide)}).Hidden();
  kit::Display(content, "Title", "PreMatch_Jackpot");
  controller.content = content.node;
  controller.spin =
      BuildSpinPrize(kit::Area(content, "Window", kSpinPrizeSize).node.AddChild("Reel"));

  Clip enter = kit::EnterClip(kit::Entrance::Pop, content);
  // The content is built hidden, and `WaitForContent` holds the spin back until this switches it
  // on.
  enter.Add(anim::Active(true).Of(content));
  Clip leave = kit::LeaveClip(kit::Entrance::Pop, content);
  // Switched off at the clip's end, so that the way out is still seen.
  leave.Add(anim::Active(true).Set(false, leave.Length()).Of(content));
  controller.animator = node.Add<Animator>(AnimatorController().Switch("Visible", enter, leave));
  return controller;
}

}  // namespace

Handle<PreMatchStaging> BuildPreMatch(Node node) {
  auto& staging = node.Stretch().Add<PreMatchStaging>();
  kit::SetSurface(node, kit::Surface::Dark);
  auto& spin = BuildJackpotSpin(node.AddChild("JackpotSpin"));
  staging.jackpotController = spin;
  spin.preMatchAnimation = BuildCoins(staging, "JackpotCoins", 0);
  staging.jackpotCurrencyContainer = spin.preMatchAnimation->GetNode();
  // The order matters: a container's place in the list picks its seat picture.
  for (int seat = 0; seat < kSeats; ++seat) {
    staging.currenciesContainers.Add(BuildCoins(staging, Format("Stake{0}", seat), seat).GetNode());
  }
  return staging;
}

}  // namespace tresk::match
