#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"
#include "store/prizes/extended_prize_element.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

/// The cup of a won tournament, paid as its currency.
class CupPrize : public data::ExtendedPrizeBase {
 public:
  void Fields(Archive& field) override;
  const std::string& CupName() const { return cupName; }
  Handle<store::ExtendedPrizeElement> CreateElement(const store::ExtendedPrizeTemplates& templates,
                                                    store::ExtendedPrizeElementFactory& factory,
                                                    Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize&) const override { return false; }

 private:
  std::string cupName;
};

/// The tile of a cup prize.
class CupPrizeElement : public store::ExtendedPrizeElement {
 public:
  /// The cup's picture in the cups' icon set; the set's own for a name it lacks.
  static Promise<Ref<Sprite>> GetCupGraphics(std::string cupName);

  void Fill(Ref<data::IExtendedPrize> newPrize) override;
  void CustomCurrencyGainedAnimation() override;

  Handle<Image> icon;

 private:
  Promise<> ShowIcon(std::string cupName);
};

void BuildCupPrizeTile(Node node);
void InstallCups(AppBuilder& app);

}  // namespace tresk::competitions
