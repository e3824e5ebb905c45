#include "social/badge/user_info_panel.h"

#include "cloud/i_user_manager.h"
#include "clubs/emblems/emblem_filler.h"
#include "foundation/logging/simple_logger.h"
#include "navigation/navigator.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "store/currency/graphics.h"
#include "ui/format/string_extensions.h"
#include "ui/pictures/texture_filler.h"

namespace tresk::social {
namespace {

void Show(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

/// Players write these texts, so they are never read as tags.
void ShowText(const Handle<Text>& label, const std::string& text, bool shown) {
  if (!label) return;
  label->SetText(Text::Literal(text));
  label->GetNode().SetActive(shown);
}

std::string StockPortraitName(unsigned portrait) { return Format("ui/avatars/{0}", portrait); }

/// The stock portraits, men's first: a bot's Italian first name ends in "a" when it is a woman's.
/// The first of its kind from the seed that nobody else wears, or the seed's own when all are.
std::string StockPortrait(unsigned seed, std::string_view name,
                          const List<std::string>& taken = {}) {
  constexpr unsigned kPortraits[2][4] = {{0, 2, 4, 7}, {1, 3, 5, 6}};
  const auto first = name.substr(0, name.find_first_of(" 0123456789"));
  if (first.empty()) return StockPortraitName(seed % 8);
  const auto& kind = kPortraits[first.back() == 'a' ? 1 : 0];
  for (unsigned step = 0; step < 4; ++step) {
    const std::string portrait = StockPortraitName(kind[(seed + step) % 4]);
    if (!taken.Contains(portrait)) return portrait;
  }
  return StockPortraitName(kind[seed % 4]);
}

unsigned LetterSum(std::string_view text) {
  unsigned sum = 0;
  for (const unsigned char letter : text) sum += letter;
  return sum;
}

}  // namespace

float LevelProgress(const data::TreskUser& user) {
  const IntRange range = user.ExperienceRange();
  if (range.max <= range.min) return 0;
  return static_cast<float>(user.Experience() - range.min) /
         static_cast<float>(range.max - range.min);
}

void UserInfoPanel::OnEnable() {
  if (const auto users = ServiceLocator::UserManager()) {
    userChanges_ = users->OnUserChanged.Subscribe(this, &UserInfoPanel::OnUserChanged);
  }
}

void UserInfoPanel::Fill(const data::BaseTreskUser& user, BadgeOptions options) {
  Fill(MakeRef<data::TreskUser>(user), options);
}

void UserInfoPanel::Fill(Ref<data::TreskUser> user, BadgeOptions options) {
  if (!user) {
    ServiceLocator::Log()->Error("[UserInfoPanel] Fill called with null user");
    return ClearUI();
  }
  const auto users = ServiceLocator::UserManager();
  if (users && user->Equals(users->CurrentUser())) user = users->CurrentUser();
  currentProfile_ = user;
  // TODO(competitions): once the leagues service is ready, put a copy of the round frame of
  // user->League().CurrentLeague() under a leagueFrameContainer, replacing an older league's.
  if (user->UserId.empty()) return;

  const std::string name =
      options.ignoreFormatUserName ? user->name : data::TreskUser::FormatUserName(user->name);
  // A guest's name is the game's own word and a number, in any language: nothing to shorten.
  const bool guest = Contains(user->name, data::TreskUser::kGuestMarker);
  ShowName(guest ? name : ui::StringExtensions::CensorUserName(name),
           !options.ignoreGoldenName && user->HasGoldenName());
  ShowClub(user->Team());
  ShowProgress(*user);
  if (chatBanNotification && ServiceLocator::Navigator()->CurrentPanel == navigation::kHomePanel) {
    chatBanNotification.SetActive(user->ChatBanned());
  }
  RemoveButtonFromPic();
  if (picButton) picButton->onClick.Subscribe(this, &UserInfoPanel::OpenProfilePopup);
  ShowPicture(*user, options.ignorePicture);
}

void UserInfoPanel::ShowName(const std::string& name, bool golden) {
  golden = golden && goldenName;
  for (const auto& label : {userName, userNameNoExp}) ShowText(label, name, !golden);
  for (const auto& label : {goldenName, goldenNameNoExp}) ShowText(label, name, golden);
}

void UserInfoPanel::ShowClub(const data::TeamUserData& club) {
  if (teamEmblem) {
    teamEmblem->GetNode().SetActive(club.Valid());
    if (club.Valid()) teamEmblem->Fill(club.logo);
  }
  ShowText(teamNameLabel, ToUpper(club.name), club.Valid());
  ShowText(teamNameRichLabel, club.name, club.Valid());
}

void UserInfoPanel::ShowProgress(const data::TreskUser& user) {
  if (userBadges && badgesContainer && user.HasBadges()) {
    HideLevel();
    userBadges->SetText(ToText(user.Badges()));
    return badgesContainer.SetActive(true);
  }
  HideBadges();
  const IntRange range = user.ExperienceRange();
  if (userExp) {
    userExp->SetText(Format("{0}/{1}", user.Experience() - range.min, range.max - range.min));
  }
  if (userExpBar) userExpBar->SetValue(LevelProgress(user));
  if (!userLevel) return;
  userLevel->SetText(ToText(std::max(user.Level(), 1)));
  if (user.Level() >= 1) Show(levelContainer, true);
}

void UserInfoPanel::ShowPicture(const data::TreskUser& user, bool ignorePicture) {
  // Not by the name alone: every guest has the same one.
  const std::string identity = Format("{0}\n{1}", user.UserId, user.name);
  if (!userPic || std::exchange(pictureOf_, identity) == identity) return;
  LoadPicture(user.UserId, {});
  if (ignorePicture) return;
  if (StartsWithIgnoreCase(user.UserId, "server-") && !user.name.empty()) {
    return FillBotPicture(Split(user.UserId, '-')[1], user.name);
  }
  LoadPicture(user.UserId, user.avatarUrl);
}

void UserInfoPanel::FillBotPicture(const std::string& botId, std::string_view name) {
  // Each has a stock portrait of its own, so that the bots at one table look different.
  stockPortrait = StockPortrait(LetterSum(botId), name, takenPortraits);
  ui::TextureFiller::FillTexture(botId, Format(botPicUrlFormat, UrlEscape(botId)), userPic,
                                 Sprite::Load(stockPortrait));
}

void UserInfoPanel::LoadPicture(const std::string& key, const std::string& url) {
  // A player without a picture of their own has one of the stock portraits, always the same, so
  // that new players do not all look alike; one not known by an id has the game's default.
  stockPortrait =
      key.empty() ? Shared<store::Graphics>().defaultUserPic : StockPortrait(LetterSum(key), {});
  ui::TextureFiller::FillTexture(key, url, userPic, Sprite::Load(stockPortrait));
}

void UserInfoPanel::OnUserChanged(const data::UserChangedEventArgs& change) {
  if (!currentProfile_ || !currentProfile_->Equals(change.oldValue)) return;
  if (change.oldValue->HasGoldenName() != change.newValue->HasGoldenName()) Fill(change.newValue);
}

void UserInfoPanel::ClearUI() {
  if (picButton) picButton->onClick.Unsubscribe(this);
}

void UserInfoPanel::RemoveButtonFromPic() {
  if (picButton) picButton->onClick.Clear();
}

void UserInfoPanel::HideLevel() {
  Show(levelContainer, false);
  Show(containerName, false);
  Show(containerNameNoExp, true);
}

void UserInfoPanel::HideBadges() {
  Show(badgesContainer, false);
  Show(containerName, true);
  Show(containerNameNoExp, false);
}

void UserInfoPanel::HideLevelAndBadges() {
  HideLevel();
  HideBadges();
}

void UserInfoPanel::OpenProfilePopup() {
  if (!currentProfile_) return;
  using Args = navigation::GenericPanelContextProviderArgs<Ref<data::TreskUser>>;
  ServiceLocator::Navigator()->OpenWith("NewUserProfilePopup", MakeRef<Args>(currentProfile_));
}

void UserInfoPanel::OpenTeamInfoPanel() {
  if (!currentProfile_ || !currentProfile_->HasTeam()) return;
  ServiceLocator::Navigator()->OpenWith(
      "TeamInfoPanel",
      MakeRef<navigation::StringPanelContextProviderArgs>(currentProfile_->Team().id));
}

}  // namespace tresk::social
