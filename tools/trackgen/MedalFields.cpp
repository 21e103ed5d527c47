/*
 * Edits a level file's medal line as plain text, so the other lines keep their exact bytes. The
 * text is split into lines, the medal line is found by how it begins, and the lines are joined
 * again. The built lines end in a comma, so another member has to follow them.
 */
#include "trackgen/MedalFields.h"

#include <cmath>
#include <vector>

#include "trackgen/JsonText.h"

namespace crank::trackgen {

namespace {
bool startsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }
// The two-space indent is part of the match: a key nested deeper is passed over.
bool isMedalLine(const std::string& line) {
  return startsWith(line, "  \"medalTimes\":") || startsWith(line, "  \"medalScores\":");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    // Each piece keeps its line feed, and a last line without one runs to the end, so joining them
    // restores the text.
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(from, next - from));
    from = next;
  }
  return lines;
}
}  // namespace

std::string MedalFields::lineOf(const std::string& levelText) {
  for (const std::string& line : linesOf(levelText))
    if (isMedalLine(line)) return line;
  return {};
}

std::string MedalFields::withLine(const std::string& levelText, const std::string& line) {
  std::vector<std::string> lines = linesOf(levelText);
  size_t at = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (isMedalLine(lines[i])) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      // After the erase this index names the following line, so the new line takes the old one's
      // place.
      at = i;
      break;
    }
  if (at == lines.size())
    for (const char* after : {"  \"Seconds\":", "  \"index\":"}) {
      for (size_t i = 0; i < lines.size() && at == lines.size(); ++i)
        if (startsWith(lines[i], after)) at = i + 1;
      if (at != lines.size()) break;
    }
  if (!line.empty() && at <= lines.size())
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  std::string out;
  for (const std::string& l : lines) out += l;
  return out;
}

std::string MedalFields::timesLine(double gold, double silver, double bronze) {
  return "  \"medalTimes\": { \"gold\": " + JsonText::number(gold) +
         ", \"silver\": " + JsonText::number(silver) + ", \"bronze\": " + JsonText::number(bronze) +
         " },\n";
}

std::string MedalFields::scoresLine(long long gold, long long silver, long long bronze) {
  return "  \"medalScores\": { \"gold\": " + std::to_string(gold) +
         ", \"silver\": " + std::to_string(silver) + ", \"bronze\": " + std::to_string(bronze) +
         " },\n";
}

std::string MedalFields::timesFromBotRide(double botSeconds) {
  // A ride of 16.03 s gives gold 16.1, silver 19.5 (from 19.236) and bronze 24.5 (from 24.045).
  const double gold = std::ceil(botSeconds * 10.0) / 10.0;
  const double silver = std::ceil(botSeconds * 1.2 * 2.0) / 2.0;
  const double bronze = std::ceil(botSeconds * 1.5 * 2.0) / 2.0;
  return timesLine(gold, silver, bronze);
}

}  // namespace crank::trackgen
