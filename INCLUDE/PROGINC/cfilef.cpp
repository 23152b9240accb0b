/*
 * File checks and path helpers: whether a file can be opened, whether two paths name one file,
 * removal that tolerates a missing file, and splitting a path at its last backslash.
 */
#include "PROGINC/cfilef.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <filesystem>

bool FileExists(const char* f) {
  if (f == nullptr || f[0] == '\0') return false;
  // A directory opens like a file on some systems but yields no lines; the
  // readers would then take it for an empty file.
  std::error_code ec;
  // The error-code form returns false on a failure instead of throwing.
  if (std::filesystem::is_directory(f, ec)) return false;
  std::ifstream in(f);
  return in.is_open();
}

bool FileExists(const std::string& f) { return FileExists(f.c_str()); }

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code ea, eb;
  fs::file_status sa = fs::status(a, ea), sb = fs::status(b, eb);
  bool hasA = fs::exists(sa), hasB = fs::exists(sb);
  if (hasA && hasB) {
    // Two existing paths where either one is not a regular file (for example a directory) never
    // count as the same file.
    if (!fs::is_regular_file(sa) || !fs::is_regular_file(sb)) return false;
    std::error_code ec;
    return fs::equivalent(a, b, ec);
  }
  if (hasA || hasB) return false;
  // Neither exists yet: both would be created; compare where.
  auto where = [](const std::string& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = fs::path(p);
    fs::path c = fs::weakly_canonical(abs, ec);
    return ec ? abs.lexically_normal() : c;
  };
  return where(a) == where(b);
}

bool RemFile(const char* file) {
  // errno is cleared first so an older value is not read. Removing a file that does not exist
  // counts as success.
  errno = 0;
  if (std::remove(file) == 0) return true;
  return errno == ENOENT;
}

void GetBasename(const char* file, char* bname) {
  // Only a backslash splits the path: "a\b\c.txt" gives the base name "c.txt" and the directory
  // "a\b". memmove lets the output buffer overlap the input.
  const char* sep = std::strrchr(file, '\\');
  const char* b = sep == nullptr ? file : sep + 1;
  std::memmove(bname, b, std::strlen(b) + 1);
}

void GetDirname(const char* file, char* dname) {
  const char* sep = std::strrchr(file, '\\');
  if (sep == nullptr) {
    dname[0] = '\0';
    return;
  }
  size_t n = static_cast<size_t>(sep - file);
  std::memmove(dname, file, n);
  dname[n] = '\0';
}
