/*
 * Supplies a fixed match code with either the query given at construction or a small default one,
 * and turns any code back into arguments for two players.
 */
#include "multiplayer/compat/fakes.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"

namespace tresk::multiplayer {
namespace {

constexpr int kFakeDivision = 2;

}  // namespace

std::pair<std::string, MatchmakerQuery> KorvexFakeArgsConverter::Convert(const Ref<MatchArgs>&) {
  // A given query wins, and the client service is then not looked up.
  if (query_) return {"FakeMatchCode", *query_};
  MatchmakerQuery query;
  const auto session = Services::Get<backend::IKorvexClient>()->CurrentSession();
  query.WithPlayers(2, 4)
      .AddStringParameters("displayName", session ? session->Username : std::string())
      .AddNumericParameters("Division", kFakeDivision);
  return {"FakeMatchCode", query};
}

Ref<MatchArgs> KorvexFakeArgsConverter::Revert(const std::string&) { return MakeRef<MatchArgs>(2); }

}  // namespace tresk::multiplayer
