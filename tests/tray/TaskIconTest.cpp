/*
 * Checks the tray component against a fake shell that records each request and can refuse it.
 * Property changes are followed out to the recorded Add, Modify and Delete calls, and mouse events
 * are sent back in through the fake or straight to the component's window. Two sets of values
 * matter throughout: the current properties, and the record kept from the last accepted Add, which
 * the fake goes on using to report events and which Delete sends again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/tray/FakeNotifyShell.h"
#include "tray/TaskIcon.h"

namespace kardyl {
namespace {

using testing::FakeNotifyShell;
using Cmd = NotifyCommand;

// A tip filling the whole array would have no terminator, so the length is bounded by the array's
// size.
std::string tipOf(const NotifyIconData& record) {
  return std::string(record.szTip.data(), ::strnlen(record.szTip.data(), record.szTip.size()));
}

// A component wired to a fake shell that writes down which events ran.
struct Tray {
  // The handlers hold this, so a Tray must stay where it was built and not be copied.
  Tray() {
    icon.OnClick = [this](TaskIcon& sender) {
      EXPECT_EQ(&sender, &icon);
      events.push_back("click");
    };
    icon.OnDblClick = [this](TaskIcon&) { events.push_back("dblclick"); };
    icon.OnRightClick = [this](TaskIcon&, MouseButton button, ShiftState shift, int x, int y) {
      EXPECT_EQ(button, MouseButton::Right);
      EXPECT_EQ(shift, 0u);
      events.push_back("right " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  // The shell stands before the icon so that it outlives it: an icon still shown sends a Delete
  // from its destructor.
  FakeNotifyShell shell;
  TaskIcon icon{shell};
  std::vector<std::string> events;
};

TEST(TaskIcon, StartsInactiveWithEmptyValues) {
  FakeNotifyShell shell;
  TaskIcon icon(shell);
  EXPECT_FALSE(icon.Active());
  EXPECT_TRUE(icon.Icon().empty());
  EXPECT_EQ(icon.ToolTip(), "");
  EXPECT_EQ(icon.TaskIconID(), 0);
  EXPECT_TRUE(shell.calls.empty());
}

TEST(TaskIcon, AddFillsTheRecordTheShellExpects) {
  Tray t;
  t.icon.Icon().loadFromData("image");
  t.icon.SetTaskIconID(7);
  t.icon.SetToolTip("tip");
  EXPECT_TRUE(t.shell.calls.empty()) << "nothing reaches the shell while inactive";

  t.icon.SetActive(true);
  ASSERT_EQ(t.shell.commands(), std::vector<Cmd>{Cmd::Add});
  // The reference points into the calls vector, so it holds only until the next request is
  // recorded.
  const NotifyIconData& r = t.shell.calls[0].record;
  EXPECT_EQ(r.cbSize, 88u);
  EXPECT_EQ(r.hWnd, t.icon.Handle());
  EXPECT_NE(r.hWnd, 0u);
  EXPECT_EQ(r.uID, 7u);
  // 7 is the message, icon and tip flags together: 1 + 2 + 4.
  EXPECT_EQ(r.uFlags, 7u);
  EXPECT_EQ(r.uCallbackMessage, 0x400u);
  EXPECT_EQ(r.hIcon, t.icon.Icon().handle());
  EXPECT_EQ(tipOf(r), "tip");
  EXPECT_TRUE(t.icon.Active());
}

TEST(TaskIcon, SettingActiveToItsValueSendsNothing) {
  Tray t;
  t.icon.SetActive(false);
  t.icon.SetActive(true);
  t.icon.SetActive(true);
  EXPECT_EQ(t.shell.commands(), std::vector<Cmd>{Cmd::Add});
}

// A refused add leaves Active false, so the next SetActive(true) is a real change and asks again.
// The fake records refused requests too, hence three Adds.
TEST(TaskIcon, RefusedAddLeavesItInactiveAndIsRetried) {
  Tray t;
  t.shell.refuseAdd = true;
  t.icon.SetActive(true);
  EXPECT_FALSE(t.icon.Active());
  t.icon.SetActive(true);
  EXPECT_FALSE(t.icon.Active());
  t.shell.refuseAdd = false;
  t.icon.SetActive(true);
  EXPECT_TRUE(t.icon.Active());
  EXPECT_EQ(t.shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Add, Cmd::Add}));
}

// Active stays true after the refusal, so the second SetActive(false) sends Delete again instead
// of being taken as no change.
TEST(TaskIcon, RefusedDeleteLeavesItActive) {
  Tray t;
  t.icon.SetActive(true);
  t.shell.refuseDelete = true;
  t.icon.SetActive(false);
  EXPECT_TRUE(t.icon.Active());
  t.shell.refuseDelete = false;
  t.icon.SetActive(false);
  EXPECT_FALSE(t.icon.Active());
  EXPECT_EQ(t.shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Delete, Cmd::Delete}));
}

TEST(TaskIcon, DoubleClickRunsClickDoubleClickClick) {
  Tray t;
  t.icon.SetActive(true);
  for (const std::int32_t event : {0x202, 0x203, 0x202}) EXPECT_TRUE(t.shell.mouse(event));
  EXPECT_EQ(t.events, (std::vector<std::string>{"click", "dblclick", "click"}));
}

TEST(TaskIcon, RightClickReportsTheCursorPositionAtThatMoment) {
  Tray t;
  t.icon.SetActive(true);
  // The event carries no position, so the component has to ask cursorPos when it arrives. A
  // negative x is valid for a screen left of the main one.
  t.shell.cursor = {640, 470};
  t.shell.mouse(0x205);
  t.shell.cursor = {-3, 12};
  t.shell.mouse(0x205);
  EXPECT_EQ(t.events, (std::vector<std::string>{"right 640,470", "right -3,12"}));
}

TEST(TaskIcon, OtherMouseEventsAndOtherMessagesAreIgnored) {
  Tray t;
  t.icon.SetActive(true);
  // Moves, presses, a right double click and the middle button; a plain click counts only at the
  // release, 0x202 or 0x205.
  for (const std::int32_t event : {0x200, 0x201, 0x204, 0x206, 0x207, 0x208, 0})
    t.shell.mouse(event);
  // These two carry the right identifier and event, so the message number alone keeps them out.
  sendMessage(t.icon.Handle(), 0x401, 0, 0x202);
  sendMessage(t.icon.Handle(), 0x0F, 0, 0x202);
  EXPECT_TRUE(t.events.empty());
}

TEST(TaskIcon, EventsWithoutHandlersAreSkipped) {
  FakeNotifyShell shell;
  TaskIcon icon(shell);
  icon.SetActive(true);
  for (const std::int32_t event : {0x202, 0x203, 0x205}) EXPECT_TRUE(shell.mouse(event));
}

TEST(TaskIcon, TipOfSixtyFourCharactersIsKeptWholeButSixtyThreeReachTheShell) {
  Tray t;
  const std::string tip64(64, 'x');
  // 66 characters go in and the property keeps 64. The record's tip has 64 bytes with the last for
  // the terminator, so the shell gets 63.
  t.icon.SetToolTip(tip64 + "yz");
  EXPECT_EQ(t.icon.ToolTip(), tip64);
  t.icon.SetActive(true);
  const NotifyIconData& r = t.shell.calls.back().record;
  EXPECT_EQ(tipOf(r), std::string(63, 'x'));
  EXPECT_EQ(r.szTip[63], '\0');
}

TEST(TaskIcon, TipChangeModifiesOnlyWhenDifferentAndActive) {
  Tray t;
  t.icon.SetToolTip("a");
  t.icon.SetActive(true);
  t.icon.SetToolTip("a");
  EXPECT_EQ(t.shell.commands(), std::vector<Cmd>{Cmd::Add});
  t.icon.SetToolTip("\xCA\xE0\xF0\xE4\xFB\xEB\xFC");  // "Кардыль"
  ASSERT_EQ(t.shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Modify}));
  EXPECT_EQ(tipOf(t.shell.calls[1].record), "\xCA\xE0\xF0\xE4\xFB\xEB\xFC");
  // A tip longer than 64 bytes whose first 64 equal the current tip changes nothing.
  t.icon.SetToolTip(std::string(64, 'q'));
  t.icon.SetToolTip(std::string(64, 'q') + "more");
  // Add, the Cyrillic tip and the 64 q's make three; the longer text is cut to the same 64 and
  // sends nothing.
  EXPECT_EQ(t.shell.calls.size(), 3u);
}

TEST(TaskIcon, ModifyBuildsAFreshRecordAndKeepsTheAddedOne) {
  Tray t;
  t.icon.SetToolTip("old");
  t.icon.SetActive(true);
  t.icon.SetToolTip("new");
  EXPECT_EQ(tipOf(t.shell.calls[1].record), "new");
  EXPECT_EQ(tipOf(t.icon.keptRecord()), "old");
  t.icon.SetActive(false);
  EXPECT_EQ(t.shell.calls.back().command, Cmd::Delete);
  // Delete sends the record kept from the Add, tip and all, not one built from the current values.
  EXPECT_EQ(tipOf(t.shell.calls.back().record), "old");
}

TEST(TaskIcon, RefusedModifyChangesNothingElse) {
  Tray t;
  t.icon.SetActive(true);
  t.shell.refuseModify = true;
  t.icon.SetToolTip("x");
  EXPECT_TRUE(t.icon.Active());
  EXPECT_EQ(t.icon.ToolTip(), "x");
}

TEST(TaskIcon, IdentifierChangeAfterAdd) {
  Tray t;
  t.icon.SetTaskIconID(1);
  t.icon.SetActive(true);
  t.icon.SetTaskIconID(1);  // unchanged: nothing sent
  t.icon.SetTaskIconID(5);
  ASSERT_EQ(t.shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Modify}));
  EXPECT_EQ(t.shell.calls[1].record.uID, 5u);

  // The shell still reports with the identifier the icon was added with.
  t.shell.mouse(0x202);
  // The fake reports identifier 1, from the accepted Add, while the component now matches 5.
  EXPECT_TRUE(t.events.empty());
  sendMessage(t.icon.Handle(), 0x400, 5, 0x202);
  EXPECT_EQ(t.events, std::vector<std::string>{"click"});

  t.icon.SetActive(false);
  EXPECT_EQ(t.shell.calls.back().command, Cmd::Delete);
  EXPECT_EQ(t.shell.calls.back().record.uID, 1u);
}

TEST(TaskIcon, NegativeIdentifierMatchesItsUnsignedForm) {
  Tray t;
  t.icon.SetTaskIconID(-1);
  t.icon.SetActive(true);
  // -1 wraps to 0xFFFFFFFF as an unsigned 32-bit value, and the comparison on the way back has to
  // use the same form.
  EXPECT_EQ(t.shell.added.uID, 0xFFFFFFFFu);
  t.shell.mouse(0x202);
  EXPECT_EQ(t.events, std::vector<std::string>{"click"});
}

TEST(TaskIcon, AssigningIconModifiesOnlyWhenActive) {
  Tray t;
  IconObject picture;
  picture.loadFromData("first");
  t.icon.SetIcon(picture);
  EXPECT_EQ(t.icon.Icon().handle(), picture.handle());
  EXPECT_TRUE(t.shell.calls.empty());

  t.icon.SetActive(true);
  IconObject other;
  other.loadFromData("second");
  t.icon.SetIcon(other);
  ASSERT_EQ(t.shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Modify}));
  EXPECT_EQ(t.shell.calls[1].record.hIcon, other.handle());
  EXPECT_EQ(t.icon.Icon().data(), "second");
}

TEST(TaskIcon, AssigningItsOwnIconObjectDoesNothing) {
  Tray t;
  t.icon.SetActive(true);
  t.icon.SetIcon(t.icon.Icon());
  EXPECT_EQ(t.shell.commands(), std::vector<Cmd>{Cmd::Add});
}

TEST(TaskIcon, ReplacingTheImageInsideTheObjectDoesNotReachTheShell) {
  Tray t;
  t.icon.Icon().loadFromData("old");
  t.icon.SetActive(true);
  const IconHandle shownImage = t.shell.added.hIcon;
  t.icon.Icon().loadFromData("new");
  EXPECT_NE(t.icon.Icon().handle(), shownImage);
  EXPECT_EQ(t.shell.commands(), std::vector<Cmd>{Cmd::Add});
  // Setting Active again changes nothing either: the shell keeps the old image.
  t.icon.SetActive(true);
  EXPECT_EQ(t.shell.calls.size(), 1u);
}

TEST(TaskIcon, DestructionRemovesAShownIcon) {
  FakeNotifyShell shell;
  WindowHandle window = 0;
  {
    TaskIcon icon(shell);
    icon.SetTaskIconID(3);
    icon.SetActive(true);
    window = icon.Handle();
  }
  EXPECT_EQ(shell.commands(), (std::vector<Cmd>{Cmd::Add, Cmd::Delete}));
  EXPECT_EQ(shell.calls.back().record.uID, 3u);
  // Its window went with it: late notifications reach nothing.
  EXPECT_FALSE(sendMessage(window, 0x400, 3, 0x202));
}

TEST(TaskIcon, DestructionOfAnInactiveIconSendsNothing) {
  FakeNotifyShell shell;
  { TaskIcon icon(shell); }
  {
    // The refused Add is the only request: an icon the shell never accepted has nothing to delete.
    shell.refuseAdd = true;
    TaskIcon icon(shell);
    icon.SetActive(true);
  }
  EXPECT_EQ(shell.commands(), std::vector<Cmd>{Cmd::Add});
}

TEST(TaskIcon, EachComponentHasItsOwnWindow) {
  FakeNotifyShell shell;
  TaskIcon a(shell);
  TaskIcon b(shell);
  EXPECT_NE(a.Handle(), b.Handle());
  EXPECT_EQ(a.Handle(), a.Handle());
  int clicks = 0;
  a.OnClick = [&](TaskIcon&) { ++clicks; };
  // The two handlers add different amounts, so 10 proves that b alone ran: a would give 1 and both
  // 11.
  b.OnClick = [&](TaskIcon&) { clicks += 10; };
  sendMessage(b.Handle(), 0x400, 0, 0x202);
  EXPECT_EQ(clicks, 10);
}

}  // namespace
}  // namespace kardyl
