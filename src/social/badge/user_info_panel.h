#pragma once

#include <string>

#include "data/user/tresk_user.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::clubs {
class EmblemFiller;
}

namespace tresk::social {

class XPUserPanel;

/// How far a player is through their level, from 0 to 1.
float LevelProgress(const data::TreskUser& user);

struct BadgeOptions {
  bool ignoreFormatUserName = false;
  bool ignoreGoldenName = false;
  bool ignorePicture = false;
};

/// The one widget that shows a player, anywhere. Every reference is optional, so it serves large
/// badges, list rows and bare names alike.
class UserInfoPanel : public Component {
 public:
  /// The signed-in player is always shown from their live record.
  void Fill(Ref<data::TreskUser> user, BadgeOptions options = {});
  void Fill(const data::BaseTreskUser& user, BadgeOptions options = {});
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
  /// Shown exactly when the player has a club.
  Handle<clubs::EmblemFiller> teamEmblem;
  Handle<Text> userBadges;
  Node badgesContainer;
  Node chatBanNotification;
  std::string botPicUrlFormat = "https://cdn.tresk.example/BotPics/{0}.jpg";
  /// The stock portraits that others at the same table wear, which a bot's picture avoids.
  List<std::string> takenPortraits;
  /// The stock portrait that the picture falls back on, shown until a picture of its own comes.
  std::string stockPortrait;

 private:
  void ShowName(const std::string& name, bool golden);
  void ShowClub(const data::TeamUserData& club);
  void ShowProgress(const data::TreskUser& user);
  void ShowPicture(const data::TreskUser& user, bool ignorePicture);
  void LoadPicture(const std::string& key, const std::string& url);
  void OnUserChanged(const data::UserChangedEventArgs& change);

  Ref<data::TreskUser> currentProfile_;
  /// Whose picture is shown.
  std::string pictureOf_;
  Subscription userChanges_;
};

/// A row with the picture, the name, and the level over its bar.
UserInfoPanel& BuildBadge(Node parent, std::string name, float pictureSize = 88);

struct OwnBadge {
  Handle<UserInfoPanel> badge;
  Handle<XPUserPanel> experience;
};
/// The same in a row that exists, with a level that follows the gains of experience.
OwnBadge BuildOwnBadge(Node row);

}  // namespace tresk::social
