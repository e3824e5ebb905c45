#pragma once

#include <string>

#include "clubs/emblems/emblem_filler.h"
#include "data/user/team_user_data.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace tresk

namespace tresk::clubs {

class ClubContext;

/// Founds a club, or edits the player's own: its name, description, privacy and emblem.
class TeamEditorFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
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
  Handle<InputField> nameField;
  Handle<InputField> descriptionField;
  Handle<Text> hintMessage;
  Node hintName;
  Node minLeagueHint;
  Handle<Toggle> privateToggle;
  Node newTeamButton;
  Node editTeamButton;
  List<Handle<Text>> costLabels;
  List<Node> costPanels;

 private:
  Promise<> Found();
  Promise<> SaveChanges();
  /// The minimum league the club asks for: its own, while leagues cannot be picked.
  int ChosenMinLeague() const;

  Ref<ClubContext> context_;
  bool filling_ = false;
};

/// Designs the emblem: a shape and a symbol, each in a colour from its slider.
class TeamEmblemEditorFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnBgSpriteChanged(int index);
  void OnFgSpriteChanged(int index);
  void OnBgColorChanged(float value);
  void OnFgColorChanged(float value);
  void Back(bool modified);
  void UnFill();

  Handle<EmblemFiller> preview;
  Node bgSpriteScrollContent;
  Node fgSpriteScrollContent;
  Handle<Slider> bgColorPicker;
  Handle<Slider> fgColorPicker;

 private:
  void FillSnappedScroll(const Node& content, const List<EmblemSprite>& sprites,
                         const std::string& current, bool background);
  void Select(const Node& content, int index);
  void Redraw();

  Ref<ClubContext> context_;
  Optional<data::EmblemData> currentLogo;
  List<EmblemSprite> bgList;
  List<EmblemSprite> fgList;
  List<EmblemColor> currentBgColors;
  List<EmblemColor> currentFgColors;
};

void BuildTeamEditorPanel(Node panel);
void BuildTeamEmblemEditorPanel(Node panel);
void BuildTeamPrivateClubPopup(Node popup);

}  // namespace tresk::clubs
