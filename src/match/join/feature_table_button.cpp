/*
 * Has a table's button built by the first registered maker that has a `make` function, and rejects
 * when there is none.
 */
#include "match/join/feature_table_button.h"

#include "platform/base/errors.h"
#include "platform/engine/scene/registry.h"

namespace tresk::match {

Promise<Ref<IFeatureTableButton>> MakeFeatureTableButton(Ref<data::TableConfig> table, Node parent,
                                                         FeatureTableTap onTap) {
  for (const TableButtonMaker& maker : Registry<TableButtonMaker>::All()) {
    // Returning at once is what allows the moves inside a loop: the arguments are given away one
    // time at most.
    if (maker.make) return maker.make(std::move(table), std::move(parent), std::move(onTap));
  }
  return Promise<Ref<IFeatureTableButton>>::Rejected(
      InvalidOperationError("No chooser makes table buttons"));
}

}  // namespace tresk::match
