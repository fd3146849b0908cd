/*
 * Checks how LanguageFile turns text into keys and values and how it reports faults. Parse is
 * given whole texts, and both the stored entries and the issues are compared; Unescape is given
 * single strings and must return either the decoded text or an error that shows the bad escape.
 * Most checks are rows in tables, each run under a trace naming its row, so a new rule usually
 * needs just a new row.
 */
#include "game/Locate/LanguageFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using fp::game::Locate::LanguageFile;
using Kind = LanguageFile::Issue::Kind;

namespace {

// Copying into an ordered map makes the comparison independent of the order in which Table yields
// its entries.
std::map<std::string, std::string> Sorted(const LanguageFile::Table& table) { return {table.begin(), table.end()}; }

// The text is a std::string so that a case can contain a NUL byte, provided its literal has the s
// suffix; a plain literal would be cut at the NUL.
struct ParseCase {
  const char* name;
  std::string text;
  std::map<std::string, std::string> values;
  std::vector<std::pair<Kind, int>> issues;  // kind and line, in file order
};

}  // namespace

TEST(LanguageFileTest, ParsesLinesJoinsValuesAndReportsIssues) {
  using namespace std::string_literals;
  const std::vector<ParseCase> cases = {
      {"lines join with one space", ":HELLO\nHello\nworld", {{"HELLO", "Hello world"}}, {}},
      {"an empty line joins with a line feed", ":HELLO\nHello\n\nworld", {{"HELLO", "Hello\nworld"}}, {}},
      {"several empty lines still give one line feed", ":HELLO\nHello\n\n\n\nworld", {{"HELLO", "Hello\nworld"}}, {}},
      {"a blank line before the first value line marks the second join", ":A\n\nx\ny", {{"A", "x\ny"}}, {}},
      {"comments inside a value add nothing", ":A\nx\n# note\ny", {{"A", "x y"}}, {}},
      {"a comment keeps the blank-line flag", ":A\nx\n\n# note\ny", {{"A", "x\ny"}}, {}},
      {"a line of spaces is a value line", ":A\nx\n   \ny", {{"A", "x     y"}}, {}},
      {"escapes apply after the join", ":A\none\\ntwo", {{"A", "one\ntwo"}}, {}},
      {"a key line right after a key line stores the empty text", ":A\n:B\nb", {{"A", ""}, {"B", "b"}}, {}},
      {"a last key without text is not stored", ":A\na\n:B", {{"A", "a"}}, {}},
      {"a last key with only empty lines is not stored", ":A\na\n:B\n\n", {{"A", "a"}}, {}},
      {"keys are kept exactly as written", ": A \nv\n:\nempty key", {{" A ", "v"}, {"", "empty key"}}, {}},
      {"a colon inside a value is text", ":A\nx: y", {{"A", "x: y"}}, {}},
      {"Windows line ends", ":A\r\nx\r\ny\r\n\r\nz\r\n", {{"A", "x y\nz"}}, {}},
      {"a lone carriage return stays inside its line", ":A\rB\n:C\nc", {{"A\rB", ""}, {"C", "c"}}, {}},
      {"a byte-order mark is skipped", "\xEF\xBB\xBF:A\na", {{"A", "a"}}, {}},
      {"empty text", "", {}, {}},
      {"text before the first key is ignored and reported once", "stray\nmore\n:A\na", {{"A", "a"}},
       {{Kind::TextBeforeFirstKey, 1}}},
      {"a repeated key keeps the later text", ":A\none\n:A\ntwo", {{"A", "two"}}, {{Kind::RepeatedKey, 3}}},
      {"a malformed escape spoils only its own entry", ":A\nbad \\q\n:B\ngood", {{"B", "good"}},
       {{Kind::MalformedEscape, 1}}},
      {"a malformed later definition leaves the earlier one", ":A\ngood\n:A\nbad \\xZZ", {{"A", "good"}},
       {{Kind::MalformedEscape, 3}}},
      {"bytes that are not UTF-8 spoil only their entry", ":A\n\xC3\x28\n:B\nb\n:\xFF\nc", {{"B", "b"}},
       {{Kind::InvalidUtf8, 1}, {Kind::InvalidUtf8, 5}}},
      {"a NUL inside a value is text", ":A\nx\0y"s, {{"A", "x\0y"s}}, {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LanguageFile::Parsed parsed = LanguageFile::Parse(c.text);
    EXPECT_EQ(Sorted(parsed.values), c.values);
    std::vector<std::pair<Kind, int>> issues;
    for (const LanguageFile::Issue& issue : parsed.issues) issues.emplace_back(issue.kind, issue.line);
    // Comparing vectors checks the order of the issues as well as their number, so an unexpected
    // extra issue fails the case too.
    EXPECT_EQ(issues, c.issues);
  }
}

TEST(LanguageFileTest, AnIssueNamesTheKeyAndTheFault) {
  const LanguageFile::Parsed parsed = LanguageFile::Parse("# header\n:GREETING\nHi \\k there");
  ASSERT_EQ(parsed.issues.size(), 1u);
  EXPECT_EQ(parsed.issues[0].key, "GREETING");
  EXPECT_EQ(parsed.issues[0].line, 2);
  // Only the escape is searched for, which leaves the rest of the message free to change.
  EXPECT_NE(parsed.issues[0].detail.find("\\k"), std::string::npos) << parsed.issues[0].detail;
}

TEST(LanguageFileTest, UnescapesEveryListedEscape) {
  using namespace std::string_literals;
  // Digit counts are limited, so what follows is plain text: \x414 is 0x41, or A, then 4, and
  // \1012 is octal 101, again A, then 2. Octal 777 is 511, and its low 8 bits are 255. The pair
  // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. After \c, a letter of either case
  // counts from 1, so A gives 1, while [ gives 0x1B. A lone backslash at the end is dropped.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text, no backslash", "plain text, no backslash"},
      {"\\n\\r\\t\\f\\v", "\n\r\t\f\v"},
      {"\\a\\b\\e", "\a\b\x1B"},
      {"\\x41\\x414", "AA4"},
      {"\\xe9\\xE9", "\xC3\xA9\xC3\xA9"},                 // é twice: the code is a character, not a byte
      {"\\u00e9 \\u20AC", "\xC3\xA9 \xE2\x82\xAC"},        // é €
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},             // a pair makes one character beyond U+FFFF
      {"\\101\\1012", "AA2"},                              // at most three octal digits
      {"\\0", "\0"s},
      {"\\08", "\0" "8"s},
      {"\\777", "\xC3\xBF"},                               // masked to 8 bits: U+00FF
      {"\\cA\\ca\\c@\\c[\\c\\\\c]\\c^\\c_", "\x01\x01\0\x1B\x1C\x1D\x1E\x1F"s},
      {"\\#\\\\\\ \\.\\:", "#\\ .:"},
      {"caf\\\xC3\xA9", "caf\xC3\xA9"},                     // a non-ASCII character stands for itself
      {"end\\", "end"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    fp::Expected<std::string> out = LanguageFile::Unescape(input);
    // The value is read only after this check, which ends the whole test on failure, so later rows
    // do not run.
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out.value(), expected);
  }
}

TEST(LanguageFileTest, RejectsMalformedEscapesNamingThem) {
  // Each input and the text the error must show.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a \\q b", "\\q"},          {"\\8", "\\8"},           {"\\_", "\\_"},
      {"\\Z", "\\Z"},              {"\\x4", "\\x4"},         {"\\xG1", "\\xG1"},
      {"\\x", "\\x"},              {"\\u12", "\\u12"},       {"\\u12G4", "\\u12G4"},
      {"\\c", "\\c"},              {"\\c1", "\\c1"},         {"\\c{", "\\c{"},
      {"\\uDE00", "\\uDE00"},      {"\\uD83D", "\\uD83D"},   {"\\uD83Dx", "\\uD83D"},
      {"\\uD83D\\u0041", "\\uD83D"},
  };
  for (const auto& [input, shown] : cases) {
    SCOPED_TRACE(input);
    fp::Expected<std::string> out = LanguageFile::Unescape(input);
    // When an input is wrongly accepted, the decoded text is printed to show what it became.
    ASSERT_FALSE(out.ok()) << "gave \"" << out.value() << "\"";
    EXPECT_NE(out.error().find(shown), std::string::npos) << out.error();
  }
}
