#pragma once

#include <string>

#include "club_wars/fat_race/fat_race_panel.h"
#include "club_wars/fat_race/fat_race_records.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "navigation/balloons/balloon_panel.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/leaderboard_scroller.h"

namespace tresk {
class Slider;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::club_wars {

/// The lowest and highest score of the round, which every row of the track scales against.
struct FatRaceScoreRange : RefCounted {
  int min = 0;
  int max = 0;
};

/// Puts a row's Bob where its slider's value lies along the track.
class FatRaceTrackRunner : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Place(float value);

  Handle<Slider> slider;
  Node runner;
  float left = 0;
  float right = 0;

 private:
  Subscription changed_;
};

/// One club's row: a little track on which its Bob stands between the round's lowest and highest
/// score.
class FatRaceTeamLeaderboardScrollElement : public ListCell {
 public:
  void Fill(const events::TeamLeaderboardEntry& entry, Ref<FatRaceScoreRange> range, bool alternate,
            bool isMe);
  void SetEntry(const events::TeamLeaderboardEntry& entry) { _currentEntry = entry; }
  void RefreshCellView() override;
  void StepMyBob();
  void RunMyBob();
  void StopBob();
  void OpenTeamBalloon();
  void OpenPrizePreview();
  bool IsMe() const { return _isMe; }
  const events::TeamLeaderboardEntry& Entry() const { return _currentEntry; }

  float cellSize = 150;
  Node background;
  Node highlight;
  Node isMeBackground;
  Node othersBackground;
  Handle<Text> rank;
  Handle<clubs::EmblemFiller> emblem;
  ui::IconSet rankIcons;
  Handle<clubs::EmblemElements> teamEmblemIcons;
  Handle<Image> rankImage;
  Handle<Slider> slider;
  Node balloonSX;
  Node balloonDX;
  Handle<Text> balloonSXText;
  Handle<Text> balloonDXText;
  Node chestContainer;
  Handle<Image> tShirt;
  Handle<Animator> elementAnimator;
  Handle<Animator> landscapeAnimator;
  Handle<Animator> bobAnimator;
  float balloonChangeLimit = 0.2f;
  float bobWalkTime = 1;
  float walkSpeed = 1;
  float runSpeed = 2;

 private:
  Task<> PrizePreview();

  events::TeamLeaderboardEntry _currentEntry;
  Ref<FatRaceScoreRange> _currentRange;
  bool _alternate = false;
  bool _isMe = false;
};

/// The clubs of the round, each on its track; the list scrolls to the player's club after a
/// reload.
class FatRaceTeamLeaderboardScroller : public Component, public IListSource {
 public:
  void Awake() override;
  void LateUpdate() override;
  void FIll(const List<events::TeamLeaderboardEntry>& leaderboard);
  void Refresh(const List<events::TeamLeaderboardEntry>& leaderboard);
  static bool LeaderboardsEqual(const List<events::TeamLeaderboardEntry>& l1,
                                const List<events::TeamLeaderboardEntry>& l2);
  int GetNumberOfCells(ListView&) override { return _leaderboard ? _leaderboard->Count() : 0; }
  float GetCellViewSize(ListView&, int) override { return elementPrefab.size; }
  Handle<ListCell> GetCellView(ListView& view, int dataIndex) override;
  events::TeamLeaderboardEntry GetEntry(int idx) const;
  Handle<FatRaceTeamLeaderboardScrollElement> GetMyEntry() const;
  void StepMyBob();
  void RunMyBob();
  void StopBobRun();
  const FatRaceScoreRange& ScoreRange() const { return *_scoreRange; }

  Handle<ListView> scroller;
  CellTemplate elementPrefab;
  events::TeamLeaderboardEntry emptyEntry;
  float scrollAnimationTime = 1;

 private:
  Optional<List<events::TeamLeaderboardEntry>> _leaderboard;
  bool _dirty = false;
  float _lastPosition = 0;
  Ref<FatRaceScoreRange> _scoreRange = MakeRef<FatRaceScoreRange>();
};

/// A sky from one colour at the top to another at the bottom: a fade to the top colour over the
/// bottom one.
class FatRaceSkyGradient : public Component {
 public:
  void SetColors(Color top, Color bottom);

  Handle<Image> topFade;
  Handle<Image> bottomFill;
};

/// The season's landscape of a club's row.
class FatRaceTeamLeaderboardScrollElementSkinUIHandler : public FatRaceSkinHandler {
 public:
  void Start() override { Fill(); }

  Handle<FatRaceSkyGradient> sky;
  Handle<Image> meGround;
  Handle<Image> othersGround;
  Handle<Image> hillsA;
  Handle<Image> hillsB;
  List<Handle<Image>> trees;
  List<Handle<Image>> flowers;
  List<Handle<Image>> skyLineA;
  List<Handle<Image>> skyLineB;

 protected:
  void InternalFill() override;
};

/// Keeps the landscape's speed in step with Bob's pace.
class BobSyncLandscape : public Component {
 public:
  void BobStop();
  void BobIdle();
  void BobWalking();
  void BobRunning();

  Handle<Animator> landscapeAnimator;
  Handle<Animator> bobAnimator;
  Handle<FatRaceTeamLeaderboardScrollElement> filler;
};

using FatRacePlayerEntry = clubs::TreskLeaderboardPrizeEntryWithExclusion;

/// A member's row: the place, the ingredients fed, and whether the member takes part.
class FatRacePlayerLeaderboardScrollElement : public events::BasePlayerLeaderboardScrollElement {
 public:
  using BasePlayerLeaderboardScrollElement::Fill;
  void Fill(const FatRacePlayerEntry& row, bool alternate, bool highlight);

  Node partecipating;
  Node notPartecipating;
};

/// The row that marks the redeem threshold.
class FatRacePlayerLeaderboardBar : public ListCell {
 public:
  void Fill();
  float Size() const { return size; }

  float size = 80;
  Handle<Text> text;
};

/// The members of the player's club, with the threshold's bar before the first below it.
class FatRacePlayerLeaderboardScroller
    : public ui::AbstractPlayerLeaderboardScroller<FatRacePlayerEntry,
                                                   FatRacePlayerLeaderboardScrollElement> {
 public:
  void Fill(List<FatRacePlayerEntry> rows) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;

  CellTemplate bar;

 protected:
  void FillCellView(const FatRacePlayerEntry& entry,
                    FatRacePlayerLeaderboardScrollElement& cellView, bool alternate,
                    bool highlight) override;
};

/// "FatRaceBalloonPanel": a club's name, or the prizes of a rank.
class FatRaceBalloonFiller : public Component {
 public:
  /// Takes the balloon's context, or what it holds.
  void Fill(Ref<navigation::IPanelContext> context);

  Handle<Text> teamNameBox;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
};

/// One rank's prizes in the prize popup.
class FatRaceBobPrizePreviewFiller : public Component {
 public:
  void Fill(const FatRacePrizePreview& preview);

  Handle<Text> title;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
};

/// "FatRacePrizePopup": the prizes of every winning rank.
class FatRaceBobPrizePopup : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  Node sliderContent;
  Template prizeContainerPrefab;
};

/// The three Bobs of the race's tutorial.
class FatRaceTutorialBobsController : public Component {
 public:
  void BobTopGoToEat();
  void BobsStartRun();
  void BobsEndRun();

  Handle<Animator> bobTop;
  Handle<Animator> bobOrange;
  Handle<Animator> bobGreen;
};

/// The prizes as the race shows them: without the wallet's widening while the gems hide it.
List<Ref<data::IExtendedPrize>> VisibleRacePrizes(const List<Ref<data::IExtendedPrize>>& prizes);

/// A club's track row, and a member's row.
void BuildFatRaceTeamRow(Node row);
void BuildFatRacePlayerRow(Node row);
void BuildFatRaceBarRow(Node row);
void BuildFatRaceBalloonPanel(Node panel);
void BuildFatRacePrizePopup(Node popup);

}  // namespace tresk::club_wars
