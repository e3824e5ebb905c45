#pragma once

#include <string>

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/node.h"

namespace tresk::match {

/// A chooser's button for one table, shown on a feature's own screen: a tap joins the table as
/// it does in the chooser. The feature only blocks it, tints it and says when the table closes.
class IFeatureTableButton : public RefCounted {
 public:
  virtual Node Object() const = 0;
  virtual void SetInteractable(bool interactable) = 0;
  virtual void SetTint(Color tint) = 0;
  /// The words under the table that say when it closes.
  virtual void SetExpirationText(const std::string& text) = 0;
  virtual void EnableAnimators(bool enabled) = 0;
  /// Shows or hides the badge of the table's video multipliers.
  virtual void ShowVideoMultiplier(bool shown) = 0;
};

/// What a tap on the button does; without one it chooses the table as the chooser does.
using FeatureTableTap = Action<Ref<data::TableConfig>>;

/// Registered by the chooser: loads the table's graphic and makes its button under `parent`.
struct TableButtonMaker {
  Func<Promise<Ref<IFeatureTableButton>>(Ref<data::TableConfig> table, Node parent,
                                         FeatureTableTap onTap)>
      make;
};

/// Rejects when no chooser is installed or the table has no button.
Promise<Ref<IFeatureTableButton>> MakeFeatureTableButton(Ref<data::TableConfig> table, Node parent,
                                                         FeatureTableTap onTap = {});

}  // namespace tresk::match
