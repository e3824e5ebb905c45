#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_editor_panel.h"
#include "navigation/screens.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

void BuildTeamEditorPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamEditorFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Teams_New", .onBack = {filler, &TeamEditorFiller::OnBackButtonClicked}});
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

void BuildTeamEmblemEditorPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamEmblemEditorFiller>(panel);
  const auto frame = kit::PanelFrame(
      panel, {.title = "Teams_Emblem", .onBack = {filler, [&filler] { filler.Back(false); }}});
  filler.preview = BuildEmblem(kit::Row(frame, "PreviewRow"), "Preview", 220);
  const auto card = kit::Card(frame, "Parts", {.gap = 10});
  kit::Caption(card, "ShapeLabel", "Teams_EmblemShape", {.align = kit::Align::Left});
  filler.bgSpriteScrollContent =
      kit::ScrollList(card, "Shapes", {.horizontal = true, .gap = 10}).Height(104);
  const auto shapeColor = kit::Row(card, "ShapeColor", {.gap = 10});
  kit::Glyph(shapeColor, "Icon", "shield");
  filler.bgColorPicker =
      kit::Slider(shapeColor, "Slider",
                  {.max = 9,
                   .wholeNumbers = true,
                   .onChange = {filler, &TeamEmblemEditorFiller::OnBgColorChanged}})
          .Grow();
  kit::Caption(card, "SymbolLabel", "Teams_EmblemSymbol", {.align = kit::Align::Left});
  filler.fgSpriteScrollContent =
      kit::ScrollList(card, "Symbols", {.horizontal = true, .gap = 10}).Height(104);
  const auto symbolColor = kit::Row(card, "SymbolColor", {.gap = 10});
  kit::Glyph(symbolColor, "Icon", "star");
  filler.fgColorPicker =
      kit::Slider(symbolColor, "Slider",
                  {.max = 9,
                   .wholeNumbers = true,
                   .onChange = {filler, &TeamEmblemEditorFiller::OnFgColorChanged}})
          .Grow();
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
