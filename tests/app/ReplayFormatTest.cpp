// The replay text format: what a good file holds, that written text reads back
// to the same replay, and how each kind of bad file is refused.

#include "app/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fp {
namespace {

// Replay texts held in memory go through Replay::Parse, and each test checks either the fields
// that come out or the error that comes back; only the last test goes through the disk with
// Replay::Load. This text is the good input that two tests share: one compares it field by field
// with literals, the other writes it out with ToText and parses it again. An event added or moved
// here therefore shifts the indices and the count checked in the first test. The bad inputs stand
// in a table of their own, matched on part of the message. No test depends on another having run.
constexpr const char* kEveryKind = R"({
  "version": 1,
  "scene": "L01",
  "screen": [1280, 720],
  "comment": "one of each",
  "events": [
    { "frame": 1, "type": "move", "x": 0.5, "y": 0.25 },
    { "frame": 1, "type": "down", "x": 0.5, "y": 0.25, "comment": "the ground" },
    { "frame": 3, "type": "up", "pointer": 1, "x": 1, "y": 0 },
    { "frame": 4, "type": "down", "device": "touch", "pointer": 9, "x": 0.125, "y": 0.875 },
    { "frame": 5, "type": "move", "device": "touch", "pointer": 9, "x": 0.2, "y": 0.8 },
    { "frame": 6, "type": "up", "device": "touch", "pointer": 9, "x": 0.2, "y": 0.8 },
    { "frame": 7, "type": "key-down", "key": "Escape" },
    { "frame": 7, "type": "key-up", "key": "LeftArrow" },
    { "frame": 8, "type": "scroll", "dy": -2.5 },
    { "frame": 9, "type": "focus-lost" },
    { "frame": 10, "type": "button-down", "button": "A" },
    { "frame": 10, "type": "button-up", "button": "DPadUp", "controller": 8 },
    { "frame": 11, "type": "axis", "axis": "LeftY", "value": -0.75, "controller": 2 },
    { "frame": 11, "type": "axis", "axis": "TriggerRight", "value": 1 }
  ]
})";

TEST(ReplayFormat, ReadsEveryKindOfEvent) {
  Expected<Replay> r = Replay::Parse(kEveryKind);
  // An assertion that stops the test, because value() on the next line needs a parse that
  // succeeded.
  ASSERT_TRUE(r) << r.error();
  const Replay& p = r.value();
  EXPECT_EQ(p.scene, "L01");
  EXPECT_EQ(p.screenWidth, 1280);
  EXPECT_EQ(p.screenHeight, 720);
  EXPECT_EQ(p.comment, "one of each");
  // Fatal as well: the checks below index up to events[13], which would read past the end of a
  // shorter list.
  ASSERT_EQ(p.events.size(), 14u);
  // Frames may repeat but not go back, so the last frame is that of the last event: two events
  // share frame 11 here.
  EXPECT_EQ(p.lastFrame(), 11);

  const Replay::Event& move = p.events[0];
  EXPECT_EQ(move.type, Replay::Type::Move);
  EXPECT_EQ(move.device, Replay::Device::Mouse);  // the default device
  EXPECT_EQ(move.pointer, 0);                     // and pointer
  // 0.5 and 0.25 are exact in binary, so no rounding can blur the comparison.
  EXPECT_DOUBLE_EQ(move.x, 0.5);
  EXPECT_DOUBLE_EQ(move.y, 0.25);
  EXPECT_EQ(p.events[1].comment, "the ground");
  EXPECT_EQ(p.events[2].pointer, 1);  // the right mouse button
  const Replay::Event& finger = p.events[3];
  EXPECT_EQ(finger.type, Replay::Type::Down);
  EXPECT_EQ(finger.device, Replay::Device::Touch);
  // 9 is the highest pointer a touch may have; a mouse event stops at 4, as the table of bad files
  // shows.
  EXPECT_EQ(finger.pointer, 9);
  EXPECT_EQ(p.events[6].type, Replay::Type::KeyDown);
  EXPECT_EQ(p.events[6].key, KeyCode::Escape);
  EXPECT_EQ(p.events[7].key, KeyCode::LeftArrow);
  EXPECT_EQ(p.events[8].type, Replay::Type::Scroll);
  // The file gives only dy for this scroll; a direction left out reads as 0.
  EXPECT_DOUBLE_EQ(p.events[8].dx, 0);
  EXPECT_DOUBLE_EQ(p.events[8].dy, -2.5);
  EXPECT_EQ(p.events[9].type, Replay::Type::FocusLost);
  const Replay::Event& a = p.events[10];
  EXPECT_EQ(a.type, Replay::Type::ButtonDown);
  // Buttons are named in the text but stored as numbers: "A" becomes 0 here, and "DPadUp" becomes
  // 11 below.
  EXPECT_EQ(a.button, 0);
  EXPECT_EQ(a.controller, 1);  // the default controller
  EXPECT_EQ(p.events[11].type, Replay::Type::ButtonUp);
  EXPECT_EQ(p.events[11].button, 11);  // the d-pad's up button, JoystickButton11
  EXPECT_EQ(p.events[11].controller, 8);
  const Replay::Event& stick = p.events[12];
  EXPECT_EQ(stick.type, Replay::Type::Axis);
  // Axes are stored as numbers too: "LeftY" is 1, and "TriggerRight" is 5 in the last event.
  EXPECT_EQ(stick.axis, 1);
  EXPECT_DOUBLE_EQ(stick.value, -0.75);
  EXPECT_EQ(stick.controller, 2);
  EXPECT_EQ(p.events[13].axis, 5);
}

TEST(ReplayFormat, WrittenTextReadsBackToTheSameReplay) {
  Replay original = Replay::Parse(kEveryKind).value();
  // A quote, a backslash and a line break all have to be escaped inside a JSON string. Written
  // raw, the quote would end the string early, and the line break would also split the event over
  // two lines.
  original.events[1].comment = "quotes \" and \\ and a line\nbreak";
  const std::string text = original.ToText();
  Expected<Replay> again = Replay::Parse(text);
  ASSERT_TRUE(again) << again.error() << "\n" << text;
  EXPECT_EQ(again.value().scene, original.scene);
  EXPECT_EQ(again.value().screenWidth, original.screenWidth);
  EXPECT_EQ(again.value().comment, original.comment);
  EXPECT_EQ(again.value().events, original.events);
  // Writing the reread replay must give the same text again, so loading and saving a file does not
  // change it. This also covers what the text carries but the lines above do not compare, such as
  // the screen height.
  EXPECT_EQ(again.value().ToText(), text);
  // One event per line, so a replay diffs line by line.
  EXPECT_NE(text.find("\n    { \"frame\": 4, \"type\": \"down\", \"device\": \"touch\", \"pointer\": 9, \"x\": 0.125, "
                      "\"y\": 0.875 },\n"),
            std::string::npos)
      << text;

  // A replay without events must still write its "version" and an empty "events" list, because
  // Parse refuses a text that lacks either member.
  Replay empty;
  Expected<Replay> none = Replay::Parse(empty.ToText());
  ASSERT_TRUE(none) << none.error();
  EXPECT_TRUE(none.value().events.empty());
  EXPECT_EQ(none.value().scene, "");
}

TEST(ReplayFormat, PixelCentresAreWrittenExactlyEnoughToLandOnTheSamePixel) {
  // Six decimals are finer than half a pixel of the widest screen allowed.
  for (int size : {1, 2, 720, 1280, 2560, Replay::kMaxScreenSide})
    for (int pixel : {0, size / 3, size / 2, size - 1}) {
      Replay r;
      // Only x is set, so the defaults of the other members must themselves be readable: a frame
      // below 1, for one, would be refused.
      Replay::Event e;
      // The centre leaves room on both sides for rounding. At 16384 pixels, six decimals move the
      // value by at most 0.0000005, about 0.008 of a pixel, while the nearest edge is half a pixel
      // away. A fraction on the edge itself could round down into the pixel before.
      e.x = Replay::ToFraction(pixel, size);
      r.events.push_back(e);
      double read = Replay::Parse(r.ToText()).value().events[0].x;
      // The cast drops the fraction, which picks the pixel. For pixel 240 of 720, the centre 240.5
      // / 720 is written as 0.334028, and 0.334028 * 720 = 240.50016 gives 240 again.
      EXPECT_EQ(int(read * size), pixel) << size;
    }
}

// The text is a std::string because many cases are joined from a common prefix when the table is
// built; the fault can stay a pointer, since it points at a literal.
struct Bad {
  std::string text;
  const char* fault;  // what the error must contain
};

TEST(ReplayFormat, RefusesBadFilesNamingWhereAndWhat) {
  // The prefix leaves the object and its event list open, so each case that uses it must close
  // both with "] }". The first event after it is /events/0 in the errors.
  const std::string v = R"({ "version": 1, "events": [ )";
  // Broken JSON is reported by line and column, a wrong value by its path. In the "trailing" case
  // the word starts in column 32, and column 34 is its "a", where it stops matching "true".
  // Several cases sit just past a limit that the good text touches: pointer 10 against 9 for a
  // touch, controller 9 against 8. For dy, 1e9 is a valid number outside the range, while 1e400
  // does not fit a double at all, hence the different message.
  const Bad cases[] = {
      {"", "line 1, column 1"},
      {"{ \"version\": 1,\n  \"events\": [\n", "line 3, column 1"},
      {"{ \"version\": 1, \"events\": [] } trailing", "line 1, column 34"},
      {"[]", "/: expected a replay object"},
      {R"({ "events": [] })", "/: the member \"version\" is missing"},
      {R"({ "version": 2, "events": [] })", "/version: version 2 is not one this build reads (it reads version 1)"},
      {R"({ "version": "1", "events": [] })", "/version: expected a whole number, not \"1\""},
      {R"({ "version": 1 })", "/: the member \"events\" is missing"},
      {R"({ "version": 1, "events": {} })", "/events: expected a list of events"},
      {R"({ "version": 1, "evnets": [], "events": [] })", "/evnets: not a member of a replay"},
      {R"({ "version": 1, "scene": "", "events": [] })", "/scene: expected a scene name"},
      {R"({ "version": 1, "scene": 3, "events": [] })", "/scene: expected a text"},
      {R"({ "version": 1, "screen": [0, 720], "events": [] })", "/screen/0: expected a whole number from 1 to 16384"},
      {R"({ "version": 1, "screen": "wide", "events": [] })", "/screen: expected [width, height]"},
      {R"({ "version": 1, "comment": 5, "events": [] })", "/comment: expected a text"},
      {(v + "3 ] }"), "/events/0: expected an event object"},
      {(v + R"({ "type": "down", "x": 0, "y": 0 } ] })"), "/events/0: the member \"frame\" is missing"},
      {(v + R"({ "frame": 0, "type": "down", "x": 0, "y": 0 } ] })"),
       "/events/0/frame: expected a whole number from 1 to 2147483647, not 0"},
      {(v + R"({ "frame": 1.5, "type": "down", "x": 0, "y": 0 } ] })"), "/events/0/frame: expected a whole number"},
      {(v + R"({ "frame": 5, "type": "move", "x": 0, "y": 0 }, { "frame": 2, "type": "up", "x": 0, "y": 0 } ] })"),
       "/events/1/frame: frame 2 comes after frame 5 of the event before it"},
      {(v + R"({ "frame": 1, "x": 0, "y": 0 } ] })"), "/events/0: the member \"type\" is missing"},
      {(v + R"({ "frame": 1, "type": "click", "x": 0, "y": 0 } ] })"),
       "/events/0/type: expected down, move, up, key-down, key-up, scroll, focus-lost, button-down, button-up or axis, "
       "not \"click\""},
      {(v + R"({ "frame": 1, "type": "down", "x": 1.5, "y": 0 } ] })"),
       "/events/0/x: expected a number from 0 to 1, not 1.5"},
      {(v + R"({ "frame": 1, "type": "down", "x": 0, "y": -0.1 } ] })"), "/events/0/y: expected a number from 0 to 1"},
      {(v + R"({ "frame": 1, "type": "down", "x": "0.5", "y": 0 } ] })"), "/events/0/x: expected a number, not \"0.5\""},
      {(v + R"({ "frame": 1, "type": "up", "x": 0.5 } ] })"), "/events/0: the member \"y\" is missing"},
      {(v + R"({ "frame": 1, "type": "down", "device": "pen", "x": 0, "y": 0 } ] })"),
       "/events/0/device: expected mouse or touch, not \"pen\""},
      {(v + R"({ "frame": 1, "type": "down", "pointer": 5, "x": 0, "y": 0 } ] })"),
       "/events/0/pointer: expected a whole number from 0 to 4, not 5"},
      {(v + R"({ "frame": 1, "type": "down", "device": "touch", "pointer": 10, "x": 0, "y": 0 } ] })"),
       "/events/0/pointer: expected a whole number from 0 to 9, not 10"},
      {(v + R"({ "frame": 1, "type": "down", "key": "A", "x": 0, "y": 0 } ] })"),
       "/events/0/key: not a member of a pointer event"},
      {(v + R"({ "frame": 1, "type": "key-down", "key": "Foo" } ] })"), "/events/0/key: no key is named \"Foo\""},
      {(v + R"({ "frame": 1, "type": "key-down", "key": "Mouse0" } ] })"),
       "/events/0/key: \"Mouse0\" is not a keyboard key this build can replay"},
      {(v + R"({ "frame": 1, "type": "key-up" } ] })"), "/events/0: the member \"key\" is missing"},
      {(v + R"({ "frame": 1, "type": "key-up", "key": "A", "x": 0 } ] })"), "/events/0/x: not a member of a key event"},
      {(v + R"({ "frame": 1, "type": "scroll", "dy": 1e9 } ] })"), "/events/0/dy: expected a number from -1000 to 1000"},
      {(v + R"({ "frame": 1, "type": "scroll", "dy": 1e400 } ] })"), "/events/0/dy: number out of range"},
      {(v + R"({ "frame": 1, "type": "focus-lost", "pointer": 0 } ] })"),
       "/events/0/pointer: not a member of a focus-lost event"},
      {(v + R"({ "frame": 1, "type": "focus-lost", "comment": [] } ] })"), "/events/0/comment: expected a text"},
      {(v + R"({ "frame": 1, "type": "button-down" } ] })"), "/events/0: the member \"button\" is missing"},
      {(v + R"({ "frame": 1, "type": "button-down", "button": "a" } ] })"),
       "/events/0/button: no controller button is named \"a\""},
      {(v + R"({ "frame": 1, "type": "button-up", "button": "Start", "controller": 0 } ] })"),
       "/events/0/controller: expected a whole number from 1 to 8, not 0"},
      {(v + R"({ "frame": 1, "type": "button-up", "button": "B", "value": 1 } ] })"),
       "/events/0/value: not a member of a controller button event"},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "DPadX", "value": 1 } ] })"),
       "/events/0/axis: no controller axis is named \"DPadX\""},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "LeftX" } ] })"), "/events/0: the member \"value\" is missing"},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "LeftX", "value": -1.5 } ] })"),
       "/events/0/value: expected a number from -1 to 1, not -1.5"},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "TriggerLeft", "value": -0.5 } ] })"),
       "/events/0/value: expected a number from 0 to 1, not -0.5"},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "LeftX", "value": 0, "controller": 9 } ] })"),
       "/events/0/controller: expected a whole number from 1 to 8, not 9"},
      {(v + R"({ "frame": 1, "type": "axis", "axis": "LeftX", "value": 0, "button": "A" } ] })"),
       "/events/0/button: not a member of a controller axis event"},
  };
  for (const Bad& c : cases) {
    Expected<Replay> r = Replay::Parse(c.text);
    // Stops at the first bad text that is accepted, since there would be no error to look at
    // below.
    ASSERT_FALSE(r) << "accepted: " << c.text;
    // Searches for part of the message, so wording around the fault may change. A mismatch does
    // not end the loop, and one run shows them all.
    EXPECT_NE(r.error().find(c.fault), std::string::npos) << "text: " << c.text << "\nerror: " << r.error();
  }
}

TEST(ReplayFormat, LoadNamesTheFile) {
  const std::string dir = testing::TempDir() + "/replay_format";
  // Does nothing if the folder is left from an earlier run, and opening the file below replaces
  // its old content.
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/bad.replay";
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before Load opens it.
  std::ofstream(path) << R"({ "version": 1, "events": [ { "frame": 1, "type": "up", "x": 2, "y": 0 } ] })";
  Expected<Replay> r = Replay::Load(path);
  ASSERT_FALSE(r);
  // Compares the whole message, unlike the table above: the path as it was passed in, a colon,
  // then the fault with its place in the file.
  EXPECT_EQ(r.error(), path + ": /events/0/x: expected a number from 0 to 1, not 2");

  Expected<Replay> missing = Replay::Load(dir + "/none.replay");
  ASSERT_FALSE(missing);
  // Only the path is checked here, so the reason given for the failed open is free to differ.
  EXPECT_NE(missing.error().find(dir + "/none.replay"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace fp
