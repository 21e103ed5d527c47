/*
 * Turns a ride recording into one line of JSON and back, and reads and writes that text as a file.
 * replayText packs runs of idle frames into single entries; parseReplay unpacks them and checks
 * types, ranges and names as it goes. Text that fails a check is reported in the result's error,
 * and not by an exception.
 */
#include "app/replay/RideRecording.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/DataDir.h"
#include "platform/engine/SafeFile.h"

namespace crank::app {

namespace {

using nlohmann::json;

constexpr size_t kMaxReplayBytes = 64u << 20;
// At 144 frames a second 2,000,000 frames last about 13,900 s, just under four hours.
constexpr size_t kMaxFrames = 2'000'000;  // hours of riding at 144 frames a second
// The phase word counts too, so an action has at most 31 words of its own.
constexpr size_t kMaxWords = 32;

// The phase goes first and parseReplay takes it off again: a key pressed between frames becomes
// "before", "key", its name and "1".
json actionJson(const RecordedAction& a) {
  json words = json::array();
  words.push_back(a.inFrame ? "in" : "before");
  for (const auto& w : a.words) words.push_back(w);
  return words;
}

// Runs of frames with one time step and nothing done are stored as one entry.
json framesJson(const std::vector<RecordedFrame>& frames) {
  json out = json::array();
  // Five idle frames with one time step, then a frame with an action, then two more idle ones give
  // three entries: one with repeat 5, one with do, one with repeat 2.
  for (size_t i = 0; i < frames.size();) {
    const RecordedFrame& f = frames[i];
    // Widening a float to double loses nothing, so narrowing it again on reading gives back the
    // same time step.
    json entry = {{"dt", static_cast<double>(f.dt)}};
    if (!f.actions.empty()) {
      json actions = json::array();
      for (const auto& a : f.actions) actions.push_back(actionJson(a));
      entry["do"] = std::move(actions);
      ++i;
    } else {
      size_t run = 1;
      // The time steps must match exactly, since the reader gives the entry's one dt to the whole
      // run.
      while (i + run < frames.size() && frames[i + run].actions.empty() &&
             frames[i + run].dt == f.dt)
        ++run;
      if (run > 1) entry["repeat"] = run;
      i += run;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::string exactText(float v) {
  char buf[48];
  // The %a form writes the float's binary digits in hexadecimal, so nothing is rounded: 0.5
  // becomes 0x1p-1, and strtof reads the same value back.
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

namespace {

std::string fault(const std::string& what) { return "not a replay this program can ride: " + what; }

}  // namespace

std::string replayText(const RideRecording& r) {
  json j = {{"replay", RideRecording::kFormat},
            {"program", r.program},
            {"mode", r.mode},
            {"level", r.level},
            {"bike", r.bike},
            {"sky", r.sky},
            {"game",
             {{"initialized", r.initialized},
              {"control_steer", r.controlSteer},
              {"status", r.status},
              {"objectives", r.objectives},
              {"revives", r.revives}}},
            {"level_file", r.levelFile},
            {"level_sha256", r.levelDigest},
            {"seed", r.seed},
            {"draws", r.draws},
            {"outcome", r.outcome},
            {"clocks",
             {{"time_scale", static_cast<double>(r.clocks.timeScale)},
              {"time", r.clocks.time},
              {"unscaled_time", r.clocks.unscaledTime},
              {"fixed_time", r.clocks.fixedTime},
              {"fixed_accumulator", r.clocks.fixedAccumulator},
              {"frame_count", r.clocks.frameCount}}}};
  if (!r.endPose.empty()) {
    json pose = json::array();
    for (float v : r.endPose) pose.push_back(exactText(v));
    j["end_pose"] = std::move(pose);
  }
  // The key is left out when there was no save, and the reader sets hadSave from its presence, so
  // an empty save and a missing one stay apart. The preferences work the same way.
  if (r.hadSave) j["save"] = r.save;
  if (r.hadPrefs) j["prefs"] = r.prefs;
  j["frames"] = framesJson(r.frames);
  return j.dump() + "\n";
}

ReplayRead parseReplay(const std::string& text) {
  ReplayRead out;
  // With false as the last argument bad JSON gives a discarded value and no exception, which
  // matters because this call stands outside the try block.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.error = fault("it is not a JSON object");
    return out;
  }
  // at() throws on a missing key and get() on a wrong type. Both are caught at the end as
  // json::exception, so required fields need no test of their own here.
  try {
    if (j.value("replay", 0) != RideRecording::kFormat) {
      out.error = fault("its format is not " + std::to_string(RideRecording::kFormat));
      return out;
    }
    RideRecording& r = out.recording;
    r.program = j.at("program").get<std::string>();
    r.mode = j.at("mode").get<int>();
    r.level = j.at("level").get<int>();
    r.bike = j.at("bike").get<int>();
    r.sky = j.at("sky").get<int>();
    // This block and the clocks may be absent, and the recording then keeps its default values for
    // them.
    if (j.contains("game")) {
      const json& g = j.at("game");
      r.initialized = g.at("initialized").get<bool>();
      r.controlSteer = g.at("control_steer").get<bool>();
      r.status = g.at("status").get<std::string>();
      r.objectives = g.at("objectives").get<int>();
      r.revives = g.at("revives").get<int>();
    }
    r.levelFile = j.at("level_file").get<std::string>();
    r.levelDigest = j.at("level_sha256").get<std::string>();
    r.seed = j.at("seed").get<std::uint64_t>();
    r.draws = j.at("draws").get<std::uint64_t>();
    if (r.draws > 100'000'000) {
      out.error = fault("it starts further into the random source than a game goes");
      return out;
    }
    r.outcome = j.value("outcome", "");
    if (j.contains("clocks")) {
      const json& c = j.at("clocks");
      r.clocks.timeScale = static_cast<float>(c.at("time_scale").get<double>());
      r.clocks.time = c.at("time").get<double>();
      r.clocks.unscaledTime = c.at("unscaled_time").get<double>();
      r.clocks.fixedTime = c.at("fixed_time").get<double>();
      r.clocks.fixedAccumulator = c.at("fixed_accumulator").get<double>();
      r.clocks.frameCount = c.at("frame_count").get<long long>();
      // Zero passes, so a ride that starts with time stopped is accepted; a negative value or one
      // of 1e9 and above is not.
      const auto sane = [](double v) { return std::isfinite(v) && v >= 0.0 && v < 1e9; };
      if (!sane(r.clocks.timeScale) || !sane(r.clocks.time) || !sane(r.clocks.unscaledTime) ||
          !sane(r.clocks.fixedTime) || !sane(r.clocks.fixedAccumulator) ||
          r.clocks.frameCount < 0) {
        out.error = fault("its clocks are not a game's clocks");
        return out;
      }
    }
    if (j.contains("end_pose")) {
      for (const json& v : j.at("end_pose")) {
        const std::string text = v.get<std::string>();
        char* end = nullptr;
        const float f = std::strtof(text.c_str(), &end);
        // Text left over after the number is refused, and the count is tested before the push, so
        // an eighth value fails.
        if (end == text.c_str() || *end || r.endPose.size() >= 7) {
          out.error = fault("its end pose is not seven numbers");
          return out;
        }
        r.endPose.push_back(f);
      }
    }
    if (j.contains("save")) r.hadSave = true, r.save = j.at("save").get<std::string>();
    if (j.contains("prefs")) r.hadPrefs = true, r.prefs = j.at("prefs").get<std::string>();
    // The mode is later cast to GameMode and the others are set in the game as they are, so their
    // ranges are checked here. The level has no upper limit at this point; prepareReplay looks it
    // up in the library.
    if (r.mode < 1 || r.mode > 3 || r.level < 1 || r.bike < 0 || r.sky < 1 || r.sky > 3) {
      out.error = fault("its mode, level, bike or sky is out of range");
      return out;
    }
    // prepareReplay joins this name to the levels folder, so a slash or two dots, which could lead
    // out of that folder, are refused.
    if (r.levelFile.empty() || r.levelFile.find('/') != std::string::npos ||
        r.levelFile.find("..") != std::string::npos) {
      out.error = fault("its level file name is not a plain file name");
      return out;
    }
    for (const json& entry : j.at("frames")) {
      const double dt = entry.at("dt").get<double>();
      // A step of exactly 1 s passes and one of 0 does not.
      if (!std::isfinite(dt) || dt <= 0.0 || dt > 1.0) {
        out.error = fault("a frame's time step is not between 0 and 1 s");
        return out;
      }
      RecordedFrame f;
      f.dt = static_cast<float>(dt);
      if (entry.contains("do")) {
        for (const json& a : entry.at("do")) {
          // The least an action can be is its phase and one word.
          if (!a.is_array() || a.size() < 2 || a.size() > kMaxWords) {
            out.error = fault("an action is not a short list of words");
            return out;
          }
          RecordedAction action;
          const std::string phase = a.at(0).get<std::string>();
          if (phase != "in" && phase != "before") {
            out.error = fault("an action is neither before nor in its frame");
            return out;
          }
          action.inFrame = phase == "in";
          // Starts at 1 because word 0 was the phase.
          for (size_t w = 1; w < a.size(); ++w) action.words.push_back(a.at(w).get<std::string>());
          f.actions.push_back(std::move(action));
        }
      }
      // An entry without the number stands for one frame, as framesJson writes it only for runs of
      // two or more.
      const std::uint64_t repeat = entry.value("repeat", std::uint64_t{1});
      if (repeat < 1 || r.frames.size() + repeat > kMaxFrames) {
        out.error = fault("it has more frames than a ride can");
        return out;
      }
      // framesJson gives a frame with actions an entry of its own; a repeat on one would do the
      // same presses again in each copy.
      if (!f.actions.empty() && repeat != 1) {
        out.error = fault("a repeated frame has actions");
        return out;
      }
      // A repeat of 5 becomes five frames again, so the playback can step through them without
      // knowing about runs.
      r.frames.insert(r.frames.end(), static_cast<size_t>(repeat), f);
    }
  } catch (const json::exception& e) {
    out.error = fault(e.what());
    return out;
  }
  // Reached only when the checks above have passed. After an early return the recording may be
  // half filled, so callers must look at ok before using it.
  out.ok = true;
  return out;
}

ReplayRead readReplay(const std::filesystem::path& file) {
  const FileRead f = SafeFile::read(file, kMaxReplayBytes, SafeFile::Links::Follow);
  if (!f.ok) return {false, {}, f.error};
  ReplayRead r = parseReplay(f.text);
  // parseReplay knows only the text, so the file's name is put in front of its fault here.
  if (!r.ok) r.error = file.string() + ": " + r.error;
  return r;
}

std::string writeReplay(const std::filesystem::path& file, const RideRecording& recording) {
  return writeFileAtomically(file, replayText(recording));
}

}  // namespace crank::app
