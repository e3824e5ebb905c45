#include "server/dynamic_links/dynamic_links.h"

#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxUrlLength = 2048;
/// A return counts for a link's audience for so long after the open-app that marked it.
constexpr auto kReturnLasts = TimeSpan::FromHours(24);

/// One link of a campaign. `awayDays` above zero makes it a welcome back: only for a player who had
/// not opened the game for that many days.
struct CampaignLink {
  void Fields(Archive& field) {
    field("url", url);
    field("titleKey", titleKey);
    field("infoKey", infoKey);
    field("targetPanel", targetPanel);
    field("reward", reward);
    field("prizes", prizes);
    field("awayDays", awayDays);
  }

  std::string url;
  std::string titleKey;
  std::string infoKey;
  std::string targetPanel;
  std::string reward;
  List<Amount> prizes;
  int awayDays = 0;
};

/// The server-only configuration "dynamicLinks".
struct CampaignLinks {
  void Fields(Archive& field) { field("links", links); }
  void Validate() const {
    for (const CampaignLink& link : links) {
      if (link.url.empty() || link.reward.empty() || link.targetPanel.empty()) {
        throw FormatError("A link needs its url, reward and targetPanel");
      }
    }
  }

  List<CampaignLink> links;
};

/// The address without its query or fragment, which campaigns add for their own counts.
std::string_view Address(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

const CampaignLink* FindLink(Call& call, std::string_view url) {
  for (const CampaignLink& link : call.Config<CampaignLinks>().links) {
    if (Address(link.url) == Address(url)) return &link;
  }
  return nullptr;
}

/// How long the player had stayed away before this visit: since the last open-app, or, once this
/// visit's open-app is done, the gap that it closed.
TimeSpan AwayFor(Call& call) {
  const auto row = call.Db().QueryRow(
      "SELECT last_open, away_from, returned_at FROM link_visits WHERE user_id = ?", call.UserId());
  if (!row) return TimeSpan();
  const auto lastOpen = DateTime::FromUnixSeconds((*row)[0].Int());
  TimeSpan away = call.Now() - lastOpen;
  if (!(*row)[2].IsNull()) {
    const auto returnedAt = DateTime::FromUnixSeconds((*row)[2].Int());
    if (call.Now() - returnedAt < kReturnLasts) {
      away = std::max(away, returnedAt - DateTime::FromUnixSeconds((*row)[1].Int()));
    }
  }
  return away;
}

bool IsForPlayer(Call& call, const CampaignLink& link) {
  return link.awayDays <= 0 || AwayFor(call) >= TimeSpan::FromDays(link.awayDays);
}

void NoteVisit(Call& call, Json&) {
  const auto last =
      call.Db().QueryRow("SELECT last_open FROM link_visits WHERE user_id = ?", call.UserId());
  const int64_t now = call.Now().ToUnixSeconds();
  if (!last) {
    call.Db().Execute("INSERT INTO link_visits(user_id, last_open) VALUES(?, ?)", call.UserId(),
                      now);
    return;
  }
  const int64_t lastOpen = (*last)[0].Int();
  if (now - lastOpen >= TimeSpan::FromDays(1).TotalSeconds()) {
    call.Db().Execute("UPDATE link_visits SET away_from = ?, returned_at = ? WHERE user_id = ?",
                      lastOpen, now, call.UserId());
  }
  call.Db().Execute("UPDATE link_visits SET last_open = ? WHERE user_id = ?", now, call.UserId());
}

Json PrizesOf(const CampaignLink& link) {
  Json prizes = Json::Array();
  for (const Amount& prize : link.prizes) {
    prizes.Add(Json::Object({{"type", prize.type}, {"value", prize.value}}));
  }
  return prizes;
}

Json GetDynamicLinkData(Call& call, const Json& request) {
  const std::string url = request["url"].StringOr("");
  if (url.empty() || url.size() > kMaxUrlLength) throw BadRequest("url is not valid");
  const CampaignLink* link = FindLink(call, url);
  // Links of no campaign, such as invitations, open the game too.
  if (!link) return Json::Object({{"data", Json()}});
  const Player player(call);
  return Json::Object({{"data", Json::Object({{"url", url},
                                              {"titleKey", link->titleKey},
                                              {"infoKey", link->infoKey},
                                              {"targetPanel", link->targetPanel},
                                              {"reward", link->reward},
                                              {"alreadyRedeemed", player.Reward(link->reward) > 0},
                                              {"hasRightAudience", IsForPlayer(call, *link)},
                                              {"prizes", PrizesOf(*link)}})}});
}

/// Pays a link's prizes once a player, and only to its audience.
Redemption RedeemLink(Call& call, const std::string& reward) {
  for (const CampaignLink& link : call.Config<CampaignLinks>().links) {
    if (link.reward != reward) continue;
    Player player(call);
    if (player.Reward(reward) > 0 || !IsForPlayer(call, link)) return {};
    player.AddReward(reward);
    for (const Amount& prize : link.prizes) player.Add(prize.CurrencyId(), prize.value);
    player.PushInventory();
    return {.redeemed = true, .data = Json::Object({{"prizes", PrizesOf(link)}})};
  }
  return {};
}

void AddRewardKinds(Call& call) {
  auto& handlers = call.Use<RewardKinds>().handlers;
  for (const CampaignLink& link : call.Config<CampaignLinks>().links) {
    if (handlers.Find(link.reward)) continue;
    handlers.Add(link.reward, [reward = link.reward](Call& call, const Json&) {
      return RedeemLink(call, reward);
    });
  }
}

}  // namespace

void InstallDynamicLinks(ServerBuilder& server) {
  server.Schema("dynamicLinks", {R"(
    CREATE TABLE link_visits(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      last_open INTEGER NOT NULL,
      away_from INTEGER,
      returned_at INTEGER))"});
  server.Config<CampaignLinks>("dynamicLinks");
  server.Rpc("GetDynamicLinkData", GetDynamicLinkData);
  server.Use<OpenAppHooks>().opened.push_back(NoteVisit);
  server.OnStart(AddRewardKinds);
}

}  // namespace tresk::server
