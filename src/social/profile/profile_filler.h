#pragma once

#include <string>

#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "social/profile/profile_context.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::social {

inline constexpr char kNewProfilePanel[] = "NewProfile";

/// A level's progress: the experience in it, its share, and the levels at its two ends.
class ProfileExperienceBarFiller : public Component {
 public:
  void Fill(int64_t experienceValue, int64_t experienceMaxValue, int levelStart, int levelEnd);
  void TestFill() { Fill(600, 1000, 10, 11); }
  void TestClear();

  Handle<Text> experienceLabel;
  Handle<Text> levelStartLabel;
  Handle<Text> levelEndLabel;
  Handle<Text> percentageLabel;
  Handle<Slider> bar;
  /// Its text has two places: the experience and the level's span.
  std::string formatKey = "ProfileExperience";
};

/// A trophy of the cabinet, which only shows those the player holds. `baseColor` is that of its
/// description.
class ProfileTrophyElement : public Component {
 public:
  void Fill(const Optional<data::TrophyData>& data);

  Handle<Text> trophyDescription;
  Handle<Image> trophyIcon;
  Ref<Material> disabledMaterial = Material::Greyscale();
  Color baseColor;
  Color disabledColor = Color::Hex(0x9a8f80);
};

class ProfileCupElement : public Component {
 public:
  void Fill(const Optional<CupData>& data);

  Handle<Text> cupDescription;
  Handle<Image> cupIcon;
  Handle<Text> quantityLabel;
};

/// A count, and its share of a total when there is one: "12 (33.3%)".
class ProfileStatFiller : public Component {
 public:
  void Fill(int64_t value, int64_t total, const std::string& format);

  Handle<Text> label;
};

/// "NewProfile", the signed-in player's own profile.
class ProfileFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void FillTrophies(const Optional<List<data::TrophyData>>& trophies);
  void FillCups(const Optional<List<CupData>>& cups);
  void OnExit() {}

  void OpenGlobalLeaderboard();
  void CopyMigrationCodeToClipboard();
  void OpenMigrationDevicePopup();
  /// The code that brings this account to another device.
  static std::string MigrationKey();

  List<Handle<ui::UserInfoPanel>> userInfoPanels;
  /// Shown while there is no context to fill the profile with: also once a late one comes.
  Node reloadScreen;
  Node qfIdContainer;
  List<Handle<Text>> quillfenID;
  List<Handle<ProfileExperienceBarFiller>> experienceBars;
  Handle<Text> globalLeaderboardPositionLabel;
  Node globalLeaderboardButton;
  List<Node> teamContainers;
  Handle<Text> badgesValue;
  Node bombContainer;
  Handle<Text> bombText;
  Handle<Text> migrationCode;
  Node migrationDevicesButton;
  Node trophyGrid;
  Node cupGrid;
  Node noCupsText;
  Node noTrophiesText;
  Template trophyTemplate;
  Template cupTemplate;
  Handle<ProfileStatFiller> winsTotal;
  Handle<ProfileStatFiller> winTresk;
  Handle<ProfileStatFiller> winTreskone;
  Handle<ProfileStatFiller> treskeTotal;
  Handle<ProfileStatFiller> settebelloTotal;
  Handle<ProfileStatFiller> divisionATotal;
  Handle<ProfileContextProvider> profileContextProvider;
  Ref<ProfileContext> currentContext;

 private:
  void FillBombs(const data::TreskUser& user);
};

void BuildNewProfile(Node panel);

}  // namespace tresk::social
