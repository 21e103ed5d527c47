#pragma once
// Public operations: the named entry points that scene buttons and scripts call, written
// "Type.Operation". A component type registers its operations once; a call runs the operation
// on the first enabled instance of that type in the running scene.
//
//   Operations::add<KVT_MainMenu>("KVT_MainMenu", "PlayBtn", &KVT_MainMenu::PlayBtn);
//   Operations::call(runtime, "KVT_LevelSelection.PlayLevel", {"3"});

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

namespace crank {

enum class ArgType { Int, Float, Bool, String, Enum };

struct ArgDescription {
  ArgType type = ArgType::Int;
  std::vector<std::string> enumNames;  // for Enum: the accepted names (numbers also accepted)
};

// Enum names for operation arguments: specialise names() for an enum E.
template <class E>
struct EnumNames {
  static const std::vector<std::pair<std::string, int>>& names() {
    static const std::vector<std::pair<std::string, int>> none;
    return none;
  }
};

namespace ops_detail {
std::optional<int> parseInt(const std::string& s);
std::optional<float> parseFloat(const std::string& s);
std::optional<bool> parseBool(const std::string& s);

template <class T, class = void>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static ArgDescription describe() { return {ArgType::Int, {}}; }
  static std::optional<int> parse(const std::string& s) { return parseInt(s); }
};
template <>
struct ArgTraits<float> {
  static ArgDescription describe() { return {ArgType::Float, {}}; }
  static std::optional<float> parse(const std::string& s) { return parseFloat(s); }
};
template <>
struct ArgTraits<bool> {
  static ArgDescription describe() { return {ArgType::Bool, {}}; }
  static std::optional<bool> parse(const std::string& s) { return parseBool(s); }
};
template <>
struct ArgTraits<std::string> {
  static ArgDescription describe() { return {ArgType::String, {}}; }
  static std::optional<std::string> parse(const std::string& s) { return s; }
};
template <class E>
struct ArgTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static ArgDescription describe() {
    ArgDescription a{ArgType::Enum, {}};
    for (auto& [n, v] : EnumNames<E>::names()) a.enumNames.push_back(n);
    return a;
  }
  static std::optional<E> parse(const std::string& s) {
    for (auto& [n, v] : EnumNames<E>::names())
      if (n == s) return static_cast<E>(v);
    if (auto i = parseInt(s)) return static_cast<E>(*i);
    return std::nullopt;
  }
};

template <class T>
using Bare = std::remove_cvref_t<T>;
}  // namespace ops_detail

struct OperationInfo {
  std::string type;
  std::string name;
  std::vector<ArgDescription> args;
  std::function<std::vector<Component*>(Runtime&)> instances;
  // Returns false if an argument does not parse (checked before any call).
  std::function<bool(Component&, const std::vector<std::string>&)> invoke;
  std::string signature() const;  // "Type.Name(int, string)"
};

struct CallResult {
  bool ok = false;
  std::string error;
};

class Operations {
 public:
  template <class T, class R, class... Args>
  static void add(const std::string& type, const std::string& name, R (T::*fn)(Args...)) {
    OperationInfo info;
    info.type = type;
    info.name = name;
    (info.args.push_back(ops_detail::ArgTraits<ops_detail::Bare<Args>>::describe()), ...);
    info.instances = [](Runtime& rt) {
      std::vector<Component*> out;
      for (T* t : rt.FindObjectsOfType<T>()) out.push_back(t);
      return out;
    };
    info.invoke = [fn](Component& c, const std::vector<std::string>& args) {
      return invokeWith<T, R, Args...>(static_cast<T&>(c), fn, args,
                                       std::index_sequence_for<Args...>{});
    };
    registry()[key(type, name)] = std::move(info);
  }

  static const OperationInfo* find(std::string_view type, std::string_view name);
  // "Type.Operation" split at the last dot; nullptr-free result or an error text.
  static std::string validate(std::string_view qualified, const std::vector<std::string>& args);
  static CallResult call(Runtime& rt, std::string_view qualified, const std::vector<std::string>& args);
  static std::vector<const OperationInfo*> all();
  // Splits a line into words; double quotes keep spaces inside one word.
  static std::vector<std::string> tokenize(std::string_view line);

 private:
  static std::map<std::string, OperationInfo>& registry();
  static std::string key(std::string_view type, std::string_view name) {
    return std::string(type) + "." + std::string(name);
  }

  template <class T, class R, class... Args, size_t... I>
  static bool invokeWith(T& target, R (T::*fn)(Args...), const std::vector<std::string>& args,
                         std::index_sequence<I...>) {
    if (args.size() != sizeof...(Args)) return false;
    std::tuple<std::optional<ops_detail::Bare<Args>>...> parsed{
        ops_detail::ArgTraits<ops_detail::Bare<Args>>::parse(args[I])...};
    if (!(std::get<I>(parsed).has_value() && ... && true)) return false;
    (target.*fn)(std::move(*std::get<I>(parsed))...);
    return true;
  }
};

}  // namespace crank
