#include "clubs/emblems/emblem_cells.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_editor_panel.h"
#include "navigation/screens.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::clubs {

void BuildTeamEditorPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamEditorFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Teams_New", .onBack = {filler, &TeamEditorFiller::OnBackButtonClicked}});
  // Its buttons stay clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  filler.title = frame.title;
  const auto card = kit::Card(frame, "Club", {.gap = 12});
  const auto head = kit::Row(card, "Emblem", {.gap = 16});
  filler.emblemFiller = BuildEmblem(head, "Preview", 150);
  kit::SecondaryButton(
      head, "EditEmblem",
      {.label = "Teams_Emblem", .icon = "edit", .onClick = {filler, &TeamEditorFiller::EditLogo}});

  const auto name = kit::Column(card, "NameBlock", {.gap = 4, .align = anchor::kLeft});
  filler.teamNameContainer = name.node;
  kit::Caption(name, "Label", "Teams_Name", {.align = kit::Align::Left});
  const auto nameField =
      kit::TextField(name, "Name", {.placeholder = "Teams_NameHint", .limit = 16});
  filler.nameField = nameField;
  nameField->validators.Add(InputField::Validator(filler, &TeamEditorFiller::ValidateInputField));
  nameField->onEndEdit.Subscribe(filler, &TeamEditorFiller::OnStoppedEditing);
  const auto hint =
      kit::Caption(name, "NameHint", {}, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  filler.hintMessage = hint;
  filler.hintName = hint.node;

  kit::Caption(card, "DescriptionLabel", "Teams_Description", {.align = kit::Align::Left});
  filler.descriptionField = kit::TextField(
      card, "Description", {.placeholder = "Teams_DescriptionHint", .limit = 120, .lines = 3});
  filler.privateToggle = kit::Toggle(card, "Private",
                                     {.label = "Teams_PrivateToggle",
                                      .icon = "lock",
                                      .onChange = {filler, &TeamEditorFiller::OnToggleChanged}});
  filler.minLeagueHint =
      kit::Caption(frame, "MinLeagueHint", "Teams_MinLeagueHint", {.tone = kit::Tone::Muted}).node;
  kit::Spacer(frame);

  const auto create = kit::Row(frame, "CreateRow", {.gap = 16});
  filler.newTeamButton = create.node;
  const auto cost = kit::Amount(create, "Cost", "token");
  filler.costPanels.Add(cost.node);
  filler.costLabels.Add(cost);
  kit::Button(create, "Create",
              {.label = "Teams_CreateButton",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &TeamEditorFiller::CreateTeam}});
  filler.editTeamButton = kit::Button(frame, "Save",
                                      {.label = "Teams_Save",
                                       .icon = "check",
                                       .onClick = {filler, &TeamEditorFiller::UpdateTeam}})
                              .node;
}

namespace {

void BuildEmblemSpriteCell(Node node) {
  auto& cell = node.Add<EmblemSpriteCell>();
  cell.image = kit::Icon(node, "Sprite", {.size = 96});
  kit::place::Fix(node, 0, 100);
  kit::place::Fix(node, 1, 100);
}

void BuildEmblemColorCell(Node node) {
  auto& cell = node.Add<EmblemColorCell>();
  cell.image = kit::Layer(node, "Swatch").Add<Image>(Color::White());
  // As tall as the slider's groove.
  kit::place::Fix(node, 1, 28);
  kit::place::Grow(node, 1);
}

struct SpritePicker {
  Handle<ui::SnappedScroll> scroll;
  Node content;
};

/// A row of shapes or symbols that pages to the chosen one, which stays in the middle.
SpritePicker BuildSpritePicker(const Node& parent, std::string name) {
  const auto list = kit::ScrollList(parent, std::move(name), {.horizontal = true, .gap = 10});
  list.Height(104);
  auto& scroll = list.node.Add<ui::SnappedScroll>();
  scroll.autoLayoutItems = false;
  return {scroll, list};
}

struct ColorPicker {
  Handle<Slider> slider;
  Node content;
  Node handleArea;
};

/// A slider whose knob runs over a row of the colours that it chooses from.
ColorPicker BuildColorPicker(const Node& parent, const std::string& name, const char* glyph,
                             Action<float> onChange) {
  const auto row = kit::Row(parent, name, {.gap = 10});
  kit::Glyph(row, "Icon", glyph);
  const auto slider = kit::Slider(row, "Slider", {.wholeNumbers = true, .onChange = onChange});
  slider.Grow();
  // The colours fill the slider's groove in place of its bar, under the knob.
  const Node groove = slider->fillRect.Parent();
  slider->fillRect.SetActive(false);
  const auto colors = kit::Layer(groove, "Colors").Fill();
  kit::AsRow(colors.node, {.gap = 0, .even = true});
  return {slider, colors.node, slider->handleRect.Parent()};
}

}  // namespace

void BuildTeamEmblemEditorPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamEmblemEditorFiller>(panel);
  filler.emblemSpriteCell = BuildEmblemSpriteCell;
  filler.emblemColorCell = BuildEmblemColorCell;
  const auto frame = kit::PanelFrame(
      panel, {.title = "Teams_Emblem", .onBack = {filler, [&filler] { filler.Back(false); }}});
  // Its confirmation stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  filler.emblemFiller = BuildEmblem(kit::Row(frame, "PreviewRow"), "Preview", 220);
  const auto card = kit::Card(frame, "Parts", {.gap = 10});
  kit::Caption(card, "ShapeLabel", "Teams_EmblemShape", {.align = kit::Align::Left});
  const auto shapes = BuildSpritePicker(card, "Shapes");
  filler.bgSpriteScroll = shapes.scroll;
  filler.bgSpriteScrollContent = shapes.content;
  const auto shapeColor = BuildColorPicker(card, "ShapeColor", "shield", {});
  filler.bgColorPicker = shapeColor.slider;
  filler.bgColorPickerContent = shapeColor.content;
  filler.bgColorPickerHandleArea = shapeColor.handleArea;
  kit::Caption(card, "SymbolLabel", "Teams_EmblemSymbol", {.align = kit::Align::Left});
  const auto symbols = BuildSpritePicker(card, "Symbols");
  filler.fgSpriteScroll = symbols.scroll;
  filler.fgSpriteScrollContent = symbols.content;
  const auto symbolColor = BuildColorPicker(card, "SymbolColor", "star", {});
  filler.fgColorPicker = symbolColor.slider;
  filler.fgColorPickerContent = symbolColor.content;
  filler.fgColorPickerHandleArea = symbolColor.handleArea;
  kit::Spacer(frame);
  kit::Button(frame, "Confirm",
              {.label = "Teams_ConfirmButton", .icon = "check", .onClick = {filler, [&filler] {
                                                                              filler.Back(true);
                                                                            }}});
}

void BuildTeamPrivateClubPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Teams_Private"});
  kit::Icon(card, "Icon", {.sprite = "lock", .size = 110});
  kit::Body(card, "Message", "Teams_PrivateClubMessage");
  kit::Button(card, "Ok", {.label = "Teams_Ok", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::clubs
