#ifndef PROGINC_OPTIONWORDS_H
#define PROGINC_OPTIONWORDS_H

// The text of one option argument that the option's words account for. The
// keyword options find their words anywhere in the argument, so a mistyped
// word is not refused but would be dropped without a word: what no word,
// marker or number of the option takes is named in one program warning.
// Characters other than ASCII letters and digits separate words and are
// never named on their own; the option letters before the value count as
// taken (a word may begin in them: -l1 is L1).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class OptionWords {
 public:
  OptionWords(const char* arg, std::size_t valuePos);

  // Takes every occurrence of text in the argument; true when it occurs.
  bool Take(const char* text);
  // Takes every occurrence of each of the spellings; true when any occurs.
  bool TakeAny(std::initializer_list<const char*> spellings);
  // Takes the characters [from, to) of the argument.
  void Take(std::size_t from, std::size_t to);
  bool Taken(std::size_t i) const { return i < taken_.size() && taken_[i]; }
  const std::string& Arg() const { return arg_; }
  std::size_t ValuePos() const { return pos_; }

  // The runs of the value that nothing took, each without the separators at
  // its ends; runs of separators alone are left out.
  std::vector<std::string> Unread() const;
  // "OPTION -xx VALUE "...": "run", "run" NOT KNOWN - IGNORED [ rule ]!" as a
  // program warning when anything is unread.
  void WarnUnread(const char* rule) const;

 private:
  std::string arg_;
  std::size_t pos_;
  std::vector<bool> taken_;
};

// An option without a value: any text after its letters (at valuePos) is
// named in the warning.
void WarnSwitchValue(const char* arg, std::size_t valuePos);

#endif
