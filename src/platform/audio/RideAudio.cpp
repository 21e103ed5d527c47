/*
 * Holds the ride's latest sound values in one process-wide record, replaced whole by each set().
 */
#include "platform/audio/RideAudio.h"

namespace crank {
namespace {
RideSound& current() {
  static RideSound s;
  return s;
}
}  // namespace

void RideAudio::set(const RideSound& s) { current() = s; }
const RideSound& RideAudio::state() { return current(); }
void RideAudio::clear() { current() = RideSound{}; }

}  // namespace crank
