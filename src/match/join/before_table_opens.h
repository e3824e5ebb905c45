#pragma once

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "platform/base/action.h"

namespace tresk::match {

/// What a folder readies of a table before a match opens on it, as home loads the table's
/// graphics: `app.Add(BeforeTableOpens{...})`. A failure leaves the table with the stock looks.
struct BeforeTableOpens {
  Func<Promise<>(Ref<data::TableConfig>)> prepare;
};

}  // namespace tresk::match
