#pragma once
// The game's log: three levels, written to stderr, to a log file once one is opened, and to any
// attached sink (tests capture lines through a sink).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crank {

enum class LogLevel { Message, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void message(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  static int addSink(Sink sink);  // returns an id for removeSink
  static void removeSink(int id);
  static void setStderrEnabled(bool on);
  static void setStderrMinimum(LogLevel level);
  // Appends every later line to this file (the game keeps one in its data directory).
  static bool openFile(const std::string& path);
  static void closeFile();
};

// Collects log lines while alive; used by tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  bool contains(LogLevel level, std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace crank
