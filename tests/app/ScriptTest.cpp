/*
 * Checks the script reader on its own and then through whole headless runs. parseScript turns text
 * into a list of commands, or into an error that starts with the number of the bad line.
 * runHeadless reads the same language, here from the stream passed in as input, writes answers to
 * one stream and errors to another, and returns the exit code.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/HeadlessProgram.h"
#include "app/headless/Script.h"
#include "platform/engine/Operations.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

TEST(Script, ParsesEveryCommand) {
  auto p = parseScript("# a ride\nwait 1.5\nframes 10\nkey UpArrow down\nkey X tap\naxis Horizontal -0.5\nscene\nstate\nquit\n");
  ASSERT_TRUE(p.ok()) << p.error;
  // Nine lines give eight commands, since the comment line yields none.
  ASSERT_EQ(p.commands.size(), 8u);
  EXPECT_DOUBLE_EQ(p.commands[0].seconds, 1.5);
  EXPECT_EQ(p.commands[2].keyAction, "down");
  EXPECT_FLOAT_EQ(p.commands[4].value, -0.5f);
  EXPECT_EQ(p.commands[4].line, 6);
}

TEST(Script, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (Case c : {Case{"scene\njump 3\n", "line 2: unknown command 'jump'"},
                 Case{"wait\n", "line 1: usage: wait SECONDS"},
                 Case{"wait -1\n", "line 1: wait needs"},
                 Case{"\n\nkey UpArrow sideways\n", "line 3: key action"},
                 Case{"wait 1\nkey NoSuchKey down\n", "line 2: no key named 'NoSuchKey'"},
                 Case{"key space down\n", "line 1: no key named 'space'"},
                 Case{"key F13 tap\n", "line 1: no key named 'F13'"},
                 Case{"axis NoSuchAxis 1\n", "line 1: no axis named 'NoSuchAxis'"},
                 Case{"wait 1e30\n", "line 1: wait needs"},
                 Case{"axis Horizontal lots\n", "line 1: axis value"},
                 Case{"call Nothing.Here\n", "line 1: no public operation Nothing.Here"},
                 Case{"call NoDot\n", "line 1: expected Type.Operation"},
                 Case{"scene extra\n", "line 1: usage: scene"}}) {
    auto p = parseScript(c.text);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // the wording after the prefix is free.
    EXPECT_EQ(p.error.rfind(c.expected, 0), 0u) << c.text << " -> " << p.error;
  }
}

TEST(HeadlessProgram, AnswersSceneAndStateAndFailsOnABadLine) {
  test::TestWorld world;  // temporary data dir
  ProgramOptions o;
  o.headless = true;
  // A script named - is read from the in stream.
  o.script = "-";
  o.dataDir = world.dataDir().string();
  {
    std::istringstream in("scene\nwait 1\nstate\n");
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, in, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "SplashScreen");
    EXPECT_NE(second.find("\"scene\":\"SplashScreen\""), std::string::npos) << second;
    // The wait finishes before state answers: one second at 60 frames a second ends on frame 60.
    EXPECT_NE(second.find("\"frame\":60"), std::string::npos) << second;
  }
  {
    std::istringstream in("scene\nfly away\n");
    std::ostringstream out, err;
    EXPECT_NE(runHeadless(o, in, out, err), 0);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "nothing runs when the script does not parse";
  }
}

}  // namespace
}  // namespace crank::app
