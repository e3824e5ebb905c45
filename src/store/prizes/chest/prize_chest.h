#pragma once

#include <map>

#include "data/currency/currency.h"
#include "foundation/async/promise.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/routine.h"

namespace tresk::store {

/// The chest that a player taps to open: it glows while it is ready, and bursts open with the
/// currencies that it holds.
class PrizeChest : public Component {
 public:
  /// Applied now when the chest is shown, else when it is shown next. It shuts an opened chest.
  void SetReady(bool ready);
  /// Fulfilled when the opening has ended. Coins, tokens and experience among the currencies
  /// burst out of it.
  Promise<> Open(List<data::Currency> currencies);
  void OpenInstant();

  void OnEnable() override;

  Handle<Image> closed;
  Handle<Image> opened;
  /// Shown while it is ready.
  Node glow;
  std::map<data::CurrencyType, Handle<ParticleSystem>> bursts;

 private:
  Task<> PlayOpening(List<data::Currency> currencies);
  void ShowOpened();

  bool ready_ = false;
};

}  // namespace tresk::store
