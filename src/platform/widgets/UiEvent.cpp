/*
 * Runs an event's wired operations in list order; a failed one is logged by name and the next
 * still runs.
 */
#include "platform/widgets/UiEvent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Operations.h"

namespace crank {

void runOperationCalls(const std::vector<OperationCall>& calls) {
  for (const auto& c : calls) {
    const CallResult r = Operations::call(Runtime::current(), c.operation, c.args);
    if (!r.ok) Log::error("Button call " + c.operation + " failed: " + r.error);
  }
}

}  // namespace crank
