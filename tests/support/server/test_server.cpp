#include "support/server/test_server.h"

#include <filesystem>

#include "main/built_in_server.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/net/network.h"
#include "platform/net/transport/wire_transport.h"
#include "server/features.h"
#include "server/listener/listener.h"

namespace tresk {

void PrintTo(TransportKind kind, std::ostream* out) {
  *out << (kind == TransportKind::Direct ? "Direct" : "Wire");
}

TestServer::TestServer(TransportKind transport) : transport_(transport) {
  CreateDirectories(directory_.Path("config"));
}

TestServer::~TestServer() { Stop(); }

void TestServer::Start() {
  Stop();
  const server::Server::Options options{directory_.Path("data"), directory_.Path("config"),
                                        limitRates};
  server_ = std::make_shared<server::Server>(options, [this](server::ServerBuilder& builder) {
    isBare ? server::InstallSignIn(builder) : server::InstallFeatures(builder);
    if (install) install(builder);
  });
  if (transport_ == TransportKind::Wire) return Listen();
  net::Network::Get().UseBuiltInServer(std::make_shared<BuiltInServer>(server_));
}

void TestServer::Listen() {
  // The clock is the test's own, so there is none to set.
  listener_ = std::make_shared<server::Listener>(
      *server_, server::Listener::Options{.port = port_, .setClock = [](int64_t) {}});
  port_ = listener_->Port();
  auto& network = net::Network::Get();
  network.CutSockets();
  network.UseWire(std::make_unique<net::WireTransport>([weak = std::weak_ptr(listener_)] {
    if (const auto listener = weak.lock()) listener->Poll();
  }));
  network.UseServer(Format("http://127.0.0.1:{0}", port_));
}

void TestServer::Stop() {
  if (server_ && transport_ == TransportKind::Direct) net::Network::Get().UseBuiltInServer({});
  listener_.reset();
  server_.reset();
}

void TestServer::KeepData() {
  Stop();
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
