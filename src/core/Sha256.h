#pragma once
// SHA-256 (FIPS 180-4) of a byte string, with no library behind it, so that the save's digest
// is the same on every target the game builds for.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crank {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  void update(std::string_view bytes);
  Digest finish();  // pads and returns the digest; the object starts over afterwards

  static Digest of(std::string_view bytes);
  static std::string hexOf(std::string_view bytes);  // 64 lowercase hex digits

 private:
  void block(const std::uint8_t* p);
  void reset();

  std::array<std::uint32_t, 8> h_{};
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes taken so far
  bool started_ = false;
};

}  // namespace crank
