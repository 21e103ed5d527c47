/*
 * Reads JSON text in two passes: a SAX pass that builds no document, then a real parse for text
 * that passed. The parser reports each element to DepthCheck, where returning false stops it and
 * leaves the reason in error. parseJsonObject() checks the size first, as that costs nothing, and
 * then relies on checkJsonText() before it builds anything.
 */
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ProblemText.h"

namespace crank {
namespace {

using Json = nlohmann::json;

class DepthCheck : public nlohmann::json_sax<Json> {
 public:
  DepthCheck(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error = "not JSON: " + ProblemText::jsonSyntax(text_, at, ex.what());
    return false;
  }

 private:
  // Only a view, kept to describe syntax errors, so the text must outlive the check.
  std::string_view text_;
  int maxDepth_;
  int depth_ = 0;
  bool enter() {
    // Objects and arrays count alike: with a limit of 2, "[[1]]" passes and "[[[1]]]" stops at the
    // third bracket.
    if (++depth_ <= maxDepth_) return true;
    error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }
};

}  // namespace

std::string checkJsonText(std::string_view text, int maxDepth) {
  DepthCheck check(text, maxDepth);
  // The final argument asks for a strict parse, so text left over after the value is an error too.
  if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::detail::input_format_t::json,
                       true) ||
      !check.error.empty())
    return check.error.empty() ? "not JSON" : check.error;
  return {};
}

std::string parseJsonObject(std::string_view text, size_t maxBytes, int maxDepth, Json& doc) {
  if (text.size() > maxBytes) return "larger than " + std::to_string(maxBytes / 1024) + " KiB";
  if (text.empty()) return "empty";
  if (std::string why = checkJsonText(text, maxDepth); !why.empty()) return why;
  // With exceptions turned off, a failed parse comes back as a discarded value.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return "not JSON";
  if (!parsed.is_object()) return "not a JSON object";
  // Assigned only after the last check, so doc keeps its old content on failure.
  doc = std::move(parsed);
  return {};
}

}  // namespace crank
