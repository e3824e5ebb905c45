#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/action.h"
#include "platform/base/event.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

class UserInfoPanel;

struct BadgeOptions {
  bool ignoreFormatUserName = false;
  bool ignoreGoldenName = false;
  bool ignorePicture = false;
};

/// What a badge shows of one player, as the folder that knows the players tells it.
struct BadgeFace {
  /// Empty for a player whom the badge cannot show.
  std::string userId;
  /// As it is shown: shortened and censored already.
  std::string name;
  /// As the player wrote it.
  std::string fullName;
  bool golden = false;
  /// A picture of the player's own, or empty.
  std::string avatarUrl;
  /// A bot of the server, by the id that its user id holds, whose picture goes by its name.
  std::string botId;
  bool inClub = false;
  std::string clubName;
  /// The club's emblem, as the JSON text of its parts.
  std::string clubLogo;
  /// Badges are shown in place of the level.
  bool hasBadges = false;
  int badges = 0;
  int level = 0;
  /// The experience, and where the level's range of it starts and ends.
  int64_t experience = 0;
  int64_t levelStart = 0;
  int64_t levelEnd = 0;
  bool chatBanned = false;
  /// The player's league, -1 where it is not known.
  int league = -1;
};

/// What a badge asks of the folder that knows the players; bound in the run's container. Players
/// come as records of that folder, which the badge only keeps.
class IBadgePlayers {
 public:
  virtual ~IBadgePlayers() = default;

  /// The face of `player`, who may be swapped for the live record of the same player.
  virtual BadgeFace FaceOf(Ref<RefCounted>& player, const BadgeOptions& options) = 0;
  /// Fills the badge again when a change of the player it shows changes their looks.
  virtual Subscription FollowChanges(UserInfoPanel& badge) = 0;
};

/// What a tap on a badge opens, bound by the folder of those screens.
class IBadgeTaps {
 public:
  virtual ~IBadgeTaps() = default;

  virtual void OpenProfile(const Ref<RefCounted>& player) = 0;
  virtual void OpenClub(const Ref<RefCounted>& player) = 0;
};

/// The one widget that shows a player, anywhere. Every reference is optional, so it serves large
/// badges, list rows and bare names alike.
class UserInfoPanel : public Component {
 public:
  /// A guest's name, the game's word and a number, follows a change of language.
  UserInfoPanel();

  /// The signed-in player is always shown from their live record. Without players bound, it
  /// shows nothing.
  void Fill(Ref<RefCounted> user, BadgeOptions options = {});
  /// The picture then opens nobody; what is shown stays.
  void ClearUI();
  void HideLevel();
  void HideBadges();
  void HideLevelAndBadges();
  void RemoveButtonFromPic();
  void OpenProfilePopup();
  void OpenTeamInfoPanel();
  /// The name, when known, picks a stock portrait that suits it.
  void FillBotPicture(const std::string& botId, std::string_view name = {});
  Node Container() const { return container ? container : GetNode(); }
  /// The player shown, as the folder that knows the players gave it.
  const Ref<RefCounted>& Shown() const { return currentProfile_; }

  void OnEnable() override;
  void OnDisable() override { userChanges_.Cancel(); }

  Node container;
  Handle<Text> userName;
  Handle<Text> goldenName;
  /// The names of the layout without a level.
  Handle<Text> userNameNoExp;
  Handle<Text> goldenNameNoExp;
  Node containerName;
  Node containerNameNoExp;
  Handle<Image> userPic;
  Handle<Button> picButton;
  Handle<Text> userExp;
  Handle<Slider> userExpBar;
  Handle<Text> userLevel;
  Node levelContainer;
  Handle<Text> teamNameLabel;
  Handle<Text> teamNameRichLabel;
  /// Shown exactly when the player has a club; `fillEmblem` puts the club's logo in it.
  Node teamEmblem;
  Action<const std::string&> fillEmblem;
  Handle<Text> userBadges;
  Node badgesContainer;
  Node chatBanNotification;
  /// Where the round frame of the player's league goes, once the leagues are loaded.
  Node leagueFrameContainer;
  std::string botPicUrlFormat = "https://cdn.tresk.example/BotPics/{0}.jpg";
  /// The stock portraits that others at the same table wear, which a bot's picture avoids.
  List<std::string> takenPortraits;
  /// The stock portrait that the picture falls back on, shown until a picture of its own comes.
  std::string stockPortrait;

 private:
  void ShowName(const std::string& name, bool golden);
  void RenameInLanguage();
  void ShowClub(const BadgeFace& face);
  void ShowProgress(const BadgeFace& face);
  void ShowPicture(const BadgeFace& face, bool ignorePicture);
  void ShowLeagueFrame(int league);
  void LoadPicture(const std::string& key, const std::string& url);

  Ref<RefCounted> currentProfile_;
  BadgeOptions options_;
  Node leagueFrame_;
  int leagueShown_ = -1;
  /// Whose picture is shown.
  std::string pictureOf_;
  Subscription userChanges_;
};

/// The picture of a player known by no id.
inline constexpr char kDefaultUserPicture[] = "ui/avatars/0";

/// A row with the picture, the name, and the level over its bar.
UserInfoPanel& BuildBadge(Node parent, std::string name, float pictureSize = 88);

struct BadgeParts {
  Node row;
  Node star;
  Handle<Text> level;
  Handle<Slider> bar;
};
/// The same in a row that exists, whose level its builder follows.
BadgeParts FurnishBadge(UserInfoPanel& badge, const Node& row, float pictureSize);

/// A tap on the badge's picture opens the player's card: for the badges of lists of other
/// players, the club's and the friends'.
UserInfoPanel& OpensProfile(UserInfoPanel& badge);

}  // namespace tresk::ui
