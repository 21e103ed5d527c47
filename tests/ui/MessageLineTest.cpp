// The ride's message line: one message at a time, in turn, for as long as each deserves.

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"
#include "ui/ScreenNote.h"

namespace crank {
namespace {

using Kind = ScreenNote::Kind;

// Builds a line with its two texts and steps one frame before posting.
struct MessageLine : ::testing::Test {
  test::TestWorld world{50.0f};
  ScreenNote* line = nullptr;
  void SetUp() override {
    world.load("ride", [this](Runtime& rt) {
      GameObject& obj = rt.CreateObject("NoteCanvas");
      line = &obj.AddComponent<ScreenNote>();
      line->text = &rt.CreateObject("GateNote", &obj.transform()).AddComponent<Text>();
      line->detail = &rt.CreateObject("NoteDetail", &obj.transform()).AddComponent<Text>();
    });
    world.frames(1);
  }
  // Empty when nothing is on show, whatever the text widget still holds.
  std::string shown() const { return line->showing() ? line->text->text : ""; }
};

// A gate passed while a trick is on show waits for the trick's minimum, then gets the whole
// line: the two are never drawn together.
TEST_F(MessageLine, AMessageThatComesWhileAnotherShowsWaitsItsTurn) {
  // A message may ask for longer than its minimum, but gives way at the minimum once another
  // waits: the trick asks for 2 s and yields at 0.8 s.
  struct Case {
    const char* what;
    Kind first;
    float firstSeconds;
    float handOver;  // when the gate note takes the line
  } cases[] = {
      {"after a trick", Kind::Trick, 2.0f, 0.8f},
      {"after a tip, which is read, not glanced at", Kind::Tip, 4.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    line->post(c.first, "BUNNY HOP + HOLD  +300", "COMBO x2  600", c.firstSeconds);
    world.seconds(0.2);
    const int gate = line->Show("Gate 1 of 3");
    EXPECT_EQ(shown(), "BUNNY HOP + HOLD  +300");
    EXPECT_EQ(line->detail->text, "COMBO x2  600");
    // With the 0.2 s already run this stops 0.1 s before the hand-over, and the next 0.2 s ends
    // 0.1 s after it. For the trick that is 0.7 s and 0.9 s around 0.8 s.
    world.seconds(c.handOver - 0.3);
    EXPECT_EQ(shown(), "BUNNY HOP + HOLD  +300");
    world.seconds(0.2);
    EXPECT_EQ(shown(), "Gate 1 of 3");
    EXPECT_FALSE(line->detail->gameObject().activeSelf()) << "the trick's second line went with it";
    EXPECT_FALSE(line->done(gate));
    // Lets the note run out, so the next case starts with an empty line.
    world.seconds(line->seconds + 0.1);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(line->done(gate));
  }
}

// Tricks replace a trick at once, notes replace a waiting note, and tips line up in the order
// posted.
TEST_F(MessageLine, NewerTricksAndNotesReplaceTheirOwnKindTipsQueue) {
  line->post(Kind::Trick, "MANUAL  +200", "", 2.0f);
  world.seconds(0.5);
  line->post(Kind::Trick, "BUNNY HOP  +100", "COMBO x2  600", 2.0f);
  EXPECT_EQ(shown(), "BUNNY HOP  +100") << "only the latest landing is worth reading";
  line->Show("Checkpoint");
  line->Show("Gate 2 of 3");
  line->post(Kind::Tip, "Lean with LEFT and RIGHT", "", 3.0f);
  line->post(Kind::Tip, "Reach the yellow gate", "", 3.0f);
  EXPECT_EQ(line->waiting(), 3u) << "the newer note took the older one's place; both tips wait";
  // The trick's minimum of 0.8 s has passed, so the waiting note takes over ahead of the tips.
  world.seconds(0.9);
  EXPECT_EQ(shown(), "Gate 2 of 3");
  world.seconds(0.9);
  EXPECT_EQ(shown(), "Lean with LEFT and RIGHT");
  const int last = line->post(Kind::Tip, "dismissed before its turn", "", 3.0f);
  // A message dismissed while waiting counts as done and never reaches the line: the checks below
  // go from the second tip straight to an empty line.
  line->dismiss(last);
  EXPECT_TRUE(line->done(last));
  // Past the 2.5 s minimum of a tip, so the first yields to the second before its own 3 s are
  // over.
  world.seconds(2.6);
  EXPECT_EQ(shown(), "Reach the yellow gate");
  // Nothing waits behind the last tip, so it stays for the full 3 s it asked for.
  world.seconds(3.1);
  EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace crank
