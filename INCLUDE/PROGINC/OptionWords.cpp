/*
 * Tracks which characters of one option argument the option's words have accounted for, so that
 * leftover text can be reported. The constructor marks the option letters before the value as
 * taken. Take and TakeAny then mark each occurrence of a known spelling. Unread collects the
 * untaken stretches of the value, trimmed of separators, and WarnUnread joins them into one
 * program warning. Callers take every known word first and warn last, because Unread reads the
 * marks as they stand.
 */
#include "PROGINC/OptionWords.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "PROGINC/OptionValue.h"
#include "PROGINC/ProgramError.h"

namespace {

// Any ASCII character other than a letter or digit separates words. Bytes of 128 and above count
// as word characters, so they are named rather than trimmed.
bool Separates(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 128 && std::isalnum(u) == 0;
}

}  // namespace

// A valuePos past the end is clamped to the length, so Unread starts inside the text. A null
// argument reads as empty.
OptionWords::OptionWords(const char* arg, std::size_t valuePos)
    : arg_(arg != nullptr ? arg : ""), pos_(std::min(valuePos, arg_.size())), taken_(arg_.size(), false) {
  Take(0, pos_);
}

bool OptionWords::Take(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n == 0) return false;
  bool found = false;
  // Searching again from at + 1 rather than at + n also takes overlapping occurrences: "aa" in
  // "aaa" is found at 0 and at 1.
  for (std::size_t at = arg_.find(text); at != std::string::npos; at = arg_.find(text, at + 1)) {
    Take(at, at + n);
    found = true;
  }
  return found;
}

bool OptionWords::TakeAny(std::initializer_list<const char*> spellings) {
  bool found = false;
  // Take is called before the "|| found" test, so every spelling is searched even after an earlier
  // one matched.
  for (const char* s : spellings) found = Take(s) || found;
  return found;
}

void OptionWords::Take(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < taken_.size(); ++i) taken_[i] = true;
}

std::vector<std::string> OptionWords::Unread() const {
  std::vector<std::string> runs;
  std::size_t i = pos_;
  while (i < arg_.size()) {
    if (taken_[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < arg_.size() && !taken_[end]) ++end;
    // Example: with "STA" taken from the value "STA,,xyz", the untaken run ",,xyz" is trimmed to
    // "xyz". A run of separators alone trims to nothing and is dropped.
    std::size_t a = i, b = end;
    while (a < b && Separates(arg_[a])) ++a;
    while (b > a && Separates(arg_[b - 1])) --b;
    if (a < b) runs.push_back(arg_.substr(a, b - a));
    i = end;
  }
  return runs;
}

void OptionWords::WarnUnread(const char* rule) const {
  const std::vector<std::string> runs = Unread();
  if (runs.empty()) return;
  std::string list;
  // Two runs give the list "abc", "xyz", each cut by QuotedText when long.
  for (const std::string& r : runs) list += (list.empty() ? "\"" : ", \"") + QuotedText(r) + "\"";
  const std::string msg = "OPTION " + arg_.substr(0, pos_) + " VALUE \"" + QuotedText(arg_.substr(pos_)) + "\": " +
                          list + " NOT KNOWN - IGNORED [ " + rule + " ]!";
  ProgramWarning(prgutil::PrgName, msg.c_str());
}

void WarnSwitchValue(const char* arg, std::size_t valuePos) {
  const OptionWords words(arg, valuePos);
  words.WarnUnread(("use " + words.Arg().substr(0, words.ValuePos()) + " alone").c_str());
}
