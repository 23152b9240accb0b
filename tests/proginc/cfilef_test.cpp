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

// Paths that name one file through another spelling, a symbolic or a hard
// link, or a file still to be created; devices are never one file.
TEST(Cfilef, SameFile) {
  fs::path dir = ScratchDir();
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "obs.sd") << "x\n";
  std::ofstream(dir / "other.sd") << "x\n";
  fs::create_symlink(dir / "obs.sd", dir / "link.sd");
  fs::create_hard_link(dir / "obs.sd", dir / "hard.sd");
  fs::create_directory_symlink(dir / "sub", dir / "sublink");
  const std::string d = dir.string();
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {d + "/obs.sd", d + "/obs.sd", true},
      {d + "/obs.sd", d + "/sub/../obs.sd", true},
      {d + "/obs.sd", d + "/link.sd", true},
      {d + "/obs.sd", d + "/hard.sd", true},
      {d + "/obs.sd", d + "/other.sd", false},  // equal content, another file
      {d + "/new.txt", d + "/./sub/../new.txt", true},
      {d + "/sub/new.txt", d + "/sublink/new.txt", true},
      {d + "/new.txt", d + "/new2.txt", false},
      {d + "/obs.sd", d + "/obs.sd.CERR", false},
      {d + "/sub", d + "/sub", false},  // a directory is written by no one
      {"/dev/null", "/dev/null", false},
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " | " << c.b;
  fs::path here = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(SameFile("obs.sd", d + "/obs.sd"));  // relative to the working folder
  EXPECT_TRUE(SameFile("new.txt", "./new.txt"));
  fs::current_path(here);
  fs::remove_all(dir);
}
