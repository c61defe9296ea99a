/*
 * Drives the text widgets with no window. Each test builds its own widget over a tiny font made
 * here, and those that take input hand it a snapshot of keys, pointer or pad for one tick. Events
 * are applied to an Input, Tick makes them current, and the widget's Update reads them. Results
 * are then read back as cell text, inverse flags, pixels or the strings given to a callback. The
 * order Apply, Tick, Update matters, because a press counts as new for one tick only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/palette.h"
#include "support/widget_probes.h"
#include "ui/widgets/button.h"
#include "ui/widgets/input_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/rectangle.h"
#include "ui/widgets/text_cells.h"

namespace halvorn::ui {
namespace {

using platform::Input;
using platform::Key;
using testing::Inverted;
using testing::Pressed;
using testing::Text;

// A font of 8 x 8 glyphs: every glyph is blank but for pixel (0, 0), which is ink.
data::Font TinyFont() {
  auto palette = std::make_shared<Palette>(2);
  std::vector<uint8_t> pixels(64, 0);
  // With just the top left pixel set, two neighbouring pixels tell whether a cell is drawn
  // normally or inverted.
  pixels[0] = 1;
  PalettedImage glyph(8, 8, pixels, palette);
  data::Font font;
  font.fallback = glyph;
  // Codes outside 32 to 126 get no entry of their own, only the fallback.
  for (uint32_t code = 32; code < 127; ++code) font.characters[code] = glyph;
  return font;
}

TEST(TextCells, AsteriskTogglesInverseVideoAndBackslashEscapes) {
  std::string text, marks;
  // The bytes C3 9C are UTF-8 for U+00DC, while FF can never occur in UTF-8 and must come out as
  // the replacement character U+FFFD, in a cell of its own.
  for (const TextCell& cell : TextCells("* F2 * NEXT \\*\\\\\xC3\x9C\xFF")) {
    text += cell.rune < 128 ? static_cast<char>(cell.rune) : '?';
    marks += cell.inverted ? '#' : '.';
    if (cell.rune >= 128) {
      EXPECT_TRUE(cell.rune == 0xDC || cell.rune == 0xFFFD) << cell.rune;
    }
  }
  EXPECT_EQ(text, " F2  NEXT *\\??");
  // Unescaped asterisks take no cell: four inverted cells for " F2 ", then six for " NEXT ", two
  // for the escaped characters and two for the runes beyond ASCII, 14 in all.
  EXPECT_EQ(marks, "####..........");
}

TEST(Label, WritesFromACellAndDropsWhatFallsOffTheRow) {
  const data::Font font = TinyFont();
  Label label("ABCDE", 0, 0, 40, 8, font);  // 5 cells
  // Only cells 3 and 4 are left from the start cell, so V and W are written and XYZ is dropped.
  label.SetText("VWXYZ", 3);
  EXPECT_EQ(Text(label), "ABCVW");
  label.SetCharInverted(5, true);  // beyond the row: nothing
  label.SetCharInverted(1, true);
  EXPECT_EQ(Inverted(label), ".#...");
  label.Clear();
  EXPECT_EQ(Text(label), "     ");
  EXPECT_EQ(Inverted(label), ".....");
  // 41 pixels over 8 is five cells and one pixel, rounded up to six.
  EXPECT_EQ(Label("", 0, 0, 41, 8, font).CellCount(), 6);  // a partial cell counts
}

TEST(Label, DrawsInkAndGroundSwappedInInvertedCells) {
  const data::Font font = TinyFont();
  // The asterisks only switch the inversion, so the two letters fill the 16 pixels, with cell 1
  // starting at x = 16.
  Label label("A*B*", 8, 16, 16, 8, font);
  label.SetTextColor(15);
  label.SetBackgroundColor(0x94);
  platform::Image screen(40, 30);
  label.Draw(screen);
  const Color ink = data::PaletteColor(15), ground = data::PaletteColor(0x94);
  EXPECT_EQ(screen.At(8, 16), ink);  // cell 0: normal
  EXPECT_EQ(screen.At(9, 16), ground);
  EXPECT_EQ(screen.At(16, 16), ground);  // cell 1: inverted
  EXPECT_EQ(screen.At(17, 16), ink);
  EXPECT_EQ(screen.At(7, 16), Color{});  // nothing outside the label

  // After a Clear only the changed cells are repainted, to the same picture as a fresh label.
  label.Clear();
  label.Draw(screen);
  Label blank("", 8, 16, 16, 8, font);
  blank.SetTextColor(15);
  blank.SetBackgroundColor(0x94);
  platform::Image fresh(40, 30);
  blank.Draw(fresh);
  // Comparing whole images also catches ink left behind by the old letters or by the inverted
  // cell.
  EXPECT_EQ(screen, fresh);
  EXPECT_TRUE(label.ContainsPoint(8, 16));
  // The right edge is exclusive: 8 + 16 = 24 is the first x outside.
  EXPECT_FALSE(label.ContainsPoint(24, 16));
}

TEST(MessageBox, PrintsLinesIntoRowsAndDropsThoseBelow) {
  const data::Font font = TinyFont();
  MessageBox box(0, 0, 48, 32, font);  // 4 rows of 6 cells
  ASSERT_EQ(box.RowCount(), 4);
  // The arguments after the text are column, then row. AB lands in the last row, 3, and CD would
  // need row 4, so it is dropped.
  box.Print("AB\nCD", 2, 3);
  EXPECT_EQ(Text(box.Row(3)), "  AB  ");
  box.Print("X\n*Y*\nZ", 0, 0);
  EXPECT_EQ(Text(box.Row(0)), "X     ");
  EXPECT_EQ(Text(box.Row(1)), "Y     ");
  EXPECT_EQ(Inverted(box.Row(1)), "#.....");
  box.ClearRow(0);
  // There is no row 9; the call must be tolerated.
  box.ClearRow(9);
  EXPECT_EQ(Text(box.Row(0)), "      ");
}

TEST(ListBox, ArrowsScrollAndEnterOrEscapeChoose) {
  const data::Font font = TinyFont();
  std::vector<std::string> items;
  for (char c = 'A'; c <= 'J'; ++c) items.emplace_back(1, c);
  std::vector<std::string> chosen;
  ListBox list(0, 0, 4, 8, items, font, [&](const std::string& item) { chosen.push_back(item); });
  EXPECT_EQ(Inverted(list.Row(0)), "####");
  // Eight steps select item 8, but only eight rows show, so the list scrolls just far enough to
  // keep it in the last row: 8 - 7 = 1 is the top item.
  for (int i = 0; i < 8; ++i) list.Update(Pressed({Key::ArrowDown}));
  EXPECT_EQ(list.SelectedItem(), 8);
  EXPECT_EQ(list.TopItem(), 1);
  EXPECT_EQ(Text(list.Row(7)), "I   ");
  EXPECT_EQ(Inverted(list.Row(7)), "####");
  EXPECT_EQ(Text(list.Row(0)), "B   ");
  // Seven steps up reach item 1, still the top row, so nothing scrolls until the next step.
  for (int i = 0; i < 7; ++i) list.Update(Pressed({Key::ArrowUp}));
  EXPECT_EQ(list.SelectedItem(), 1);
  list.Update(Pressed({Key::ArrowUp}));
  EXPECT_EQ(list.SelectedItem(), 0);
  EXPECT_EQ(list.TopItem(), 0);
  list.Update(Pressed({Key::ArrowUp}));  // already at the top
  EXPECT_EQ(list.SelectedItem(), 0);
  list.Update(Pressed({Key::Enter}));
  list.Update(Pressed({Key::Escape}));
  // Escape reports an empty string, which is how the callback tells a cancel from a choice.
  EXPECT_EQ(chosen, (std::vector<std::string>{"A", ""}));
}

TEST(ListBox, AClickOrATouchChoosesTheRowUnderIt) {
  const data::Font font = TinyFont();
  std::vector<std::string> chosen;
  ListBox list(10, 20, 4, 3, {"A", "B", "C"}, font,
               [&](const std::string& item) { chosen.push_back(item); });
  Input click;
  // Rows are 8 pixels high from y = 20, so y = 29 falls in row (29 - 20) / 8 = 1, item B.
  click.Apply(platform::CursorEvent{{12, 29}});
  click.Apply(platform::MouseButtonEvent{true});
  click.Tick();
  list.Update(click);
  click.Tick();  // held for a second tick: no second choice
  list.Update(click);
  Input touch;
  touch.Apply(platform::TouchEvent{7, {40, 36}, true});
  // Both touches are on the list, whose last column is x = 10 + 4 x 8 - 1 = 41, yet one update
  // makes one choice, here C.
  touch.Apply(platform::TouchEvent{8, {41, 20}, true});
  touch.Tick();
  list.Update(touch);
  Input miss;
  miss.Apply(platform::CursorEvent{{9, 20}});
  miss.Apply(platform::MouseButtonEvent{true});
  miss.Tick();
  list.Update(miss);
  EXPECT_EQ(chosen, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(list.SelectedItem(), 2);
  EXPECT_EQ(Inverted(list.Row(2)), "####");
  EXPECT_EQ(Inverted(list.Row(1)), "....");
}

// The order menu opens under a button held on: the row it points at is highlighted, and the
// row where it is let go is chosen; let go off the rows, nothing is.
TEST(ListBox, AHeldButtonHighlightsTheRowItPointsAtAndChoosesWhereLetGo) {
  const data::Font font = TinyFont();
  std::vector<std::string> chosen;
  ListBox list(10, 20, 4, 3, {"A", "B", "C"}, font,
               [&](const std::string& item) { chosen.push_back(item); });
  Input held;
  held.Apply(platform::MouseButtonEvent{true});
  held.Tick();  // pressed before the list opened
  // (37 - 20) / 8 gives row 2.
  held.Apply(platform::CursorEvent{{12, 37}});
  held.Tick();
  list.Update(held);
  EXPECT_EQ(list.SelectedItem(), 2);
  EXPECT_EQ(Inverted(list.Row(2)), "####");
  EXPECT_EQ(Inverted(list.Row(0)), "....");
  held.Apply(platform::CursorEvent{{90, 90}});  // off the rows: the highlight stays
  held.Tick();
  list.Update(held);
  EXPECT_EQ(list.SelectedItem(), 2);
  held.Apply(platform::MouseButtonEvent{false});
  held.Tick();
  list.Update(held);
  EXPECT_TRUE(chosen.empty());
  held.Apply(platform::CursorEvent{{12, 29}});
  held.Apply(platform::MouseButtonEvent{true});
  held.Tick();
  // The second tick ages the press, so the list sees a held button; a fresh press would choose at
  // once, as in the click test above.
  held.Tick();
  list.Update(held);
  EXPECT_EQ(list.SelectedItem(), 1);
  held.Apply(platform::MouseButtonEvent{false});
  held.Tick();
  list.Update(held);
  EXPECT_EQ(chosen, (std::vector<std::string>{"B"}));
}

TEST(InputBox, EditsUpperCaseLettersAndDashesWithAnInvertedCursor) {
  const data::Font font = TinyFont();
  std::vector<std::string> entered;
  InputBox box(0, 0, 3, font, [&](const std::string& text) { entered.push_back(text); });
  // One cell more than the three letters allowed, so the cursor has a place after the last.
  EXPECT_EQ(box.GetLabel().CellCount(), 4);
  EXPECT_EQ(Inverted(box.GetLabel()), "....");
  box.Update(Pressed({Key::Home}));  // no text, but the cursor appears
  EXPECT_EQ(Inverted(box.GetLabel()), "#...");
  box.Update(Pressed({Key::Z, Key::B}));  // the first letter in alphabetical order
  box.Update(Pressed({Key::Minus}));
  // Digits and spaces are not accepted and leave the text as it is.
  box.Update(Pressed({Key::Digit1}));
  box.Update(Pressed({Key::Space}));
  EXPECT_EQ(box.Text(), "B-");
  box.Update(Pressed({Key::ArrowLeft}));
  // Typing inserts at the cursor and moves it on: C goes in before the dash.
  box.Update(Pressed({Key::C}));
  EXPECT_EQ(box.Text(), "BC-");
  EXPECT_EQ(Inverted(box.GetLabel()), "..#.");
  box.Update(Pressed({Key::D}));  // full
  EXPECT_EQ(box.Text(), "BC-");
  box.Update(Pressed({Key::Backspace}));
  EXPECT_EQ(box.Text(), "B-");
  // Backspace took the C before the cursor; Delete takes the dash under it.
  box.Update(Pressed({Key::Delete}));
  EXPECT_EQ(box.Text(), "B");
  EXPECT_EQ(Text(box.GetLabel()), "B   ");
  box.Update(Pressed({Key::Enter}));
  box.Update(Pressed({Key::Escape}));
  EXPECT_EQ(entered, (std::vector<std::string>{"B", ""}));
}

// The pad spells a name in the cursor's cell: up and down step through A-Z and "-".
TEST(InputBox, ThePadChangesTheLetterInTheCursorsCell) {
  using platform::PadControl;
  const data::Font font = TinyFont();
  std::vector<std::string> entered;
  InputBox box(0, 0, 2, font, [&](const std::string& text) { entered.push_back(text); });
  // A new Input for each call makes every control a fresh press, never a held one.
  const auto pad = [&](PadControl control) {
    Input input;
    input.Apply(platform::PadEvent{control, true});
    input.Tick();
    box.Update(input);
  };
  // The steps build on each other: each row gives the text and cursor expected after all presses
  // so far, so rows can't be reordered alone.
  const struct {
    PadControl control;
    const char* text;
    const char* inverted;
  } steps[] = {
      {PadControl::Down, "-", "#.."},  // a new letter, backwards from the end: the dash
      {PadControl::Up, "A", "#.."},    // after the dash comes A again
      {PadControl::Up, "B", "#.."},    {PadControl::Right, "B", ".#."},  // on to the next cell
      {PadControl::Up, "BA", ".#."},   {PadControl::Right, "BA", "..#"},
      {PadControl::Up, "BA", "..#"},  // full: no third letter
      {PadControl::Left, "BA", ".#."}, {PadControl::Down, "B-", ".#."},
      {PadControl::X, "-", "#.."},  // deletes the letter before the cursor
  };
  for (const auto& step : steps) {
    pad(step.control);
    EXPECT_EQ(box.Text(), step.text) << platform::PadControlName(step.control);
    EXPECT_EQ(Inverted(box.GetLabel()), step.inverted) << platform::PadControlName(step.control);
  }
  pad(PadControl::A);
  pad(PadControl::B);
  // The same pair that Enter and Escape deliver: the text as it stands, then an empty string.
  EXPECT_EQ(entered, (std::vector<std::string>{"-", ""}));
}

TEST(Button, TheMouseActsOnReleaseATouchOnContact) {
  const data::Font font = TinyFont();
  // The fraction of 10.7 is dropped, so the button covers x 10 to 25, and the press at x = 10 is
  // inside.
  const Button button("OK", 10.7, 20, 16, 8, font);
  Input mouse;
  mouse.Apply(platform::CursorEvent{{10, 27}});
  mouse.Apply(platform::MouseButtonEvent{true});
  mouse.Tick();
  EXPECT_FALSE(button.Update(mouse));  // pressed
  mouse.Apply(platform::MouseButtonEvent{false});
  mouse.Tick();
  EXPECT_TRUE(button.Update(mouse));  // released inside
  Input outside;
  outside.Apply(platform::CursorEvent{{26, 27}});
  outside.Apply(platform::MouseButtonEvent{true});
  outside.Apply(platform::MouseButtonEvent{false});
  outside.Tick();
  // Press and release came in together, and the release shows only in the second tick; with one
  // tick the check would pass without testing the position.
  outside.Tick();
  EXPECT_FALSE(button.Update(outside));
  Input touch;
  touch.Apply(platform::TouchEvent{1, {25, 20}, true});
  touch.Tick();
  EXPECT_TRUE(button.Update(touch));
}

TEST(Rectangle, TakesItsColourAtTheNextDraw) {
  Rectangle rect(2, 3, 4, 5);
  platform::Image screen(10, 10);
  rect.Draw(screen);
  EXPECT_EQ(screen.At(2, 3), data::PaletteColor(0));
  rect.SetColor(0x46);
  // SetColor paints nothing itself, so the old colour stays on the screen until Draw.
  EXPECT_EQ(screen.At(5, 7), data::PaletteColor(0));
  rect.Draw(screen);
  // (5, 7) is the last pixel inside: 2 + 4 - 1 across and 3 + 5 - 1 down.
  EXPECT_EQ(screen.At(5, 7), data::PaletteColor(0x46));
  EXPECT_EQ(screen.At(6, 7), Color{});
}

}  // namespace
}  // namespace halvorn::ui
