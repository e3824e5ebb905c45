#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/runtime.h"
#include "server/core/server.h"
#include "server/features.h"
#include "server/listener/listener.h"
#include "server/multiplayer/matches.h"
#include "server/purchasing/receipts.h"

namespace tresk::server {
namespace {

struct Arguments {
  std::string listen = "127.0.0.1:7350";
  Server::Options server{.dataDirectory = "tresk-server-data"};
  bool stepped = false;
};

Listener::Options ListenerOptions(const Arguments& arguments) {
  const auto address = Url::Parse("http://" + arguments.listen);
  Listener::Options options{
      .host = address.BareHost(), .port = address.port, .threads = Listener::DefaultThreads()};
  if (arguments.stepped) {
    // Several players report the time, and the one that is furthest ahead is right.
    options.setClock = [](int64_t ticks) {
      Clock::SetUtcTicks(std::max(ticks, Clock::UtcTicks()));
    };
  }
  return options;
}

/// The first line says where the players' data is, and whether it was there before.
void TellDataFolder(const std::string& folder) {
  if (folder.empty()) {
    std::cout << "Data kept in memory only" << std::endl;
    return;
  }
  const bool opened = DirectoryExists(folder);
  std::cout << (opened ? "Data opened in " : "Data made in ")
            << std::filesystem::absolute(folder).lexically_normal().string() << std::endl;
}

void Serve(const Arguments& arguments) {
  const Runtime runtime({.stepped = arguments.stepped});
  TellDataFolder(arguments.server.dataDirectory);
  if (ReceiptKey::FromEnvironment().secret.empty()) {
    std::cerr << "No TRESK_STORE_RECEIPT_KEY is set: every store purchase is refused until the "
                 "server and the games share one\n";
  }
  // A rate is counted on the server's clock, which the clients set when it is stepped.
  Server::Options options = arguments.server;
  options.limitRates = !arguments.stepped;
  Server server(options, InstallFeatures);
  Listener listener(server, ListenerOptions(arguments));
  auto address = Url::Parse("http://" + arguments.listen);
  address.port = listener.Port();
  std::cout << "Listening on " << address.Origin() << std::endl;
  listener.Run();
  // Stopped by a signal: what the relay holds in memory is kept for the matches' settlement.
  server.Run({}, SaveAllMatches);
}

}  // namespace
}  // namespace tresk::server

int main(int argc, char** argv) {
  tresk::server::Arguments arguments;
  CLI::App app("The game server of Tresk.");
  app.add_option("--listen", arguments.listen, "Where to listen; port 0 takes a free one")
      ->type_name("HOST:PORT")
      ->capture_default_str();
  app.add_option("--data", arguments.server.dataDirectory, "Where the players' data is kept")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--config", arguments.server.configDirectory,
                 "Configuration objects that replace, or add to, the standard ones")
      ->type_name("DIR");
  app.add_flag("--stepped", arguments.stepped, "For tests: take the time from the clients");
  CLI11_PARSE(app, argc, argv);

  std::signal(SIGPIPE, SIG_IGN);
  try {
    tresk::server::Serve(arguments);
  } catch (const std::exception& error) {
    std::cerr << "tresk_server: " << error.what() << '\n';
    return 1;
  }
}
