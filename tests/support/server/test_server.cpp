/*
 * Runs the real server inside the test and connects the test's `Network` to it, either directly
 * through a `BuiltInServer` or through a listener on a local port. `Start` first stops what runs,
 * then builds a server over the same data directory, so a restart goes on with the old data. Over
 * the wire, `Listen` tries to keep the port, and `FollowingTransport` redirects requests and links
 * still addressed to a port given up. Settings and configuration files are read at a start, so
 * they have to be in place before it.
 */
#include "support/server/test_server.h"

#include <filesystem>
#include <set>

#include "main/built_in_server.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/net/network.h"
#include "platform/net/transport/wire_transport.h"
#include "server/features.h"
#include "server/listener/listener.h"

namespace tresk {
namespace {

/// The wire, where whatever was meant for a port that this server listened on before goes to the
/// one it listens on now: the game's services keep the address they were installed with.
class FollowingTransport final : public net::Transport {
 public:
  FollowingTransport(std::function<void()> whileWaiting,
                     std::shared_ptr<const std::set<int>> formerPorts, int port)
      : wire_(std::move(whileWaiting)), formerPorts_(std::move(formerPorts)), port_(port) {}

  void Start(std::shared_ptr<net::Exchange> exchange) override {
    auto url = Url::Parse(exchange->request.url);
    if (Follow(url)) exchange->request.url = url.Origin() + url.target;
    wire_.Start(std::move(exchange));
  }
  void Open(std::shared_ptr<net::Link> link) override {
    Follow(link->url);
    wire_.Open(std::move(link));
  }
  void Poll() override { wire_.Poll(); }
  bool IsBusy() const override { return wire_.IsBusy(); }

 private:
  bool Follow(Url& url) const {
    if (url.host != "127.0.0.1" || !formerPorts_->contains(url.port)) return false;
    url.port = port_;
    return true;
  }

  net::WireTransport wire_;
  std::shared_ptr<const std::set<int>> formerPorts_;
  int port_;
};

}  // namespace

const std::shared_ptr<const server::ConfigStore>& ShippedConfig() {
  static const auto shipped = std::make_shared<const server::ConfigStore>(
      List<std::string>{server::ShippedConfigDirectory()});
  return shipped;
}

void PrintTo(TransportKind kind, std::ostream* out) {
  *out << (kind == TransportKind::Direct ? "Direct" : "Wire");
}

TestServer::TestServer(TransportKind transport) : transport_(transport) {
  // Made here, so that configuration files can be written before the first start.
  CreateDirectories(directory_.Path("config"));
}

TestServer::~TestServer() { Stop(); }

void TestServer::Start() {
  Stop();
  const server::Server::Options options{directory_.Path("data"), directory_.Path("config"),
                                        limitRates, ShippedConfig()};
  server_ = std::make_shared<server::Server>(options, [this](server::ServerBuilder& builder) {
    isBare ? server::InstallSignIn(builder) : server::InstallFeatures(builder);
    if (install) install(builder);
  });
  if (transport_ == TransportKind::Wire) return Listen();
  net::Network::Get().UseBuiltInServer(std::make_shared<BuiltInServer>(server_));
}

void TestServer::Listen() {
  // The clock is the test's own, so there is none to set.
  const auto listen = [this](int port) {
    return std::make_shared<server::Listener>(
        *server_, server::Listener::Options{.port = port, .setClock = [](int64_t) {}});
  };
  // A restart listens where it did, unless another connection has taken that port since: the
  // system hands out free ports to outgoing connections too. Then it listens on a fresh one.
  try {
    // `port_` is 0 at the first start, which lets the system choose a free port; the number is
    // kept below, and the next start asks for it again.
    listener_ = listen(port_);
  } catch (const IoError&) {
    // Port 0 asked for no particular port, so there is no taken one to move away from and the
    // error goes on.
    if (port_ == 0) throw;
    formerPorts_->insert(port_);
    listener_ = listen(0);
  }
  port_ = listener_->Port();
  auto& network = net::Network::Get();
  network.CutSockets();
  network.UseWire(std::make_unique<FollowingTransport>(
      [weak = std::weak_ptr(listener_)] {
        if (const auto listener = weak.lock()) listener->Poll();
      },
      formerPorts_, port_));
  network.UseServer(Format("http://127.0.0.1:{0}", port_));
}

void TestServer::Stop() {
  if (server_ && transport_ == TransportKind::Direct) net::Network::Get().UseBuiltInServer({});
  // The listener was built on a reference to the server, so it goes first. Stopping twice does no
  // harm, as both pointers are then empty.
  listener_.reset();
  server_.reset();
}

void TestServer::Poll() {
  if (listener_) listener_->Poll();
}

void TestServer::KeepData() {
  Stop();
  // An earlier copy has to go first: `std::filesystem::copy` with these options reports an error
  // for a file that already exists.
  DeleteDirectory(directory_.Path("kept"));
  std::filesystem::copy(directory_.Path("data"), directory_.Path("kept"),
                        std::filesystem::copy_options::recursive);
}

void TestServer::RestoreData() {
  Stop();
  DeleteDirectory(directory_.Path("data"));
  std::filesystem::copy(directory_.Path("kept"), directory_.Path("data"),
                        std::filesystem::copy_options::recursive);
}

void TestServer::LimitRates(std::string_view limits) {
  limitRates = true;
  WriteConfig("rate_limits.json",
              Format(R"({{"type": "rateLimits", "serverOnly": true, "content": {0}}})", limits));
}

void TestServer::LimitClubMembers(int membersMax) {
  // Starts from the shipped file and changes one value, so the clubs' other settings stay as they
  // are in play.
  auto clubs = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/clubs/clubs.json")));
  clubs.Edit("content").Set("membersMax", membersMax);
  WriteConfig("clubs.json", clubs.ToString());
}

void TestServer::WriteConfig(const std::string& fileName, std::string_view text) {
  WriteFile(directory_.Path("config/" + fileName), text);
}

void TestServer::Run(const std::string& userId, const server::Call::Step& step) {
  if (!server_) throw InvalidOperationError("The test's server is not running");
  server_->Run(userId, step);
}

server::Server& TestServer::Core() const {
  if (!server_) throw InvalidOperationError("The test's server is not running");
  return *server_;
}

}  // namespace tresk
