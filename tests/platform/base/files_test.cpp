/*
 * Checks writing, reading and listing files, each test in a temporary folder of its own, and the
 * rules for joining and accepting names. The main promise is that a write replaces a file as a
 * whole: no leftover beside it, and no mixture for a reader.
 */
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
  // The folder holds just the target, so whatever a write needed along the way is gone.
  EXPECT_EQ(ListFiles(folder.Path("a/b")), List<std::string>{path});
  // The access asked for by the second write holds although the file already existed.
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

// A listing tells files from folders as the tests of one path do, following a link to either.
TEST(Files, AListingKeepsFilesAndFoldersApartAndFollowsLinks) {
  namespace fs = std::filesystem;
  const TemporaryDirectory folder;
  WriteFile(folder.Path("file"), "x");
  CreateDirectories(folder.Path("folder"));
  fs::create_symlink(folder.Path("file"), folder.Path("to_file"));
  fs::create_symlink(folder.Path("folder"), folder.Path("to_folder"));
  fs::create_symlink(folder.Path("missing"), folder.Path("to_nothing"));
  // The lists are compared in order, so the listing must come sorted by name here. The link to
  // nothing belongs in neither list.
  EXPECT_EQ(ListFiles(folder.Path()),
            (List<std::string>{folder.Path("file"), folder.Path("to_file")}));
  EXPECT_EQ(ListDirectories(folder.Path()),
            (List<std::string>{folder.Path("folder"), folder.Path("to_folder")}));
  EXPECT_TRUE(ListFiles(folder.Path("none")).IsEmpty());
}

TEST(Files, AReaderNeverSeesTwoWritersMixed) {
  const TemporaryDirectory folder;
  const std::string path = folder.Path("shared");
  const auto writeAndCheck = [&](char filler) {
    for (int i = 0; i < 10; ++i) {
      WriteFile(path, std::string(50'000, filler));
      const std::string read = ReadFile(path);
      // Either writer may have been last, so the first character tells whose text to expect. An
      // empty or shortened file fails too, because the full length is compared.
      EXPECT_TRUE(read == std::string(50'000, read[0]));
    }
  };
  // Declared after the folder and the path, the thread is joined before they are destroyed; it
  // uses the path by reference.
  const std::jthread other(writeAndCheck, 'a');
  writeAndCheck('b');
}

TEST(Files, NamesFromOutsideStayInTheirFolder) {
  // An absolute second part is appended below the first, where the path operator of
  // std::filesystem would let it replace the first.
  EXPECT_EQ(JoinPath("/profile", "/etc/x"), "/profile/etc/x");
  EXPECT_TRUE(IsPlainFileName("deck.v2"));
  // The backslash is refused on every platform, even where it is an ordinary character in names.
  for (const char* name : {"", "..", "a/b", "..\\b"}) EXPECT_FALSE(IsPlainFileName(name));
}

}  // namespace
}  // namespace tresk
