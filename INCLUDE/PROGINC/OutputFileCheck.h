#ifndef PROGINC_OUTPUTFILECHECK_H
#define PROGINC_OUTPUTFILECHECK_H

// Refusal of a command line whose output files (console redirection and
// result files) would overwrite a file the run reads, or each other. It runs
// before anything is opened for writing, so a refused run leaves every file
// as it was.

#include <string>
#include <vector>

#include "PROGINC/ParseArgument.h"

// What an option of a program's option table names.
enum class OptionKind {
  InputFile,   // a file the run reads
  OutputFile,  // a file the run writes
  Setting,     // a switch or a value
  Console,     // verbose switch and console redirection, taken before the option loop
  Refusal,     // letters that start an option without naming any of its forms
};

// A file named on the command line: the argument as the frame shows it, and
// the path.
struct NamedFile {
  std::string option;
  std::string path;
};

// Ends the run with the program error frame when an output names the same
// file as an input ("OUTPUT FILE WOULD OVERWRITE AN INPUT FILE [..]") or as
// another output ("TWO OUTPUT FILES NAME THE SAME FILE [..]"); files are the
// same when a write to one would replace the other (SameFile).
void RefuseOverwrites(const char* prog, const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs);

// The check over a program's option table: rows with kind, Takes(arg) and
// ValuePos(); match(arg) is the row the option loop gives the argument. The
// last argument of each file option counts, as in the option loop; the two
// redirection files are outputs too.
template <class Row, class Match>
void CheckOutputFiles(const char* prog, const std::vector<Row>& rows, Match match, int nargc, const char** cargv,
                      bool isCoutFile, const std::string& CoutFile, bool isCerrFile, const std::string& CerrFile) {
  std::vector<NamedFile> inputs, outputs;
  for (const Row& row : rows) {
    if (row.kind != OptionKind::InputFile && row.kind != OptionKind::OutputFile) continue;
    NamedFile f;
    for (int i = 1; i < nargc; ++i) {
      const char* a = cargv[i];
      if (a[0] != '-' || match(a) != &row) continue;
      ParseFileName(a, f.path, row.ValuePos());
      f.option = a;
    }
    if (f.path.empty()) continue;
    (row.kind == OptionKind::InputFile ? inputs : outputs).push_back(f);
  }
  if (isCoutFile) outputs.push_back({"-wo" + CoutFile, CoutFile});
  if (isCerrFile) outputs.push_back({"-we" + CerrFile, CerrFile});
  RefuseOverwrites(prog, inputs, outputs);
}

#endif
