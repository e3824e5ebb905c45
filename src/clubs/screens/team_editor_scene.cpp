/*
 * Builds the club screens for founding or changing a club, for designing its emblem and for
 * explaining a private club, all out of kit widgets. Each of the two editor builders first adds a
 * filler to the panel, then lays out the widgets and stores the handles in the filler's fields.
 * Clicks and edits are bound straight to filler methods, so the builders keep no state and take no
 * decisions about what is shown. The emblem editor also hands over two cell builders, because its
 * shapes and colours are not created here. The private club popup has no filler, as its button
 * only goes back.
 */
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

// Founding and changing a club share this panel. Both the row with the cost and the Save button
// are built and left active, and the filler gets them as newTeamButton and editTeamButton, two
// nodes that can be switched apart.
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

  // Caption, field and hint sit in one column, so switching teamNameContainer takes all three
  // along.
  const auto name = kit::Column(card, "NameBlock", {.gap = 4, .align = anchor::kLeft});
  filler.teamNameContainer = name.node;
  kit::Caption(name, "Label", "Teams_Name", {.align = kit::Align::Left});
  const auto teamNameField =
      kit::TextField(name, "Name", {.placeholder = "Teams_NameHint", .limit = 16});
  filler.teamNameField = teamNameField;
  // The field reports to the filler in two ways: the validator is part of the input field's own
  // checking, while OnStoppedEditing hears about the text once an edit ends.
  teamNameField->validators.Add(
      InputField::Validator(filler, &TeamEditorFiller::ValidateInputField));
  teamNameField->onEndEdit.Subscribe(filler, &TeamEditorFiller::OnStoppedEditing);
  // The hint starts without words. The filler gets its text and its node separately, to change the
  // words through one and the visibility through the other.
  const auto hint =
      kit::Caption(name, "NameHint", {}, {.tone = kit::Tone::Muted, .align = kit::Align::Left});
  filler.hintMessage = hint;
  filler.hintName = hint.node;

  kit::Caption(card, "DescriptionLabel", "Teams_Description", {.align = kit::Align::Left});
  filler.teamDescriptionField = kit::TextField(
      card, "Description", {.placeholder = "Teams_DescriptionHint", .limit = 120, .lines = 3});
  filler.privateClub = kit::Toggle(card, "Private",
                                   {.label = "Teams_PrivateToggle",
                                    .icon = "lock",
                                    .onChange = {filler, &TeamEditorFiller::OnToggleChanged}});
  kit::Caption(card, "MinLeagueLabel", "Teams_MinLeagueLabel", {.align = kit::Align::Left});
  const auto leagues = kit::ScrollList(card, "MinLeagues", {.horizontal = true, .gap = 10});
  leagues.Height(120);
  filler.minLeagueScroller = leagues.node.Add<ui::SnappedScroll>();
  // The scroll list already sets its children in a row with a gap of 10, so the snapping scroll
  // must not lay them out a second time.
  filler.minLeagueScroller->autoLayoutItems = false;
  filler.leagueContainer = leagues;
  // Sizes a crest's node when the filler calls it: 112 on both axes, which leaves 8 of the list's
  // height of 120.
  filler.leagueCrestContainer = [](Node node) {
    kit::place::Fix(node, 0, 112);
    kit::place::Fix(node, 1, 112);
  };
  filler.minLeagueHint =
      kit::Caption(frame, "MinLeagueHint", "Teams_MinLeagueHint", {.tone = kit::Tone::Muted}).node;
  kit::Spacer(frame);

  // Cost and button share the row, so hiding newTeamButton hides the price with it.
  const auto create = kit::Row(frame, "CreateRow", {.gap = 16});
  filler.newTeamButton = create.node;
  const auto cost = kit::Amount(create, "Cost", "token");
  // The two lists are filled in step: the panel and the label at one index belong to the same
  // amount.
  filler.costPanels.Add(cost.node);
  filler.costLabels.Add(cost);
  const auto found = kit::Button(create, "Create",
                                 {.label = "Teams_CreateButton",
                                  .hue = kit::Hue::Gold,
                                  .onClick = {filler, &TeamEditorFiller::CreateTeam}});
  kit::WaitsOn(found);
  filler.createButton = found.node;
  const auto save = kit::Button(
      frame, "Save",
      {.label = "Teams_Save", .icon = "check", .onClick = {filler, &TeamEditorFiller::UpdateTeam}});
  kit::WaitsOn(save);
  filler.editTeamButton = save.node;
}

namespace {

// The icon of 96 sits in a square of 100, which fits the picker's height of 104 with 4 to spare.
void BuildEmblemSpriteCell(Node node) {
  auto& cell = node.Add<EmblemSpriteCell>();
  cell.image = kit::Icon(node, "Sprite", {.size = 96});
  kit::place::Fix(node, 0, 100);
  kit::place::Fix(node, 1, 100);
}

// Only the height is fixed. The width grows, so in the picker's even row without gaps five colours
// would each take a fifth of the groove. White is the start colour of the image that the cell
// keeps.
void BuildEmblemColorCell(Node node) {
  auto& cell = node.Add<EmblemColorCell>();
  cell.image = kit::Layer(node, "Swatch").Add<Image>(Color::White());
  // As tall as the slider's groove.
  kit::place::Fix(node, 1, 28);
  kit::place::Grow(node, 1);
}

/// A row of shapes or symbols that pages to the chosen one, which stays in the middle.
void BuildSpritePicker(const Node& parent, std::string name, Handle<ui::SnappedScroll>& scroll,
                       Node& content) {
  // Both results leave through the reference parameters, which the caller binds to the filler's
  // own fields. The row is still empty then.
  const auto list = kit::ScrollList(parent, std::move(name), {.horizontal = true, .gap = 10});
  list.Height(104);
  scroll = list.node.Add<ui::SnappedScroll>();
  scroll->autoLayoutItems = false;
  content = list;
}

/// A slider whose knob runs over a row of the colours that it chooses from.
void BuildColorPicker(const Node& parent, const std::string& name, const char* glyph,
                      Handle<Slider>& slider, Node& content, Node& handleArea) {
  const auto row = kit::Row(parent, name, {.gap = 10});
  kit::Glyph(row, "Icon", glyph);
  // Whole numbers keep the knob from resting between two colours.
  const auto picker = kit::Slider(row, "Slider", {.wholeNumbers = true});
  picker.Grow();
  slider = picker;
  // The colours fill the slider's groove in place of its bar, under the knob.
  const Node groove = slider->fillRect.Parent();
  // The bar is switched off rather than destroyed, because the slider still holds it as its
  // fillRect.
  slider->fillRect.SetActive(false);
  content = kit::Layer(groove, "Colors").Fill().node;
  kit::AsRow(content, {.gap = 0, .even = true});
  // The caller gets the knob's parent, the area in which the slider moves it, and not the knob
  // itself.
  handleArea = slider->handleRect.Parent();
}

}  // namespace

void BuildTeamEmblemEditorPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamEmblemEditorFiller>(panel);
  // The filler receives the functions, not cells, so the pickers stay empty until it runs them on
  // nodes of its own.
  filler.emblemSpriteCell = BuildEmblemSpriteCell;
  filler.emblemColorCell = BuildEmblemColorCell;
  // Leaving by the back button and confirming both end in the filler's Back, told apart by the
  // flag: false here, true for the Confirm button below.
  const auto frame = kit::PanelFrame(
      panel, {.title = "Teams_Emblem", .onBack = {filler, [&filler] { filler.Back(false); }}});
  // Its confirmation stays clear of the advertising banner.
  frame.screen.Add<ui::NewContainerManager>();
  filler.emblemFiller = BuildEmblem(kit::Row(frame, "PreviewRow"), "Preview", 220);
  const auto card = kit::Card(frame, "Parts", {.gap = 10});
  kit::Caption(card, "ShapeLabel", "Teams_EmblemShape", {.align = kit::Align::Left});
  BuildSpritePicker(card, "Shapes", filler.bgSpriteScroll, filler.bgSpriteScrollContent);
  BuildColorPicker(card, "ShapeColor", "shield", filler.bgColorPicker, filler.bgColorPickerContent,
                   filler.bgColorPickerHandleArea);
  kit::Caption(card, "SymbolLabel", "Teams_EmblemSymbol", {.align = kit::Align::Left});
  BuildSpritePicker(card, "Symbols", filler.fgSpriteScroll, filler.fgSpriteScrollContent);
  BuildColorPicker(card, "SymbolColor", "star", filler.fgColorPicker, filler.fgColorPickerContent,
                   filler.fgColorPickerHandleArea);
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
