#pragma once

#include "match/join/feature_table_button.h"

namespace tresk::home {

class ChooseTableButton;

/// A table's card of the chooser, as a feature's screen drives it.
Ref<match::IFeatureTableButton> AsFeatureTableButton(Handle<ChooseTableButton> button);

/// The chooser's button of a table, for a feature's screen: a tap chooses the table.
Promise<Ref<match::IFeatureTableButton>> MakeChooserTableButton(Ref<data::TableConfig> table,
                                                                Node parent,
                                                                match::FeatureTableTap onTap);

}  // namespace tresk::home
