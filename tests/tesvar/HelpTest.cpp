// The help text of Tesvar against its option parser: every entry of the help
// is an option the parser takes, in the form and letter case the help gives,
// every option the parser takes has its entry, and every value the help
// writes is read without a warning.

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TesvarOptions.h"
#include "TesvarRun.h"
#include "common/OptionRead.h"
#include "reports/ReportState.h"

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

namespace {

// A Tesvar state object that reads one option argument (ApplyOption).
struct ReadOption : rptest::State {
  std::string operator()(const std::string& arg) {
    return testutil::ApplyOption(MatchTesvarOption(arg.c_str()), gc, arg);
  }
};

}  // namespace

// Every value the help writes (each entry's example and the words its texts
// name) and the forms the option rows give, read without a warning; words
// that no row accounts for keep theirs.
TEST(TesvarHelp, WrittenValuesReadWithoutWarning) {
  std::vector<std::string> forms;
  for (const TesvarOption& o : TesvarOptions())
    if (o.help != nullptr) forms.push_back(o.example);
  forms.insert(forms.end(), {
      "-csGRE", "-csgre", "-il", "-il4", "-IL4", "-ti00:59:59", "-ti01:00:00D00:30:00Base,Rover",
      "-tiROVER,BASE01:00:00d00:30:00", "-tirover02:00:00", "-ts0.01",
      // -tg: the help's CONST and LINEAR, and a count after the marker i or I.
      "-tgCONST", "-tgLINEAR", "-tgConst", "-tgLinear", "-tgconst", "-tglinear", "-tgLINEAR,BASE,ROVER",
      "-tgCONSTrover", "-tgI0", "-tgi3Base,Rover",
      "-lC1,P1,P2,Pc3,Pp3,L3,L1,L2,MW", "-lc1,p1,p2,pc3,pp3,l3,l1,l2,mw", "-l1",
      "-tmSAAST,NIELL", "-tmSaast,Chao", "-tmsaast,davis", "-tmHOPF,MARINI", "-tmHopf,Unb3", "-tmhopf,vmf1",
      "-tmVIENNA,GLPT2", "-tmVienna,Niell", "-tmvienna,chao", "-tmGPT2,DAVIS", "-tmGpt2,Marini", "-tmgpt2,unb3",
      "-tmGPT,VMF1", "-tmGpt,Glpt2", "-tmgpt,niell",
      "-xSTA,KIN", "-xsta,kin", "-xSTATIC", "-xKINEMATIC",
      // -p: any second letter, the word COSZ anywhere; -pW is Kolmir's form.
      "-pcosz", "-pCOSZ", "-pWCOSZ", "-pwcosz", "-PWCOSZ", "-pWcosz",
      "-me10", "-bt3.3", "-ft20.00", "-faROUND", "-faround", "-faRound", "-mi10", "-mt0.005"});
  for (const std::string& f : forms) {
    ReadOption read;
    const std::string err = read(f);
    EXPECT_EQ(err, "") << f;
  }
  // The counts the -tg words give: LINEAR is the marker I with no number,
  // 0 (as the zenith delays); CONST holds no marker, the count stays.
  for (const auto& [arg, count] : std::vector<std::pair<std::string, int>>{
           {"-tgLINEAR", 0}, {"-tglinear", 0}, {"-tgCONST", 1}, {"-tgi3", 3}}) {
    ReadOption read;
    read(arg);
    EXPECT_EQ(read.gc.nTropoGradInt, count) << arg;
    EXPECT_TRUE(read.gc.ifEstTropoGrad) << arg;
  }
  const std::string tg = "[ use -tg[CONST|LINEAR|iCOUNT][BASE,ROVER]; COUNT a whole number ]!";
  const std::vector<std::pair<std::string, std::string>> unknown = {
      {"-pxcosz", "OPTION -p VALUE \"xcosz\": \"x\" NOT KNOWN - IGNORED [ use -p[COSZ] ]!"},
      {"-pWCOSZ,ELEV", "OPTION -pW VALUE \"COSZ,ELEV\": \"ELEV\" NOT KNOWN - IGNORED [ use -p[COSZ] ]!"},
      {"-tgCONSTANT", "OPTION -tg VALUE \"CONSTANT\": \"ANT\" NOT KNOWN - IGNORED " + tg},
      {"-tgLINEARLY", "OPTION -tg VALUE \"LINEARLY\": \"LY\" NOT KNOWN - IGNORED " + tg},
      // The marker I with text that is no count.
      {"-tgSPLINE", "OPTION -tg VALUE \"SPLINE\" NOT VALID " + tg},
  };
  for (const auto& [arg, text] : unknown) {
    ReadOption read;
    EXPECT_TRUE(Has(read(arg), text)) << arg;
  }
}
