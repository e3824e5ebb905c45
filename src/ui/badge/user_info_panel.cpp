/*
 * Shows one player on a badge whose parts are optional. Fill asks the bound IBadgePlayers for a
 * BadgeFace and hands it to the steps that draw the league frame, name, club, level or badges, and
 * picture; taps go out through IBadgeTaps with the stored player. Enabling the badge starts
 * following changes of the player, and disabling it stops that. The league and the identity last
 * drawn are remembered, so filling again for the same player neither rebuilds the frame nor
 * reloads the picture.
 */
#include "ui/badge/user_info_panel.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "ui/leagues/league_looks.h"
#include "ui/pictures/texture_filler.h"

namespace tresk::ui {
namespace {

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
  // Cuts the name at its first space or digit: "Anna 12" gives "Anna", and "7up" gives nothing,
  // which falls back on all eight portraits by the seed alone.
  const auto first = name.substr(0, name.find_first_of(" 0123456789"));
  if (first.empty()) return StockPortraitName(seed % 8);
  const auto& kind = kPortraits[first.back() == 'a' ? 1 : 0];
  // With seed 6 and "Anna" the search starts at 6 % 4 = 2 in the second row, portrait 5; if that
  // is taken, the next step tries portrait 6, then wraps round to 1 and 3.
  for (unsigned step = 0; step < 4; ++step) {
    const std::string portrait = StockPortraitName(kind[(seed + step) % 4]);
    if (!taken.Contains(portrait)) return portrait;
  }
  return StockPortraitName(kind[seed % 4]);
}

// The same text gives the same sum, so a player keeps one portrait: "ab" is 97 + 98 = 195, and
// without a name 195 % 8 picks portrait 3. Bytes are read as unsigned, so letters outside ASCII
// add the same amount on every platform.
unsigned LetterSum(std::string_view text) {
  unsigned sum = 0;
  for (const unsigned char letter : text) sum += letter;
  return sum;
}

}  // namespace

UserInfoPanel::UserInfoPanel() {
  // Made here and not in OnEnable, so a disabled badge is renamed too.
  Localization::Changed().Subscribe(this, &UserInfoPanel::RenameInLanguage);
}

void UserInfoPanel::OnEnable() {
  if (const auto players = navigation::Supplied<IBadgePlayers>()) {
    userChanges_ = players->FollowChanges(*this);
  }
}

void UserInfoPanel::ShowLeagueFrame(int league) {
  const auto looks = LeagueLooks();
  // Leaving before leagueShown_ is set lets a later fill try again once the looks are ready.
  if (!leagueFrameContainer || !looks || !looks->IsReady() || league < 0) return;
  if (leagueFrame_ && leagueShown_ == league) return;
  // The old frame goes first, so that the container does not hold two.
  if (leagueFrame_) leagueFrame_.Destroy();
  leagueFrame_ = looks->Build(LeaguePiece::RoundFrame, league, leagueFrameContainer);
  leagueShown_ = league;
}

void UserInfoPanel::Fill(Ref<RefCounted> user, BadgeOptions options) {
  if (!user) {
    ServiceLocator::Log()->Error("[UserInfoPanel] Fill called with null user");
    return ClearUI();
  }
  const auto players = navigation::Supplied<IBadgePlayers>();
  if (!players) return;
  const BadgeFace face = players->FaceOf(user, options);
  // Stored only after FaceOf, which takes `user` by reference and may have swapped it for the live
  // record.
  currentProfile_ = user;
  options_ = options;
  if (face.userId.empty()) return;
  ShowLeagueFrame(face.league);

  ShowName(face.name, face.golden);
  ShowClub(face);
  ShowProgress(face);
  if (chatBanNotification && ServiceLocator::Navigator()->CurrentPanel == navigation::kHomePanel) {
    chatBanNotification.SetActive(face.chatBanned);
  }
  // Every fill subscribes again, so the old listeners go first; otherwise one tap would open the
  // profile several times. This drops listeners that others put on the picture as well.
  RemoveButtonFromPic();
  if (picButton) picButton->onClick.Subscribe(this, &UserInfoPanel::OpenProfilePopup);
  ShowPicture(face, options.ignorePicture);
}

void UserInfoPanel::ShowName(const std::string& name, bool golden) {
  // Without a golden label the name stays in the plain one, so that it does not vanish.
  golden = golden && goldenName;
  for (const auto& label : {userName, userNameNoExp}) ShowText(label, name, !golden);
  for (const auto& label : {goldenName, goldenNameNoExp}) ShowText(label, name, golden);
}

// Asks for the face anew, since the name in it can depend on the language, but redraws the name
// alone.
void UserInfoPanel::RenameInLanguage() {
  const auto players = navigation::Supplied<IBadgePlayers>();
  if (!currentProfile_ || !players) return;
  const BadgeFace face = players->FaceOf(currentProfile_, options_);
  if (!face.userId.empty()) ShowName(face.name, face.golden);
}

void UserInfoPanel::ShowClub(const BadgeFace& face) {
  if (teamEmblem) {
    teamEmblem.SetActive(face.inClub);
    if (face.inClub) fillEmblem.InvokeIfSet(face.clubLogo);
  }
  ShowText(teamNameLabel, ToUpper(face.clubName), face.inClub);
  ShowText(teamNameRichLabel, face.clubName, face.inClub);
}

// Shows either badges or the level. Badges need their label, their container and a face that has
// them; otherwise the level's side is filled.
void UserInfoPanel::ShowProgress(const BadgeFace& face) {
  if (userBadges && badgesContainer && face.hasBadges) {
    HideLevel();
    userBadges->SetText(ToText(face.badges));
    return badgesContainer.SetActive(true);
  }
  HideBadges();
  if (userExp) {
    // Both numbers count from the level's start: experience 150 in a level from 100 to 300 reads
    // "50/200", and the bar below stands at 0.25.
    userExp->SetText(
        Format("{0}/{1}", face.experience - face.levelStart, face.levelEnd - face.levelStart));
  }
  if (userExpBar) {
    // An empty or reversed range would divide by zero or less, so the bar then stands at 0.
    const bool known = face.levelEnd > face.levelStart;
    userExpBar->SetValue(known ? static_cast<float>(face.experience - face.levelStart) /
                                     static_cast<float>(face.levelEnd - face.levelStart)
                               : 0);
  }
  if (!userLevel) return;
  userLevel->SetText(ToText(std::max(face.level, 1)));
  if (face.level >= 1) Show(levelContainer, true);
}

void UserInfoPanel::ShowPicture(const BadgeFace& face, bool ignorePicture) {
  // Not by the name alone: every guest has the same one.
  const std::string identity = Format("{0}\n{1}", face.userId, face.fullName);
  // The picture is tested first, so a badge without one does not record an identity that it never
  // drew.
  if (!userPic || std::exchange(pictureOf_, identity) == identity) return;
  // The stock portrait goes up first under the player's id. It stays when pictures are ignored;
  // otherwise the bot's or the player's own picture is requested over it.
  LoadPicture(face.userId, {});
  if (ignorePicture) return;
  if (!face.botId.empty()) return FillBotPicture(face.botId, face.fullName);
  LoadPicture(face.userId, face.avatarUrl);
}

void UserInfoPanel::FillBotPicture(const std::string& botId, std::string_view name) {
  // Each has a stock portrait of its own, so that the bots at one table look different.
  stockPortrait = StockPortrait(LetterSum(botId), name, takenPortraits);
  TextureFiller::FillTexture(botId, Format(botPicUrlFormat, UrlEscape(botId)), userPic,
                             Sprite::Load(stockPortrait));
}

void UserInfoPanel::LoadPicture(const std::string& key, const std::string& url) {
  // A player without a picture of their own has one of the stock portraits, always the same, so
  // that new players do not all look alike; one not known by an id has the game's default.
  stockPortrait = key.empty() ? kDefaultUserPicture : StockPortrait(LetterSum(key), {});
  TextureFiller::FillTexture(key, url, userPic, Sprite::Load(stockPortrait));
}

void UserInfoPanel::ClearUI() {
  // Takes away only this badge's own listener, unlike RemoveButtonFromPic, which clears them all.
  if (picButton) picButton->onClick.Unsubscribe(this);
}

void UserInfoPanel::RemoveButtonFromPic() {
  if (picButton) picButton->onClick.Clear();
}

// Also switches to the name of the layout without a level; HideBadges switches back.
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
  // The order matters: both calls set the name containers, and the last one leaves the name of the
  // layout with a level showing.
  HideLevel();
  HideBadges();
}

void UserInfoPanel::OpenProfilePopup() {
  const auto taps = navigation::Supplied<IBadgeTaps>();
  if (currentProfile_ && taps) taps->OpenProfile(currentProfile_);
}

void UserInfoPanel::OpenTeamInfoPanel() {
  const auto taps = navigation::Supplied<IBadgeTaps>();
  if (currentProfile_ && taps) taps->OpenClub(currentProfile_);
}

}  // namespace tresk::ui
