#pragma once

#include "data/tables/table_config.h"
#include "home/tables/tables_manager.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Image;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::home {

using TableTapHandler = Action<Ref<data::TableConfig>>;

/// One table in the chooser: its name, what it costs and what it pays.
class ChooseTableButton : public Component {
 public:
  void Awake() override;
  virtual void Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick);
  const Ref<data::TableConfig>& TableConfig() const { return currentTable_; }

  struct Cost {
    Node row;
    Handle<Image> icon;
    Handle<Text> amount;
  };

  Handle<Button> button;
  Handle<Text> title;
  Handle<Text> labelMode;
  Handle<Text> playNowLabel;
  Cost jackpot;
  Cost bet;
  Cost fee;
  Node freeIndicator;
  Node quickMatch;

 private:
  Ref<data::TableConfig> currentTable_;
  TableTapHandler onClick_;
};

/// The same, and also how far a locked table is from opening, and when a table closes.
class ChooseTableButtonLocked2 : public ChooseTableButton {
 public:
  void Fill(Ref<data::TableConfig> table, bool invite, TableTapHandler onClick) override;

  Handle<Image> picture;
  Node unlockedLook;
  Node lockedLook;
  Handle<Text> unlockText;
  Node barObject;
  Handle<Slider> slider;
  Handle<Text> sliderText;
  Handle<Text> calendar;
  Handle<Text> expirationText;

 private:
  void FillUnlockAction(const data::UnlockAction& action);
};

/// Makes the button of a table whose graphic is known; empty if it cannot be filled.
Handle<ChooseTableButton> CreateTableButton(const Ref<data::TableConfig>& table, const Node& parent,
                                            bool invite, const TableTapHandler& onClick);

void BuildChooseTableButton(Node node, const NewTableGraphic& graphic);

}  // namespace tresk::home
