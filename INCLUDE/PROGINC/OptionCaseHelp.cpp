/*
 * Prints the letter-case section of the help to standard error. The caller's option list is
 * filtered into three groups by exactLast and rule, and each group is wrapped into indented lines,
 * followed by the rule for help words.
 */
#include "PROGINC/OptionCaseHelp.h"

#include <iostream>

namespace {

void Group(const char* heading, const std::vector<OptionCaseEntry>& options, bool exact, OptionCase rule) {
  std::cerr << "  " << heading << std::endl;
  std::string line = "   ";
  for (const OptionCaseEntry& o : options) {
    // An entry with exactLast goes only to the exact group, whatever its rule; every other entry
    // goes to the group of its own rule.
    if (o.exactLast != exact || (!exact && o.rule != rule)) continue;
    // A form is appended after a blank unless the line would pass 74 characters; the line is then
    // printed and restarted with the three-blank indent. An empty group still prints its bare
    // indent line.
    if (line.size() + 1 + o.form.size() > 74) {
      std::cerr << line << std::endl;
      line = "   ";
    }
    line += " " + o.form;
  }
  std::cerr << line << std::endl << std::endl;
}

}  // namespace

void PrintOptionCases(const std::vector<OptionCaseEntry>& options) {
  std::cerr << "LETTER CASE OF THE OPTIONS:" << std::endl << std::string(26, '=') << std::endl;
  Group("Each letter in either case (-EG, -eG):", options, false, OptionCase::Each);
  Group("All letters lower or all upper case (-BT, not -bT):", options, false, OptionCase::Pair);
  Group("The last letter exactly as shown, the others as above (-GPk, -Ot):", options, true, OptionCase::Each);
  std::cerr << "  An argument that starts with a dash, that no option above takes and that" << std::endl
            << "  holds help, Help or HELP counts as -help: -help, --help, -HELP, but not" << std::endl
            << "  help without the dash." << std::endl;
}
