#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
class Text;
class CanvasGroup;
class Selectable;
}  // namespace tresk

namespace tresk::competitions {

struct LeagueBaseUI;

/// A piece of a league's looks in a screen's layout. Once the leagues are loaded it makes or
/// applies its piece, for the player's league (so many leagues above or below it) or for the one
/// that its screen sets, and again at every reload, so that a change of league redraws it.
class LeagueElementInstantiator : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override { loaded_.Cancel(); }

  int League() const { return league; }
  /// Ignored while it follows the player's league.
  void SetLeague(int value);
  void DoInstantiate();

  /// Loading then only computes the league; the screen draws by setting it.
  bool deferInstantiation = false;
  bool useCurrentLeague = true;
  int currentLeagueDelta = 0;
  bool sameCategory = false;
  int league = 0;
  /// After every drawing, with what was made, which may be none.
  Event<Node> OnElementInstantiated;
  Node element;

 protected:
  /// Makes the piece under this object, or applies it; none for a piece that is applied.
  virtual Node InstantiateLeagueElement() = 0;
  /// The looks of the element's league; none while they are not loaded.
  const LeagueBaseUI* BaseUI() const;

 private:
  void OnLeaguesDataLoaded();
  Task<> InstantiateWhenReady();

  Subscription loaded_;
  bool waiting_ = false;
};

class LeagueCrestInstantiator : public LeagueElementInstantiator {
 public:
  bool isButton = false;
  Action<> onClick;

 protected:
  Node InstantiateLeagueElement() override;
};

class SmallLeagueCrestInstantiator : public LeagueElementInstantiator {
 public:
  int delta = 0;
  bool locked = false;

 protected:
  Node InstantiateLeagueElement() override;
};

class LeagueRoundFrameInstantiator : public LeagueElementInstantiator {
 protected:
  Node InstantiateLeagueElement() override;
};
using LeagueRoundFrame = LeagueRoundFrameInstantiator;

/// The piggy bank's stand in the league's colours, large or small.
class LeagueBasementInstantiator : public LeagueElementInstantiator {
 public:
  bool small = false;

 protected:
  Node InstantiateLeagueElement() override;
};

/// Shows one picture of the league's looks on its image.
class LeagueSpriteElement : public LeagueElementInstantiator {
 public:
  enum class Part { ChestPreview, SmallRoundedFrame, PopupFrame, TicketIcon, PiggyHammer };

  Handle<Image> img;
  Part part = Part::ChestPreview;
  /// Set once the chest's picture is shown.
  bool isReady = false;

 protected:
  Node InstantiateLeagueElement() override;
};

/// The pieces of `LeagueSpriteElement` by their own names.
class LeagueChestPreview : public LeagueSpriteElement {
 public:
  LeagueChestPreview() { part = Part::ChestPreview; }
};
class LeagueContainerSprite : public LeagueSpriteElement {
 public:
  LeagueContainerSprite() { part = Part::SmallRoundedFrame; }
};
/// The frame of the league's popups.
class LeaguePopupBackground : public LeagueSpriteElement {
 public:
  LeaguePopupBackground() { part = Part::PopupFrame; }
};
/// The ticket's purchase icon in the league's looks.
class LeagueExtraIAPIcon : public LeagueSpriteElement {
 public:
  LeagueExtraIAPIcon() { part = Part::TicketIcon; }
};

/// The small stand, for a league that may not be configured: then, or on any failure, none.
class LeagueSmallBasementInstantiator : public LeagueBasementInstantiator {
 public:
  LeagueSmallBasementInstantiator() { small = true; }

 protected:
  Node InstantiateLeagueElement() override;
};

/// Pieces of the player's own league's full looks, whatever league the element shows.
class LeagueFlagInstantiator : public LeagueElementInstantiator {
 protected:
  Node InstantiateLeagueElement() override;
};
class LeagueSmallBackground : public LeagueElementInstantiator {
 protected:
  Node InstantiateLeagueElement() override;
};
/// The title band with the text of `formatKey` around the league's full name.
class LeagueHorizontalTitleInstantiator : public LeagueElementInstantiator {
 public:
  std::string formatKey;

 protected:
  Node InstantiateLeagueElement() override;
};

/// The league's name: "{0}", or the category's full form, inside the text of `formatKey`.
class LeagueNameText : public LeagueElementInstantiator {
 public:
  Handle<Text> tmp;
  bool fullLeagueName = false;
  std::string formatKey;

 protected:
  Node InstantiateLeagueElement() override;
};

/// The same name on a plain text, which keeps its own colour.
class LeagueNameSimpleText : public LeagueElementInstantiator {
 public:
  Handle<Text> text;
  bool fullLeagueName = false;
  std::string formatKey;

 protected:
  Node InstantiateLeagueElement() override;
};

/// The league's colour on a text.
class LeagueTextMeshProMaterial : public LeagueElementInstantiator {
 public:
  Handle<Text> tmp;

 protected:
  Node InstantiateLeagueElement() override;
};

/// The name of a league as the player reads it, in the category's full form when asked.
std::string LeagueDisplayName(int league, bool fullLeagueName = false);

/// One row of the rules page: the league's crest, name and chest.
class LeagueInfoElement : public Component {
 public:
  void Fill(int league, int index);

  Handle<LeagueNameText> leagueName;
  Handle<LeagueCrestInstantiator> crest;
  Handle<LeagueSpriteElement> container;
  Handle<LeagueSpriteElement> chest;
  Handle<LeagueTextMeshProMaterial> TMPMaterial;
};

/// A league's name by its number, as "Leagues_League{0}Name" gives it.
class LeagueNameTextSetter : public Component {
 public:
  void OnEnable() override;

  int league = 0;
  std::string formatKey = "Leagues_LeagueNameFormat";
  std::string nameKeyFormat = "Leagues_League{0}Name";
  Handle<Text> text;
};

/// Takes a button out of use while the league configuration has the leagues out of service.
class LeagueMaintenanceView : public Component {
 public:
  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void Refresh();

  Handle<Selectable> button;
  Node defaultObj;
  Node alternativeObj;
};

/// An item of the club editor's minimum-league carousel.
class TeamMinLeagueElement : public Component {
 public:
  void Start() override { SetAlpha(false); }
  void SetAlpha(bool active);

  Handle<CanvasGroup> alphaGroup;
  float alphaUnselected = 0.6f;
  float alphaSelected = 1;
};

}  // namespace tresk::competitions
