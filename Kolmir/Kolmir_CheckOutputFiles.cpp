#include "Kolmir_CheckOutputFiles.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "KolmirOptions.h"
#include "PROGINC/ParseArgument.h"
#include "PROGINC/ProgramError.h"

namespace {

namespace fs = std::filesystem;

struct NamedFile {
  std::string option;  // the argument, as the frame shows it
  std::string path;
};

// True when a write to one path would replace the file of the other: the
// same file on disk, or the same normalised absolute path for files that do
// not exist yet. Devices and pipes (/dev/null) hold nothing to replace.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec)) return false;
    return fs::equivalent(a, b, ec);
  }
  return fs::weakly_canonical(fs::absolute(a, ec), ec) == fs::weakly_canonical(fs::absolute(b, ec), ec);
}

// The file of the last argument that the row takes; empty when none does.
NamedFile LastOf(const KolmirOption& row, int nargc, const char** cargv) {
  NamedFile f;
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] != '-' || MatchKolmirOption(a) != &row) continue;
    ParseFileName(a, f.path, row.ValuePos());
    f.option = a;
  }
  return f;
}

[[noreturn]] void Refuse(const char* what, const NamedFile& a, const NamedFile& b) {
  ProgramError(prgutil::PrgName, (std::string(what) + " [" + a.option + ", " + b.option + "]!").c_str());
}

}  // namespace

void CheckOutputFiles(const MurdelC& gc, int nargc, const char** cargv) {
  std::vector<NamedFile> inputs, outputs;
  for (const KolmirOption& row : KolmirOptions()) {
    if (row.kind != OptionKind::InputFile && row.kind != OptionKind::OutputFile) continue;
    NamedFile f = LastOf(row, nargc, cargv);
    if (f.path.empty()) continue;
    (row.kind == OptionKind::InputFile ? inputs : outputs).push_back(f);
  }
  if (gc.isCoutFile) outputs.push_back({"-wo" + gc.CoutFile, gc.CoutFile});
  if (gc.isCerrFile) outputs.push_back({"-we" + gc.CerrFile, gc.CerrFile});

  for (std::size_t k = 0; k < outputs.size(); ++k) {
    for (const NamedFile& in : inputs)
      if (SameFile(outputs[k].path, in.path)) Refuse("OUTPUT FILE WOULD OVERWRITE AN INPUT FILE", outputs[k], in);
    for (std::size_t j = k + 1; j < outputs.size(); ++j)
      if (SameFile(outputs[k].path, outputs[j].path))
        Refuse("TWO OUTPUT FILES NAME THE SAME FILE", outputs[k], outputs[j]);
  }
}
