/*
 * Serves a support conversation between a player and operators over four HTTP routes. Player
 * routes check the service token, then the path, then that the player's session matches the user
 * in it; the operator route checks its own token and the path. Messages from both sides pass
 * through the same validation and the same storing step, which trims old messages and updates a
 * summary row with the unread count and the status. The status route reads that row, and reading
 * messages resets its count.
 */
#include "server/help_desk/help_desk.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

// The message and attachment limits start at 0, which refuses any text and any attachment, so the
// configuration has to set them before a message can be accepted.
struct HelpDeskService {
  void Fields(Archive& field) {
    field("authToken", authToken);
    field("operatorToken", operatorToken);
    field("publicUrl", publicUrl);
    field("pageSize", pageSize);
    field("maxMessageLength", maxMessageLength);
    field("maxAttachments", maxAttachments);
    field("maxUrlLength", maxUrlLength);
    field("maxMessages", maxMessages);
    field("apps", apps);
  }

  std::string authToken;
  /// Empty in what ships, which keeps the operators' route closed.
  std::string operatorToken;
  /// Where the client reaches this service, for the addresses of the pages.
  std::string publicUrl;
  int pageSize = 20;
  size_t maxMessageLength = 0;
  int maxAttachments = 0;
  size_t maxUrlLength = 0;
  /// Of one conversation; the oldest give way.
  int maxMessages = 0;
  /// The apps whose players this desk serves; a path that names another opens nothing.
  List<std::string> apps{"tresk"};
};

// Bounds the path segments and also the short text fields of a message, in bytes.
constexpr size_t kMaxSegmentLength = 128;
constexpr char kDateFormat[] = "yyyy-MM-dd'T'HH:mm:ss.fffZ";

struct Conversation {
  std::string app;
  std::string user;
};

// An empty configured token refuses every request, so an unset token can never be matched by empty
// credentials.
void RequireToken(const RestRequest& request, const std::string& token) {
  if (token.empty() || request.Credentials("Token") != token) {
    throw Unauthorized("Wrong or missing token");
  }
}

// Checks only the form of the user id and that the app is served; whether the caller may open the
// conversation is for the callers of this function to settle.
Conversation ConversationOf(Call& call, const RestRequest& request) {
  Conversation conversation{request.path.GetOr("app"), request.path.GetOr("user")};
  for (const auto* segment : {&conversation.app, &conversation.user}) {
    if (segment->empty() || segment->size() > kMaxSegmentLength) throw NotFound("No such user");
  }
  if (!call.Config<HelpDeskService>().apps.Contains(conversation.app)) {
    throw NotFound("No such app");
  }
  return conversation;
}

// The service's token is in every copy of the game, so it names no one: the player's own session
// does, and opens no other player's conversation.
Conversation Authorized(Call& call, const RestRequest& request) {
  RequireToken(request, call.Config<HelpDeskService>().authToken);
  const auto conversation = ConversationOf(call, request);
  // UserId() is compared only after this call, which takes the player from the session header; the
  // id in the path is just a claim until then.
  call.Authenticate(request.headers.Get("X-Tresk-Session"));
  if (call.UserId() != conversation.user) throw Forbidden("Not this player's conversation");
  return conversation;
}

std::string Bounded(const Json& value, size_t limit, std::string_view what) {
  std::string text = value.StringOr("");
  if (text.size() > limit) throw BadRequest(Format("{0} is too long", what));
  return text;
}

/// Keeps only the members that the client may send, each bounded.
Json ReadAttachments(const Json& attachments, const HelpDeskService& service) {
  Json kept = Json::Array();
  if (attachments.Count() > service.maxAttachments) throw BadRequest("Too many attachments");
  for (const Json& attachment : attachments.Items()) {
    const std::string url = Bounded(attachment["url"], service.maxUrlLength, "url");
    if (!url.empty() && !url.starts_with("https://") && !url.starts_with("http://")) {
      throw BadRequest("An attachment's url must be a web address");
    }
    kept.Add(Json::Object(
        {{"type", Bounded(attachment["type"], kMaxSegmentLength, "type")},
         {"url", url},
         {"thumbnails", Json::Object({{"medium", Bounded(attachment["thumbnails"]["medium"],
                                                         service.maxUrlLength, "medium")}})}}));
  }
  return kept;
}

// Both sides' messages end here. The fields set below are the server's own, so a sender cannot
// choose the id, the date or the side that a message appears to come from.
Json Stored(Call& call, const Conversation& conversation, Json message, bool fromOperator) {
  const auto& service = call.Config<HelpDeskService>();
  message.Set("id", call.NewId());
  message.Set("date", call.Now().ToString(kDateFormat));
  message.Set("url", "");
  message.Set("from_op", fromOperator);
  // The "id" inside the body is a separate value; the order of a conversation comes from the
  // table's own integer id.
  call.Db().Execute("INSERT INTO helpdesk_messages(app, user, body) VALUES(?, ?, ?)",
                    conversation.app, conversation.user, message.ToString());
  // Runs after the insert, so the new message counts towards the limit: with a limit of 100 and
  // 100 stored, the insert makes 101 and the oldest is deleted.
  call.Db().Execute(
      "DELETE FROM helpdesk_messages WHERE app = ? AND user = ? AND id NOT IN (SELECT id FROM "
      "helpdesk_messages WHERE app = ? AND user = ? ORDER BY id DESC LIMIT ?)",
      conversation.app, conversation.user, conversation.app, conversation.user,
      service.maxMessages);
  // Only operator messages raise the unread count: from 2 it goes to 3 on a reply and stays 2 on
  // the player's own message. Either kind reopens a closed conversation.
  call.Db().Execute(
      "INSERT INTO helpdesk_conversations(app, user, unread, status) VALUES(?, ?, ?, 'open') "
      "ON CONFLICT(app, user) DO UPDATE SET unread = unread + excluded.unread, status = 'open'",
      conversation.app, conversation.user, fromOperator ? 1 : 0);
  return message;
}

HttpResponse GetStatus(Call& call, const RestRequest& request) {
  const auto conversation = Authorized(call, request);
  const auto row = call.Db().QueryRow(
      "SELECT unread, status FROM helpdesk_conversations WHERE app = ? AND user = ?",
      conversation.app, conversation.user);
  // A player who has never written has no row and is answered with 0 unread and "closed".
  return JsonResponse(Json::Object(
      {{"unread", row ? (*row)[0].Int() : 0}, {"status", row ? (*row)[1].Text() : "closed"}}));
}

std::string PageAddress(const HelpDeskService& service, const Conversation& conversation,
                        int page) {
  // The app and user are escaped because they come from the request path and go back into an
  // address.
  return Format("{0}/{1}/{2}/messages?page={3}", service.publicUrl, UrlEscape(conversation.app),
                UrlEscape(conversation.user), page);
}

HttpResponse GetMessages(Call& call, const RestRequest& request) {
  const auto conversation = Authorized(call, request);
  const auto& service = call.Config<HelpDeskService>();
  // A missing or unreadable page, zero and negative numbers all mean page 1, so the offset cannot
  // be negative.
  const int page = std::max(1, TryParseInt(request.query.GetOr("page")).ValueOr(1));
  // Widened before multiplying, since a large page number times the page size can exceed an int.
  // With a size of 20, page 3 skips 40 messages.
  const int64_t skipped = static_cast<int64_t>(page - 1) * service.pageSize;
  // Oldest first. One row beyond the page is fetched only to learn whether a next page exists:
  // with a size of 20, 21 rows mean there is one, and the loop below still returns 20.
  const auto rows = call.Db().Query(
      "SELECT body FROM helpdesk_messages WHERE app = ? AND user = ? ORDER BY id LIMIT ? OFFSET ?",
      conversation.app, conversation.user, service.pageSize + 1, skipped);
  const bool more = rows.Count() > service.pageSize;
  Json messages = Json::Array();
  for (int i = 0; i < std::min(rows.Count(), service.pageSize); ++i) {
    messages.Add(Json::Parse(rows[i][0].Text()));
  }
  // Reading any page clears the whole count, not just the messages on that page.
  call.Db().Execute("UPDATE helpdesk_conversations SET unread = 0 WHERE app = ? AND user = ?",
                    conversation.app, conversation.user);
  return JsonResponse(Json::Object(
      {{"data", messages},
       {"pagination",
        Json::Object({{"previous", page > 1 ? PageAddress(service, conversation, page - 1) : ""},
                      {"next", more ? PageAddress(service, conversation, page + 1) : ""}})}}));
}

Json ReadMessage(const RestRequest& request, const HelpDeskService& service) {
  const auto body = Json::TryParse(request.body);
  if (!body || !body->IsObject()) throw BadRequest("The message is not JSON");
  const Json& sent = *body;
  Json message =
      Json::Object({{"message", Bounded(sent["message"], service.maxMessageLength, "message")},
                    {"appv", Bounded(sent["appv"], kMaxSegmentLength, "appv")},
                    {"osname", Bounded(sent["osname"], kMaxSegmentLength, "osname")},
                    {"attachments", ReadAttachments(sent["attachments"], service)}});
  // Text or an attachment is enough; only a message with neither is refused.
  if (message["message"].AsString().empty() && message["attachments"].Count() == 0) {
    throw BadRequest("The message is empty");
  }
  return message;
}

HttpResponse PostMessage(Call& call, const RestRequest& request) {
  const auto conversation = Authorized(call, request);
  // The body is parsed only after Authorized has returned, so a caller who is refused learns
  // nothing about the message's validity.
  return JsonResponse(
      Stored(call, conversation, ReadMessage(request, call.Config<HelpDeskService>()), false));
}

/// An operator answers, or closes the conversation with {"status": "closed"}.
HttpResponse PostReply(Call& call, const RestRequest& request) {
  const auto& service = call.Config<HelpDeskService>();
  RequireToken(request, service.operatorToken);
  const auto conversation = ConversationOf(call, request);
  // A body that does not parse is not rejected here; it falls through to ReadMessage, which throws
  // for it.
  const auto body = Json::TryParse(request.body).ValueOrDefault();
  // Closing stores no message, even if the body also carries text, and leaves the unread count
  // alone. It changes nothing when the conversation has no row.
  if (body["status"].StringOr("") == "closed") {
    call.Db().Execute(
        "UPDATE helpdesk_conversations SET status = 'closed' WHERE app = ? AND user = ?",
        conversation.app, conversation.user);
    return JsonResponse(Json::Object());
  }
  return JsonResponse(Stored(call, conversation, ReadMessage(request, service), true));
}

}  // namespace

void InstallHelpDesk(ServerBuilder& server) {
  // The index covers the filter and the order used both for paging and for trimming, so neither
  // has to scan other players' messages.
  server.Schema("help_desk",
                {R"(
    CREATE TABLE helpdesk_messages(
      id INTEGER PRIMARY KEY,
      app TEXT NOT NULL,
      user TEXT NOT NULL,
      body TEXT NOT NULL))",
                 "CREATE INDEX helpdesk_messages_by_user ON helpdesk_messages(app, user, id)",
                 R"(
    CREATE TABLE helpdesk_conversations(
      app TEXT NOT NULL,
      user TEXT NOT NULL,
      unread INTEGER NOT NULL,
      status TEXT NOT NULL,
      PRIMARY KEY(app, user)))"});
  server.Config<HelpDeskService>("helpDeskService");
  server.Route("GET", "/helpdesk/v1/{app}/{user}/status", GetStatus);
  server.Route("GET", "/helpdesk/v1/{app}/{user}/messages", GetMessages);
  server.Route("POST", "/helpdesk/v1/{app}/{user}/messages", PostMessage);
  server.Route("POST", "/helpdesk/v1/{app}/{user}/operator", PostReply);
}

}  // namespace tresk::server
