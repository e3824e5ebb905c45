/*
 * Turns a player's statistics into achievements with a text, a progress and a link to the tier
 * before. The constant table kRows describes each kind, and the AchievementData constructor copies
 * one row of it and reads the matching statistic. GetUserAchievements does so for the whole enum
 * and filters the result by user, and NewlyUnlocked compares two such lists, taken before and
 * after a change. Nothing is cached: each call builds its rows again from the statistics given.
 * AchievementRedeem stands apart and only asks the server to pay.
 */
#include "social/achievements/achievements.h"

#include <algorithm>

#include "cloud/operations.h"
#include "data/user/tresk_user.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"

namespace tresk::social {
namespace {

using Stats = data::TreskStatistics;

// One achievement as constant data. The rows of kRows are filled by position, so a field that is
// added, removed or moved here has to change in every row as well.
struct Row {
  // The key that RowOf searches by. Its integer value also ends up in GPGid, so it has a meaning
  // beyond this table.
  Achievement kind;
  // More than a caption: NewlyUnlocked pairs old and new rows by it and returns it as its result.
  // It therefore has to be unique in the table, and not empty, because an empty title marks a kind
  // without a row.
  const char* title;
  // Tiers may share one key and differ only in number: the rows for 10, 50, 100 and 300 matches
  // won all use "WinXMatches".
  const char* key;
  // May hold {0}, which the constructor replaces with number. Rows whose number is -1 spell their
  // amount out in the text instead, since a placeholder there would print -1.
  const char* fallback;
  const char* sprite;
  // Reads the one figure that this achievement depends on. The lambdas capture nothing, so they
  // convert to a plain function pointer, and their explicit int64_t return type gives them all the
  // same signature whatever the type of the figure they read.
  int64_t (*statistic)(const Stats&);
  // How much of the statistic is needed. A value below 1, written as -1 in the table, means that
  // there is nothing to count towards and that a statistic of 1 is enough.
  int number;
  // The tier directly before this one, such as Win10 for Win50, or empty for the first tier and
  // for achievements that stand alone. It does not affect the progress, which comes from the
  // statistic alone.
  Optional<Achievement> lockedBy;
  // Rows with true are left out of the list of a user whose IsCurrenciesUser is set.
  bool singleplayer;
};

// clang-format off
const Row kRows[] = {
    {Achievement::Win10, "NOVELLINO", "WinXMatches", "VINCI {0} PARTITE", "vinci_n_partite", [](const Stats& s) -> int64_t { return s.GameWon(); }, 10, Optional<Achievement>(), true},
    {Achievement::Win50, "ABILE", "WinXMatches", "VINCI {0} PARTITE", "vinci_n_partite", [](const Stats& s) -> int64_t { return s.GameWon(); }, 50, Achievement::Win10, true},
    {Achievement::Win100, "ESPERTO", "WinXMatches", "VINCI {0} PARTITE", "vinci_n_partite", [](const Stats& s) -> int64_t { return s.GameWon(); }, 100, Achievement::Win50, true},
    {Achievement::Win300, "PROFESSIONISTA", "WinXMatches", "VINCI {0} PARTITE", "vinci_n_partite", [](const Stats& s) -> int64_t { return s.GameWon(); }, 300, Achievement::Win100, true},
    {Achievement::WinH, "MATRICOLA", "WinOneHand", "VINCI UNA MANO", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 1, Optional<Achievement>(), false},
    {Achievement::Win10H, "STUDENTE", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 10, Achievement::WinH, false},
    {Achievement::Win50H, "UNIVERSITARIO", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 50, Achievement::Win10H, false},
    {Achievement::Win100H, "DOTTORANDO", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 100, Achievement::Win50H, false},
    {Achievement::Win500H, "PROFESSORE", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 500, Achievement::Win100H, false},
    {Achievement::Win1000H, "RETTORE", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 1000, Achievement::Win500H, false},
    {Achievement::Win5000H, "GENIO", "WinXHands", "VINCI {0} MANI", "vinci_n_mani", [](const Stats& s) -> int64_t { return s.HandsWon(); }, 5000, Achievement::Win1000H, false},
    {Achievement::Win3Row, "FURIA", "Win3Row", "VINCI 3 MANI CONSECUTIVE", "vinci_3_mani", [](const Stats& s) -> int64_t { return s.Win3Row; }, -1, Optional<Achievement>(), false},
    {Achievement::Win5Row, "FURIA II", "Win5Row", "VINCI 5 MANI CONSECUTIVE", "vinci_5_mani", [](const Stats& s) -> int64_t { return s.Win5Row; }, -1, Achievement::Win3Row, false},
    {Achievement::Win10Row, "FURIA III", "Win10Row", "VINCI 10 MANI CONSECUTIVE", "vinci_10_mani", [](const Stats& s) -> int64_t { return s.Win10Row; }, -1, Achievement::Win5Row, false},
    {Achievement::Play5, "APPASSIONATO", "PlayXMatches", "GIOCA {0} PARTITE", "gioca_n_volte", [](const Stats& s) -> int64_t { return s.GamePlayed(); }, 5, Optional<Achievement>(), false},
    {Achievement::Play50, "APPASSIONATO II", "PlayXMatches", "GIOCA {0} PARTITE", "gioca_n_volte", [](const Stats& s) -> int64_t { return s.GamePlayed(); }, 50, Achievement::Play5, false},
    {Achievement::Play100, "APPASSIONATO III", "PlayXMatches", "GIOCA {0} PARTITE", "gioca_n_volte", [](const Stats& s) -> int64_t { return s.GamePlayed(); }, 100, Achievement::Play50, false},
    {Achievement::Play500, "APPASSIONATO IV", "PlayXMatches", "GIOCA {0} PARTITE", "gioca_n_volte", [](const Stats& s) -> int64_t { return s.GamePlayed(); }, 500, Achievement::Play100, false},
    {Achievement::Tresk, "TRESK", "OneTresk", "FAI TRESK UNA VOLTA", "tresk_n_volte_tot", [](const Stats& s) -> int64_t { return s.TreskeTotal(); }, 1, Optional<Achievement>(), false},
    {Achievement::Tresk10, "TRESK II", "XTresk", "FAI TRESK {0} VOLTE", "tresk_n_volte_tot", [](const Stats& s) -> int64_t { return s.TreskeTotal(); }, 10, Achievement::Tresk, false},
    {Achievement::Tresk50, "TRESK III", "XTresk", "FAI TRESK {0} VOLTE", "tresk_n_volte_tot", [](const Stats& s) -> int64_t { return s.TreskeTotal(); }, 50, Achievement::Tresk10, false},
    {Achievement::Tresk100, "TRESK IV", "XTresk", "FAI TRESK {0} VOLTE", "tresk_n_volte_tot", [](const Stats& s) -> int64_t { return s.TreskeTotal(); }, 100, Achievement::Tresk50, false},
    {Achievement::Tresk3H, "COLPACCIO", "TreskMano3", "FAI TRESK 3 VOLTE IN UNA MANO", "tresk_3", [](const Stats& s) -> int64_t { return s.Treske3H(); }, -1, Optional<Achievement>(), false},
    {Achievement::Tresk5H, "COLPACCIO II", "TreskMano5", "FAI TRESK 5 VOLTE IN UNA MANO", "tresk_5", [](const Stats& s) -> int64_t { return s.Treske5H(); }, -1, Achievement::Tresk3H, false},
    {Achievement::WinEasy, "VINCI FACILE", "Win1Easy", "VINCI UNA PARTITA CONTRO FACILE", "vinci_facile_n_volte", [](const Stats& s) -> int64_t { return s.WinEasy; }, 1, Optional<Achievement>(), true},
    {Achievement::WinEasy3, "VINCI FACILE II", "WinXEasy", "VINCI {0} PARTITE CONTRO FACILE", "vinci_facile_n_volte", [](const Stats& s) -> int64_t { return s.WinEasy; }, 3, Achievement::WinEasy, true},
    {Achievement::WinEasy10, "VINCI FACILE III", "WinXEasy", "VINCI {0} PARTITE CONTRO FACILE", "vinci_facile_n_volte", [](const Stats& s) -> int64_t { return s.WinEasy; }, 10, Achievement::WinEasy3, true},
    {Achievement::WinEasy50, "VINCI FACILE IV", "WinXEasy", "VINCI {0} PARTITE CONTRO FACILE", "vinci_facile_n_volte", [](const Stats& s) -> int64_t { return s.WinEasy; }, 50, Achievement::WinEasy10, true},
    {Achievement::WinEasy100, "VINCI FACILE V", "WinXEasy", "VINCI {0} PARTITE CONTRO FACILE", "vinci_facile_n_volte", [](const Stats& s) -> int64_t { return s.WinEasy; }, 100, Achievement::WinEasy50, true},
    {Achievement::WinMedium, "MEDIANO", "Win1Mid", "VINCI UNA PARTITA CONTRO MEDIO", "vinci_medio_n_volte", [](const Stats& s) -> int64_t { return s.WinMedium; }, 1, Optional<Achievement>(), true},
    {Achievement::WinMedium3, "MEDIANO II", "WinXMid", "VINCI {0} PARTITE CONTRO MEDIO", "vinci_medio_n_volte", [](const Stats& s) -> int64_t { return s.WinMedium; }, 3, Achievement::WinMedium, true},
    {Achievement::WinMedium10, "MEDIANO III", "WinXMid", "VINCI {0} PARTITE CONTRO MEDIO", "vinci_medio_n_volte", [](const Stats& s) -> int64_t { return s.WinMedium; }, 10, Achievement::WinMedium3, true},
    {Achievement::WinMedium50, "MEDIANO IV", "WinXMid", "VINCI {0} PARTITE CONTRO MEDIO", "vinci_medio_n_volte", [](const Stats& s) -> int64_t { return s.WinMedium; }, 50, Achievement::WinMedium10, true},
    {Achievement::WinMedium100, "MEDIANO V", "WinXMid", "VINCI {0} PARTITE CONTRO MEDIO", "vinci_medio_n_volte", [](const Stats& s) -> int64_t { return s.WinMedium; }, 100, Achievement::WinMedium50, true},
    {Achievement::WinHard, "INVINCIBILE", "Win1Hard", "VINCI UNA PARTITA CONTRO DIFFICILE", "vinci_difficile_n_volte", [](const Stats& s) -> int64_t { return s.WinHard; }, 1, Optional<Achievement>(), true},
    {Achievement::WinHard3, "INVINCIBILE II", "WinXHard", "VINCI {0} PARTITE CONTRO DIFFICILE", "vinci_difficile_n_volte", [](const Stats& s) -> int64_t { return s.WinHard; }, 3, Achievement::WinHard, true},
    {Achievement::WinHard10, "INVINCIBILE III", "WinXHard", "VINCI {0} PARTITE CONTRO DIFFICILE", "vinci_difficile_n_volte", [](const Stats& s) -> int64_t { return s.WinHard; }, 10, Achievement::WinHard3, true},
    {Achievement::WinHard50, "INVINCIBILE IV", "WinXHard", "VINCI {0} PARTITE CONTRO DIFFICILE", "vinci_difficile_n_volte", [](const Stats& s) -> int64_t { return s.WinHard; }, 50, Achievement::WinHard10, true},
    {Achievement::WinHard100, "INVINCIBILE V", "WinXHard", "VINCI {0} PARTITE CONTRO DIFFICILE", "vinci_difficile_n_volte", [](const Stats& s) -> int64_t { return s.WinHard; }, 100, Achievement::WinHard50, true},
    {Achievement::Sette, "SETTEBELLO", "Settebello1", "VINCI SETTEBELLO UNA VOLTA", "vinci_settebello_n_volte", [](const Stats& s) -> int64_t { return s.SetteTotal(); }, 1, Optional<Achievement>(), false},
    {Achievement::Sette3, "SETTEBELLO II", "SettebelloX", "VINCI SETTEBELLO {0} VOLTE", "vinci_settebello_n_volte", [](const Stats& s) -> int64_t { return s.SetteTotal(); }, 3, Achievement::Sette, false},
    {Achievement::Sette10, "SETTEBELLO III", "SettebelloX", "VINCI SETTEBELLO {0} VOLTE", "vinci_settebello_n_volte", [](const Stats& s) -> int64_t { return s.SetteTotal(); }, 10, Achievement::Sette3, false},
    {Achievement::Sette50, "SETTEBELLO IV", "SettebelloX", "VINCI SETTEBELLO {0} VOLTE", "vinci_settebello_n_volte", [](const Stats& s) -> int64_t { return s.SetteTotal(); }, 50, Achievement::Sette10, false},
    {Achievement::Sette100, "SETTEBELLO V", "SettebelloX", "VINCI SETTEBELLO {0} VOLTE", "vinci_settebello_n_volte", [](const Stats& s) -> int64_t { return s.SetteTotal(); }, 100, Achievement::Sette50, false},
    {Achievement::Primiera, "PRIMIERA", "Primiera1", "VINCI PRIMIERA UNA VOLTA", "vinci_primiera_n_volte", [](const Stats& s) -> int64_t { return s.PrimieraTotal(); }, 1, Optional<Achievement>(), false},
    {Achievement::Primiera3, "PRIMIERA II", "PrimieraX", "VINCI PRIMIERA {0} VOLTE", "vinci_primiera_n_volte", [](const Stats& s) -> int64_t { return s.PrimieraTotal(); }, 3, Achievement::Primiera, false},
    {Achievement::Primiera10, "PRIMIERA III", "PrimieraX", "VINCI PRIMIERA {0} VOLTE", "vinci_primiera_n_volte", [](const Stats& s) -> int64_t { return s.PrimieraTotal(); }, 10, Achievement::Primiera3, false},
    {Achievement::Primiera50, "PRIMIERA IV", "PrimieraX", "VINCI PRIMIERA {0} VOLTE", "vinci_primiera_n_volte", [](const Stats& s) -> int64_t { return s.PrimieraTotal(); }, 50, Achievement::Primiera10, false},
    {Achievement::Primiera100, "PRIMIERA V", "PrimieraX", "VINCI PRIMIERA {0} VOLTE", "vinci_primiera_n_volte", [](const Stats& s) -> int64_t { return s.PrimieraTotal(); }, 100, Achievement::Primiera50, false},
    {Achievement::Denari, "DENARI", "Denari1", "VINCI DENARI UNA VOLTA", "vinci_denari_n_volte", [](const Stats& s) -> int64_t { return s.DenariTotal(); }, 1, Optional<Achievement>(), false},
    {Achievement::Denari3, "DENARI II", "DenariX", "VINCI DENARI {0} VOLTE", "vinci_denari_n_volte", [](const Stats& s) -> int64_t { return s.DenariTotal(); }, 3, Achievement::Denari, false},
    {Achievement::Denari10, "DENARI III", "DenariX", "VINCI DENARI {0} VOLTE", "vinci_denari_n_volte", [](const Stats& s) -> int64_t { return s.DenariTotal(); }, 10, Achievement::Denari3, false},
    {Achievement::Denari50, "DENARI IV", "DenariX", "VINCI DENARI {0} VOLTE", "vinci_denari_n_volte", [](const Stats& s) -> int64_t { return s.DenariTotal(); }, 50, Achievement::Denari10, false},
    {Achievement::Denari100, "DENARI V", "DenariX", "VINCI DENARI {0} VOLTE", "vinci_denari_n_volte", [](const Stats& s) -> int64_t { return s.DenariTotal(); }, 100, Achievement::Denari50, false},
    {Achievement::Re, "REBELLO", "Rebello1", "VINCI REBELLO UNA VOLTA", "vinci_re_bello_n_volte", [](const Stats& s) -> int64_t { return s.SingleRe; }, 1, Optional<Achievement>(), true},
    {Achievement::Re3, "REBELLO II", "RebelloX", "VINCI REBELLO {0} VOLTE", "vinci_re_bello_n_volte", [](const Stats& s) -> int64_t { return s.SingleRe; }, 3, Achievement::Re, true},
    {Achievement::Re10, "REBELLO III", "RebelloX", "VINCI REBELLO {0} VOLTE", "vinci_re_bello_n_volte", [](const Stats& s) -> int64_t { return s.SingleRe; }, 10, Achievement::Re3, true},
    {Achievement::Re50, "REBELLO IV", "RebelloX", "VINCI REBELLO {0} VOLTE", "vinci_re_bello_n_volte", [](const Stats& s) -> int64_t { return s.SingleRe; }, 50, Achievement::Re10, true},
    {Achievement::Re100, "REBELLO V", "RebelloX", "VINCI REBELLO {0} VOLTE", "vinci_re_bello_n_volte", [](const Stats& s) -> int64_t { return s.SingleRe; }, 100, Achievement::Re50, true},
    {Achievement::Napola3, "NAPOLA 3", "Napola3", "FAI NAPOLA CON 3 PUNTI", "napola_3pt", [](const Stats& s) -> int64_t { return s.Napola3(); }, -1, Optional<Achievement>(), true},
    {Achievement::Napola4, "NAPOLA 4", "Napola4", "FAI NAPOLA CON 4 PUNTI", "napola_4pt", [](const Stats& s) -> int64_t { return s.Napola4(); }, -1, Optional<Achievement>(), true},
    {Achievement::Napola5, "NAPOLA 5", "Napola5", "FAI NAPOLA CON 5 PUNTI", "napola_5pt", [](const Stats& s) -> int64_t { return s.Napola5(); }, -1, Optional<Achievement>(), true},
    {Achievement::Napoleone, "NAPOLEONE", "Napoleone", "PRENDI TUTTI I DENARI IN UNA MANO", "napoleone", [](const Stats& s) -> int64_t { return s.Napoleone(); }, -1, Optional<Achievement>(), true},
    {Achievement::Draw, "PAREGGIONE", "Draw1", "PAREGGIA UNA VOLTA", "pareggio", [](const Stats& s) -> int64_t { return s.GameDraw(); }, 1, Optional<Achievement>(), false},
    {Achievement::Draw10, "PAREGGIONE II", "DrawX", "PAREGGIA {0} VOLTE", "pareggio", [](const Stats& s) -> int64_t { return s.GameDraw(); }, 10, Achievement::Draw, false},
    {Achievement::Draw50, "PAREGGIONE III", "DrawX", "PAREGGIA {0} VOLTE", "pareggio", [](const Stats& s) -> int64_t { return s.GameDraw(); }, 50, Achievement::Draw10, false},
    {Achievement::Draw100, "PAREGGIONE IV", "DrawX", "PAREGGIA {0} VOLTE", "pareggio", [](const Stats& s) -> int64_t { return s.GameDraw(); }, 100, Achievement::Draw50, false},
    {Achievement::Play21, "DURATA", "Play21Points", "GIOCA UNA PARTITA A 21 PUNTI", "gioca_21", [](const Stats& s) -> int64_t { return s.SinglePlay21; }, -1, Optional<Achievement>(), true},
    {Achievement::Win10Multi, "TEMIBILE", "WinXMulti", "VINCI {0} PARTITE IN MULTIPLAYER", "vinci_multi_n_volte", [](const Stats& s) -> int64_t { return s.WinMutliTotal(); }, 10, Optional<Achievement>(), false},
    {Achievement::Win50Multi, "TEMIBILE II", "WinXMulti", "VINCI {0} PARTITE IN MULTIPLAYER", "vinci_multi_n_volte", [](const Stats& s) -> int64_t { return s.WinMutliTotal(); }, 50, Achievement::Win10Multi, false},
    {Achievement::Win100Multi, "TEMIBILE III", "WinXMulti", "VINCI {0} PARTITE IN MULTIPLAYER", "vinci_multi_n_volte", [](const Stats& s) -> int64_t { return s.WinMutliTotal(); }, 100, Achievement::Win50Multi, false},
    {Achievement::Socialize, "SOCIEVOLE", "ConnectSocial", "COLLEGATI AD UN SOCIAL NETWORK", "social", [](const Stats& s) -> int64_t { return s.ConnectSocial; }, -1, Optional<Achievement>(), false},
    {Achievement::Ruffiano, "RUFFIANO", "Ruffiano", "SOSTIENICI LASCIANDO UN COMMENTO NELLO STORE", "ruffiano", [](const Stats& s) -> int64_t { return s.CommentInStore; }, -1, Optional<Achievement>(), false},
    {Achievement::FollowSocial, "SEGUICI", "FollowSocial", "SEGUICI SU FACEBOOK", "segui_social", [](const Stats& s) -> int64_t { return s.FollowFacebook; }, -1, Optional<Achievement>(), false},
};
// clang-format on

constexpr int kLastKind = static_cast<int>(Achievement::FollowSocial);
constexpr char kStorePage[] = "https://tresk.example/store";
constexpr char kSocialPage[] = "https://tresk.example/social";

// Searches by kind and not by position, so the table need not follow the order of the enum. If a
// kind were entered twice, only its first row would ever be found. The pointer leads into constant
// static data and stays valid; it is null for a kind without a row.
const Row* RowOf(Achievement kind) {
  for (const Row& row : kRows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

}  // namespace

// Fills everything that the table knows about the kind, and the progress only if statistics are
// given. Without them the texts, the sprite and the links are still set, while statValue keeps its
// initial value.
AchievementData::AchievementData(Achievement kind,
                                 const Optional<data::TreskStatistics>& statistics)
    : kind(kind) {
  const Row* row = RowOf(kind);
  // The object is left with an empty title, which GetUserAchievements takes as the sign to skip
  // it.
  if (!row) return;
  title = row->title;
  number = row->number;
  // The text is looked up once and stored, so an object built before a change of language keeps
  // its old description.
  const std::string text = Localization::TextOr(row->key, row->fallback);
  // The check is made on the text that was found, not on the fallback, because a translation may
  // leave the placeholder out. With number 50, "VINCI {0} PARTITE" becomes "VINCI 50 PARTITE"; a
  // text without {0} is taken as it is.
  description =
      text.find("{0}") == std::string::npos ? text : Format(Culture::Current(), text, number);
  spriteName = row->sprite;
  lockedBy = row->lockedBy;
  IsSingleplayer = row->singleplayer;
  // Built from the integer value of the enum: a kind with the value 7 gets "tresk.achievement.7".
  // Reordering the enum or inserting into it would therefore move ids to other achievements.
  GPGid = Format("tresk.achievement.{0}", static_cast<int>(kind));
  // These two kinds are done outside the game, so they carry a page to open; for the others
  // openUrl is not set here.
  if (kind == Achievement::Ruffiano) openUrl = kStorePage;
  if (kind == Achievement::FollowSocial) openUrl = kSocialPage;
  // Has to stay below the check for a missing row, as it calls through the row's function pointer.
  if (statistics) statValue = row->statistic(*statistics);
}

// Progress from 0 to 1. For a target of 50, a statistic of 20 gives 0.4, and one of 60 gives 1.2,
// which is cut to 1.
float AchievementData::Value() const {
  // Handles the rows without a target first. Divided by -1, a statistic of 1 would become -1 and
  // be clamped to 0, so such an achievement would never show as done; a target of 0 would divide
  // by zero.
  if (number < 1) return statValue >= 1 ? 1.f : 0.f;
  // Both sides are converted before the division, since as integers 20 / 50 would give 0.
  return std::clamp(static_cast<float>(statValue) / static_cast<float>(number), 0.f, 1.f);
}

// Tells whether the tier before this one is still locked. Only one step is followed: Win100 asks
// about Win50 and does not look at Win10. A row without lockedBy is never in the future.
bool AchievementData::IsFuture(const AchievementData& row,
                               const data::TreskStatistics& statistics) {
  if (!row.lockedBy) return false;
  // Builds the earlier tier from the statistics passed in, not from those that row was made with,
  // so both should come from the same player and moment. This is a full construction with its text
  // lookup, and worth remembering when it is called for a long list.
  return !AchievementData(*row.lockedBy, statistics).Unlocked();
}

// The result follows the order of the enum, not that of the table, and its length depends on the
// user as well as on the table.
List<AchievementData> AchievementData::GetUserAchievements(const data::TreskUser& user) {
  const auto& totals = user.Statistics().Total;
  List<AchievementData> rows;
  // Runs up to and including kLastKind, which is FollowSocial. An enumerator added after that one
  // is not visited until kLastKind names it instead, even if it has a row in the table.
  for (int value = 0; value <= kLastKind; ++value) {
    AchievementData row(static_cast<Achievement>(value), totals);
    // Drops the kinds without a row, and for a currencies user the single-player ones: such a user
    // does not see Win10 but still sees Play5.
    if (row.title.empty() || (row.IsSingleplayer && user.IsCurrenciesUser)) continue;
    rows.Add(std::move(row));
  }
  return rows;
}

// Titles that were locked before and are unlocked after, in the order of the enum. Going from 9 to
// 10 matches won gives "NOVELLINO", and from 10 to 11 gives nothing. Each tier is judged by
// itself, so a jump from 9 to 50 gives both "NOVELLINO" and "ABILE".
List<std::string> AchievementData::NewlyUnlocked(const data::TreskUser& before,
                                                 const data::TreskUser& after) {
  const auto old = GetUserAchievements(before);
  List<std::string> titles;
  for (const auto& row : GetUserAchievements(after)) {
    // Paired by title and not by index, because the two lists can differ in length when
    // IsCurrenciesUser is not the same in both snapshots.
    const auto previous =
        old.Find([&](const AchievementData& each) { return each.title == row.title; });
    // A row that is missing from the old list is not reported, even if it is unlocked now. When
    // single-player rows first appear because IsCurrenciesUser was cleared, their earlier unlocks
    // therefore do not count as new.
    if (previous && !previous->Unlocked() && row.Unlocked()) titles.Add(row.title);
  }
  return titles;
}

// The id goes to the server as it is, with no check here that it exists or is unlocked. Of the
// answer only Redeemed is passed on, so a caller that needs anything else from it has to get it
// another way.
Promise<bool> AchievementRedeem(std::string achievmentId) {
  // The continuation captures nothing and reads only the answer, so it does not depend on any
  // object of the caller still being alive.
  return cloud::RedeemRewardNew<std::string>("AchievementRedeem", achievmentId)
      .Then(kNoOwner, [](const auto& answer) { return answer.Redeemed; });
}

}  // namespace tresk::social
