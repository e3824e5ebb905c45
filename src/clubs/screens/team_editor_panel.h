#pragma once

#include <string>

#include "clubs/emblems/emblem_filler.h"
#include "data/user/team_user_data.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace tresk

namespace tresk::ui {
class SnappedScroll;
}

namespace tresk::clubs {

class ClubContext;

/// Founds a club, or edits the player's own: its name, description, privacy and emblem.
class TeamEditorFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  /// Builds the leagues' crests once the leagues are there, and pages to `snapTo`.
  void FillMinLeagueScroller(int snapTo);
  void OnSnapElement(int index, Node element);
  void OnUnSnapElement(int index, Node element);
  void CreateTeam();
  void UpdateTeam();
  void EditLogo();
  void OnBackButtonClicked();
  void OnStoppedEditing(const std::string& text);
  void OnToggleChanged(bool state);
  /// The character, or 0 when a club name may not hold it.
  char32_t ValidateInputField(const std::string& input, int charIndex, char32_t charToValidate);

  Handle<Text> title;
  Handle<EmblemFiller> emblemFiller;
  Node teamNameContainer;
  Handle<InputField> teamNameField;
  Handle<InputField> teamDescriptionField;
  Handle<Text> hintMessage;
  Node hintName;
  Node minLeagueHint;
  /// One page for each league, lowest first; the page in the middle is the club's minimum.
  Handle<ui::SnappedScroll> minLeagueScroller;
  Node leagueContainer;
  Template leagueCrestContainer;
  bool leagueFilled = false;
  List<Node> minLeagueElements;
  Handle<Toggle> privateClub;
  Node newTeamButton;
  Node createButton;
  Node editTeamButton;
  List<Handle<Text>> costLabels;
  List<Node> costPanels;

 private:
  Promise<> Found();
  Promise<> SaveChanges();
  /// Drops the unsaved choices, and the words typed from the next fill on, as the editor is left
  /// for good.
  void ClearForm();
  /// The minimum league the club asks for: the picker's, or its own while there is no picker.
  int ChosenMinLeague() const;

  Ref<ClubContext> context_;
  bool filling_ = false;
  /// The editor is left for good: its fields start empty at the next fill.
  bool emptyFields_ = false;
  List<int> leagues_;
};

/// Designs the emblem: a shape and a symbol, each in a colour from its slider.
class TeamEmblemEditorFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void OnBgSpriteChanged(int index, Node element);
  void OnFgSpriteChanged(int index, Node element);
  void OnBgSpriteUnselected(int index, Node element);
  void OnFgSpriteUnselected(int index, Node element);
  void OnBgColorChanged(float value);
  void OnFgColorChanged(float value);
  void Back(bool modified);
  void UnFill();

  Handle<EmblemFiller> emblemFiller;
  Handle<ui::SnappedScroll> bgSpriteScroll;
  Handle<ui::SnappedScroll> fgSpriteScroll;
  Node bgSpriteScrollContent;
  Node fgSpriteScrollContent;
  Handle<Slider> bgColorPicker;
  Handle<Slider> fgColorPicker;
  /// The rows of colour cells that the sliders run over.
  Node bgColorPickerContent;
  Node fgColorPickerContent;
  Node bgColorPickerHandleArea;
  Node fgColorPickerHandleArea;
  /// Each makes one cell, with its `EmblemSpriteCell` or `EmblemColorCell`.
  Template emblemSpriteCell;
  Template emblemColorCell;

 private:
  void FillSnappedScroll(const Handle<ui::SnappedScroll>& scroll, const Node& content,
                         const List<EmblemSprite>& sprites, const std::string& current);
  void FillColorSlider(const Handle<Slider>& slider, const Node& parent,
                       const List<EmblemColor>& colors, const Node& handleArea,
                       const std::string& current);
  /// Keeps a slider's handle area half a colour's step in from each end of its row of colours,
  /// as wide as the row is laid out.
  struct HandleInset {
    Node parent;
    int count = 0;
    Node handleArea;
    float width = -1;
  };
  void InsetHandleArea(HandleInset& inset);
  void SelectSprite(const Node& element, bool active);
  void Redraw();

  Ref<ClubContext> context_;
  Optional<data::EmblemData> currentLogo;
  List<EmblemSprite> bgList;
  List<EmblemSprite> fgList;
  List<EmblemColor> currentBgColors;
  List<EmblemColor> currentFgColors;
  List<HandleInset> insets_;
};

void BuildTeamEditorPanel(Node panel);
void BuildTeamEmblemEditorPanel(Node panel);
void BuildTeamPrivateClubPopup(Node popup);

}  // namespace tresk::clubs
