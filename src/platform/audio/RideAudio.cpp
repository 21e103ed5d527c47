#include "platform/audio/RideAudio.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {
// The ride's sound as the running game last set it; its own type so no other service clashes.
struct CurrentRideSound : RideSound {};
RideSound& current() { return Runtime::current().service<CurrentRideSound>(); }
}  // namespace

void RideAudio::set(const RideSound& s) { current() = s; }
const RideSound& RideAudio::state() { return current(); }
void RideAudio::clear() { current() = RideSound{}; }

}  // namespace crank
