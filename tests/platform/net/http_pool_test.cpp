#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/base/background.h"
#include "platform/net/transport/http_pool.h"
#include "support/runtime_test.h"

namespace tresk::net {
namespace {

class HttpLibrary : public RuntimeTest {
 public:
  static bool Loaded() { return dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; }
};

// The HTTP library and the many that it brings take a frame's worth of time to load: the first
// request has them loaded off the main thread, and goes once they are there.
TEST_F(HttpLibrary, TheFirstRequestLoadsItOffTheMainThread) {
  if (Loaded()) GTEST_SKIP() << "another test of this program loaded it";
  HttpPool pool;
  const auto exchange = std::make_shared<Exchange>();
  exchange->request.url = "http://127.0.0.1:9/";
  Background::Hold();
  pool.Start(exchange);
  pool.Poll();
  EXPECT_FALSE(Loaded());
  EXPECT_FALSE(pool.IsIdle());

  Background::Release();
  Background::WaitUntilIdle();
  pool.Poll();
  EXPECT_TRUE(Loaded());
  EXPECT_FALSE(exchange->response && exchange->response->networkError.empty());
}

}  // namespace
}  // namespace tresk::net
