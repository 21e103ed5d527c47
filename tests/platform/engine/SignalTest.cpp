#include "platform/engine/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crank {
namespace {

TEST(Signal, HandlersRunInOrderUntilTheirConnectionGoes) {
  Signal<int> signal;
  std::vector<std::string> calls;
  Connection first = signal.connect([&](int v) { calls.push_back("first " + std::to_string(v)); });
  {
    const Connection scoped =
        signal.connect([&](int v) { calls.push_back("scoped " + std::to_string(v)); });
    signal.emit(1);
  }
  signal.emit(2);
  Connection moved = std::move(first);  // the handler goes with the connection
  signal.emit(3);
  moved = signal.connect([&](int v) { calls.push_back("next " + std::to_string(v)); });
  signal.emit(4);  // assigning over a connection let the old handler go
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first 1", "scoped 1", "first 2", "first 3", "next 4"}));
  EXPECT_EQ(signal.size(), 1u);
  EXPECT_FALSE(first.connected());  // NOLINT(bugprone-use-after-move): the moved-from one is empty
  EXPECT_TRUE(moved.connected());
}

// A handler may take itself or a later one off while the signal runs; the one taken off is not
// called again, and one connected meanwhile waits for the next emit.
TEST(Signal, DisconnectingDuringAnEmit) {
  Signal<> signal;
  std::vector<std::string> calls;
  Connection self, later, added;
  Connection early = signal.connect([&] {
    calls.push_back("early");
    later.disconnect();
    added = signal.connect([&] { calls.push_back("added"); });
  });
  self = signal.connect([&] {
    calls.push_back("self");
    self.disconnect();
  });
  later = signal.connect([&] { calls.push_back("later"); });
  signal.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "self"}));
  calls.clear();
  early.disconnect();
  signal.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Signal, ConnectionOutlivingItsSignalDoesNothing) {
  auto signal = std::make_unique<Signal<>>();
  int calls = 0;
  Connection c = signal->connect([&] { ++calls; });
  signal->emit();
  signal.reset();
  EXPECT_FALSE(c.connected());
  c.disconnect();  // and its destructor after it: neither touches the signal that went
  EXPECT_EQ(calls, 1);

  Signal<> cleared;
  Connection quiet = cleared.connect([&] { ++calls; });
  cleared.clear();
  cleared.emit();
  EXPECT_FALSE(quiet.connected());
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace crank
