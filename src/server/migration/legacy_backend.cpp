/*
 * Answers sign-in and export requests for players that are listed in the configuration. A sign-in
 * finds the player by one authentication and hands out a bearer, by which the other routes
 * recognise the player. The status route signs the player's id and authentications, and
 * `SignedPlayer` checks that signature when the text comes back through the client. Completing a
 * move leaves a row in `legacy_departures`, the one piece of state kept in the database, and
 * `HasLeft` reads it.
 */
#include "server/migration/legacy_backend.h"

#include "platform/base/crypto.h"
#include "server/accounts/credentials.h"
#include "server/accounts/sessions.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr std::string_view kBearer = "legacy-bearer";
// `GetUser` signs and `SignedPlayer` checks under this same label; a change to one side alone
// would make each claim fail.
constexpr std::string_view kAuthentications = "legacy-authentications";

// No bearer is stored. It is computed from the id on each use, so `Caller` can find the player by
// computing every known player's bearer and comparing.
std::string BearerOf(Call& call, const LegacyPlayer& player) {
  return Signature(call, kBearer, player.id);
}

LegacyPlayer Caller(Call& call, const RestRequest& request) {
  const auto player = call.Config<LegacyBackend>().players.Find([&](const LegacyPlayer& known) {
    return SecretsEqual(request.Credentials(), BearerOf(call, known));
  });
  if (!player) throw Unauthorized("Token invalid");
  return *player;
}

HttpResponse SignIn(Call& call, const RestRequest& request, const SignInMethod& method) {
  const auto& backend = call.Config<LegacyBackend>();
  if (!SecretsEqual(request.Credentials("Key"), backend.apiKey)) throw Unauthorized("Wrong key");
  const Json body = Json::Parse(request.body);
  // A social token is first turned into an id by `SocialId`, while a device id is taken as sent.
  // The type counts in the comparison too, so a device id never matches an equal social id.
  const LegacyAuthentication used{
      std::string(method.name),
      method.isSocial ? SocialId(call, body["token"].StringOr("")) : body["deviceId"].StringOr("")};
  const auto player = backend.players.Find(
      [&](const LegacyPlayer& known) { return known.authentications.Contains(used); });
  // The device of an account that has moved is free to start as a guest.
  if (!player || (!method.isSocial && HasLeft(call, *player))) throw NotFound("User not found");
  return JsonResponse(Json::Object({{"token", BearerOf(call, *player)}}));
}

HttpResponse GetUser(Call& call, const RestRequest& request) {
  const LegacyPlayer player = Caller(call, request);
  // Only the id and the authentications are filled in. Name, level, units and balances stay at
  // their defaults, so whoever reads the signed text back must not take its balances for the real
  // ones.
  const std::string json =
      ToJson(LegacyPlayer{.id = player.id, .authentications = player.authentications});
  // The JSON travels as a string, not as a nested object: the signature covers its exact text, and
  // a different spacing or key order would no longer match.
  const Json authentications = Json::Object(
      {{"authenticationsJson", json}, {"signature", Signature(call, kAuthentications, json)}});
  return JsonResponse(Json::Object(
      {{"id", player.id},
       {"finalized", true},
       {"migrated", HasLeft(call, player)},
       {"authentications", authentications},
       {"customData",
        Json::Array({Json::Object({{"key", "displayName"}, {"value", player.displayName}})})}}));
}

HttpResponse GetUnit(Call& call, const RestRequest& request) {
  const LegacyPlayer player = Caller(call, request);
  const std::string& name = request.path.At("name");
  // A name outside the configured units is refused, but a listed unit that this player lacks is
  // still answered, with the fallback of `GetOr` as its data.
  if (!call.Config<LegacyBackend>().HasUnit(name)) throw NotFound("No such unit");
  return JsonResponse(Json::Object({{"name", name}, {"data", player.units.GetOr(name)}}));
}

HttpResponse Complete(Call& call, const RestRequest& request) {
  // A repeated call changes nothing, as the id is the primary key and the second insert is
  // ignored.
  call.Db().Execute("INSERT OR IGNORE INTO legacy_departures VALUES(?)", Caller(call, request).id);
  return JsonResponse(Json::Object());
}

}  // namespace

void LegacyAuthentication::Fields(Archive& field) {
  field("authType", authType);
  field("socialId", socialId);
}

void LegacyPlayer::Fields(Archive& field) {
  field("id", id);
  field("displayName", displayName);
  field("level", level);
  field("authentications", authentications);
  field("units", units);
  field("balances", balances);
}

void LegacyBackend::Fields(Archive& field) {
  field("apiKey", apiKey);
  field("transfer", transfer);
  field("players", players);
}

bool LegacyBackend::HasUnit(const std::string& name) const {
  return FromJsonValue<List<Json>>(transfer["allUnits"]).Any([&](const Json& unit) {
    return unit["name"].StringOr("") == name;
  });
}

bool HasLeft(Call& call, const LegacyPlayer& player) {
  return call.Db().QueryRow("SELECT 1 FROM legacy_departures WHERE id = ?", player.id).HasValue();
}

LegacyPlayer SignedPlayer(Call& call, const Json& signedAuthentications) {
  const std::string json = signedAuthentications["authenticationsJson"].StringOr("");
  // Compared before parsing and over the text as received, so nothing is read from JSON whose
  // signature does not match.
  if (!SecretsEqual(signedAuthentications["signature"].StringOr(""),
                    Signature(call, kAuthentications, json))) {
    throw Forbidden("The signature is not valid");
  }
  return FromJson<LegacyPlayer>(json);
}

void InstallLegacyBackend(ServerBuilder& server) {
  server.Config<LegacyBackend>("legacyBackend");
  server.Schema("legacy_backend", {"CREATE TABLE legacy_departures(id TEXT PRIMARY KEY)"});

  const std::string api = "/legacy/api/v1";
  // Both Facebook routes share one method and therefore one `authType`, so a player's single
  // Facebook entry serves either.
  constexpr std::pair<const char*, SignInMethod> kSignIns[] = {{"device", kDevice},
                                                               {"facebook", kFacebook},
                                                               {"facebook-limited", kFacebook},
                                                               {"apple", kApple}};
  for (const auto& [route, method] : kSignIns) {
    // The method is captured by value because the handler outlives this loop and its local table.
    server.Route("POST", api + "/auth/" + route, [method](Call& call, const RestRequest& request) {
      return SignIn(call, request, method);
    });
  }
  server.Route("GET", api + "/migration/status", GetUser);
  server.Route("GET", api + "/migration/units/{name}", GetUnit);
  server.Route("PUT", api + "/migration/complete", Complete);
}

}  // namespace tresk::server
