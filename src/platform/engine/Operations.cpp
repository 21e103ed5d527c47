/*
 * Keeps the table of named operations and runs them from text arguments. Operations::add() stores
 * closures that hide the component's type; call() has validate() split the name, find the entry
 * and test each argument, then invokes the entry on an enabled instance. The arguments are parsed
 * twice, once as a test and once into their real types inside invoke, and both passes use the
 * ops_detail parsers. tokenize() stands apart and only cuts a line into words.
 */
#include "platform/engine/Operations.h"

#include "platform/engine/ActionTap.h"

#include <cmath>
#include <cstdlib>

namespace crank {
namespace ops_detail {

std::optional<int> parseInt(const std::string& s) {
  int v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
  if (b != e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  // Out-of-range numbers and leftovers are refused: "+7" gives 7, while "7x", "+" and "" give
  // nothing.
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}

std::optional<float> parseFloat(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // strtof also reads "inf" and "nan" and turns "1e99" into infinity, all of which the finite test
  // refuses.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> parseBool(const std::string& s) {
  if (s == "true" || s == "1" || s == "True") return true;
  if (s == "false" || s == "0" || s == "False") return false;
  return std::nullopt;
}

}  // namespace ops_detail

static const char* typeName(const ArgDescription& a) {
  switch (a.type) {
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Bool: return "bool";
    case ArgType::String: return "string";
    case ArgType::Enum: return "enum";
  }
  return "?";
}

std::string OperationInfo::signature() const {
  std::string s = type + "." + name + "(";
  for (size_t i = 0; i < args.size(); ++i) s += std::string(i ? ", " : "") + typeName(args[i]);
  return s + ")";
}

std::map<std::string, OperationInfo>& Operations::registry() {
  // Built on the first call, so operations can be registered during static initialisation whatever
  // the order of the source files.
  static std::map<std::string, OperationInfo> r;
  return r;
}

const OperationInfo* Operations::find(std::string_view type, std::string_view name) {
  auto& r = registry();
  auto it = r.find(key(type, name));
  // Map entries do not move when others are added, so the pointer stays good; adding the same key
  // again overwrites the entry in place.
  return it == r.end() ? nullptr : &it->second;
}

static bool split(std::string_view qualified, std::string_view& type, std::string_view& name) {
  // The last dot divides, so "A.B.Run" is type "A.B" and name "Run"; ".Run" and "A." are refused.
  // Both results are views into qualified.
  const auto dot = qualified.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= qualified.size()) return false;
  type = qualified.substr(0, dot);
  name = qualified.substr(dot + 1);
  return true;
}

static bool argParses(const ArgDescription& a, const std::string& s) {
  switch (a.type) {
    case ArgType::Int: return ops_detail::parseInt(s).has_value();
    case ArgType::Float: return ops_detail::parseFloat(s).has_value();
    case ArgType::Bool: return ops_detail::parseBool(s).has_value();
    case ArgType::String: return true;
    case ArgType::Enum:
      for (auto& n : a.enumNames)
        if (n == s) return true;
      // Names first, then a number, as ArgTraits::parse does for enums.
      return ops_detail::parseInt(s).has_value();
  }
  return false;
}

std::string Operations::validate(std::string_view qualified, const std::vector<std::string>& args) {
  std::string_view type, name;
  if (!split(qualified, type, name))
    return "expected Type.Operation, got '" + std::string(qualified) + "'";
  const OperationInfo* op = find(type, name);
  if (!op) return "no public operation " + std::string(qualified);
  if (op->args.size() != args.size())
    return op->signature() + " takes " + std::to_string(op->args.size()) + " argument(s), got " +
           std::to_string(args.size());
  for (size_t i = 0; i < args.size(); ++i)
    if (!argParses(op->args[i], args[i]))
      return op->signature() + ": argument " + std::to_string(i + 1) + " ('" + args[i] +
             "') is not a valid " + typeName(op->args[i]);
  return {};
}

CallResult Operations::call(Runtime& rt, std::string_view qualified, const std::vector<std::string>& args) {
  if (auto err = validate(qualified, args); !err.empty()) return {false, err};
  std::string_view type, name;
  // Cannot fail here, and find() cannot return null: validate() has already done both with the
  // same text.
  split(qualified, type, name);
  const OperationInfo* op = find(type, name);
  Runtime::Use use(rt);  // the call runs in the game it was made to
  std::vector<std::string> words{std::string(qualified)};
  words.insert(words.end(), args.begin(), args.end());
  // Opened before the search for an instance, so it also spans calls that find none enabled. It
  // refers to words by name, which is declared earlier and so outlives it.
  const ActionTap::Scope action(&ActionTap::of(rt), "call", words);
  for (Component* c : op->instances(rt)) {
    if (!c->isActiveAndEnabled()) continue;
    if (!op->invoke(*c, args)) return {false, "bad arguments for " + op->signature()};
    // Success means that the method ran on this one instance; whatever the method returned is
    // dropped.
    return {true, {}};
  }
  return {false, "no enabled " + std::string(type) + " in the scene"};
}

// The pointers lead into the registry itself, sorted by "Type.Operation" because the map is
// ordered by key.
std::vector<const OperationInfo*> Operations::all() {
  std::vector<const OperationInfo*> out;
  for (auto& [k, v] : registry()) out.push_back(&v);
  return out;
}

std::vector<std::string> Operations::tokenize(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  // has tells an empty quoted word from no word at all: a "" b gives three words, the middle one
  // empty. Quotes join what they touch, so x"y z" is the single word xy z.
  bool inQuotes = false, has = false;
  for (char ch : line) {
    if (ch == '"') {
      inQuotes = !inQuotes;
      has = true;
    } else if (!inQuotes && (ch == ' ' || ch == '\t' || ch == '\r')) {
      if (has) out.push_back(cur);
      cur.clear();
      has = false;
    } else {
      cur += ch;
      has = true;
    }
  }
  // The last word has no space after it to end it; an unclosed quote also ends here.
  if (has) out.push_back(cur);
  return out;
}

}  // namespace crank
