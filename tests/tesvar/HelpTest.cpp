// The help text of Tesvar against its option parser: every entry of the help
// is an option the parser takes, in the form and letter case the help gives,
// and every option the parser takes has its entry.

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TesvarOptions.h"
#include "TesvarRun.h"

using namespace tvtest;

namespace {

struct HelpText {
  std::map<std::string, std::string> examples;        // option -> example of its entry
  std::map<std::string, std::vector<std::string>> caseGroups;  // heading -> options
};

// Entries (an option at the start of a line, its example in parentheses on
// the last line before the empty one that ends the entry) and the
// letter-case groups (a heading, then indented option lists up to an empty
// line).
HelpText ReadHelp(const std::string& err) {
  HelpText h;
  std::istringstream in(err);
  std::string line, heading;
  bool inCase = false;
  while (std::getline(in, line)) {
    if (line.rfind("LETTER CASE", 0) == 0) inCase = true;
    if (!inCase && !line.empty() && line[0] == '-') {
      std::string option = Words(line).at(0), example, next;
      while (std::getline(in, next) && !next.empty()) example = next;
      std::size_t open = example.find('('), close = example.rfind(')');
      EXPECT_EQ(h.examples.count(option), 0u) << "twice in the help: " << option;
      h.examples[option] = example.substr(open + 1, close - open - 1);
    } else if (inCase && line.rfind("  ", 0) == 0 && line.rfind("   ", 0) != 0) {
      heading = line.substr(2);
    } else if (inCase && line.rfind("    -", 0) == 0) {
      for (const std::string& w : Words(line)) h.caseGroups[heading].push_back(w);
    }
  }
  return h;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The row the parser picks for an argument; "" when none or a refusal.
std::string Taken(const std::string& arg) {
  const TesvarOption* o = MatchTesvarOption(arg.c_str());
  return o == nullptr || o->kind == OptionKind::Refusal ? "" : o->Form();
}

}  // namespace

TEST(TesvarHelp, EntriesAreTheParsersOptions) {
  Result r = RunTesvar({"-help"}, ScratchDir());
  ASSERT_EQ(r.status, 0);
  HelpText h = ReadHelp(r.err);
  ASSERT_FALSE(h.examples.empty());

  // Each entry's example is an argument the parser takes as that option.
  for (const auto& e : h.examples) {
    EXPECT_EQ(e.second.rfind(e.first, 0), 0u) << e.first << " example " << e.second;
    EXPECT_EQ(Taken(e.second), e.first) << "help entry " << e.first << " example " << e.second;
  }
  // Options the help once listed and the parser never took.
  for (const char* gone : {"-es", "-el", "-ic", "-cx", "-tx", "-cf", "-bl"}) EXPECT_EQ(h.examples.count(gone), 0u);

  // Every option the parser takes has an entry.
  std::set<std::string> parsed;
  for (const TesvarOption& o : TesvarOptions()) {
    if (o.kind == OptionKind::Refusal) continue;
    parsed.insert(o.Form());
    EXPECT_EQ(h.examples.count(o.Form()), 1u) << "no help entry for " << o.Form();
  }
  EXPECT_EQ(parsed.size(), h.examples.size());
}

// The letter-case groups of the help, tried on the parser: the spellings a
// group allows give the same option, the ones it rules out do not.
TEST(TesvarHelp, LetterCaseGroupsHoldForTheParser) {
  Result r = RunTesvar({"-help"}, ScratchDir());
  HelpText h = ReadHelp(r.err);
  ASSERT_EQ(h.caseGroups.size(), 3u);
  std::size_t listed = 0;
  for (const auto& g : h.caseGroups) {
    SCOPED_TRACE(g.first);
    const bool each = g.first.rfind("Each letter", 0) == 0;
    const bool pair = g.first.rfind("All letters", 0) == 0;
    for (const std::string& o : g.second) {
      ++listed;
      ASSERT_EQ(h.examples.count(o), 1u) << o;
      const std::string value = h.examples[o].substr(o.size());
      const std::string letters = o.substr(1);
      if (each || pair) {
        EXPECT_EQ(Taken("-" + Upper(letters) + value), o) << o;
        if (letters.size() > 1) {
          std::string mixed = "-" + Upper(letters.substr(0, 1)) + letters.substr(1) + value;
          if (each)
            EXPECT_EQ(Taken(mixed), o) << mixed;
          else
            EXPECT_NE(Taken(mixed), o) << mixed;
        }
      } else {
        // The last letter exactly as shown, the others in upper case.
        std::string head = letters.substr(0, letters.size() - 1), last = letters.substr(letters.size() - 1);
        EXPECT_EQ(Taken("-" + Upper(head) + last + value), o) << o;
        if (std::isalpha(static_cast<unsigned char>(last[0]))) {
          char flipped = std::isupper(static_cast<unsigned char>(last[0]))
                             ? static_cast<char>(std::tolower(static_cast<unsigned char>(last[0])))
                             : static_cast<char>(std::toupper(static_cast<unsigned char>(last[0])));
          EXPECT_NE(Taken("-" + head + flipped + value), o) << o;
        }
      }
    }
  }
  // Every entry but -help, taken from any argument holding the word, has its group.
  EXPECT_EQ(listed + 1, h.examples.size());
}
