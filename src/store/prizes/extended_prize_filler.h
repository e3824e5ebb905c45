#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "store/prizes/extended_prize_element.h"

namespace tresk::ui {
class TextSizeEqualizer;
}

namespace tresk::store {

/// Lays a list of prizes out as tiles, keeping the tile at a position while its prize keeps its
/// kind. A prize that has no template is logged and left out; the others are shown.
class ExtendedPrizeFiller : public Component {
 public:
  using Prizes = List<Ref<data::IExtendedPrize>>;

  /// Under the filler itself. With a bundle address, the bundle is loaded first, for the art of
  /// its tiles.
  Promise<> Fill(Prizes prizes, std::string templatesBundleUrl = {}, bool forceClear = false,
                 Ref<ExtendedPrizeElementFactory> withFactory = {}, bool startEnabled = true);
  /// The i-th prize under `parents[i]`; those beyond the parents are skipped.
  Promise<> Fill(Prizes prizes, List<Node> parents, std::string templatesBundleUrl = {},
                 bool forceClear = false, Ref<ExtendedPrizeElementFactory> withFactory = {},
                 bool startEnabled = true);
  void ClearAll();
  const List<Handle<ExtendedPrizeElement>>& PrizeElements() const { return instances; }

  /// Those of the features when it is unset.
  Optional<ExtendedPrizeTemplates> templates;
  Handle<ui::TextSizeEqualizer> sizeEqualizer;
  Ref<ExtendedPrizeElementFactory> factory;
  List<Handle<ExtendedPrizeElement>> instances;

 private:
  Promise<> FillUnder(Prizes prizes, List<Node> parents, bool eachUnderItsParent,
                      std::string templatesBundleUrl, bool forceClear,
                      Ref<ExtendedPrizeElementFactory> withFactory, bool startEnabled);
  Promise<ExtendedPrizeTemplates> GetTemplates(std::string templatesBundleUrl);
  void CreateElement(int index, bool forceClear, const ExtendedPrizeTemplates& set,
                     const Ref<data::IExtendedPrize>& prize, Node parent, bool startEnabled);
};

}  // namespace tresk::store
