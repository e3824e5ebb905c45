#include "main/server_link.h"

#include "main/built_in_server.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "server/features.h"

namespace tresk {
namespace {

using net::FaultKind;
using net::Network;

void ChooseServer() {
  if (const auto url = Settings::Get(Settings::kServerUrl, ""); !url.empty()) {
    return Network::Get().UseServer(url);
  }
  const server::Server::Options options{.dataDirectory = Profile::Path("server"),
                                        .configDirectory = Settings::Get("server.config", "")};
  Network::Get().UseBuiltInServer(std::make_shared<BuiltInServer>(
      std::make_shared<server::Server>(options, server::InstallFeatures)));
}

DriverCommand Command(std::string name, std::string usage,
                      std::function<void(const std::string&)> run) {
  return {std::move(name), std::move(usage), [run](Driver&, const std::string& arguments) {
            run(arguments);
            return Json();
          }};
}

DriverCommand FaultCommand(std::string name, FaultKind kind, std::string usage) {
  return Command(std::move(name), std::move(usage), [kind](const std::string& arguments) {
    const auto words = Split(arguments, ' ', EmptyParts::Drop);
    if (words.IsEmpty()) throw ArgumentError("Name a call's id, an operation, a /path, or *");
    net::Fault fault{words[0], kind};
    if (words.Count() > 1 && words[1] != "always") fault.times = ParseInt(words[1]);
    if (words.Count() > 2) fault.status = ParseInt(words[2]);
    Network::Get().faults.Add(fault);
  });
}

void Heal(const std::string& target) {
  auto& faults = Network::Get().faults;
  target.empty() ? faults.Clear() : faults.Clear(target);
}

}  // namespace

void InstallServerLink(AppBuilder& app) {
  ChooseServer();
  app.Add(FaultCommand("fail", FaultKind::Fail,
                       "CALL [TIMES|always [STATUS]]: fails a call, an operation, a /path or *"));
  app.Add(FaultCommand("stall", FaultKind::Stall, "CALL [TIMES]: holds it back until \"heal\""));
  app.Add(FaultCommand("lose", FaultKind::LoseAnswer, "CALL [TIMES]: lets it run, unanswered"));
  app.Add(Command("heal", "[CALL]: ends the faults", Heal));
  app.Add(Command("cut", "cuts the socket", [](auto&) { Network::Get().CutSockets(); }));
  app.Add(
      Command("offline", "turns the network off", [](auto&) { Network::Get().SetOffline(true); }));
  app.Add(Command("online", "turns it on again", [](auto&) { Network::Get().SetOffline(false); }));
}

}  // namespace tresk
