#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/cancellation.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
}

namespace tresk::store {
class PrizeChest;
}

// A division's own club chest: the chest to open, and its small picture.
namespace tresk::competitions {

/// Places the chest of a division under `container`; asking again for the division shown gives
/// the same chest, and a newer request drops an older one still loading.
class DivisionTeamChestInstantiator : public Component {
 public:
  void OnDestroy() override { cancel.Cancel(); }
  /// Fails with an argument error "division" when the division has no chest.
  Promise<Handle<store::PrizeChest>> GetChest(std::string division);

  Node container;
  Handle<store::PrizeChest> currentChest;
  std::string currentDivision;
  CancellationTokenSource cancel;

 private:
  Task<Handle<store::PrizeChest>> Place(std::string division, CancellationToken token);
};

/// The picture of a division's club chest; with `autofill`, of the player's club's division.
class DivisionTeamChestPreview : public Component {
 public:
  void OnEnable() override;
  void OnDestroy() override { cancel.Cancel(); }
  void Fill(const std::string& division);

  Handle<Image> image;
  bool autofill = false;
  std::string currentDivision;
  CancellationTokenSource cancel;

 private:
  Task<> Load(std::string division, CancellationToken token);
};

}  // namespace tresk::competitions
