#pragma once

#include "home/after_match_authority.h"
#include "match/popups/unlock_table_popup.h"
#include "match/table/tables_manager.h"

namespace tresk::home {

/// Celebrates a table that the player has unlocked: each material once, and one table in a run.
class PresentTableAuthority : public AfterMatchAuthority {
 public:
  static const Static<bool> shown;

  float Priority() const override { return 550; }
  Directive Execute() override;

  void Inject(Container& container) override { container.Fill(popupFactory); }

 private:
  match::UnlockTablePopup::Factory popupFactory;
};

/// The template of the celebration. It destroys itself when it is closed.
void BuildUnlockTablePopup(Node popup, const match::NewTableGraphic& graphic);

}  // namespace tresk::home
