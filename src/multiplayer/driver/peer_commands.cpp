/*
 * Registers two driver commands that act on online play from outside the game's own flow. One
 * reads the current match from the match service; the other splits its argument text, puts a
 * message straight on the socket and holds the driver until the send has ended.
 */
#include "multiplayer/driver/peer_commands.h"

#include "backend/socket/i_korvex_socket_v2.h"
#include "foundation/services/services.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/net/socket.h"

namespace tresk::multiplayer {
namespace {

Json CurrentMatch(Driver&, const std::string&) {
  const auto match = Services::Get<IKorvexMultiplayerService>()->CurrentMatch();
  // Having no match is a normal answer, a null id without an alias, and not an error.
  if (!match) return Json::Object({{"matchId", nullptr}});
  return Json::Object({{"matchId", match->UnderlyingMatchId()}, {"alias", match->Id()}});
}

/// Past the match service, which would only send what it can read.
Json SendRaw(Driver& driver, const std::string& arguments) {
  const auto words = Split(arguments, ' ');
  if (words.Count() < 3) throw ArgumentError("Say MATCH_ID OPCODE STATE");
  const auto socket = Services::Get<backend::IKorvexSocketV2>()->NakamaSocket();
  // The words after the second are joined again, so a state may hold spaces: "m1 5 a b" sends "a
  // b" with code 5 to m1.
  const auto sent =
      socket->SendMatchStateAsync(words[0], ParseInt(words[1]), Join(" ", words.Skip(2)));
  driver.WaitUntil([&] { return sent.IsCompleted(); }, "the message to leave");
  sent.Result();
  return Json();
}

}  // namespace

void AddPeerCommands(AppBuilder& app) {
  app.Add(DriverCommand{"match-id", "the current online match's id and alias", CurrentMatch});
  app.Add(DriverCommand{"send-state", "MATCH_ID OPCODE STATE: sends a raw message to a match",
                        SendRaw});
}

}  // namespace tresk::multiplayer
