// File routines used by the argument checks and the file set-up.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PROGINC/cfilef.h"

namespace fs = std::filesystem;

namespace {

int OpenDescriptors() {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    (void)e;
    ++n;
  }
  return n;
}

fs::path ScratchDir() {
  fs::path dir = fs::temp_directory_path() / ("cfilef_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(Cfilef, FileExists) {
  fs::path dir = ScratchDir();
  fs::path file = dir / "present.txt";
  std::ofstream(file) << "x\n";

  int before = OpenDescriptors();
  EXPECT_TRUE(FileExists(file.c_str()));
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_FALSE(FileExists((dir / "missing.txt").c_str()));
  EXPECT_FALSE(FileExists(dir.c_str()));  // a directory is not a readable file
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(static_cast<const char*>(nullptr)));
  EXPECT_EQ(OpenDescriptors(), before);  // nothing is left open
  fs::remove_all(dir);
}

TEST(Cfilef, RemFile) {
  fs::path dir = ScratchDir();
  fs::path file = dir / "gone.b";
  std::ofstream(file) << "x";
  EXPECT_TRUE(RemFile(file.c_str()));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(RemFile(file.c_str()));  // already absent
  fs::path full = dir / "full";
  fs::create_directories(full / "inner");
  EXPECT_FALSE(RemFile(full.c_str()));  // a non-empty directory cannot be removed
  fs::remove_all(dir);
}

TEST(Cfilef, BasenameAndDirname) {
  struct Case {
    const char* path;
    const char* base;
    const char* dir;
  };
  const Case cases[] = {
      {"C:\\data\\obs\\BASE0010.16o", "BASE0010.16o", "C:\\data\\obs"},
      {"BASE0010.16o", "BASE0010.16o", ""},
      {"dir\\", "", "dir"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    char base[64], dir[64];
    GetBasename(c.path, base);
    GetDirname(c.path, dir);
    EXPECT_STREQ(base, c.base) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
  }
}
