#pragma once
// Moves a file to a new name only if nothing stands there yet; a link is moved as itself.
// Returns 0, or -1 with errno set (EEXIST when the new name is taken).

#include <filesystem>

namespace crank {

int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The same without the Linux call: a second name made with link(), which never replaces,
// then the old name dropped; where the file system has no links (the browser's), the new
// name is checked to be free and the file renamed. Used where renameat2 is missing.
int renameNoReplacePortable(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace crank
