#pragma once
// Words about a bad file or a bad line, fit for one line of the log or the terminal: what the
// file itself holds is never echoed raw, and a JSON fault is told by its line and column.

#include <cstddef>
#include <string>
#include <string_view>

namespace crank {

class ProblemText {
 public:
  // The text with every byte a terminal might act on escaped as \xNN: control bytes (line
  // breaks and escapes included), DEL, C1 controls and bytes that are not UTF-8. Other UTF-8
  // letters stay as they are.
  static std::string printable(std::string_view text);
  // "line L, column C" of a byte offset in text (both from 1; columns count bytes).
  static std::string position(std::string_view text, size_t offset);
  // "line L" of the first line where `"key"` stands as a member name, or empty.
  static std::string lineOfKey(std::string_view text, std::string_view key);
  // Why text is not JSON, as "line L, column C: what was wrong"; empty when it is JSON.
  static std::string jsonSyntax(std::string_view text);
  // The same from the JSON reader's own report of the fault at byte `offset`.
  static std::string jsonSyntax(std::string_view text, size_t offset, const std::string& readerMessage);
};

}  // namespace crank
