#pragma once
// The text of a save record, both ways. Writing gives the file layout (4-space indented JSON
// members in record order, "[]" for an empty array, no final line feed); the digest is taken
// over this exact text, so the layout is part of the format.
//
// Reading is strict: a file that is not one JSON object, or whose known members have the wrong
// type or the wrong array length, is not a save record at all and is rejected as a whole.
// The game indexes Players by bike and LevleReward by level number, so a record with other
// lengths is never let in. Unknown members are ignored; missing ones keep the record's value.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"

namespace crank {

class SaveFileFormat {
 public:
  // Anything larger or deeper is refused before it is parsed.
  static constexpr size_t kMaxFileBytes = 64 * 1024;
  static constexpr int kMaxDepth = 64;

  static nlohmann::ordered_json toJson(const SaveData& record);
  static std::string dump(const nlohmann::ordered_json& doc);
  static std::string write(const SaveData& record) { return dump(toJson(record)); }
  // Applies the members found in text to record. Returns an empty string on success,
  // otherwise why the text is not a save record (record is then left untouched). Never throws.
  static std::string read(std::string_view text, SaveData& record);
};

}  // namespace crank
