/*
 * Turns ordered JSON into text with a fixed layout. level breaks the top two layers into lines and
 * hands each value to compact, which recurses on one line and sends floats to number. Members keep
 * the order they were inserted in.
 */
#include "trackgen/JsonText.h"

#include <cmath>
#include <cstdio>

namespace crank::trackgen {

std::string JsonText::number(double v) {
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0.0) r = 0.0;  // no "-0"
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s = buf;
  // "%.2f" always prints a point, so only decimals are stripped: 100.00 becomes "100." and then
  // "100", 2.50 becomes "2.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string JsonText::compact(const nlohmann::ordered_json& v) {
  if (v.is_object()) {
    std::string out = "{ ";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ", ";
      first = false;
      out += nlohmann::ordered_json(it.key()).dump() + ": " + compact(it.value());
    }
    return out + (first ? "}" : " }");
  }
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + compact(v[i]);
    return out + "]";
  }
  // Integers skip the rounding and are dumped as they are.
  if (v.is_number_float()) return number(v.get<double>());
  return v.dump();
}

std::string JsonText::level(const nlohmann::ordered_json& level) {
  std::string out = "{\n";
  size_t i = 0;
  for (auto it = level.begin(); it != level.end(); ++it, ++i) {
    out += "  " + nlohmann::ordered_json(it.key()).dump() + ": ";
    const auto& v = it.value();
    // The first element decides for the whole array; a list of numbers, such as a colour, stays on
    // one line.
    if (v.is_array() && !v.empty() && (v[0].is_object() || v[0].is_string())) {
      out += "[\n";
      for (size_t k = 0; k < v.size(); ++k) out += "    " + compact(v[k]) + (k + 1 < v.size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += compact(v);
    }
    out += i + 1 < level.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace crank::trackgen
