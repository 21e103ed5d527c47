#pragma once
// A first look at a data file's text before any JSON document is built from it: syntax and
// nesting only, so that a hostile file is never built (or later walked) at all.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace crank {

// Empty when text is one JSON value nested at most maxDepth deep; else why not ("not JSON:
// line 3 ...", "nested deeper than 64 levels").
std::string checkJsonText(std::string_view text, int maxDepth);

// Empty when text is one JSON object within maxBytes and maxDepth, which is then in doc; else
// why not ("empty", "larger than 64 KiB", "not a JSON object", ...).
std::string parseJsonObject(std::string_view text, size_t maxBytes, int maxDepth,
                            nlohmann::json& doc);

}  // namespace crank
