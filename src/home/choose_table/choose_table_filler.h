#pragma once

#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_context.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class SnappedScrollRect;
}

namespace tresk::home {

/// Draws the chooser: a button for each table in a snapping row, the mode, and the invited friend.
/// It keeps its buttons, one for each material.
class ChooseTableFiller : public Component {
 public:
  /// A choice between two, of which the second is the true one.
  struct Switch {
    void Show(bool second) const;

    Node row;
    List<Node> marks;
  };

  void Awake() override;
  void Fill(Ref<ChooseTableContext> context);
  void ChooseInviteMode(bool asPartner);

  Handle<ui::SnappedScrollRect> snappedScroll;
  Node tablesContainer;
  float elementSpacing = 0;
  Node noTable;
  Switch modeToggle;
  Node invite;
  Handle<Text> inviteUser;
  Switch inviteModeToggle;

 private:
  void FillTables(const ChooseTableContext& context);
  void FillInvite(const ChooseTableContext& context);

  OrderedMap<std::string, Handle<ChooseTableButton>> loadedTables_;
};

/// Shows the button of the one table in an `ITableConfigContext`.
class SingleChooseTableFiller : public Component {
 public:
  void Fill(Ref<ITableConfigContext> context);

  Node chooseTableContainer;
  Handle<ChooseTableButton> buttonInstance;
  /// Off for a button that is part of the scene.
  bool fromBundle = true;
};

void BuildChooseTablePanel(Node panel);

}  // namespace tresk::home
