/*
 * Drives the progress ring and the chest panel of the super mission. The ring shows a star count
 * at once through Init, or animates up to it through UpdateProgress. The panel must be filled
 * first, as that chooses currentChest; opening then plays on that chest, asks for the redemption
 * and shows the outcome. Both steps read the content afresh from the player's state. A failed
 * opening or redemption is logged, and the close button appears all the same.
 */
#include "progression/super_mission/super_mission_chest.h"

#include <algorithm>

#include "events/prizes/prize_box.h"
#include "foundation/async/promise_coroutine.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/graphics/image.h"
#include "progression/progression_operations.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/layout/rect_transform_extension.h"

namespace tresk::progression {

// The ring.

int SuperMissionChest::GetActiveStars(int value) const {
  // The remainder alone would turn a full ring into an empty one, so the exact goal is kept apart:
  // with 5 stars in the ring, 3 gives 3, 5 gives 5 and 7 gives 2.
  return value == fixedStarCount ? fixedStarCount : value % fixedStarCount;
}

float SuperMissionChest::GetCircleProgress(int value) const {
  if (value == fixedStarCount) return 1;
  return static_cast<float>(value) / static_cast<float>(fixedStarCount);
}

void SuperMissionChest::Init(int userStarsValue) {
  userStars = userStarsValue;
  const int shown = GetActiveStars(userStars);
  if (circleProgress) {
    circleProgress->SetFillAmount(
        shown == fixedStarCount ? 1 : static_cast<float>(shown) / fixedStarCount);
  }
  for (int i = 0; i < stars.Count(); ++i) {
    if (stars[i]) stars[i]->Active(i < shown);
  }
}

// Works back from userStars, which must therefore already hold the new total: with userStars at 4
// and a matchDiff of 1, the animation runs from 3 to 4.
Promise<> SuperMissionChest::UpdateProgress(int matchDiff) {
  return Promise<>(Animate(userStars - matchDiff, userStars));
}

Task<> SuperMissionChest::Animate(int from, int to) {
  for (int i = 0; i < to - from; ++i) {
    const float start = GetCircleProgress(from);
    const float end = GetCircleProgress(to);
    for (float t = 0; t < 1;) {
      // The floor on speed avoids a division by zero, and the cap at 1 makes the last step land
      // exactly on the end, whatever the frame length.
      t = std::min(1.0F, t + Clock::DeltaTime() / std::max(speed, 0.001F));
      if (circleProgress) circleProgress->SetFillAmount(start + (end - start) * t);
      if (t < 1) co_await NextFrame();
    }
    if (circleProgress) circleProgress->SetFillAmount(end);
    // Stars count from 0, so going from 3 to 4 plays index 3; a total beyond the list has no star
    // to play.
    const int index = from + i;
    if (index < stars.Count() && stars[index]) co_await stars[index]->Animate(true);
  }
  // Sets the final state outright, which also covers a matchDiff of 0 or less, where the loop
  // above plays nothing.
  for (int i = 0; i < stars.Count(); ++i) {
    if (stars[i]) stars[i]->Active(i < to);
  }
}

// The chest panel.

List<Ref<data::IExtendedPrize>> SuperMissionChestFiller::Content() const {
  const auto mission = CurrentSuperMission();
  return CurrentSuperMissionState().ChestContent(mission);
}

void SuperMissionChestFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto chest = context.As<events::PrizeChestContext>();
  v2 = static_cast<bool>(chest);
  if (chestV1) chestV1->GetNode().SetActive(!v2);
  for (const Node& node : {touchText, openButton}) {
    if (node) node.SetActive(true);
  }
  for (const Node& node : {redeemedText, closeButton, gridContainer}) {
    if (node) node.SetActive(false);
  }
  // chestV1 belongs to the panel and is used again, so only a chest instantiated by an earlier
  // filling is destroyed.
  if (currentChest && currentChest != chestV1) currentChest->GetNode().Destroy();
  if (v2) {
    currentChest = Instantiate<store::PrizeChest>(chest->ChestPrefab, chestContainer, "Chest");
    currentChest->GetNode().SetLocalPosition({0, 0, 0});
    currentChest->GetNode().Stretch();
  } else {
    currentChest = chestV1;
    if (starChest) starChest->Init(CurrentSuperMission().stars);
  }
  if (currentChest) currentChest->SetReady(true);
  const auto content = Content();
  // Three prizes over five elements show the first three; empty content hides them all before the
  // early return below.
  for (int i = 0; i < summaryElements.Count(); ++i) {
    summaryElements[i].SetActive(i < content.Count());
  }
  if (!prizeFiller || content.IsEmpty()) return;
  prizeFiller->Fill(content, summaryElements)
      .Then(this,
            [this] {
              for (const Node& slot : summaryElements) {
                if (slot.ChildCount() == 1) ui::RectTransformExtension::FillParent(slot.Child(0));
              }
            })
      .Forget();
}

void SuperMissionChestFiller::OpenChest() { Open().Forget(); }

Task<> SuperMissionChestFiller::Open() {
  for (const Node& node : {openButton, touchText}) {
    if (node) node.SetActive(false);
  }
  const auto content = Content();
  // Any chest with something in it is redeemed, one of items only too.
  if (!content.IsEmpty() && currentChest) {
    List<data::Currency> currencies;
    for (const auto& prize : content) {
      if (const auto currency = prize.As<store::CurrencyPrize>()) {
        currencies.Add(currency->Currency());
      }
    }
    // Settled turns a failure into a value, so a rejected opening skips the redemption but still
    // reaches the close button at the end.
    const auto chain = co_await Settled(currentChest->Open(currencies));
    if (chain) {
      const auto redeemed = co_await Settled(RedeemPrize());
      if (!redeemed) {
        ServiceLocator::Log()->LogException(redeemed.Error());
      } else if (redeemed.Value()) {
        // Only a chest that the server granted shows as won.
        for (const Node& node : {gridContainer, redeemedText}) {
          if (node) node.SetActive(true);
        }
      }
    } else {
      ServiceLocator::Log()->LogException(chain.Error());
    }
  }
  if (closeButton) closeButton.SetActive(true);
}

Promise<bool> SuperMissionChestFiller::RedeemPrize() {
  if (isRedeeming) return Promise<bool>::Rejected(InvalidOperationError("Alredy Redeeming"));
  return Promise<bool>(Redeem());
}

Task<bool> SuperMissionChestFiller::Redeem() {
  isRedeeming = true;
  const auto answer = co_await Settled(RedeemSuperMission());
  // Cleared before the answer is examined, so a failed request, a refusal and a success all leave
  // the way open for another call.
  isRedeeming = false;
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    co_return false;
  }
  // An answer can arrive without a grant; that gives false with neither a toast nor an analytics
  // event.
  if (!answer.Value().Redeemed) co_return false;
  SendSuperMissionRedeem(currentChest ? currentChest->analyticsChestType : "vegas_chest",
                         answer.Value());
  co_return true;
}

}  // namespace tresk::progression
