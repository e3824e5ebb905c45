#include <gtest/gtest.h>

#include <memory>

#include "platform/base/background.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "server/core/server.h"
#include "server/features.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

/// The bundles as a server with a data folder hands them out, packed at its first start and kept.
class Downloads : public RuntimeTest {
 public:
  Downloads() { CreateDirectories(folder.Path("config")); }

  void Start() {
    core.reset();
    core = std::make_unique<server::Server>(
        server::Server::Options{folder.Path("data"), folder.Path("config")},
        [](server::ServerBuilder& builder) { server::InstallFeatures(builder); });
  }

  std::string Get(const std::string& name) {
    const HttpResponse response = core->Handle({.url = "/bundles/1.0.0/android/" + name});
    EXPECT_EQ(response.status, 200) << name;
    return response.body;
  }

  /// Every bundle of the manifest, checked against its hash.
  Json Bundles() {
    const Json manifest = Json::Parse(Get("manifest"));
    EXPECT_GT(manifest.Count(), 0);
    for (const auto& [name, hash] : manifest.Members()) {
      EXPECT_EQ(ToHex(Sha256(Get(name))), hash.AsString()) << name;
    }
    return manifest;
  }

  TemporaryDirectory folder;
  std::unique_ptr<server::Server> core;
};

// Any later start takes what the first one kept beside the program, and its own data folder's copy
// before that, while it is whole.
TEST_F(Downloads, ALaterStartServesAKeptPackingWhileItIsWhole) {
  Start();
  const Json packed = Bundles();
  Step();  // the packing in the background has ended too
  const std::string shared = JoinPath(ExecutableDirectory(), "../bundles.packed");
  ASSERT_TRUE(FileExists(shared));

  // Here a bundle of the data folder's copy is made over, with its hash beside it.
  std::string text = ReadFile(shared);
  const std::string name = packed.Members().begin()->first;
  const std::string bytes = Get(name);
  const std::string other = Gzip("{}");
  const std::size_t at = text.find(bytes);
  ASSERT_NE(at, std::string::npos);
  const std::string header = name + " " + packed[name].AsString() + " " + ToText(bytes.size());
  const std::size_t headerAt = text.rfind(header, at);
  ASSERT_NE(headerAt, std::string::npos);
  text.replace(at, bytes.size(), other);
  text.replace(headerAt, header.size(),
               name + " " + ToHex(Sha256(other)) + " " + ToText(other.size()));
  const std::string own = folder.Path("data/bundles.packed");
  WriteFile(own, text);
  Start();
  Step();
  EXPECT_EQ(Json::Parse(Get("manifest"))[name].AsString(), ToHex(Sha256(other)));
  EXPECT_EQ(Get(name), other);

  // One whose bytes do not match their hash is not served.
  text.back() ^= 1;
  WriteFile(own, text);
  Start();
  EXPECT_EQ(Bundles(), packed);
}

// A request that comes before the packing in the background has begun packs them, and the
// background then packs nothing more.
TEST_F(Downloads, OnePackingServesTheFirstRequestAndTheBackground) {
  Watch(LogSeverity::Debug);
  Background::Hold();
  Start();
  const Json packed = Bundles();
  Background::Release();
  Step();
  EXPECT_EQ(Background::HeldCount(), 0);
  EXPECT_EQ(Logged(LogSeverity::Debug)
                .Where([](const std::string& text) { return text.starts_with("Bundles "); })
                .Count(),
            1);
  EXPECT_EQ(Bundles(), packed);
}

}  // namespace
}  // namespace tresk
