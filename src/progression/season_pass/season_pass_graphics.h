#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/archive.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "store/prizes/extended_prize_element.h"
#include "ui/season/season_pass_looks.h"

namespace tresk {
class Image;
}

namespace tresk::progression {

/// One of the season's chests: its name, and its pictures shut and open.
struct NamedPrizeChest {
  void Fields(Archive& field);

  std::string name;
  std::string closed;
  std::string opened;
};

/// The pictures of one season, from the bundle that its configuration names ("<bundle>.json"): the
/// header, the golden ticket, the pictures of prizes that are no chests, and the chests.
struct SeasonPassGraphics : RefCounted {
  void Fields(Archive& field);

  /// The chest of that name; a "seasonPass_" anywhere in the name is left out. None when no chest
  /// has it.
  Optional<Template> GetChest(std::string_view name) const;
  /// The picture of a prize by its preview's name; the set's first when it has none of that name.
  std::string ChestPreview(std::string_view name) const;

  std::string background;
  std::string tableTicket;
  OrderedMap<std::string, std::string> chestPreviews;
  List<NamedPrizeChest> chests;
};

/// Loads the season's pictures from its bundle, once the bundles are ready.
Promise<Ref<SeasonPassGraphics>> LoadSeasonPassGraphics(std::string bundleUrl);

/// The season's pictures for the screens below the season pass.
class SeasonPassLooksBinding : public SharedAsset, public ui::ISeasonPassLooks {
 public:
  Promise<std::string> Background() override;
  Promise<std::string> TableTicket() override;
};

/// Gives an image the current season's golden ticket, for screens without a season pass context.
/// The image shows once the ticket has come, or the stock one it has if it cannot.
class SeasonPassCurrencyIconAutofill : public Component {
 public:
  void Start() override;
  Promise<> LoadGraphic();

  Handle<Image> sprite;
};

/// The tile of a prize of golden tickets: its amount, and the season's ticket, which shows once it
/// has loaded (the stock one if it cannot).
class SeasonPassTableTicketPrizeElement : public store::ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;

  Handle<Image> icon;
};
/// The prize lists' tile of golden tickets.
void BuildSeasonPassTableTicketPrize(Node node);

}  // namespace tresk::progression
