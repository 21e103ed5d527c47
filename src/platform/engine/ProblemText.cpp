#include "platform/engine/ProblemText.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace crank {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t utf8Length(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  unsigned lowest = 0;
  if (b >= 0xc2 && b <= 0xdf) n = 2, lowest = 0x80;
  else if (b >= 0xe0 && b <= 0xef) n = 3, lowest = 0x800;
  else if (b >= 0xf0 && b <= 0xf4) n = 4, lowest = 0x10000;
  else return 0;
  if (i + n > s.size()) return 0;
  unsigned code = b & (0x7fu >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xc0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3f);
  }
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  if (code >= 0x80 && code <= 0x9f) return 0;  // C1 controls: some terminals obey them
  return n;
}

// The reader's words without its prefix ("[json.exception.parse_error.101] parse error at
// line 1, column 2: ") and without the "last read" echo of the file's own bytes.
std::string readerWords(const std::string& message) {
  std::string words = message;
  if (words.rfind("[json.exception.", 0) == 0)
    if (const size_t end = words.find("] "); end != std::string::npos) words.erase(0, end + 2);
  if (words.rfind("parse error", 0) == 0)
    if (const size_t colon = words.find(": "); colon != std::string::npos) words.erase(0, colon + 2);
  if (const size_t echo = words.find("; last read: '"); echo != std::string::npos) {
    const size_t expected = words.rfind("'; expected ");
    words = words.substr(0, echo) + (expected != std::string::npos && expected > echo ? words.substr(expected + 1) : "");
  }
  return ProblemText::printable(words);
}

}  // namespace

std::string ProblemText::printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if (const size_t n = b >= 0x80 ? utf8Length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", b);
    out += hex;
    ++i;
  }
  return out;
}

std::string ProblemText::position(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ProblemText::lineOfKey(std::string_view text, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\"";
  for (size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
    size_t next = at + quoted.size();
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' || text[next] == '\n'))
      ++next;
    if (next < text.size() && text[next] == ':') {
      const std::string_view before = text.substr(0, at);
      return "line " + std::to_string(1 + std::count(before.begin(), before.end(), '\n'));
    }
  }
  return {};
}

std::string ProblemText::jsonSyntax(std::string_view text) {
  // Only the first fault is wanted, whatever its kind (a number too large is one too): the
  // reader's own acceptor, told where it stopped. Nothing is built and nothing is thrown.
  struct FirstFault : nlohmann::detail::json_sax_acceptor<nlohmann::json> {
    std::string said;
    std::string_view text;
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) {
      said = ProblemText::jsonSyntax(text, at, ex.what());
      return false;
    }
  } fault;
  fault.text = text;
  nlohmann::json::sax_parse(text.begin(), text.end(), &fault);
  return fault.said;
}

std::string ProblemText::jsonSyntax(std::string_view text, size_t offset, const std::string& readerMessage) {
  // The reader counts the byte it stopped at; point at that byte itself.
  return position(text, offset > 0 ? offset - 1 : 0) + ": " + readerWords(readerMessage);
}

}  // namespace crank
