#ifndef FUZZ_FUZZHARNESS_H
#define FUZZ_FUZZHARNESS_H

// Shared pieces of the libFuzzer targets of the file readers.
//
// The readers end the run through prgutil::FatalExit() when they refuse an
// input. In a fuzz run that ending is replaced by a throw of a type private
// to the harness, caught around the reader call, so the fuzzer goes on with
// the next input instead of stopping at the first rightly refused file.
//
// The readers take file paths: every input is written to a scratch file of
// this process (in /dev/shm when it is writable, the temporary folder
// otherwise) and read from there.
//
// The console streams are silenced while the readers run (set FUZZ_VERBOSE=1
// in the environment to see their frames and warnings when replaying one
// input).

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "PROGINC/ProgramError.h"

namespace fuzzharness {

// Thrown by the replaced fatal ending; nothing outside the harness catches it.
struct Refused {};

[[noreturn]] inline void ThrowRefused() { throw Refused{}; }

// Swallows everything written to it without failing the stream.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Installs the throwing ending and silences the console streams, once.
inline void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  prgutil::SetFatalHandler(&ThrowRefused);
  const char* verbose = std::getenv("FUZZ_VERBOSE");
  if (verbose == nullptr || verbose[0] == '\0' || verbose[0] == '0') {
    static NullBuffer sink;
    std::cout.rdbuf(&sink);
    std::cerr.rdbuf(&sink);
    std::clog.rdbuf(&sink);
  }
}

// Folder of the scratch files: /dev/shm keeps them in memory.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    if (access("/dev/shm", W_OK) == 0) return std::string("/dev/shm/");
    const char* t = std::getenv("TMPDIR");
    std::string d = t != nullptr && t[0] != '\0' ? t : "/tmp";
    if (d.back() != '/') d += '/';
    return d;
  }();
  return dir;
}

// Writes the bytes to the scratch file "gnssfuzz_<pid>_<name>" and returns its
// path. The name may matter to a reader (the code-bias reader takes the
// validity month from it).
// Scratch files written so far; removed when the process ends normally.
inline std::vector<std::string>& ScratchFiles() {
  static std::vector<std::string> files;
  return files;
}

inline void RemoveScratchFiles() {
  for (const std::string& f : ScratchFiles()) std::remove(f.c_str());
}

inline std::string WriteInput(const uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = ScratchDir() + "gnssfuzz_" + std::to_string(getpid()) + "_" + name;
  std::vector<std::string>& files = ScratchFiles();
  if (std::find(files.begin(), files.end(), path) == files.end()) {
    if (files.empty()) std::atexit(RemoveScratchFiles);
    files.push_back(path);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    std::abort();
  }
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

// Runs the reader call; a refused input (the reader's frame) is an accepted
// outcome of the fuzz run.
template <class F>
void Run(F&& call) {
  try {
    call();
  } catch (const Refused&) {
  }
}

// The command line of a program fuzz target: the program name, then one
// argument per input line (at most 255), each ending at its first zero byte
// as it would in argv. Redirection options (-w...) are left out, so that the
// fuzzer never writes files.
struct CommandLine {
  std::vector<std::string> args;
  std::vector<const char*> argv;  // args as argv, ending with nullptr

  CommandLine(const char* program, const uint8_t* data, std::size_t size) : args{program} {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size() && args.size() < 256) {
      std::size_t end = input.find('\n', start);
      if (end == std::string::npos) end = input.size();
      const std::string arg = input.substr(start, end - start).c_str();
      const bool redirect = arg.size() >= 2 && (arg[1] == 'w' || arg[1] == 'W');
      if (!redirect) args.push_back(arg);
      start = end + 1;
    }
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(args.size()); }
};

}  // namespace fuzzharness

#endif
