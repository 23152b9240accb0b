/*
 * Compares every output path with every input path and with each later output. The run ends at the
 * first clash, with a frame naming both option arguments. SameFile decides whether two paths name
 * one file.
 */
#include "PROGINC/OutputFileCheck.h"

#include "PROGINC/ProgramError.h"
#include "PROGINC/cfilef.h"

namespace {

[[noreturn]] void Refuse(const char* prog, const char* what, const NamedFile& a, const NamedFile& b) {
  ProgramError(prog, (std::string(what) + " [" + a.option + ", " + b.option + "]!").c_str());
}

}  // namespace

void RefuseOverwrites(const char* prog, const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs) {
  // Starting j at k + 1 compares each pair of outputs once and never compares an output with
  // itself.
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    for (const NamedFile& in : inputs)
      if (SameFile(outputs[k].path, in.path)) Refuse(prog, "OUTPUT FILE WOULD OVERWRITE AN INPUT FILE", outputs[k], in);
    for (std::size_t j = k + 1; j < outputs.size(); ++j)
      if (SameFile(outputs[k].path, outputs[j].path))
        Refuse(prog, "TWO OUTPUT FILES NAME THE SAME FILE", outputs[k], outputs[j]);
  }
}
