#include "level/LevelFileCache.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>
#include "platform/engine/Runtime.h"

namespace crank {

namespace {

namespace fs = std::filesystem;

// What a folder's level files look like from outside: name, size and write time of each.
using FileStamp = std::tuple<std::string, std::uintmax_t, fs::file_time_type>;

std::vector<FileStamp> stampsOf(const fs::path& folder) {
  std::vector<FileStamp> stamps;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    std::error_code fileEc;
    const auto size = it->file_size(fileEc);
    const auto time = it->last_write_time(fileEc);
    stamps.emplace_back(it->path().filename().string(), fileEc ? 0 : size, time);
  }
  std::sort(stamps.begin(), stamps.end());
  return stamps;
}

struct CachedFolder {
  std::vector<FileStamp> stamps;
  std::shared_ptr<const LevelLibrary> library;
};

// One per runtime. The lock guards the folders against a load on another thread.
struct FolderCache {
  std::mutex mutex;
  std::map<std::string, CachedFolder> folders;
};
FolderCache& folderCache() { return Runtime::current().service<FolderCache>(); }

}  // namespace

std::shared_ptr<const LevelLibrary> LevelFileCache::load(const fs::path& folder) {
  std::error_code ec;
  const fs::path key = fs::weakly_canonical(folder, ec);
  const std::string name = (ec ? folder : key).string();
  // Outside a running game (tools, benchmarks) there is nobody to keep it for.
  if (!Runtime::hasCurrent()) return std::make_shared<const LevelLibrary>(LevelLibrary::load(folder));
  std::vector<FileStamp> stamps = stampsOf(folder);
  FolderCache& cache = folderCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.folders.find(name);
  // A folder that cannot be read has no stamps: parse it again so its error is reported.
  if (it != cache.folders.end() && !stamps.empty() && it->second.stamps == stamps) return it->second.library;
  auto library = std::make_shared<const LevelLibrary>(LevelLibrary::load(folder));
  cache.folders[name] = CachedFolder{std::move(stamps), library};
  return library;
}

void LevelFileCache::clear() {
  if (!Runtime::hasCurrent()) return;
  FolderCache& cache = folderCache();
  std::lock_guard lock(cache.mutex);
  cache.folders.clear();
}

}  // namespace crank
