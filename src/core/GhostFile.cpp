/*
 * Turns a ride into a compact byte string and back, and moves that string to and from disk. encode
 * and decode must walk the same fields in the same order: header first, then bike and rider pose
 * for each step. read and write wrap the two with the file handling, and a refusal travels up as a
 * GhostRead whose error says why. The player's on/off switch is separate and touches only the
 * preferences.
 */
#include "core/GhostFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/engine/DataDir.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SafeFile.h"

namespace crank {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'C', 'K', 'G', 'H', 'O', 'S', 'T', '1'};
// The magic and four 4-byte fields make 24 bytes; a pose takes 20 and a step 40. The size check in
// decode rests on these, so they must change together with putPose and Reader.
constexpr size_t kHeaderBytes = sizeof kMagic + 4 * 4;
constexpr size_t kPoseBytes = 3 * 4 + 4 * 2;
constexpr size_t kStepBytes = 2 * kPoseBytes;

// Shifting out the low byte first fixes the file's byte order whatever the machine's own is.
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
void putF32(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  putU32(out, v);
}
void putI16(std::string& out, int16_t s) {
  const auto v = static_cast<uint16_t>(s);
  out.push_back(static_cast<char>(v & 0xffu));
  out.push_back(static_cast<char>(v >> 8));
}

// The clamp keeps a component that rounding pushed just past 1 from overflowing 16 bits. For
// example 0.5 becomes 16384 and reads back as about 0.50002.
int16_t quantise(float c) {
  return static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f));
}

void putPose(std::string& out, const GhostPose& p) {
  putF32(out, p.position.x);
  putF32(out, p.position.y);
  putF32(out, p.position.z);
  const Quat q = glm::normalize(p.rotation);
  putI16(out, quantise(q.w));
  putI16(out, quantise(q.x));
  putI16(out, quantise(q.y));
  putI16(out, quantise(q.z));
}

// Does no bounds checks of its own: decode must have compared the text's size with the header and
// step count before reading on.
struct Reader {
  const std::string& s;
  size_t at = 0;
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(s[at++])) << (8 * i);
    return v;
  }
  float f32() {
    const uint32_t v = u32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  float i16() {
    const auto lo = static_cast<uint16_t>(static_cast<unsigned char>(s[at]));
    const auto hi = static_cast<uint16_t>(static_cast<unsigned char>(s[at + 1]));
    at += 2;
    // The cast through int16_t brings the sign back: bytes 01 80 form 0x8001, which is -32767 and
    // so -1.0.
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)))) /
           32767.0f;
  }
  // Reads in the order putPose writes, w first. Rounded parts no longer have length exactly 1, so
  // the rotation is normalised again; a length under 0.5 cannot come from a unit quaternion and
  // marks damage.
  bool pose(GhostPose& p) {
    p.position = {f32(), f32(), f32()};
    const float w = i16(), x = i16(), y = i16(), z = i16();
    const Quat q{w, x, y, z};
    const float length = glm::length(q);
    if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) ||
        !std::isfinite(p.position.z) || length < 0.5f)
      return false;
    p.rotation = q / length;
    return true;
  }
};

GhostRead refused(const std::string& why) {
  GhostRead r;
  r.error = why;
  return r;
}

}  // namespace

fs::path GhostFile::of(const fs::path& dataDir, int mode, int level) {
  return dataDir / "ghosts" / (std::to_string(mode) + "-" + std::to_string(level) + ".ghost");
}

std::string GhostFile::encode(const GhostRide& ride) {
  std::string out(kMagic, sizeof kMagic);
  out.reserve(kHeaderBytes + ride.steps.size() * kStepBytes);
  putU32(out, static_cast<uint32_t>(ride.mode));
  putU32(out, static_cast<uint32_t>(ride.level));
  putF32(out, ride.step);
  putU32(out, static_cast<uint32_t>(ride.steps.size()));
  for (const GhostStep& s : ride.steps) {
    putPose(out, s.bike);
    putPose(out, s.rider);
  }
  return out;
}

GhostRead GhostFile::decode(const std::string& bytes) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return refused("is not a ghost of this game");
  Reader in{bytes, sizeof kMagic};
  GhostRead r;
  r.ride.mode = static_cast<int>(in.u32());
  r.ride.level = static_cast<int>(in.u32());
  r.ride.step = in.f32();
  const uint32_t count = in.u32();
  // Written as a negated range so that a NaN step, which fails every comparison, is refused too.
  if (!(r.ride.step > 0.0f && r.ride.step <= 0.1f)) return refused("has no sensible time step");
  if (count > kMaxSteps) return refused("holds more steps than a ride can have");
  // The length must match exactly, so cut and padded files both fail: 3 steps need 24 + 120 = 144
  // bytes. Only after this is it sound to allocate and read the steps.
  if (bytes.size() != kHeaderBytes + count * kStepBytes)
    return refused("is " + std::to_string(bytes.size()) + " bytes, not the " +
                   std::to_string(kHeaderBytes + count * kStepBytes) + " its " +
                   std::to_string(count) + " steps take");
  r.ride.steps.resize(count);
  for (uint32_t i = 0; i < count; ++i)
    if (!in.pose(r.ride.steps[i].bike) || !in.pose(r.ride.steps[i].rider))
      return refused("has a broken pose at step " + std::to_string(i + 1));
  r.ok = true;
  return r;
}

GhostRead GhostFile::read(const fs::path& file) {
  const FileRead f = SafeFile::read(file, kHeaderBytes + kMaxSteps * kStepBytes);
  if (!f.ok) {
    GhostRead r = refused(f.error);
    r.missing = f.missing;
    return r;
  }
  GhostRead r = decode(f.text);
  // decode's reasons are sentence ends such as "has no sensible time step"; the path put in front
  // gives them a subject.
  if (!r.ok) r.error = file.string() + ": " + r.error;
  return r;
}

std::string GhostFile::write(const fs::path& file, const GhostRide& ride) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return file.parent_path().string() + ": " + ec.message();
  return writeFileAtomically(file, encode(ride));
}

bool GhostSetting::shown() { return Preferences::GetString(kKey, "On") != "Off"; }

void GhostSetting::set(bool shown) {
  Preferences::SetString(kKey, shown ? "On" : "Off");
  Preferences::Save();
}

}  // namespace crank
