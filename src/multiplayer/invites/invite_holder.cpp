/*
 * Builds the small table preview that the invite popups share: a layer with the table's picture
 * and a tag naming its mode. It only looks up art and never loads it, so the received invite's
 * popup awaits the table's load before it calls this.
 */
#include "multiplayer/invites/invite_holder.h"

#include "foundation/services/service_locator.h"
#include "match/table/table_elements.h"
#include "match/table/tables_manager.h"
#include "multiplayer/invites/invite_table.h"
#include "platform/engine/services/localization.h"
#include "ui/kit/kit.h"

namespace tresk::multiplayer {

void ShowInviteHolder(const Node& placeholder, const Ref<data::TableConfig>& table) {
  const auto tables = ServiceLocator::TablesManager();
  const auto graphic = tables ? tables->GetTable(table) : Optional<match::NewTableGraphic>();
  if (!graphic) return;
  // Removes the holder of an earlier fill, so that repeated calls replace the preview instead of
  // stacking layers.
  if (placeholder.ChildCount() > 0) placeholder.Child(0).DestroyNow();

  const auto holder = kit::Layer(placeholder, "InviteHolder");
  auto& invite = holder.Add<match::TableInviteHolder>();
  kit::Picture(holder, "Table", Format("{0}/view", graphic->folder)).Fill();
  const auto mode = kit::Tag(holder, "Mode", {}, kit::Hue::Gold).At(anchor::kBottom, {0, 28});
  invite.mode = mode;
  // A table without a mode key leaves the second part empty, and the tag then shows just the
  // "InviteMode" text and a trailing space.
  const std::string key = ModeKeyOf(*table);
  invite.mode->SetText(Format("{0} {1}", Localization::Text("InviteMode"),
                              key.empty() ? "" : Localization::Text(key)));
}

}  // namespace tresk::multiplayer
