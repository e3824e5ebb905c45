/*
 * Keeps a list of countdowns on a node of its own and shortens them by the frame time. `Create`
 * stores the callback and fills the list; `Update` takes a finished entry out and passes its
 * purchasable on, so a further round needs a new `AddPurchasables` call.
 */
#include "store/purchasing/purchasing_timer.h"

#include "platform/base/clock.h"

namespace tresk::store {

Handle<KorvexPurchasingTimer> KorvexPurchasingTimer::Create(
    Action<PurchasableInstance> callback, const List<PurchasableInstance>& purchasables) {
  const Node node = Node::Create("[Korvex Purchasing Timer]");
  node.KeepAcrossScenes();
  auto& timer = node.Add<KorvexPurchasingTimer>();
  timer.callback = std::move(callback);
  timer.AddPurchasables(purchasables);
  return timer;
}

void KorvexPurchasingTimer::AddPurchasables(const List<PurchasableInstance>& purchasables) {
  const DateTime now = DateTime::UtcNow();
  for (const auto& purchasable : purchasables) {
    if (purchasable.id.empty()) continue;
    const DateTime expire = purchasable.Expire();
    if (expire == DateTime::MinValue() || expire == DateTime::MaxValue()) continue;
    const double seconds = (expire.ToUniversalTime() - now).TotalSeconds();
    // Past dates, those due within a second and those over a day away get no countdown.
    if (seconds <= 1 || seconds > 24 * 3600) continue;
    if (purchasableTimers.Any(
            [&](const PurchasableTimer& held) { return held.purchasable.id == purchasable.id; })) {
      continue;
    }
    // The added second puts the callback about a second after the expiry: 90 seconds left start at
    // 91.
    purchasableTimers.Add({purchasable, static_cast<float>(seconds + 1)});
  }
}

void KorvexPurchasingTimer::RemovePurchasable(const PurchasableInstance& purchasable) {
  purchasableTimers.RemoveAll(
      [&](const PurchasableTimer& held) { return held.purchasable.id == purchasable.id; });
}

void KorvexPurchasingTimer::Dispose() {
  if (GetNode()) GetNode().Destroy();
}

void KorvexPurchasingTimer::Update() {
  const float elapsed = Clock::DeltaTime();
  Optional<PurchasableInstance> due;
  // One a frame; those after it are not counted down in that frame.
  for (auto& countdown : purchasableTimers) {
    countdown.timer -= elapsed;
    if (countdown.timer > 0) continue;
    due = countdown.purchasable;
    break;
  }
  if (!due) return;
  // Goes before the callback, so that the callback can add the same id again: `AddPurchasables`
  // skips one still held.
  RemovePurchasable(*due);
  callback.InvokeIfSet(*due);
}

}  // namespace tresk::store
