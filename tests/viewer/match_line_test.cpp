/*
 * Checks MatchLine, which tells whether a pattern occurs in one line of text, against a table of
 * patterns, lines and option bits.
 */
#include <gtest/gtest.h>

#include "viewer/find_options.h"

namespace {

struct MatchCase {
  const char* name;
  const char* pattern;
  const char* line;
  uint16_t options;
  bool matches;
};

TEST(MatchLine, FindsThePatternAsTheOptionsSay) {
  constexpr uint16_t kCase = foCaseSensitive;
  constexpr uint16_t kWords = foWholeWords;
  // A whole word may not touch a letter, digit or underscore. In "context, text" the match at
  // index 3 is refused and the search must go on to the one at 9. FFFCh has both option bits
  // clear, so it acts like 0. One literal is split before its "b" because the hex escape would
  // otherwise take that letter as a digit.
  const MatchCase cases[] = {
      {"empty pattern", "", "text", 0, false},
      {"empty line", "text", "", 0, false},
      {"inside a word", "ext", "some text here", 0, true},
      {"absent", "txt", "some text here", 0, false},
      {"longer than the line", "texts", "text", 0, false},
      {"case ignored", "TeXt", "some text", 0, true},
      {"case kept", "TeXt", "some text", kCase, false},
      {"case kept and equal", "text", "some text", kCase, true},
      {"only a to z fold", "\x84", "\x8E", 0, false},
      {"other bytes exact", "\t\x1B",
       "a\t\x1B"
       "b",
       0, true},
      {"whole word alone", "text", "text", kWords, true},
      {"whole word between blanks", "text", "some text here", kWords, true},
      {"whole word before punctuation", "text", "(text).", kWords, true},
      {"part of a word", "text", "context", kWords, false},
      {"followed by a digit", "text", "text2", kWords, false},
      {"followed by an underscore", "text", "text_file", kWords, false},
      {"a later occurrence stands alone", "text", "context, text", kWords, true},
      {"whole word with case", "Text", "text Text", kCase | kWords, true},
      {"whole word with case absent", "Text", "text texts", kCase | kWords, false},
      {"bits above the two ignored", "TEXT", "text", 0xFFFC, true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchLine(c.pattern, c.line, c.options), c.matches) << c.name;
  }
}

}  // namespace
