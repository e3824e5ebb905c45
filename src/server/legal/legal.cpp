/*
 * Answers two POST routes that tell and record whether a device has accepted the configured
 * versions of two legal documents. Both handlers parse the form body the same way and build the
 * same JSON. Recording writes its rows, trims the table, then answers through the status handler,
 * so the reply shows what the database holds.
 */
#include "server/legal/legal.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct Document {
  // Shapes the answer as well as the configuration, so a field added here also reaches clients.
  void Fields(Archive& field) {
    field("lastModified", lastModified);
    field("version", version);
    field("url", url);
  }

  std::string lastModified;
  std::string version;
  /// With "{0}" for the language's code.
  std::string url;
};

struct LegalDocuments {
  void Fields(Archive& field) {
    field("privacyPolicy", privacyPolicy);
    field("termsConditions", termsConditions);
    field("maxConsents", maxConsents);
  }

  Document privacyPolicy;
  Document termsConditions;
  /// Of one document.
  int maxConsents = 0;
};

// A device id is a GUID or the like, and nobody signs in to be asked: what is kept is bounded, the
// oldest acceptances giving way first. A device whose acceptance went is only asked again.
constexpr size_t kMaxIdLength = 128;

struct Asker {
  /// A digest: the id itself signs its player in.
  std::string device;
  std::string languageCode;
};

Asker ReadAsker(const RestRequest& request) {
  OrderedMap<std::string, std::string> form;
  for (const auto& field : Split(request.body, '&')) {
    const auto parts = Split(field, '=');
    // A field without exactly one "=" is skipped: "id=a=b" splits in three and ends as a missing
    // id.
    if (parts.Count() == 2) form.Set(FormUnescape(parts[0]), FormUnescape(parts[1]));
  }
  if (request.path.GetOr("stage") != "v1" && request.path.GetOr("stage") != "dev") {
    throw NotFound("No such stage");
  }
  if (form.GetOr("id").empty()) throw BadRequest("id is missing");
  if (form.GetOr("id").size() > kMaxIdLength) throw BadRequest("id is too long");
  return {ToHex(Sha256(form.At("id"))),
          StartsWithIgnoreCase(form.GetOr("lang"), "it") ? "it" : "en"};
}

Json StatusOf(Call& call, const Asker& asker, const std::string& name, const Document& document) {
  // The version must match too, so a new version in the configuration makes earlier acceptances
  // count as none.
  const auto acceptance = call.Db().QueryRow(
      "SELECT 1 FROM legal_consents WHERE device = ? AND document = ? AND version = ?",
      asker.device, name, document.version);
  return ToJsonValue(document)
      .Set("url", Format(document.url, asker.languageCode))
      .Set("accepted", acceptance.HasValue());
}

// The names are both keys of the answer and values stored in the table: renaming one loses its
// acceptances.
List<std::pair<std::string, Document>> Documents(Call& call) {
  const auto& documents = call.Config<LegalDocuments>();
  return {{"privacyPolicy", documents.privacyPolicy},
          {"termsConditions", documents.termsConditions}};
}

HttpResponse ConsentStatus(Call& call, const RestRequest& request) {
  const Asker asker = ReadAsker(request);
  Json answer;
  for (const auto& [name, document] : Documents(call)) {
    answer.Set(name, StatusOf(call, asker, name, document));
  }
  return JsonResponse(answer);
}

HttpResponse Consent(Call& call, const RestRequest& request) {
  const Asker asker = ReadAsker(request);
  for (const auto& [name, document] : Documents(call)) {
    // Replacing a row gives it a new, highest rowid, so a device that accepts again counts among
    // the newest.
    call.Db().Execute("REPLACE INTO legal_consents(device, document, version) VALUES(?, ?, ?)",
                      asker.device, name, document.version);
  }
  // Two rows per device, one for each document. With maxConsents 1000 and a highest rowid of 5000,
  // rows up to 3000 go. At 0 even the rows just written go.
  call.Db().Execute(
      "DELETE FROM legal_consents WHERE rowid <= (SELECT MAX(rowid) FROM legal_consents) - ?",
      2 * call.Config<LegalDocuments>().maxConsents);
  return ConsentStatus(call, request);
}

}  // namespace

void InstallLegal(ServerBuilder& server) {
  server.Config<LegalDocuments>("legalDocuments");
  // The trimming needs the implicit rowid, so this table cannot become WITHOUT ROWID.
  server.Schema("legal", {R"(
    CREATE TABLE legal_consents(
      device TEXT NOT NULL,
      document TEXT NOT NULL,
      version TEXT NOT NULL,
      PRIMARY KEY(device, document)))"});
  server.Route("POST", "/legal/{stage}/consent-status", ConsentStatus);
  server.Route("POST", "/legal/{stage}/consents", Consent);
}

}  // namespace tresk::server
