#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace tresk {
namespace {

TEST(Files, WritingMakesFoldersAndLeavesOnlyTheFile) {
  const TemporaryDirectory folder;
  const std::string path = folder.Path("a/b/key");
  EXPECT_FALSE(TryReadFile(path));
  WriteFile(path, "first");
  WriteFile(path, "new", FileAccess::OwnerOnly);
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(ListFiles(folder.Path("a/b")), List<std::string>{path});
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
  EXPECT_THROW(WriteFile(folder.Path("a/b"), "x"), IoError);
  EXPECT_THROW(ReadFile(folder.Path("a")), IoError);
  // A scratch file is replaced the same way, only without waiting for the disk.
  const std::string scratch = folder.Path("c/scratch");
  WriteScratchFile(scratch, "first");
  WriteScratchFile(scratch, "new");
  EXPECT_EQ(ReadFile(scratch), "new");
  EXPECT_EQ(ListFiles(folder.Path("c")), List<std::string>{scratch});
}

TEST(Files, AReaderNeverSeesTwoWritersMixed) {
  const TemporaryDirectory folder;
  const std::string path = folder.Path("shared");
  const auto writeAndCheck = [&](char filler) {
    for (int i = 0; i < 10; ++i) {
      WriteFile(path, std::string(50'000, filler));
      const std::string read = ReadFile(path);
      EXPECT_TRUE(read == std::string(50'000, read[0]));
    }
  };
  const std::jthread other(writeAndCheck, 'a');
  writeAndCheck('b');
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
  EXPECT_EQ(JoinPath("/profile", "/etc/x"), "/profile/etc/x");
  EXPECT_TRUE(IsPlainFileName("deck.v2"));
  for (const char* name : {"", "..", "a/b", "..\\b"}) EXPECT_FALSE(IsPlainFileName(name));
}

}  // namespace
}  // namespace tresk
