#include "support/journey/kept_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/base/format.h"

namespace tresk {
namespace {

/// Where the failed test's folders go: one folder per test and run of the test program.
std::string KeptRoot() {
  static const std::string run = [] {
    // The machine's own clock: the test's may be stepped.
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return Format("{0}-{1}", stamp, getpid());
  }();
  const char* root = std::getenv("TRESK_KEPT");
  const std::string base =
      root && *root ? std::string(root) : JoinPath(DirectoryName(ExecutableDirectory()), "failed");
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? Format("{0}.{1}", test->test_suite_name(), test->name()) : "outside";
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return JoinPath(JoinPath(base, name), run);
}

}  // namespace

KeptFolder::~KeptFolder() {
  if (!testing::Test::HasFailure()) return;
  const std::string to = JoinPath(KeptRoot(), what_ + "-" + FileName(folder_.Path()));
  std::error_code failed;
  std::filesystem::create_directories(to, failed);
  std::filesystem::copy(
      folder_.Path(), to,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_symlinks,
      failed);
  // A folder that cannot be copied whole is still told, with what it kept.
  std::cout << "The " << what_ << "'s folder of the failed test is kept in " << to
            << (failed ? " (in part: " + failed.message() + ")" : "") << std::endl;
}

}  // namespace tresk
