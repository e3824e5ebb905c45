/*
 * Serves the game's club calls: founding, editing, joining, leaving, grading, inviting and
 * searching. InstallClubs registers each operation through Answering, which builds a ClubStore for
 * the call and turns a thrown ClubRefused into an ordinary answer carrying its code. A typical
 * changing operation resolves a live club, checks the caller's grade, writes through the store or
 * SQL, adds a line to the club chat and notifies the members. Pending requests also feed a count
 * shown to those who may answer them, so changes to the requests of a living club go through
 * RequestsChange. Hooks for account deletion, app opening and chat reuse the same helpers.
 */
#include "server/clubs/clubs.h"

#include <algorithm>

#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/accounts/accounts.h"
#include "server/chat/chat.h"
#include "server/clubs/club_chat.h"
#include "server/clubs/club_life.h"
#include "server/clubs/club_store.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/friends/friends.h"
#include "server/notifications/notifications.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

// The codes of the client's table of refusals.
enum Refusal {
  // Used where no finer code fits: an id that is too long, a list that is missing or too long, a
  // number that does not parse.
  kGeneric = 999,
  kNotHaveClub = 100,
  kAlreadyHaveClub = 101,
  kNotEnoughJoinSkill = 102,
  kMaxMembers = 103,
  kMaxRole = 104,
  kNotHavePermissions = 105,
  kOwnerCannotLeave = 106,
  kMaxJoinRequest = 108,
  kNameInvalid = 109,
  kDescriptionInvalid = 110,
  kTooManySharesSent = 111,
  kTooManySharesReceived = 112,
  kShareAlreadySent = 113,
  kShareNotFound = 114,
  kNotEnoughCurrency = 115,
  kJoinRequestAlreadyActive = 116,
  kJoinRequestNotFound = 117,
  kBannedFromClub = 119,
  // Answered by LiveClub for a club whose last member has gone; its row stays in the table with
  // searchable set to 0.
  kClubIsDead = 120,
};

// Codes of the notifications handed to Notify. A share and an acceptance go to one player, a join
// request to the requester and those who may answer it, and the others to the club's members, plus
// whoever has just been removed or has left.
enum Code {
  kShare = 150,
  kAccepted = 151,
  kBan = 152,
  kKick = 153,
  kJoinRequest = 154,
  kPromote = 155,
  kDemote = 156,
  kChangeRole = 157,
  kChangeOwner = 158,
  kUpdateData = 159,
  kJoin = 160,
  kLeave = 161,
};

// Counted in bytes and inclusive: an id of 64 bytes passes and one of 65 is refused. Search holds
// its key to the same bound.
constexpr size_t kMaxId = 64;
constexpr size_t kMaxLogo = 512;
constexpr size_t kMaxShareData = 1024;
// A longer list is refused as a whole and not cut, so a caller never takes a partial result for a
// full one.
constexpr int kMaxIdsAsked = 100;
// Marks a field that Update must leave alone. A missing field is read as this same word, so both
// cases take one path.
constexpr std::string_view kUnchanged = "default";

/// Thrown before anything is changed: the call answers with the code.
struct ClubRefused {
  // One of the Refusal values; Answering copies it into errorCode.
  int code;
};

// The common shape of an answer to a change. A refusal with code 103 reads "Refused with 103" and
// carries an empty club object; a success has code 0 and an empty message.
Json Answer(bool completed, int code, const Json& club) {
  return Json::Object({{"operationCompleted", completed},
                       {"errorCode", code},
                       {"errorMessage", completed ? "" : Format("Refused with {0}", code)},
                       {"club", club}});
}

// The club is written out from the caller's own copy, so an operation that edits its copy, as
// Update and Leave do, answers with the new values.
Json Done(ClubStore& store, const StoredClub& club) {
  return Answer(true, 0, store.ClubJson(club, false));
}

// Reads an id from the request. A missing one becomes the empty string, which OwnOrNamedClub takes
// to mean the caller's own club. One that is too long is refused and not shortened, since a
// shortened id could name something else.
std::string Id(const Json& request, std::string_view key) {
  auto text = request[key].StringOr("");
  if (text.size() > kMaxId) throw ClubRefused{kGeneric};
  return text;
}

// The quick notifications by which a member whose club screens are closed hears of the club.
constexpr std::string_view kJoinRequestsHook = "ClubJoinRequests";
constexpr std::string_view kChatHook = "TeamChatMessage";
// Handed to GroupMessagesAfter as the bound on the count, so a long absence does not need an exact
// total.
constexpr int kMostUnseenCounted = 99;

// Someone who is not in the club has no role, and a null role answers false. Both the hook and the
// push in RequestsChange use this test, so the members who are pushed to are the ones whose hook
// gives a count.
bool AnswersRequests(ClubStore& store, const std::string& clubId, const std::string& userId) {
  const auto* role = store.RoleOf(clubId, userId);
  return role && ClubRules::Allows(*role, "joinRequest");
}

/// The requests to join the player's club, for a member who may answer them, since the first of
/// them came.
Json JoinRequestsHook(Call& call, const std::string& userId) {
  ClubStore store(call);
  const auto clubId = store.ClubOf(userId);
  // Members who may not answer get the notification without a time or count, the same as when
  // nothing is pending.
  if (clubId.empty() || !AnswersRequests(store, clubId, userId)) {
    return QuickNotificationSince(kJoinRequestsHook, {});
  }
  // An aggregate without GROUP BY gives exactly one row even when nothing matches, so the row is
  // read without a test for its presence.
  const auto row = call.Db().QueryRow(
      "SELECT COUNT(*), MIN(created_at) FROM club_requests WHERE club_id = ?", clubId);
  const int64_t count = (*row)[0].Int();
  // With no requests MIN(created_at) is NULL, so this must return before the second column is
  // turned into a time.
  if (count == 0) return QuickNotificationSince(kJoinRequestsHook, {});
  return QuickNotificationSince(kJoinRequestsHook,
                                DateTime::FromTicks((*row)[1].Int(), DateTimeKind::Utc), count);
}

/// What the others wrote in the club's chat since the player's last look at it (the last time
/// a socket of theirs joined or left its channel), due since the first of it was written.
Json ChatHook(Call& call, const std::string& userId) {
  const auto clubId = ClubStore(call).ClubOf(userId);
  if (clubId.empty()) return QuickNotificationSince(kChatHook, {});
  // The row is matched on the club as well as the player. Someone who has changed clubs still has
  // the old club's row, which does not match here, and is then treated as a newcomer.
  const auto seen = call.Db().QueryRow(
      "SELECT position FROM club_chat_seen WHERE user_id = ? AND club_id = ?", userId, clubId);
  if (!seen) {
    // A newcomer has read nothing yet, and begins from here.
    call.Db().Execute(
        "INSERT INTO club_chat_seen(user_id, club_id, position) VALUES(?, ?, ?) "
        "ON CONFLICT(user_id) DO UPDATE SET club_id = excluded.club_id, "
        "position = excluded.position",
        userId, clubId, GroupPosition(call, clubId));
    return QuickNotificationSince(kChatHook, {});
  }
  // Passing the player's own id along keeps their own messages apart from what the others wrote.
  const auto unseen =
      GroupMessagesAfter(call, clubId, (*seen)[0].Int(), userId, kMostUnseenCounted);
  return QuickNotificationSince(kChatHook, unseen.since, unseen.count);
}

// Moves the player's mark to the group's present position, from which ChatHook counts next time.
// The table holds one row per player, so the mark of a former club is overwritten and not added
// to.
void SeeChat(Call& call, const std::string& clubId, const std::string& userId) {
  call.Db().Execute(
      "INSERT INTO club_chat_seen(user_id, club_id, position) VALUES(?, ?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET club_id = excluded.club_id, position = excluded.position",
      userId, clubId, GroupPosition(call, clubId));
}

/// The members who are online but not in the channel hear the new count; the others at open-app.
void TellChatPosted(Call& call, const std::string& clubId, const std::string& senderId,
                    const List<std::string>& present) {
  for (const auto& member : ClubStore(call).Members(clubId)) {
    // Those in the channel see the message itself, and the sender has nothing unseen from it.
    if (member.userId == senderId || present.Contains(member.userId)) continue;
    if (!call.Online().OfUser(member.userId).IsEmpty()) {
      PushQuickNotifications(call, member.userId);
    }
  }
}

struct ChangedRequests {
  List<std::string> clubs;
};

/// The clubs whose requests this call changes: those who answer them hear the new count.
void RequestsChange(Call& call, const List<std::string>& clubIds) {
  // The list belongs to the call, so several changes within one call gather here, with each club
  // listed once.
  auto& changed = call.Local<ChangedRequests>().clubs;
  for (const auto& clubId : clubIds) {
    if (!changed.Contains(clubId)) changed.Add(clubId);
  }
  // The push waits until just before the commit because RequestsChange is called ahead of the
  // INSERT or DELETE. Run at once, it would announce the old count. The callback reads the list
  // when it runs, so clubs added later in the same call are included.
  call.BeforeCommit(std::string(kJoinRequestsHook), [](Call& call) {
    ClubStore store(call);
    for (const auto& clubId : call.Local<ChangedRequests>().clubs) {
      for (const auto& member : store.Members(clubId)) {
        if (AnswersRequests(store, clubId, member.userId) &&
            !call.Online().OfUser(member.userId).IsEmpty()) {
          PushQuickNotifications(call, member.userId);
        }
      }
    }
  });
}

// Must be called before the player's requests are deleted: afterwards the query finds nothing, and
// the members of those clubs would not hear their new count.
List<std::string> RequestedClubs(Call& call, const std::string& userId) {
  return call.Db()
      .Query("SELECT club_id FROM club_requests WHERE user_id = ?", userId)
      .Select([](const Row& row) { return row[0].Text(); });
}

/// A number of the request; one that is not a whole number of 32 bits is refused, as an answer.
int Number(const Json& value, std::string_view key, int fallback) {
  // A BadRequest would pass through Answering, which catches ClubRefused alone; the translation
  // here makes a malformed number an answer with kGeneric.
  try {
    return IntOf(value, key, fallback);
  } catch (const BadRequest&) {
    throw ClubRefused{kGeneric};
  }
}

/// The club, alive. A dead one refuses what would change it.
StoredClub LiveClub(ClubStore& store, const std::string& clubId) {
  // The searchable flag doubles as the sign of life: Leave and LeaveOnDeletion clear it when the
  // last member goes. An unknown id and a dead club give different codes.
  const auto club = store.Find(clubId);
  if (!club) throw ClubRefused{kNotHaveClub};
  if (!club->searchable) throw ClubRefused{kClubIsDead};
  return *club;
}

/// The club that a change names, or the caller's own for an empty id.
StoredClub OwnOrNamedClub(Call& call, ClubStore& store, const Json& request) {
  auto clubId = Id(request, "clubId");
  // A caller who names no club and belongs to none passes an empty id on to LiveClub, which
  // refuses an id it cannot find with kNotHaveClub.
  if (clubId.empty()) clubId = store.ClubOf(call.UserId());
  return LiveClub(store, clubId);
}

/// The caller's role in the club, which must be theirs.
const ClubRole& ActorRole(ClubStore& store, const Call& call, const std::string& clubId) {
  // The role is looked up in the club being changed, so a caller who names another club by its id
  // is stopped here, whatever their grade is at home.
  const auto* role = store.RoleOf(clubId, call.UserId());
  if (!role) throw ClubRefused{kNotHaveClub};
  return *role;
}

// One side of a notification, "from" or "to". An empty role stands for a player who is not in the
// club, such as one who asks to join or is invited.
Json MemberJson(const std::string& userId, const std::string& role) {
  return Json::Object({{"role", role}, {"userId", userId}, {"userdata", ""}});
}

// Reads the account row, so it has to run while the account still exists; LeaveOnDeletion depends
// on that for its chat lines.
std::string Username(Call& call, const std::string& userId) {
  return call.Db().QueryValue("SELECT display_name FROM accounts WHERE id = ?", userId).Text();
}

/// Tells every member, and whoever else is named, of a change. The actor hears it too.
void NotifyClub(Call& call, ClubStore& store, const StoredClub& club, int code,
                const std::string& toId, const std::string& toRole,
                const List<std::string>& alsoTo = {}) {
  // After Leave the caller is no longer a member, so the lookup finds nothing and the role is sent
  // empty.
  const auto fromRole = store.Member(club.id, call.UserId());
  const auto content =
      Json::Object({{"club", store.ClubJson(club, false)},
                    {"from", MemberJson(call.UserId(), fromRole ? fromRole->role : "")},
                    {"to", MemberJson(toId, toRole)},
                    {"clubId", club.id},
                    {"clubName", club.name}});
  List<std::string> recipients;
  // The list is read after the change has been made. A new member is therefore in it, while a
  // kicked or banned one is not and has to be named in alsoTo.
  for (const auto& member : store.Members(club.id)) recipients.Add(member.userId);
  for (const auto& other : alsoTo) {
    if (!recipients.Contains(other)) recipients.Add(other);
  }
  // Covers a caller who has just left. The Contains tests keep the list free of duplicates, so
  // nobody is notified twice.
  if (!recipients.Contains(call.UserId())) recipients.Add(call.UserId());
  for (const auto& userId : recipients) {
    Notify(call, userId, {.code = code, .content = content, .senderId = call.UserId()});
  }
}

// Writes a line into the club's chat that names the player it is about and, where it matters,
// their grade. The name is stored with the message, so an old line keeps the name as it was then.
// With no player named, the account lookup is skipped.
void SystemMessage(Call& call, const StoredClub& club, std::string_view type,
                   const std::string& toUserId = {}, const std::string& toRoleId = {}) {
  WriteGroupMessage(call, club.id, "ClubSystemMessage",
                    Json::Object({{"systemMessageType", type},
                                  {"toUserId", toUserId},
                                  {"toUsername", toUserId.empty() ? "" : Username(call, toUserId)},
                                  {"toRoleId", toRoleId}}));
}

int MemberCount(ClubStore& store, const std::string& clubId) {
  return store.Members(clubId).Count();
}

/// The skill the server holds for a player: the league.
int SkillOf(Call& call, const std::string& userId) {
  return static_cast<int>(Player(call, userId).DataInt("league"));
}

/// Puts the caller in the club as its newest member, and tells everyone.
void Join(Call& call, ClubStore& store, const StoredClub& club, const std::string& userId) {
  // The player need not be the caller: in JoinResponse it is the one who asked. CheckCanJoin must
  // have passed before this, and the caller of Join sends the kJoin notification afterwards, as
  // this writes the chat line alone.
  const auto& role = store.Rules().NewcomerRole();
  store.SetMember(club, userId, role.id);
  // Goes before the DELETE, which removes the rows that name the clubs. Requests to other clubs
  // are dropped too, since a player has one club at a time.
  RequestsChange(call, RequestedClubs(call, userId));
  call.Db().Execute("DELETE FROM club_requests WHERE user_id = ?", userId);
  // Invitations to this club go, whoever sent them. Those to other clubs stay until they expire,
  // and CheckCanJoin refuses them while the player has a club.
  call.Db().Execute("DELETE FROM club_shares WHERE invited_id = ? AND club_id = ?", userId,
                    club.id);
  SystemMessage(call, club, "CLUB_JOIN_ACCEPT", userId, role.id);
}

/// The checks of every way in: no club yet, not banned, skilled enough, room left.
void CheckCanJoin(Call& call, ClubStore& store, const StoredClub& club, const std::string& userId,
                  bool checkSkill) {
  // The order decides which code a player sees when several apply: someone banned from a full club
  // hears of the ban and not of the lack of room.
  if (!store.ClubOf(userId).empty()) throw ClubRefused{kAlreadyHaveClub};
  if (store.Banned(club.id, userId)) throw ClubRefused{kBannedFromClub};
  // The bound is inclusive: with joinSkillMin 5, league 5 gets in and league 4 does not.
  // JoinResponse switches the test off, so a member's yes stands even if the bar has moved since
  // the request.
  if (checkSkill && SkillOf(call, userId) < club.joinSkillMin) {
    throw ClubRefused{kNotEnoughJoinSkill};
  }
  // Tested before the newcomer is added, so with membersMax 50 a club of 49 takes one more and a
  // club of 50 takes none.
  if (MemberCount(store, club.id) >= store.Rules().membersMax) throw ClubRefused{kMaxMembers};
}

// An empty logo is allowed. Otherwise it must be the text of a JSON object within the byte limit;
// an array or a bare string parses but is turned down. What the object holds is not looked at.
bool ValidLogo(const std::string& logo) {
  if (logo.empty()) return true;
  if (logo.size() > kMaxLogo) return false;
  const auto json = Json::TryParse(logo);
  return json && json->IsObject();
}

// Counts code points and not bytes, so an accented letter such as "è", two bytes in UTF-8, counts
// as one against the description limits.
int TextLength(std::string_view text) { return static_cast<int>(ToCodePoints(text).size()); }

// The calls.

Json Create(Call& call, ClubStore& store, const Json& request) {
  const auto& rules = store.Rules();
  const Json& data = request["data"];
  // The trimmed name is the one checked and stored, so spaces around a name neither make it
  // different nor use up its length.
  const auto name = Trim(data["name"].StringOr(""));
  const auto description = data["description"].StringOr("");
  const auto logo = data["logo"].StringOr("");
  if (!store.ClubOf(call.UserId()).empty()) throw ClubRefused{kAlreadyHaveClub};
  // A malformed name and one already taken share a code, so the client cannot tell them apart. A
  // bad logo likewise shares the description's code below.
  if (!rules.ValidName(name) || store.NameTaken(name)) throw ClubRefused{kNameInvalid};
  if (TextLength(description) > rules.descriptionMax ||
      TextLength(description) < rules.descriptionMin || !ValidLogo(logo)) {
    throw ClubRefused{kDescriptionInvalid};
  }
  Player player(call);
  // Every cost is checked before the first is taken. With a price in two currencies and enough of
  // only one, the founder is refused and nothing is deducted.
  for (const auto& cost : rules.creationCost) {
    if (!player.CanAfford(cost.id, cost.amount)) throw ClubRefused{kNotEnoughCurrency};
  }
  for (const auto& cost : rules.creationCost) player.Add(cost.id, -cost.amount);
  player.PushInventory();

  const auto now = call.Now().ToUnixSeconds();
  const StoredClub club{
      .id = call.NewId(),
      .name = name,
      .description = description,
      .joinSkillMin = std::max(0, Number(data["joinSkillMin"], "joinSkillMin", 0)),
      .open = data["open"].BoolOr(true),
      .logo = logo,
      .customData = "{}",
      .creatorId = call.UserId(),
      .createTime = now,
      .updateTime = now};
  // The club goes in before its owner because club_members.club_id refers to it.
  store.Insert(club);
  store.SetMember(club, call.UserId(), rules.OwnerRole().id);
  // A founder has a club from here on, so their pending requests elsewhere are dropped just as in
  // Join, with the affected clubs read first.
  RequestsChange(call, RequestedClubs(call, call.UserId()));
  call.Db().Execute("DELETE FROM club_requests WHERE user_id = ?", call.UserId());
  SystemMessage(call, club, "CLUB_CREATE", call.UserId(), rules.OwnerRole().id);
  // The founder's other games hear of the new club as of a join.
  NotifyClub(call, store, club, kJoin, call.UserId(), rules.OwnerRole().id);
  return Done(store, club);
}

/// A field that holds "default" stays as it is.
Json Update(Call& call, ClubStore& store, const Json& request) {
  auto club = OwnOrNamedClub(call, store, request);
  if (!ClubRules::Allows(ActorRole(store, call, club.id), "updateData")) {
    throw ClubRefused{kNotHavePermissions};
  }
  const Json& data = request["data"];
  // Each field arrives as text, even open and joinSkillMin. An empty result means "leave it",
  // while an empty string is a real value that clears the description, the daily message or the
  // logo.
  const auto field = [&](std::string_view key) {
    const auto value = data[key].StringOr(std::string(kUnchanged));
    return value == kUnchanged ? Optional<std::string>() : Optional<std::string>(value);
  };
  const int limit = store.Rules().descriptionMax;
  // Kept so the edited copy can be compared with it. A refusal further down leaves the stored club
  // untouched, since only Save writes the copy back.
  const auto before = club;
  if (const auto description = field("description")) {
    if (TextLength(*description) > limit) throw ClubRefused{kDescriptionInvalid};
    club.description = *description;
  }
  if (const auto message = field("dailyMessage")) {
    if (TextLength(*message) > limit) throw ClubRefused{kDescriptionInvalid};
    club.dailyMessage = *message;
  }
  // Text that does not parse keeps the present value and is not refused. For the skill, "abc"
  // leaves it as it was and "-5" becomes 0.
  if (const auto open = field("open")) club.open = TryParseBool(*open).ValueOr(club.open);
  if (const auto skill = field("joinSkillMin")) {
    club.joinSkillMin = std::max(0, TryParseInt(*skill).ValueOr(club.joinSkillMin));
  }
  if (const auto logo = field("logo")) {
    if (!ValidLogo(*logo)) throw ClubRefused{kDescriptionInvalid};
    club.logo = *logo;
  }
  // The custom data holds the titles the club has won: only the server writes it.
  const bool messageChanged = club.dailyMessage != before.dailyMessage;
  if (!messageChanged && club.description == before.description && club.open == before.open &&
      club.joinSkillMin == before.joinSkillMin && club.logo == before.logo) {
    // Nothing changed: no line in the chat, and the members have nothing to read again.
    return Done(store, club);
  }
  store.Save(club);
  store.RefreshMembersData(club);
  SystemMessage(call, club, "CLUB_UPDATE", call.UserId());
  // A new daily message gets its own line in the chat, after the general one for the update.
  if (messageChanged) SystemMessage(call, club, "CLUB_MOTD", call.UserId());
  NotifyClub(call, store, club, kUpdateData, call.UserId(), ActorRole(store, call, club.id).id);
  return Done(store, club);
}

Json ChangeOwner(Call& call, ClubStore& store, const Json& request) {
  const auto club = OwnOrNamedClub(call, store, request);
  const auto newOwnerId = Id(request, "newOwnerId");
  const auto& actor = ActorRole(store, call, club.id);
  // Handing the club to oneself is refused first: the two SetMember calls below would name the
  // same player, and the second would take the ownership away again.
  if (!ClubRules::Allows(actor, "changeOwner") || newOwnerId == call.UserId()) {
    throw ClubRefused{kNotHavePermissions};
  }
  // The new owner must already be a member; this call does not bring in outsiders.
  if (!store.Member(club.id, newOwnerId)) throw ClubRefused{kNotHaveClub};
  // Next(role, 1) goes one grade down and gives null past the lowest.
  const auto& rules = store.Rules();
  // The old owner steps down to the highest grade that has room.
  const ClubRole* stepDown = rules.Next(rules.OwnerRole(), 1);
  // A maxNum of 0 means no limit. For example, a grade with maxNum 2 and two holders is passed
  // over, and the search goes on to the grade below it.
  while (stepDown && stepDown->maxNum > 0 &&
         store.CountWithRole(club.id, stepDown->id) >= stepDown->maxNum) {
    stepDown = rules.Next(*stepDown, 1);
  }
  // With every grade full, the old owner becomes a newcomer regardless of that grade's limit, so
  // the handover never fails for want of room.
  if (!stepDown) stepDown = &rules.NewcomerRole();
  store.SetMember(club, newOwnerId, rules.OwnerRole().id);
  store.SetMember(club, call.UserId(), stepDown->id);
  SystemMessage(call, club, "CLUB_OWNER", newOwnerId, rules.OwnerRole().id);
  NotifyClub(call, store, club, kChangeOwner, newOwnerId, rules.OwnerRole().id);
  return Done(store, club);
}

/// An open club takes the player at once; a private one keeps the request for those who answer.
Json JoinRequest(Call& call, ClubStore& store, const Json& request) {
  call.Limit("clubJoins");
  const auto club = OwnOrNamedClub(call, store, request);
  const auto& rules = store.Rules();
  // A private club applies the same checks when the request is made, so nobody can queue for a
  // club that is full or has banned them.
  CheckCanJoin(call, store, club, call.UserId(), true);
  if (club.open) {
    Join(call, store, club, call.UserId());
    NotifyClub(call, store, club, kJoin, call.UserId(), rules.NewcomerRole().id);
    return Done(store, club);
  }
  // The table's key is the pair of club and player, so a second INSERT would fail; this turns that
  // case into a code of its own.
  if (call.Db()
          .QueryRow("SELECT 1 FROM club_requests WHERE club_id = ? AND user_id = ?", club.id,
                    call.UserId())
          .HasValue()) {
    throw ClubRefused{kJoinRequestAlreadyActive};
  }
  const auto mine =
      call.Db().QueryValue("SELECT COUNT(*) FROM club_requests WHERE user_id = ?", call.UserId());
  const auto theirs =
      call.Db().QueryValue("SELECT COUNT(*) FROM club_requests WHERE club_id = ?", club.id);
  // Both limits count requests already waiting. With a limit of 5 for a player, the fifth is
  // accepted and the sixth refused.
  if (mine.Int() >= rules.maxJoinRequestsForUser || theirs.Int() >= rules.maxJoinRequestsForClub) {
    throw ClubRefused{kMaxJoinRequest};
  }
  RequestsChange(call, {club.id});
  // Stored in ticks, unlike the times of clubs and shares, which are Unix seconds.
  // JoinRequestsHook turns it back with FromTicks, so the unit must match there.
  call.Db().Execute("INSERT INTO club_requests(club_id, user_id, created_at) VALUES(?, ?, ?)",
                    club.id, call.UserId(), call.Now().Ticks());
  const auto content = Json::Object({{"club", store.ClubJson(club, false)},
                                     {"from", MemberJson(call.UserId(), "")},
                                     {"to", MemberJson(call.UserId(), "")},
                                     {"clubId", club.id},
                                     {"clubName", club.name}});
  // The caller is told too, for their other open games. CheckCanJoin has shown that they are in no
  // club, so they cannot appear a second time among the members.
  List<std::string> recipients = {call.UserId()};
  for (const auto& member : store.Members(club.id)) {
    const auto* role = rules.Role(member.role);
    if (role && ClubRules::Allows(*role, "joinRequest")) recipients.Add(member.userId);
  }
  for (const auto& userId : recipients) {
    Notify(call, userId, {.code = kJoinRequest, .content = content, .senderId = call.UserId()});
  }
  return Done(store, club);
}

// Only a request that is still waiting can be answered. This keeps a member from pulling in
// someone who never asked, and a second answer to the same request gets kJoinRequestNotFound.
Json JoinResponse(Call& call, ClubStore& store, const Json& request) {
  const auto club = OwnOrNamedClub(call, store, request);
  const auto userId = Id(request, "userId");
  if (!ClubRules::Allows(ActorRole(store, call, club.id), "joinRequest")) {
    throw ClubRefused{kNotHavePermissions};
  }
  if (!call.Db()
           .QueryRow("SELECT 1 FROM club_requests WHERE club_id = ? AND user_id = ?", club.id,
                     userId)
           .HasValue()) {
    throw ClubRefused{kJoinRequestNotFound};
  }
  // A missing "accepted" counts as a no. Turning a request down removes it without a chat line or
  // a notification to the player who asked.
  if (!request["accepted"].BoolOr(false)) {
    RequestsChange(call, {club.id});
    call.Db().Execute("DELETE FROM club_requests WHERE club_id = ? AND user_id = ?", club.id,
                      userId);
    return Done(store, club);
  }
  // CheckCanJoin would refuse this player as well; testing here first allows the requests they can
  // no longer use to be cleared along with the refusal.
  if (!store.ClubOf(userId).empty()) {
    RequestsChange(call, RequestedClubs(call, userId));
    call.Db().Execute("DELETE FROM club_requests WHERE user_id = ?", userId);
    throw ClubRefused{kAlreadyHaveClub};
  }
  CheckCanJoin(call, store, club, userId, false);
  Join(call, store, club, userId);
  const auto& role = store.Rules().NewcomerRole().id;
  const auto content = Json::Object({{"club", store.ClubJson(club, false)},
                                     {"from", MemberJson(call.UserId(), "")},
                                     {"to", MemberJson(userId, role)},
                                     {"clubId", club.id},
                                     {"clubName", club.name}});
  // The player gets two notifications: this one, that their request was accepted, and then kJoin
  // as one of the members.
  Notify(call, userId, {.code = kAccepted, .content = content, .senderId = call.UserId()});
  NotifyClub(call, store, club, kJoin, userId, role);
  return Done(store, club);
}

/// The last member to leave ends the club.
Json Leave(Call& call, ClubStore& store, const Json& request) {
  auto club = OwnOrNamedClub(call, store, request);
  const auto& role = ActorRole(store, call, club.id);
  // Role and head count are both read before the removal. Afterwards the caller has no role to
  // look up, and the count would be one lower.
  const int members = MemberCount(store, club.id);
  // An owner with others in the club has to use ChangeOwner first. An owner who is alone may go,
  // and that ends the club.
  if (role.rank == store.Rules().OwnerRole().rank && members > 1) {
    throw ClubRefused{kOwnerCannotLeave};
  }
  store.RemoveMember(club.id, call.UserId());
  if (members == 1) {
    // The row is kept, not deleted: the chat line and notification below still use the club, and
    // other tables refer to it. RequestsChange is not needed, as no member is left to hear a
    // count.
    club.searchable = false;
    store.Save(club);
    call.Db().Execute("DELETE FROM club_requests WHERE club_id = ?", club.id);
    call.Db().Execute("DELETE FROM club_shares WHERE club_id = ?", club.id);
  }
  SystemMessage(call, club, "CLUB_LEAVE", call.UserId(), role.id);
  NotifyClub(call, store, club, kLeave, call.UserId(), role.id);
  return Done(store, club);
}

/// Tells the members of a change that no one made: the server's own, with no caller.
void NotifyMembers(Call& call, ClubStore& store, const StoredClub& club, int code,
                   const std::string& toId, const std::string& toRole) {
  const auto content = Json::Object({{"club", store.ClubJson(club, false)},
                                     {"from", MemberJson("", "")},
                                     {"to", MemberJson(toId, toRole)},
                                     {"clubId", club.id},
                                     {"clubName", club.name}});
  // NotifyClub cannot serve here, since it takes the caller as the sender and adds them to the
  // recipients.
  for (const auto& member : store.Members(club.id)) {
    Notify(call, member.userId, {.code = code, .content = content});
  }
}

/// A deleted account leaves its club. An owner hands the lead to the member of the highest grade
/// who has been there longest; the last member ends the club.
void LeaveOnDeletion(Call& call, const std::string& userId) {
  ClubStore store(call);
  const auto clubId = store.ClubOf(userId);
  if (clubId.empty()) return;
  auto club = *store.Find(clubId);
  const auto& rules = store.Rules();
  // Read before the row is deleted, as the grade decides below whether the club needs a new owner.
  // A grade the rules do not know leaves role null, and then no heir is chosen.
  const auto left = store.Member(clubId, userId);
  const ClubRole* role = left ? rules.Role(left->role) : nullptr;
  // Not `RemoveMember`: the account's own data goes with it, and must not be written again.
  call.Db().Execute("DELETE FROM club_members WHERE user_id = ?", userId);
  LeaveGroup(call, clubId, userId);
  // Read after the deletion, so the list holds only those who stay and its first entry can be the
  // heir.
  const auto members = store.Members(clubId);
  if (members.empty()) {
    club.searchable = false;
    store.Save(club);
    call.Db().Execute("DELETE FROM club_requests WHERE club_id = ?", club.id);
    call.Db().Execute("DELETE FROM club_shares WHERE club_id = ?", club.id);
    return;
  }
  // Needs the account row for the display name, so this hook has to run before that row is
  // removed.
  SystemMessage(call, club, "CLUB_LEAVE", userId, left ? left->role : "");
  NotifyMembers(call, store, club, kLeave, userId, left ? left->role : "");
  if (!role || role->rank != rules.OwnerRole().rank) return;
  const auto& heir = members[0].userId;  // by grade, then by arrival
  store.SetMember(club, heir, rules.OwnerRole().id);
  SystemMessage(call, club, "CLUB_OWNER", heir, rules.OwnerRole().id);
  NotifyMembers(call, store, club, kChangeOwner, heir, rules.OwnerRole().id);
}

/// Kick and ban: a member of a lower grade goes; a ban also keeps them from asking again.
Json Remove(Call& call, ClubStore& store, const Json& request, bool ban) {
  const auto club = OwnOrNamedClub(call, store, request);
  const auto userId = Id(request, "userId");
  const auto& actor = ActorRole(store, call, club.id);
  // Taken before the removal and kept, so the chat line and the notification can still name the
  // grade the player had.
  const auto target = store.Member(club.id, userId);
  const auto* targetRole = target ? store.Rules().Role(target->role) : nullptr;
  // Nobody removes themselves this way; Leave is there for that. Someone outside the club can be
  // banned but not kicked.
  if (userId == call.UserId() || (!target && !ban)) throw ClubRefused{kNotHavePermissions};
  if (target && !targetRole) throw ClubRefused{kGeneric};
  const auto permission = ban ? "ban" : "kick";
  // For a member, the target's grade goes into the permission test. For an outsider there is no
  // grade to compare, so the plain permission is enough, but the account must exist because
  // club_bans refers to it.
  if (targetRole ? !ClubRules::Allows(actor, permission, targetRole)
                 : !ClubRules::Allows(actor, permission) || !AccountExists(call, userId)) {
    throw ClubRefused{kNotHavePermissions};
  }
  if (target) store.RemoveMember(club.id, userId);
  if (ban) {
    // Banning someone twice does nothing the second time. Invitations they hold to this club stay,
    // but ShareAccepted goes through CheckCanJoin, which refuses a banned player.
    call.Db().Execute("INSERT OR IGNORE INTO club_bans(club_id, user_id) VALUES(?, ?)", club.id,
                      userId);
    RequestsChange(call, {club.id});
    call.Db().Execute("DELETE FROM club_requests WHERE club_id = ? AND user_id = ?", club.id,
                      userId);
  }
  const auto roleId = target ? target->role : "";
  SystemMessage(call, club, ban ? "CLUB_BAN" : "CLUB_KICK", userId, roleId);
  // A removed player is no longer in the member list, so they are named as an extra recipient.
  NotifyClub(call, store, club, ban ? kBan : kKick, userId, roleId, {userId});
  return Done(store, club);
}

Json Kick(Call& call, ClubStore& store, const Json& request) {
  return Remove(call, store, request, false);
}

Json Ban(Call& call, ClubStore& store, const Json& request) {
  return Remove(call, store, request, true);
}

// Lifts the ban and no more: the player has to ask or be invited again. Lifting a ban that does
// not exist also succeeds.
Json UnBan(Call& call, ClubStore& store, const Json& request) {
  const auto club = OwnOrNamedClub(call, store, request);
  if (!ClubRules::Allows(ActorRole(store, call, club.id), "unban")) {
    throw ClubRefused{kNotHavePermissions};
  }
  call.Db().Execute("DELETE FROM club_bans WHERE club_id = ? AND user_id = ?", club.id,
                    Id(request, "userId"));
  return Done(store, club);
}

/// Gives a member another grade below the owner's, under the grade's room.
Json SetGrade(Call& call, ClubStore& store, const StoredClub& club, const std::string& userId,
              const ClubRole* newRole, int code) {
  const auto& rules = store.Rules();
  const auto& actor = ActorRole(store, call, club.id);
  const auto target = store.Member(club.id, userId);
  const auto* targetRole = target ? rules.Role(target->role) : nullptr;
  // Covers in one test a player outside the club, an unknown grade, a step past either end of the
  // ladder, which arrives as a null newRole, and changing one's own grade.
  if (!targetRole || !newRole || userId == call.UserId()) throw ClubRefused{kNotHavePermissions};
  // A smaller rank is a higher grade. With ranks 0 for the owner, 1 and 2, an actor of rank 1 can
  // give rank 2 but not 1 or 0, so nobody hands out a grade equal to their own or above.
  if (newRole->rank <= rules.OwnerRole().rank || newRole->rank <= actor.rank) {
    throw ClubRefused{kNotHavePermissions};
  }
  // Success with nothing written or announced. It comes before the limit test, where the player's
  // own place could make their grade look full.
  if (newRole->id == targetRole->id) return Done(store, club);
  const auto permission = newRole->rank < targetRole->rank ? "promote" : "demote";
  // Either the permission for this direction or the general one to change roles will do, so
  // ChangeRole can also be used by someone who may only promote.
  if (!ClubRules::Allows(actor, permission, targetRole) &&
      !ClubRules::Allows(actor, "changeRole", targetRole)) {
    throw ClubRefused{kNotHavePermissions};
  }
  if (newRole->maxNum > 0 && store.CountWithRole(club.id, newRole->id) >= newRole->maxNum) {
    throw ClubRefused{kMaxRole};
  }
  store.SetMember(club, userId, newRole->id);
  const bool up = newRole->rank < targetRole->rank;
  // The chat line follows the direction of the change, while the notification carries the code of
  // the call used: a rise through ChangeRole reads as a promotion in the chat but is sent as
  // kChangeRole.
  SystemMessage(call, club, up ? "CLUB_PROMOTION" : "CLUB_DEMOTION", userId, newRole->id);
  NotifyClub(call, store, club, code, userId, newRole->id);
  return Done(store, club);
}

// Finds the neighbouring grade, up for -1 and down for 1, and leaves all checks to SetGrade. A
// player outside the club has no current grade, so null is passed on and refused there.
Json Step(Call& call, ClubStore& store, const Json& request, int step) {
  const auto club = OwnOrNamedClub(call, store, request);
  const auto userId = Id(request, "userId");
  const auto* current = store.RoleOf(club.id, userId);
  const auto* next = current ? store.Rules().Next(*current, step) : nullptr;
  return SetGrade(call, store, club, userId, next, step < 0 ? kPromote : kDemote);
}

Json Promote(Call& call, ClubStore& store, const Json& request) {
  return Step(call, store, request, -1);
}

Json Demote(Call& call, ClubStore& store, const Json& request) {
  return Step(call, store, request, 1);
}

// Unlike Step, this can jump over grades in either direction. An id the rules do not know gives
// null, which SetGrade refuses.
Json ChangeRole(Call& call, ClubStore& store, const Json& request) {
  const auto club = OwnOrNamedClub(call, store, request);
  return SetGrade(call, store, club, Id(request, "userId"),
                  store.Rules().Role(request["newRoleId"].StringOr("")), kChangeRole);
}

// The reading calls answer with their own shape on success, without operationCompleted; a refusal
// still has the common one from Answer. This is the one call that can ask ClubJson for user
// details.
Json GetClubById(Call& call, ClubStore& store, const Json& request) {
  (void)call;
  return Json::Object(
      {{"club", store.ClubJson(Id(request, "clubId"), request["userDetails"].BoolOr(false))}});
}

Json GetClubsByIds(Call& call, ClubStore& store, const Json& request) {
  (void)call;
  auto clubs = Json::Array();
  const Json& ids = request["clubIds"];
  if (!ids.IsArray() || ids.Items().Count() > kMaxIdsAsked) throw ClubRefused{kGeneric};
  for (const auto& id : ids.Items()) {
    // Entries that are malformed or name no club are skipped, so the result may be shorter than
    // the list. The client has to match clubs by id and not by position.
    if (!id.IsString() || id.AsString().size() > kMaxId) continue;
    if (const auto club = store.Find(id.AsString())) clubs.Add(store.ClubJson(*club, false));
  }
  return Json::Object({{"clubs", clubs}});
}

Json JoinRequestJson(ClubStore& store, const std::string& userId) {
  return Json::Object(
      {{"userId", userId},
       {"userData", store.UserdataOf(userId, store.Rules().userdataJoinRequestTags).ToString()}});
}

/// Those who may answer see every request; anyone else only their own.
Json GetClubJoinPendingRequest(Call& call, ClubStore& store, const Json& request) {
  const auto clubId = Id(request, "clubId");
  // Zero, a negative number or no limit at all means every request.
  const int limit = std::max(0, Number(request["limit"], "limit", 0));
  const auto* role = store.RoleOf(clubId, call.UserId());
  const bool answers = role && ClubRules::Allows(*role, "joinRequest");
  auto requests = Json::Array();
  for (const Row& row : call.Db().Query(
           "SELECT user_id FROM club_requests WHERE club_id = ? ORDER BY created_at", clubId)) {
    const auto userId = row[0].Text();
    // Skipped rows do not count towards the limit. Without that order, a player with limit 1 whose
    // request is third in line would get an empty list.
    if (!answers && userId != call.UserId()) continue;
    if (limit > 0 && requests.Items().Count() >= limit) break;
    requests.Add(JoinRequestJson(store, userId));
  }
  return Json::Object({{"requests", requests}});
}

Json GetUserJoinPendingRequest(Call& call, ClubStore& store, const Json& request) {
  const int limit = std::max(0, Number(request["limit"], "limit", 0));
  auto requests = Json::Array();
  for (const Row& row :
       call.Db().Query("SELECT club_id FROM club_requests WHERE user_id = ? ORDER BY created_at",
                       call.UserId())) {
    if (limit > 0 && requests.Items().Count() >= limit) break;
    const auto clubId = row[0].Text();
    requests.Add(Json::Object({{"clubId", clubId}, {"clubData", store.ClubJson(clubId, false)}}));
  }
  return Json::Object({{"requests", requests}});
}

// Takes back the caller's own requests to every club. It succeeds with none waiting, and answers
// with an empty club object because no single club is concerned.
Json RemoveAllUserJoinRequestPending(Call& call, ClubStore&, const Json&) {
  RequestsChange(call, RequestedClubs(call, call.UserId()));
  call.Db().Execute("DELETE FROM club_requests WHERE user_id = ?", call.UserId());
  return Answer(true, 0, Json::Object());
}

Json RemoveUserJoinRequestPending(Call& call, ClubStore&, const Json& request) {
  const Json& ids = request["clubIds"];
  if (!ids.IsArray() || ids.Items().Count() > kMaxIdsAsked) throw ClubRefused{kGeneric};
  for (const auto& id : ids.Items()) {
    if (!id.IsString()) continue;
    // Called for each id in turn, yet the members of a club are told once, since the list in
    // RequestsChange ignores repeats and the push happens before the commit.
    RequestsChange(call, {id.AsString()});
    call.Db().Execute("DELETE FROM club_requests WHERE user_id = ? AND club_id = ?", call.UserId(),
                      id.AsString());
  }
  return Answer(true, 0, Json::Object());
}

// The gate shared by the two calls that clear a club's requests: the club must be alive, and the
// caller a member whose grade may answer them. Returns a copy of the club for the answer.
const StoredClub AnsweringClub(Call& call, ClubStore& store, const Json& request) {
  const auto club = OwnOrNamedClub(call, store, request);
  if (!ClubRules::Allows(ActorRole(store, call, club.id), "joinRequest")) {
    throw ClubRefused{kNotHavePermissions};
  }
  return club;
}

Json RemoveAllClubJoinRequestPending(Call& call, ClubStore& store, const Json& request) {
  const auto club = AnsweringClub(call, store, request);
  RequestsChange(call, {club.id});
  call.Db().Execute("DELETE FROM club_requests WHERE club_id = ?", club.id);
  return Done(store, club);
}

Json RemoveClubJoinRequestPending(Call& call, ClubStore& store, const Json& request) {
  const auto club = AnsweringClub(call, store, request);
  const Json& ids = request["userIds"];
  if (!ids.IsArray() || ids.Items().Count() > kMaxIdsAsked) throw ClubRefused{kGeneric};
  for (const auto& id : ids.Items()) {
    // An entry that is not text is passed over and the rest are still handled; an id with no
    // request here deletes nothing.
    if (!id.IsString()) continue;
    RequestsChange(call, {club.id});
    call.Db().Execute("DELETE FROM club_requests WHERE club_id = ? AND user_id = ?", club.id,
                      id.AsString());
  }
  return Done(store, club);
}

// The fixed data of one starting club. The logo is the same kind of JSON object text that
// ValidLogo accepts from players.
struct Seed {
  const char* userId;
  const char* name;
  const char* description;
  const char* logo;
};

/// Three open clubs, so that a fresh server has somewhere to join. They are made the first time
/// anybody looks for a club, so that a server nobody asks holds only its players.
void SeedClubs(Call& call) {
  static constexpr Seed kSeeds[] = {
      {"tresk-club-host-1", "Circolo del Tresk", "Il circolo di tutti i giocatori",
       R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"green","fgColor":"gold"})"},
      {"tresk-club-host-2", "I Settebelli", "A caccia del settebello",
       R"({"bgSprite":"round","fgSprite":"denari","bgColor":"red","fgColor":"cream"})"},
      {"tresk-club-host-3", "Asso Pigliatutto", "Chi ha l'asso piglia tutto",
       R"({"bgSprite":"diamond","fgSprite":"spade","bgColor":"blue","fgColor":"gold"})"},
  };
  // One row in club_seeds marks the work as done for good, so a starting club that has since ended
  // is not made again.
  if (call.Db().QueryRow("SELECT 1 FROM club_seeds").HasValue()) return;
  ClubStore store(call);
  const auto now = call.Now().ToUnixSeconds();
  int index = 0;
  for (const auto& seed : kSeeds) {
    ++index;
    // The owner of a club must have an account, as club_members refers to accounts. Each host's id
    // serves as the username as well.
    call.Db().Execute(
        "INSERT OR IGNORE INTO accounts(id, username, display_name, avatar_url, lang_tag, "
        "location, timezone, created_at) VALUES(?, ?, ?, '', 'it', '', '', ?)",
        seed.userId, seed.userId, Format("Presidente {0}", index), now);
    const StoredClub club{.id = call.NewId(),
                          .name = seed.name,
                          .description = seed.description,
                          .logo = seed.logo,
                          .customData = "{}",
                          .creatorId = seed.userId,
                          .createTime = now,
                          .updateTime = now};
    store.Insert(club);
    store.SetMember(club, seed.userId, store.Rules().OwnerRole().id);
  }
  // Written last, once all the clubs are in place.
  call.Db().Execute("INSERT INTO club_seeds(seeded_at) VALUES(?)", now);
}

/// Live clubs whose name holds the key, a page at a time; the cursor is where the next begins.
Json Search(Call& call, ClubStore& store, const Json& request) {
  SeedClubs(call);
  // Lowered because it is compared with name_key and not with the name as shown. An empty key is
  // found in every name, so it lists all live clubs.
  const auto key = ToLower(Trim(request["key"].StringOr("")));
  if (key.size() > kMaxId) throw ClubRefused{kGeneric};
  // A cursor that is missing, malformed or negative starts from the beginning.
  const int offset = std::max(0, TryParseInt(request["cursor"].StringOr("")).ValueOr(0));
  const int page = std::max(1, store.Rules().maxSearchResults);
  // One row more than a page is asked for, to learn whether another page follows without a second
  // count. The id in the ordering keeps clubs with equal keys in a fixed order between pages.
  const auto rows = call.Db().Query(
      "SELECT id FROM clubs WHERE searchable = 1 AND instr(name_key, ?) > 0 "
      "ORDER BY name_key, id LIMIT ? OFFSET ?",
      key, page + 1, offset);
  auto clubs = Json::Array();
  for (int index = 0; index < std::min(page, rows.Count()); ++index) {
    clubs.Add(store.ClubJson(rows[index][0].Text(), false));
  }
  // With pages of 20 and offset 40, 21 rows mean there is more and the cursor is "60". With 20
  // rows or fewer it is empty, which ends the paging.
  const auto cursor = rows.Count() > page ? ToText(offset + page) : std::string();
  return Json::Object({{"result", Json::Object({{"clubs", clubs}, {"cursor", cursor}})}});
}

/// Open clubs with room that take a player of the skill and have not banned the caller, the
/// fullest first.
List<std::string> OpenClubsFor(Call& call, ClubStore& store, int skill, int limit) {
  List<std::string> found;
  // The LEFT JOIN keeps clubs without members, which count as 0. The highest entry bar the player
  // can meet comes first, and the number of members decides only between clubs with the same bar.
  for (const Row& row : call.Db().Query(
           "SELECT clubs.id FROM clubs LEFT JOIN club_members ON club_members.club_id = clubs.id "
           "WHERE searchable = 1 AND open = 1 AND join_skill_min <= ? AND clubs.id NOT IN "
           "(SELECT club_id FROM club_bans WHERE user_id = ?) GROUP BY clubs.id "
           "HAVING COUNT(club_members.user_id) < ? "
           "ORDER BY join_skill_min DESC, COUNT(club_members.user_id) DESC, clubs.id LIMIT ?",
           skill, call.UserId(), store.Rules().membersMax, limit)) {
    found.Add(row[0].Text());
  }
  return found;
}

Json GetSuggested(Call& call, ClubStore& store, const Json& request) {
  SeedClubs(call);
  // The client may ask for a lower skill but cannot claim more than the league the server holds: 9
  // asked with league 4 gives 4.
  const int skill = std::min(Number(request["skill"], "skill", 0), SkillOf(call, call.UserId()));
  auto clubs = Json::Array();
  for (const auto& id : OpenClubsFor(call, store, skill, store.Rules().maxSuggested)) {
    clubs.Add(store.ClubJson(id, false));
  }
  return Json::Object({{"clubs", clubs}});
}

/// Joins the best open club for the player's league.
Json SearchAndJoin(Call& call, ClubStore& store, const Json&) {
  call.Limit("clubJoins");
  // Tested ahead of the search, so a player who has a club gets that answer and not one about
  // there being no room.
  if (!store.ClubOf(call.UserId()).empty()) throw ClubRefused{kAlreadyHaveClub};
  SeedClubs(call);
  const auto found = OpenClubsFor(call, store, SkillOf(call, call.UserId()), 1);
  // No club fits: each is full, private, dead, above the player's league or has banned them. All
  // of these are answered as kMaxMembers.
  if (found.IsEmpty()) throw ClubRefused{kMaxMembers};
  const auto club = LiveClub(store, found[0]);
  CheckCanJoin(call, store, club, call.UserId(), true);
  Join(call, store, club, call.UserId());
  NotifyClub(call, store, club, kJoin, call.UserId(), store.Rules().NewcomerRole().id);
  return Done(store, club);
}

// Reads the columns by position, so the SELECT lists in Shares must keep this order. Times are
// stored in Unix seconds and sent as round-trip date text.
Json ShareJson(const Row& row) {
  return Json::Object({{"senderId", row[0].Text()},
                       {"invitedId", row[1].Text()},
                       {"clubId", row[2].Text()},
                       {"clubName", row[3].Text()},
                       {"clubLevel", row[4].Int()},
                       {"clubLogo", row[5].Text()},
                       {"startDate", DateTime::FromUnixSeconds(row[6].Int()).ToString("O")},
                       {"endDate", DateTime::FromUnixSeconds(row[7].Int()).ToString("O")},
                       {"senderData", row[8].Text()},
                       {"customData", row[9].Text()}});
}

// Expired invitations are cleared when a share call comes in, not by a timer. Each such call runs
// this first, so an old one neither counts towards a limit nor can be accepted. One whose end is
// exactly now is already gone.
void DropExpiredShares(Call& call) {
  call.Db().Execute("DELETE FROM club_shares WHERE end_time <= ?", call.Now().ToUnixSeconds());
}

/// Invites a player into the caller's club as it is now; the invitation keeps that club.
Json Share(Call& call, ClubStore& store, const Json& request) {
  const auto& rules = store.Rules();
  const auto friendId = Id(request, "friendId");
  const auto customData = request["customData"].StringOr("");
  const auto clubId = store.ClubOf(call.UserId());
  if (clubId.empty()) throw ClubRefused{kNotHaveClub};
  const auto club = LiveClub(store, clubId);
  // Only a friend may be invited, and not across a block.
  if (customData.size() > kMaxShareData || !AreFriends(call, call.UserId(), friendId) ||
      EitherBlocks(call, call.UserId(), friendId)) {
    throw ClubRefused{kGeneric};
  }
  DropExpiredShares(call);
  const auto count = [&](Sql sql, const std::string& id) {
    return call.Db().QueryValue(sql, id).Int();
  };
  // An invitation is unique to its sender and receiver, whichever club it names; the table's key
  // is that pair. One sent from an earlier club therefore still blocks a new one until it is
  // accepted or expires.
  if (call.Db()
          .QueryRow("SELECT 1 FROM club_shares WHERE sender_id = ? AND invited_id = ?",
                    call.UserId(), friendId)
          .HasValue()) {
    throw ClubRefused{kShareAlreadySent};
  }
  // The counts are of invitations still open, so a place comes free when one is accepted or
  // expires. The two codes tell the sender whose limit was reached.
  if (count("SELECT COUNT(*) FROM club_shares WHERE sender_id = ?", call.UserId()) >=
      rules.maxShareSent) {
    throw ClubRefused{kTooManySharesSent};
  }
  if (count("SELECT COUNT(*) FROM club_shares WHERE invited_id = ?", friendId) >=
      rules.maxShareReceived) {
    throw ClubRefused{kTooManySharesReceived};
  }
  const auto start = call.Now();
  const auto end = start + ParseDuration(rules.shareDuration);
  const auto senderData = store.UserdataOf(call.UserId(), rules.userdataMembersTags).ToString();
  // Name, level, logo and sender data are copied as they are now. Later changes to the club do not
  // reach an invitation already sent.
  call.Db().Execute(
      "INSERT INTO club_shares(sender_id, invited_id, club_id, club_name, club_level, club_logo, "
      "start_time, end_time, sender_data, custom_data) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      call.UserId(), friendId, club.id, club.name, club.level, club.logo, start.ToUnixSeconds(),
      end.ToUnixSeconds(), senderData, customData);
  const auto role = store.Member(club.id, call.UserId());
  Notify(call, friendId,
         {.code = kShare,
          .content = Json::Object({{"club", store.ClubJson(club, false)},
                                   {"from", MemberJson(call.UserId(), role ? role->role : "")},
                                   {"to", MemberJson(friendId, "")},
                                   {"clubId", club.id},
                                   {"clubName", club.name}}),
          .senderId = call.UserId()});
  return Done(store, club);
}

/// Joins the club an invitation names, private or not.
Json ShareAccepted(Call& call, ClubStore& store, const Json& request) {
  call.Limit("clubJoins");
  DropExpiredShares(call);
  const auto clubId = Id(request, "clubId");
  // The invitation is looked up by club, not by sender; if several friends invited the player to
  // the same club, any one of them is enough and Join clears them all.
  if (!call.Db()
           .QueryRow("SELECT 1 FROM club_shares WHERE invited_id = ? AND club_id = ?",
                     call.UserId(), clubId)
           .HasValue()) {
    throw ClubRefused{kShareNotFound};
  }
  const auto club = LiveClub(store, clubId);
  // An invitation gets past a club being private, but not past a ban, the skill bar or a full
  // house.
  CheckCanJoin(call, store, club, call.UserId(), true);
  Join(call, store, club, call.UserId());
  NotifyClub(call, store, club, kJoin, call.UserId(), store.Rules().NewcomerRole().id);
  return Done(store, club);
}

// Both directions select the same columns in the same order, which ShareJson relies on, and differ
// only in the side they match. The oldest invitation comes first.
Json Shares(Call& call, bool received) {
  DropExpiredShares(call);
  auto shares = Json::Array();
  const auto rows =
      received ? call.Db().Query(
                     "SELECT sender_id, invited_id, club_id, club_name, club_level, club_logo, "
                     "start_time, end_time, sender_data, custom_data FROM club_shares "
                     "WHERE invited_id = ? ORDER BY start_time",
                     call.UserId())
               : call.Db().Query(
                     "SELECT sender_id, invited_id, club_id, club_name, club_level, club_logo, "
                     "start_time, end_time, sender_data, custom_data FROM club_shares "
                     "WHERE sender_id = ? ORDER BY start_time",
                     call.UserId());
  for (const Row& row : rows) shares.Add(ShareJson(row));
  return Json::Object({{"shares", shares}});
}

Json GetShareReceived(Call& call, ClubStore&, const Json&) { return Shares(call, true); }

Json GetShareSent(Call& call, ClubStore&, const Json&) { return Shares(call, false); }

using Operation = Json (*)(Call&, ClubStore&, const Json&);

/// A call whose refusals are answers, never errors.
std::function<Json(Call&, const Json&)> Answering(Operation operation) {
  return [operation](Call& call, const Json& request) -> Json {
    // Each call gets a store of its own. Only ClubRefused is caught, so any other exception goes
    // on to the server as an error.
    ClubStore store(call);
    try {
      // A request that is not an object is replaced by an empty one, so operations can read fields
      // by name without testing it first.
      return operation(call, store, request.IsObject() ? request : Json::Object());
    } catch (const ClubRefused& refused) {
      return Answer(false, refused.code, Json::Object());
    }
  };
}

// Adds the player's club to the answer given when the app opens; without a club the field is still
// present, as an empty object.
void AddClub(Call& call, Json& answer) {
  ClubStore store(call);
  const auto clubId = store.ClubOf(call.UserId());
  answer.Set("club", clubId.empty() ? Json::Object() : store.ClubJson(clubId, false));
}

// Lets the chat ask who belongs to a club's group. It reads the member table each time, so someone
// who was kicked fails the test from then on.
bool IsMember(Call& call, const std::string& clubId, const std::string& userId) {
  return call.Db()
      .QueryRow("SELECT 1 FROM club_members WHERE club_id = ? AND user_id = ?", clubId, userId)
      .HasValue();
}

}  // namespace

// Called once while the server is being built; puts in place the rules, the tables, the calls and
// the hooks, then the other club modules.
void InstallClubs(ServerBuilder& server) {
  server.Config<ClubRules>("clubs");
  // The keys carry rules the code leans on: user_id alone keys club_members, so a player has one
  // club, and the pair of sender and receiver keys club_shares. Rows that belong to an account go
  // with it, but creator_id is no reference, so a club outlives its founder's account.
  server.Schema("clubs", {R"(
    CREATE TABLE clubs(
      id TEXT PRIMARY KEY,
      name TEXT NOT NULL,
      name_key TEXT NOT NULL,
      description TEXT NOT NULL,
      daily_message TEXT NOT NULL,
      level INTEGER NOT NULL,
      searchable INTEGER NOT NULL,
      join_skill_min INTEGER NOT NULL,
      open INTEGER NOT NULL,
      logo TEXT NOT NULL,
      custom_data TEXT NOT NULL,
      creator_id TEXT NOT NULL,
      create_time INTEGER NOT NULL,
      update_time INTEGER NOT NULL);
    CREATE INDEX clubs_by_name ON clubs(searchable, name_key);
    CREATE TABLE club_members(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL REFERENCES clubs(id),
      role TEXT NOT NULL,
      joined_at INTEGER NOT NULL);
    CREATE INDEX club_members_by_club ON club_members(club_id);
    CREATE TABLE club_requests(
      club_id TEXT NOT NULL REFERENCES clubs(id),
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      created_at INTEGER NOT NULL,
      PRIMARY KEY(club_id, user_id));
    CREATE INDEX club_requests_by_user ON club_requests(user_id);
    CREATE TABLE club_bans(
      club_id TEXT NOT NULL REFERENCES clubs(id),
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      PRIMARY KEY(club_id, user_id));
    CREATE TABLE club_shares(
      sender_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      invited_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL REFERENCES clubs(id),
      club_name TEXT NOT NULL,
      club_level INTEGER NOT NULL,
      club_logo TEXT NOT NULL,
      start_time INTEGER NOT NULL,
      end_time INTEGER NOT NULL,
      sender_data TEXT NOT NULL,
      custom_data TEXT NOT NULL,
      PRIMARY KEY(sender_id, invited_id));
    CREATE INDEX club_shares_by_invited ON club_shares(invited_id);
    CREATE TABLE club_seeds(seeded_at INTEGER NOT NULL))",
                          R"(
    CREATE TABLE club_chat_seen(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      position INTEGER NOT NULL))"});
  // Ties the names the client calls to their operations. An operation missing from this list
  // cannot be called.
  const std::pair<const char*, Operation> calls[] = {
      {"Club_Create", Create},
      {"Club_Update", Update},
      {"Club_ChangeOwner", ChangeOwner},
      {"Club_JoinRequest", JoinRequest},
      {"Club_JoinResponse", JoinResponse},
      {"Club_Leave", Leave},
      {"Club_Kick", Kick},
      {"Club_Ban", Ban},
      {"Club_UnBan", UnBan},
      {"Club_Promote", Promote},
      {"Club_Demote", Demote},
      {"Club_ChangeRole", ChangeRole},
      {"Club_GetClubById", GetClubById},
      {"Club_GetClubsByIds", GetClubsByIds},
      {"Club_GetClubJoinPendingRequest", GetClubJoinPendingRequest},
      {"Club_GetUserJoinPendingRequest", GetUserJoinPendingRequest},
      {"Club_RemoveAllUserJoinRequestPending", RemoveAllUserJoinRequestPending},
      {"Club_RemoveUserJoinRequestPending", RemoveUserJoinRequestPending},
      {"Club_RemoveAllClubJoinRequestPending", RemoveAllClubJoinRequestPending},
      {"Club_RemoveClubJoinRequestPending", RemoveClubJoinRequestPending},
      {"Club_Search", Search},
      {"Club_GetSuggested", GetSuggested},
      {"Club_Share", Share},
      {"Club_ShareAccepted", ShareAccepted},
      {"Club_GetShareReceived", GetShareReceived},
      {"Club_GetShareSent", GetShareSent},
      {"Club_SearchAndJoin", SearchAndJoin},
  };
  for (const auto& [id, operation] : calls) server.Rpc(id, Answering(operation));
  server.Use<OpenAppHooks>().opened.push_back(AddClub);
  // Runs when an account is deleted, so the club gets a new owner or ends instead of being left
  // without one when the member row cascades away.
  server.Use<AccountHooks>().deleting.push_back(LeaveOnDeletion);
  // The three chat hooks share one purpose: who may be in a club's group, whom to tell of a new
  // message, and how far a player has read.
  server.Use<ChatGroups>().isMember = IsMember;
  server.Use<ChatGroups>().posted = TellChatPosted;
  server.Use<ChatGroups>().seen = SeeChat;
  server.Use<QuickNotifications>().makers.push_back(JoinRequestsHook);
  server.Use<QuickNotifications>().makers.push_back(ChatHook);
  InstallClubChat(server);
  InstallClubMatches(server);
  InstallClubSettings(server);
  InstallBulletinBoard(server);
}

}  // namespace tresk::server
