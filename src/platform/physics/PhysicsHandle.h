#pragma once
// Generational handles into the physics world's records, and the slot table that hands them
// out. A handle names a slot and the generation the slot had when the record was made; once
// the record is destroyed the slot's generation moves on, so an old handle finds nothing
// instead of a stranger that took its place.

#include <cstdint>
#include <memory>
#include <vector>

namespace crank {

template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no record was ever made for it
  bool isNull() const { return generation == 0; }
  friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

struct BodyRecord;
struct ColliderRecord;
using BodyHandle = PhysicsHandle<BodyRecord>;
using ColliderHandle = PhysicsHandle<ColliderRecord>;

// Records live at fixed addresses (records may point at each other and Bullet objects point
// at them) in reusable slots.
template <class Record>
class SlotTable {
 public:
  using Handle = PhysicsHandle<Record>;

  Handle insert(std::unique_ptr<Record> record) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.record = std::move(record);
    return Handle{index, s.generation};
  }

  Record* get(Handle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.record.get() : nullptr;
  }

  // Frees the slot; handles to it go stale. Returns the record for a last look.
  std::unique_ptr<Record> erase(Handle h) {
    if (!get(h)) return nullptr;
    Slot& s = slots_[h.index];
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 stays the null handle's
    free_.push_back(h.index);
    return std::move(s.record);
  }

  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.record) fn(*s.record);
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<Record> record;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace crank
