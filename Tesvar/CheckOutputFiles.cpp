/*
 * Collects the last file named by each input-file and output-file option of the option table, then
 * adds the console redirection files from the state object. The run is refused at the first clash:
 * an output naming the same file as any input, or two outputs naming one file. SameFile decides
 * each match, and Refuse ends the program with both options in the message.
 */
#include "CheckOutputFiles.h"

#include <string>
#include <vector>

#include "PROGINC/ParseArgument.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"
#include "TesvarOptions.h"

namespace {

struct NamedFile {
  std::string option;  // the option and the name, as the frame shows them
  std::string path;
};

// The file of the last argument that the row takes; empty when none does.
NamedFile LastOf(const TesvarOption& row, int nargc, const char** cargv) {
  NamedFile f;
  // Every argument is scanned, so a later use of the option overwrites an earlier one; arguments
  // not starting with '-' are skipped.
  for (int i = 1; i < nargc; ++i) {
    const char* a = cargv[i];
    if (a[0] != '-' || MatchTesvarOption(a) != &row) continue;
    ParseFileName(a, f.path, row.ValuePos());
    f.option = a;
  }
  return f;
}

[[noreturn]] void Refuse(const char* what, const NamedFile& a, const NamedFile& b) {
  ProgramError(prgutil::PrgName, (std::string(what) + " [" + a.option + ", " + b.option + "]!").c_str());
}

}  // namespace

void CheckOutputFiles(const TesvarC& gc, int nargc, const char** cargv) {
  std::vector<NamedFile> inputs, outputs;
  for (const TesvarOption& row : TesvarOptions()) {
    if (row.kind != OptionKind::InputFile && row.kind != OptionKind::OutputFile) continue;
    NamedFile f = LastOf(row, nargc, cargv);
    if (f.path.empty()) continue;
    (row.kind == OptionKind::InputFile ? inputs : outputs).push_back(f);
  }
  // The option text is rebuilt as "-wo" plus the name so the message has the same form as the
  // others.
  if (gc.isCoutFile) outputs.push_back({"-wo" + gc.CoutFile, gc.CoutFile});
  if (gc.isCerrFile) outputs.push_back({"-we" + gc.CerrFile, gc.CerrFile});

  // Each pair of outputs is compared once, because j starts at k + 1.
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    for (const NamedFile& in : inputs)
      if (SameFile(outputs[k].path, in.path)) Refuse("OUTPUT FILE WOULD OVERWRITE AN INPUT FILE", outputs[k], in);
    for (std::size_t j = k + 1; j < outputs.size(); ++j)
      if (SameFile(outputs[k].path, outputs[j].path))
        Refuse("TWO OUTPUT FILES NAME THE SAME FILE", outputs[k], outputs[j]);
  }
}
