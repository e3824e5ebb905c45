#pragma once

#include <string>

#include "backend/records/date_range.h"
#include "competitions/divisions/division_data.h"
#include "platform/base/cancellation.h"
#include "platform/base/date_time.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/tween/tween.h"
#include "social/profile/championship_vanity.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

// The pieces that draw a division: its crest with its name, the crest with an up, down or same
// marker, the championship's medal beside a club and its prison.
namespace tresk::competitions {

/// A division's crest and name; a tap opens the division's champions.
class DivisionCrestElementFiller : public Component {
 public:
  void OnEnable() override;
  void OnDestroy() override { cancel_.Cancel(); }
  void Fill(const std::string& divisionId);
  void OpenDivisionChampions();

  Handle<Image> crestImage;
  Handle<Text> divisionText;
  bool visibilityColor = false;
  Color activeColor = Color::White();
  Color visibleColor = Color::White();
  /// The championship's shine.
  Node uiShiny;
  /// Lit on the player's own division.
  Node mLight;
  bool autoFill = false;

 private:
  Task<> Load(std::string divisionId, Ref<DivisionData> data, CancellationToken cancel);

  CancellationTokenSource cancel_;
  std::string currentDivision_;
};

/// A crest with an up, down or same marker.
class DivisionDeltaCrest : public Component {
 public:
  void Fill(const std::string& division, int delta);

  Node deltaUp;
  Node deltaDown;
  Node deltaSame;
  Handle<DivisionCrestElementFiller> crestFiller;
};

/// The championship's medal beside a club's name, while it lasts. A name placed by its anchors
/// (`rectTeamName`) ends short of the medal while it shows; one in a layout row is moved by it.
class DivisionVanityFiller : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Fill(int index, DateTime vanityExpiration);

  bool autoFillOnEnable = false;
  bool ignoreExpiration = false;
  Handle<Image> imageVanity;
  /// The medal's rectangle, whose width the name gives up.
  Node rectVanity;
  Node rectTeamName;

 private:
  Task<> Show(int index);
  /// The name's right offset without a medal, taken before the first change.
  float OriginalOffset();
  void SetNameRightOffset(float offset) const;

  Optional<float> originalOffset_;
};

/// The medal for the floors below, which cannot hold a `DivisionVanityFiller`: each place they
/// give gets one of its own.
class ChampionshipVanity : public SharedAsset, public social::IChampionshipVanity {
 public:
  void Fill(Node place, int index, DateTime expiration) override;
};

/// The championship's prison: the penalty to make up, told in a balloon at a tap.
class ChampionshipPrisonFiller : public Component {
 public:
  static constexpr const char* LocalizationKeyPrisonBalloon = "Championship_Prison_Balloon";
  static constexpr const char* LocalizationKeyPrisonBalloonPreview =
      "Championship_Prison_Balloon_Preview";
  static constexpr const char* FallbackTextBalloon =
      "La tua squadra dovrà fare {0} punti per superare la penalità della prigione";
  static constexpr const char* FallbackTextBalloonPreview =
      "Nella prossima divisione, la tua squadra dovrà fare {0} punti per superare la penalità "
      "della prigione";

  void Fill(const std::string& division, int penalty);
  void OnClick();

  Handle<DivisionDeltaCrest> divisionDeltaCrest;
  Handle<Text> textBalloon;
  Node balloon;
  Handle<Text> textBalloonPreview;
  Node balloonPreview;
  bool balloonActive = true;
  float balloonFadeDuration = 0.25f;
  float balloonShowDuration = 2.5f;

  /// Fades the balloon in, holds it and fades it out again; a second tap starts it over.
  void AnimateBalloon(Node balloonNode);

 private:
  Sequence balloonSequence_;
};

/// A crest of that size, with the division's name under it when `named`.
DivisionCrestElementFiller& BuildDivisionCrest(Node parent, std::string name, float size,
                                               bool named);
DivisionDeltaCrest& BuildDivisionDeltaCrest(Node parent, std::string name, float size);
DivisionVanityFiller& BuildDivisionVanity(Node parent, std::string name, float size);
/// The prison with its balloon; with a crest of the next division for a preview. In a list's row
/// the balloon lies over the row, `balloonOver`: hung from the prison, the list's edges cut it.
ChampionshipPrisonFiller& BuildChampionshipPrison(Node parent, std::string name, float size,
                                                  bool preview, Node balloonOver = {});

/// "{0:dd/MM} - {1:dd/MM}" of a round's window, as the player reads it.
std::string RoundDates(const backend::DateRange& range);

}  // namespace tresk::competitions
