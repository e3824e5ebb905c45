/*
 * Runs the clubs' bulletin board, where a club pays tokens to show one message to all players for
 * a set time. SetBulletin checks the member's role and the message, then deletes, edits or
 * publishes the club's row in the bulletins table. GetBoard reads the posts still running, page by
 * page, and adds the caller's own club's post. Both use LivePost to tell a running post from one
 * that has ended, whose row stays in the table. Paging depends on UniqueStart giving each new post
 * a start of its own, because that start serves as the cursor.
 */
#include "platform/base/archive.h"
#include "platform/base/text.h"
#include "server/clubs/club_life.h"
#include "server/clubs/club_store.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr int kMaxPage = 50;
// A longer cursor is not parsed at all and counts as none, which gives the first page.
constexpr size_t kMaxCursor = 40;
// DateText writes dates in this format and GetBoard parses cursors with it. It has to keep whole
// ticks, or a cursor would no longer equal its post's start and a page could skip or repeat posts.
constexpr std::string_view kDateFormat = "O";

/// "bulletinBoard" of the configuration, which the client reads too.
struct BulletinBoardRules {
  void Fields(Archive& field) {
    field("bulletinBoard_page_size", pageSize);
    field("bulletinBoard_message_char_min", charMin);
    field("bulletinBoard_message_char_limit", charLimit);
    field("bulletinBoard_publishing_cost", publishingCost);
    field("bulletinBoard_publishing_hours", publishingHours);
    field("bulletinBoard_publishing_grade_enabled", gradesEnabled);
  }
  void Validate() const {
    // A page size above kMaxPage passes here and is cut when a board is read: 80 gives pages of
    // 50.
    if (pageSize <= 0 || charLimit < charMin || publishingCost < 0 || publishingHours <= 0) {
      throw Error("The bulletin board's page, lengths, cost and duration must make sense");
    }
  }

  int pageSize = 10;
  int charMin = 0;
  int charLimit = 140;
  int publishingCost = 0;
  int publishingHours = 72;
  // Roles allowed to publish, edit and delete. While it is empty, SetBulletin refuses everyone.
  List<std::string> gradesEnabled;
};

// Both times are UTC ticks, as stored in the table.
struct StoredPost {
  std::string clubId;
  std::string message;
  std::string modifierName;
  int64_t start = 0;
  int64_t end = 0;
};

// PostOf reads these columns by position, so the two must change together. As a macro it joins the
// adjacent literals into one statement, which needs the space at its end.
#define TRESK_POSTS \
  "SELECT club_id, message, modifier_name, publish_start, publish_end FROM bulletins "

#define TRESK_LIVE_CLUB "club_id IN (SELECT id FROM clubs WHERE searchable = 1) "

StoredPost PostOf(const Row& row) {
  return {.clubId = row[0].Text(),
          .message = row[1].Text(),
          .modifierName = row[2].Text(),
          .start = row[3].Int(),
          .end = row[4].Int()};
}

std::string DateText(int64_t ticks) {
  return DateTime::FromTicks(ticks, DateTimeKind::Utc).ToString(kDateFormat);
}

/// The club's place among all clubs, by members and then by their members' wins.
int Rank(Call& call, const std::string& clubId) {
  // The place is one more than the number of clubs strictly ahead, so equal clubs share it: with
  // two clubs ahead, two equal ones are both 3rd and the next is 5th. The LEFT JOIN keeps members
  // who have no wins recorded, and COALESCE makes a club without any wins count 0 rather than
  // NULL.
  return static_cast<int>(call.Db()
                              .QueryValue(R"(
    WITH score AS (
      SELECT c.id AS id, COUNT(m.user_id) AS members, COALESCE(SUM(s.value), 0) AS wins
      FROM clubs c
      JOIN club_members m ON m.club_id = c.id
      LEFT JOIN statistics s ON s.user_id = m.user_id AND s.interval = 'total' AND s.key = 'gWon'
      WHERE c.searchable = 1
      GROUP BY c.id)
    SELECT 1 + COUNT(*) FROM score, (SELECT members, wins FROM score WHERE id = ?) own
    WHERE score.members > own.members
       OR (score.members = own.members AND score.wins > own.wins))",
                                          clubId)
                              .Int());
}

Json PostJson(Call& call, ClubStore& store, const StoredPost& post) {
  // The club's data and rank are looked up on each read, while the modifier's name is the one
  // saved with the post and does not follow a later change of display name.
  return Json::Object({{"clubId", post.clubId},
                       {"clubData", store.ClubJson(post.clubId, false)},
                       {"publishEndTime", DateText(post.end)},
                       {"publishStartTime", DateText(post.start)},
                       {"rank", Rank(call, post.clubId)},
                       {"lastModifierName", post.modifierName},
                       {"message", post.message}});
}

// A post whose end is exactly now is already over.
Optional<StoredPost> LivePost(Call& call, const std::string& clubId) {
  const auto row = call.Db().QueryRow(TRESK_POSTS "WHERE club_id = ? AND publish_end > ?", clubId,
                                      call.Now().Ticks());
  return row ? Optional<StoredPost>(PostOf(*row)) : Optional<StoredPost>();
}

/// Newest first when `sortOrder` is true. The cursor is the start of the previous page's last
/// post, and the page goes on past it.
Json GetBoard(Call& call, const Json& request) {
  ClubStore store(call);
  const auto& rules = call.Config<BulletinBoardRules>();
  const bool newestFirst = request["sortOrder"].BoolOr(true);
  // A requested limit of 0 becomes 1 and one of 200 becomes 50. The cap also bounds the Rank
  // queries, since PostJson runs one for each post.
  const int limit = std::clamp(request["limit"].IntOr(rules.pageSize), 1, kMaxPage);
  const auto cursorText = request["cursor"].StringOr("");
  Optional<DateTime> cursor;
  if (!cursorText.empty() && cursorText.size() <= kMaxCursor) {
    cursor = DateTime::TryParseExact(cursorText, kDateFormat);
  }
  // Without a cursor the start lies beyond every post, so the same query serves the first page.
  // The comparison is strict and leaves out the cursor's own post: with starts 10, 20 and 30 and a
  // limit of 2, newest first gives 30 and 20, and cursor 20 then gives 10.
  const int64_t from = cursor ? cursor->Ticks() : (newestFirst ? INT64_MAX : INT64_MIN);
  const auto now = call.Now().Ticks();
  // A club that has ended takes its post off the board.
  const auto rows =
      newestFirst ? call.Db().Query(TRESK_POSTS
                                    "WHERE publish_end > ? AND publish_start < ? "
                                    "AND " TRESK_LIVE_CLUB "ORDER BY publish_start DESC LIMIT ?",
                                    now, from, limit)
                  : call.Db().Query(TRESK_POSTS
                                    "WHERE publish_end > ? AND publish_start > ? "
                                    "AND " TRESK_LIVE_CLUB "ORDER BY publish_start ASC LIMIT ?",
                                    now, from, limit);
  auto board = Json::Array();
  for (const auto& row : rows) board.Add(PostJson(call, store, PostOf(row)));
  auto answer = Json::Object({{"board", board}, {"bulletinBoardSortOrder", newestFirst ? -1 : 0}});
  const auto clubId = store.ClubOf(call.UserId());
  if (!clubId.empty()) {
    if (const auto own = LivePost(call, clubId))
      answer.Set("clubBulletin", PostJson(call, store, *own));
  }
  return answer;
}

/// A start that no other post has, so that paging never skips one.
int64_t UniqueStart(Call& call) {
  int64_t start = call.Now().Ticks();
  const auto latest = call.Db().QueryValue("SELECT MAX(publish_start) FROM bulletins");
  // If the clock reads 1000 and the latest start is 1005, the new one is 1006. Ended posts count
  // too, as long as their rows remain; an empty table gives NULL and the clock's time stands.
  if (!latest.IsNull() && latest.Int() >= start) start = latest.Int() + 1;
  return start;
}

Json SetAnswer(bool result, const Player& player) {
  return Json::Object({{"result", result}, {"userTransaction", player.Transaction()}});
}

/// A new post costs the configured tokens; a change of the live one is free. Refusals answer
/// `result` false.
Json SetBulletin(Call& call, const Json& request) {
  ClubStore store(call);
  Player player(call);
  const auto& rules = call.Config<BulletinBoardRules>();
  const auto clubId = store.ClubOf(call.UserId());
  const auto member =
      clubId.empty() ? Optional<StoredMember>() : store.Member(clubId, call.UserId());
  // This comes before the deletion, so removing a post needs an enabled role as well.
  if (!member || !rules.gradesEnabled.Contains(member->role)) return SetAnswer(false, player);
  // Deleting gives no tokens back, and it succeeds even when the club has no post.
  if (request["toDelete"].BoolOr(false)) {
    call.Db().Execute("DELETE FROM bulletins WHERE club_id = ?", clubId);
    return SetAnswer(true, player);
  }
  const auto message = request["message"].StringOr("");
  // Code points are counted, not bytes, so an accented letter of two UTF-8 bytes can count as one.
  const auto length = static_cast<int>(ToCodePoints(message).size());
  // The minimum is at least 1, so an empty message is refused even when charMin is 0.
  if (length < std::max(1, rules.charMin) || length > rules.charLimit) {
    return SetAnswer(false, player);
  }
  const auto name =
      call.Db().QueryValue("SELECT display_name FROM accounts WHERE id = ?", call.UserId()).Text();
  if (LivePost(call, clubId)) {
    // The start and end stay as they were, so a free edit neither moves the post on the board nor
    // makes it last longer.
    call.Db().Execute("UPDATE bulletins SET message = ?, modifier_name = ? WHERE club_id = ?",
                      message, name, clubId);
    return SetAnswer(true, player);
  }
  // All other refusals have been made by now, so a refused message never costs tokens.
  if (!player.CanAfford("tokens", rules.publishingCost)) return SetAnswer(false, player);
  player.Add("tokens", -rules.publishingCost);
  player.PushInventory();
  const int64_t start = UniqueStart(call);
  const int64_t end = start + TimeSpan::FromHours(rules.publishingHours).Ticks();
  // The club's ended post may still hold its row, and a plain INSERT would then fail on the
  // primary key. The conflict clause overwrites that row with the new post.
  call.Db().Execute(
      "INSERT INTO bulletins(club_id, message, modifier_name, publish_start, publish_end) "
      "VALUES(?, ?, ?, ?, ?) ON CONFLICT(club_id) DO UPDATE SET message = excluded.message, "
      "modifier_name = excluded.modifier_name, publish_start = excluded.publish_start, "
      "publish_end = excluded.publish_end",
      clubId, message, name, start, end);
  return SetAnswer(true, player);
}

#undef TRESK_POSTS
#undef TRESK_LIVE_CLUB

}  // namespace

void InstallBulletinBoard(ServerBuilder& server) {
  server.Config<BulletinBoardRules>("bulletinBoard");
  // The primary key allows one post for each club, and the conflict clause in SetBulletin depends
  // on it. The index on publish_start helps the board's order and cursor range, and the MAX in
  // UniqueStart.
  server.Schema("bulletins", {R"(
    CREATE TABLE bulletins(
      club_id TEXT PRIMARY KEY REFERENCES clubs(id),
      message TEXT NOT NULL,
      modifier_name TEXT NOT NULL,
      publish_start INTEGER NOT NULL,
      publish_end INTEGER NOT NULL);
    CREATE INDEX bulletins_by_start ON bulletins(publish_start))"});
  server.Rpc("BulletinBoard_GetBoard", GetBoard);
  server.Rpc("BulletinBoard_SetBulletin", SetBulletin);
}

}  // namespace tresk::server
