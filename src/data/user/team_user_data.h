#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"

namespace tresk::data {

/// Another player's user data as lists carry it, with keys such as "user.club.id".
using FlatUserdata = OrderedMap<std::string, std::string>;

/// A member's rank in a club. The higher number outranks the lower; they also combine as flags.
enum class TeamGrade { None = 0, Member = 1, Affiliate = 2, Associate = 4, Vice = 8, Founder = 16 };
TRESK_ENUM_NAMES(TeamGrade, None, Member, Affiliate, Associate, Vice, Founder);

/// A club's emblem, as the names of its parts.
struct EmblemData {
  void Fields(Archive& field);
  std::string ToString() const { return ToJson(*this, JsonMode::Fields); }

  std::string bgSprite;
  std::string fgSprite;
  std::string bgColor;
  std::string fgColor;
};

struct TreskClubCustomData {
  void Fields(Archive& field);

  int scudetti = 0;
  std::string championshipVanityExpiration;
  int division0_played = 0;
  int division1_played = 0;
  int division2_played = 0;
  int division3_played = 0;
  int division4_played = 0;
};

/// What a membership takes from the server's record of a club.
struct ClubSummary {
  struct Member {
    void Fields(Archive& field);

    std::string userId;
    std::string role;
  };

  void Fields(Archive& field);

  std::string id;
  std::string displayName;
  int level = 0;
  /// These two are JSON texts.
  std::string logo;
  std::string customData;
  List<Member> members;
};

/// A player's club, and the grade held in it. An empty one stands for no club.
struct TeamUserData {
  void Fields(Archive& field);

  bool Valid() const { return !id.empty(); }
  /// `Member` for a text that names no grade.
  TeamGrade Grade() const;
  std::string Division() const;
  /// The earliest date when there is none. Throws FormatError for a text that is no date.
  DateTime ChampionshipVanityExpirationDate() const;
  /// The rounds that the club has played in a division.
  int GetRoundPlayer(std::string_view divisionId) const;

  void Init(const ClubSummary& club, std::string_view userId);
  void SetFromDictionary(const FlatUserdata& userdata);
  void UpdateGrade(TeamGrade newGrade);
  void UpdateGrade(std::string newGrade) { grade = std::move(newGrade); }
  /// Keeps the division, the emblem and the badges.
  void Clear();

  std::string id;
  std::string name;
  std::string grade;
  std::string division;
  Optional<EmblemData> logo;
  int scudetti = 0;
  int startingPenalty = 0;
  Optional<TreskClubCustomData> clubCustomData;
  int membersCount = 0;
  std::string championshipVanityExpiration;
};

}  // namespace tresk::data
