/*
 * Checks the text helpers behind problem messages: escaping bytes for display, telling where JSON
 * breaks, and finding the line of a key.
 */
#include <gtest/gtest.h>

#include "platform/engine/ProblemText.h"

namespace crank {
namespace {

TEST(ProblemText, BytesATerminalWouldActOnAreEscaped) {
  // The string with a zero byte is given its length of 8, since a plain literal would end at the
  // zero. "\x9b" and "31m" are separate literals because a hex escape would otherwise take in the
  // digits after it. Malformed or cut-off UTF-8 is escaped byte by byte.
  const std::pair<std::string, std::string> cases[] = {
      {"plain words", "plain words"},
      {"tab\there\nand\r", "tab\\x09here\\x0aand\\x0d"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // letters of other languages stay
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                          // a C1 control in UTF-8 form
      {"bad \xff\xfe tail \xe2\x82", "bad \\xff\\xfe tail \\xe2\\x82"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a lone surrogate
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(ProblemText::printable(raw), shown);
}

TEST(ProblemText, AJsonFaultIsToldByLineAndColumnWithoutTheFilesBytes) {
  // An empty answer means the text is valid. Lines and columns count from 1, and the column is
  // that of the last character read: in "{"a" 1}" the 1 is the sixth.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"a\": 1}", ""},
      {"{\n  \"a\": 1,\n  \"b\": tru\x1b[31m\n}",
       "line 3, column 11: syntax error while parsing value - invalid literal"},
      {"{\n  \"a\": 1\n", "line 3, column 1: syntax error while parsing object - unexpected end of input; expected '}'"},
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"{\"a\" 1}", "line 1, column 6: syntax error while parsing object separator - unexpected number literal; "
                    "expected ':'"},
      {"[1,\n 2e999]", "line 2, column 6: number overflow parsing '2e999'"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(ProblemText::printable(text));
    EXPECT_EQ(ProblemText::jsonSyntax(text), why);
  }
}

TEST(ProblemText, AMemberIsFoundByItsName) {
  const std::string text = "{\n  \"Level\": 1,\n  \"Coins\" : \"many\",\n  \"note\": \"Coins\"\n}";
  EXPECT_EQ(ProblemText::lineOfKey(text, "Coins"), "line 3");
  EXPECT_EQ(ProblemText::lineOfKey(text, "Players"), "");
}

}  // namespace
}  // namespace crank
