/*
 * Sends each log line to stderr, to the log file if one is open and to the attached sinks, in that
 * order. The public calls meet in Log::write, which works on one shared LogState under its mutex.
 * Two spdlog loggers do the formatting for stderr and the file, while sinks get the bare text with
 * its level. LogCapture is such a sink, attached for as long as it lives.
 */
#include "platform/engine/Log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/SafeFile.h"

namespace crank {
namespace {

// The log file, opened by SafeFile so that a link planted under its name is refused rather
// than appended through. Lines are written straight through: nothing is lost in a crash.
class AppendFileSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  // Takes over the descriptor and closes it when the logger holding this sink goes.
  explicit AppendFileSink(int fd) : fd_(fd) {}
  ~AppendFileSink() override { ::close(fd_); }

 protected:
  // null_mutex means that the sink does no locking of its own; Log::write calls it with the
  // state's mutex held.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    SafeFile::writeAll(fd_, std::string(line.data(), line.size()));
  }
  void flush_() override {}

 private:
  int fd_;
};

struct LogState {
  // Recursive because sinks run while write holds the lock, and one that calls removeSink or logs
  // again locks it a second time on the same thread.
  std::recursive_mutex mutex;  // the analytics dependency check may log from a worker thread
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool stderrOn = true;
  // Limits stderr alone: at Warning, a Message still reaches the file and the sinks.
  LogLevel stderrMin = LogLevel::Message;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;

  LogState() {
    console = std::make_shared<spdlog::logger>("crankset",
                                               std::make_shared<spdlog::sinks::stderr_sink_st>());
    // Gives "[warning] text"; the file's pattern puts the date and time before that.
    console->set_pattern("[%l] %v");
    console->set_level(spdlog::level::info);
  }
};

LogState& state() {
  static LogState s;
  return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Message: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::message(std::string_view text) { write(LogLevel::Message, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  const std::string line(text);
  // The text goes in as an argument, not as the format, so braces in it are printed as they are.
  // The level comparison relies on LogLevel being declared from least to most severe.
  if (s.stderrOn && level >= s.stderrMin) s.console->log(toSpd(level), "{}", line);
  if (s.file) {
    s.file->log(toSpd(level), "{}", line);
    s.file->flush();
  }
  // Copy: a sink may remove itself while we call it.
  const auto sinks = s.sinks;
  for (const auto& [id, sink] : sinks) sink(level, line);
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer sink.
int Log::addSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Log::removeSink(int id) {
  std::lock_guard lock(state().mutex);
  auto& sinks = state().sinks;
  // An id that is not in the list removes nothing.
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& p) { return p.first == id; }),
              sinks.end());
}

void Log::setStderrEnabled(bool on) { state().stderrOn = on; }
void Log::setStderrMinimum(LogLevel level) { state().stderrMin = level; }

bool Log::openFile(const std::string& path) {
  std::string why;
  const int fd = SafeFile::openForAppend(path, why);
  if (fd < 0) {
    // Goes to stderr and the sinks, and to an earlier log file if one is still open, which a
    // failure here leaves in place.
    warning("Could not open the log file " + why);
    return false;
  }
  auto logger = std::make_shared<spdlog::logger>("crankset-file", std::make_shared<AppendFileSink>(fd));
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  logger->set_level(spdlog::level::info);
  std::lock_guard lock(state().mutex);
  // Replaces any earlier logger; its file is closed when the last reference to it goes.
  state().file = logger;
  return true;
}

void Log::closeFile() { state().file.reset(); }

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why the class cannot be copied and the
  // destructor must remove the sink.
  id_ = Log::addSink([this](LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
  });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }
bool LogCapture::contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}
// Counts lines, not occurrences: a line that holds the text twice adds one. The match is by
// substring and respects case.
int LogCapture::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

}  // namespace crank
