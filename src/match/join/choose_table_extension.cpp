/*
 * Hands a table to every registered `TableChoice`, not just to the first.
 */
#include "match/join/choose_table_extension.h"

#include "platform/engine/scene/registry.h"

namespace tresk::match {

void ChooseTable(Ref<data::TableConfig> table) {
  for (const TableChoice& choice : Registry<TableChoice>::All()) choice.choose(table);
}

}  // namespace tresk::match
