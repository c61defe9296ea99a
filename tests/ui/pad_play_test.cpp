// A whole game played with the gamepad alone, on an open disk: the scenario and variant lists,
// the options, an order and its objective from the order menu, reports, a save with a name
// spelled on the pad and its load, the flashback and the overview, the pad going away while a
// direction is held and coming back, turbo to the end, the final result and a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pad_reader.h"
#include "support/golden_frame.h"
#include "support/headless_script.h"
#include "support/main_screen_world.h"
#include "ui/intro/option_selection.h"

namespace halvorn::ui {
namespace {

using data::kSide0;
using platform::HeadlessLoop;
using platform::PadControl;
using platform::PadEvent;
using testing::kInk;
using testing::kLightGrey;
using testing::MainScreenOf;
using testing::StepUntilPixel;
using testing::Ticks;

const Color kHighlight = data::PaletteColor(data::kColorOptionsCursor);

// Taps each control (down and up between two ticks) and gives the screen the tick after it.
::testing::AssertionResult Pad(HeadlessLoop& loop, std::initializer_list<PadControl> controls,
                               int times = 1) {
  for (int i = 0; i < times; ++i) {
    for (PadControl control : controls) {
      const std::vector<platform::InputEvent> tap = {PadEvent{control, true},
                                                     PadEvent{control, false}};
      for (const auto& events : {tap, std::vector<platform::InputEvent>{}}) {
        if (auto stepped = loop.Step(events); !stepped) {
          return ::testing::AssertionFailure() << stepped.error().message;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Row(const Game& game, int row) {
  return testing::Text(MainScreenOf(game)->Messages().Row(row));
}

// Taps d-pad directions until the map cursor stands on the tile.
::testing::AssertionResult MoveCursorTo(HeadlessLoop& loop, const Game& game,
                                        data::MapCoords target) {
  const data::MapCoords from = MainScreenOf(game)->View().GetCursorPosition();
  const int64_t dx = target.X - from.X;
  const int64_t dy = target.Y - from.Y;
  if (!Pad(loop, {dy > 0 ? PadControl::Down : PadControl::Up}, static_cast<int>(std::abs(dy))) ||
      !Pad(loop, {dx > 0 ? PadControl::Right : PadControl::Left}, static_cast<int>(std::abs(dx)))) {
    return ::testing::AssertionFailure() << "a step failed";
  }
  const data::MapCoords at = MainScreenOf(game)->View().GetCursorPosition();
  if (at == target) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the cursor stands at " << at.X << "," << at.Y;
}

TEST(PadPlay, AWholeGameWithThePadAlone) {
  testing::HeadlessGame run(0, 5);
  const Game& game = run.game;
  HeadlessLoop& loop = run.loop;

  // The scenario list shows the highlight from the pad's first press, on the first entry.
  ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));
  EXPECT_EQ(loop.Screen().At(10, 50), kLightGrey);
  ASSERT_TRUE(Pad(loop, {PadControl::Down}));
  EXPECT_EQ(loop.Screen().At(10, 50), kHighlight);
  ASSERT_TRUE(Pad(loop, {PadControl::Down}));
  EXPECT_EQ(loop.Screen().At(10, 50), kLightGrey);
  EXPECT_EQ(loop.Screen().At(10, 58), kHighlight);
  EXPECT_TRUE(testing::MatchesGolden(loop.Screen(), "scenario_selection_pad"));
  ASSERT_TRUE(Pad(loop, {PadControl::Up, PadControl::A}));
  ASSERT_TRUE(StepUntilPixel(loop, 16, 32, kInk));  // the variant list
  ASSERT_TRUE(Pad(loop, {PadControl::A, PadControl::A}));

  // The options: down to the unit display, changed, and the game started.
  const auto* options = dynamic_cast<const OptionSelection*>(game.Screen());
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(Pad(loop, {PadControl::Down}, 3));
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  EXPECT_EQ(options->CursorRow(), 3);
  EXPECT_EQ(options->Options().UnitDisplay.value, 1);
  ASSERT_TRUE(Pad(loop, {PadControl::Start}));
  ASSERT_NE(MainScreenOf(game), nullptr);
  ASSERT_TRUE(Ticks(loop, 400));
  ASSERT_TRUE(Pad(loop, {PadControl::Start}));
  ASSERT_TRUE(MainScreenOf(game)->IsFrozen());

  // A unit of the player's on show: A opens the menu on it, A takes MOVE, and A after two steps
  // to the left makes the cursor's tile its objective.
  const data::Units& units = MainScreenOf(game)->State().Units();
  const auto& side0 = units[kSide0];
  const auto shown = std::ranges::find_if(side0, [&](const data::Unit& unit) {
    const data::MapCoords at = data::ToMapCoords(unit.XY);
    return unit.IsInGame && MainScreenOf(game)->View().AreMapCoordsVisible({at.X - 2, at.Y});
  });
  ASSERT_NE(shown, side0.end());
  const size_t index = static_cast<size_t>(shown - side0.begin());
  ASSERT_TRUE(MoveCursorTo(loop, game, data::ToMapCoords(shown->XY)));
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  ASSERT_TRUE(MainScreenOf(game)->HasListBox());
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  EXPECT_FALSE(MainScreenOf(game)->HasListBox());
  EXPECT_EQ(units[kSide0][index].Order, data::OrderType::Move);
  ASSERT_TRUE(Pad(loop, {PadControl::Left}, 2));
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  EXPECT_EQ(units[kSide0][index].Objective,
            data::ToUnitCoords(MainScreenOf(game)->View().GetCursorPosition()));
  EXPECT_EQ(Row(game, 1).substr(0, 17), "  OBJECTIVE HERE.");

  // X reports on the unit under the cursor, B clears the report.
  ASSERT_TRUE(MoveCursorTo(loop, game, data::ToMapCoords(units[kSide0][index].XY)));
  ASSERT_TRUE(Pad(loop, {PadControl::X}));
  EXPECT_EQ(Row(game, 0).substr(0, 6), "  WHO ");
  ASSERT_TRUE(Pad(loop, {PadControl::B}));
  EXPECT_EQ(Row(game, 0).find_first_not_of(' '), std::string::npos);

  // A save named PAD, spelled letter by letter.
  ASSERT_TRUE(Pad(loop, {PadControl::LeftThumb}));
  ASSERT_TRUE(MainScreenOf(game)->HasInputBox());
  ASSERT_TRUE(Pad(loop, {PadControl::Up}, 16));
  ASSERT_TRUE(Pad(loop, {PadControl::Right, PadControl::Up, PadControl::Right}));
  ASSERT_TRUE(Pad(loop, {PadControl::Down}, 24));  // from "-" backwards to D
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  EXPECT_FALSE(MainScreenOf(game)->HasInputBox());
  EXPECT_EQ(Row(game, 4).substr(0, 11), "  COMPLETED");
  ASSERT_TRUE(std::filesystem::exists(run.home.Saves() / "PAD.sav"));

  // Its load, from the list of saves by name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(run.home.Saves())) {
    names.push_back(entry.path().stem().string());
  }
  std::ranges::sort(names);
  const auto pad = std::ranges::find(names, "PAD") - names.begin();
  ASSERT_TRUE(Pad(loop, {PadControl::RightThumb}));
  ASSERT_TRUE(MainScreenOf(game)->HasListBox());
  ASSERT_TRUE(Pad(loop, {PadControl::Down}, static_cast<int>(pad)));
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  EXPECT_EQ(Row(game, 3).substr(0, 11), "  COMPLETED");
  EXPECT_TRUE(MainScreenOf(game)->AreUnitsHidden());
  ASSERT_TRUE(Pad(loop, {PadControl::A}));  // the units back, as T does
  EXPECT_FALSE(MainScreenOf(game)->AreUnitsHidden());

  // The flashback a day on and back; the overview and back.
  ASSERT_TRUE(Pad(loop, {PadControl::LeftTrigger}));
  ASSERT_TRUE(MainScreenOf(game)->HasFlashback());
  ASSERT_TRUE(Pad(loop, {PadControl::Right, PadControl::B}));
  EXPECT_FALSE(MainScreenOf(game)->HasFlashback());
  ASSERT_TRUE(Pad(loop, {PadControl::Back}));
  ASSERT_TRUE(MainScreenOf(game)->HasOverviewMap());
  ASSERT_TRUE(Pad(loop, {PadControl::B}));
  EXPECT_FALSE(MainScreenOf(game)->HasOverviewMap());
  EXPECT_FALSE(MainScreenOf(game)->AreUnitsHidden());

  // The pad goes while it holds a direction: the cursor stops; back, it moves the cursor again.
  ASSERT_TRUE(MoveCursorTo(loop, game, data::ToMapCoords(units[kSide0][index].XY)));
  platform::PadReader reader;
  platform::PadState right;
  right.buttons[12] = true;
  ASSERT_TRUE(Ticks(loop, 20, reader.Read(right)));  // one step, and one more at tick 13
  ASSERT_TRUE(Ticks(loop, 1, reader.Read(std::nullopt)));
  const data::MapCoords stopped = MainScreenOf(game)->View().GetCursorPosition();
  EXPECT_NE(stopped, data::ToMapCoords(units[kSide0][index].XY));
  ASSERT_TRUE(Ticks(loop, 40));
  EXPECT_EQ(MainScreenOf(game)->View().GetCursorPosition(), stopped);
  platform::PadState down;
  down.buttons[13] = true;
  ASSERT_TRUE(Ticks(loop, 2, reader.Read(down)));
  ASSERT_TRUE(Ticks(loop, 2, reader.Read(platform::PadState{})));
  EXPECT_EQ(MainScreenOf(game)->View().GetCursorPosition(),
            (data::MapCoords{stopped.X, stopped.Y + 1}));

  // Turbo to the end, Y for the final result, A for a new game.
  ASSERT_TRUE(Pad(loop, {PadControl::Start, PadControl::RightTrigger}));
  EXPECT_FALSE(MainScreenOf(game)->IsFrozen());
  EXPECT_TRUE(MainScreenOf(game)->IsTurbo());
  for (int tick = 0; tick < 2'000'000 && !MainScreenOf(game)->IsGameOver(); ++tick) {
    ASSERT_TRUE(loop.Update());
  }
  ASSERT_TRUE(MainScreenOf(game)->IsGameOver());
  ASSERT_TRUE(Pad(loop, {PadControl::Y}));
  ASSERT_EQ(loop.Screen().At(0, 0), kLightGrey);  // the final result
  ASSERT_TRUE(Pad(loop, {PadControl::A}));
  ASSERT_TRUE(StepUntilPixel(loop, 18, 32, kInk));  // a new game's scenario list
}

}  // namespace
}  // namespace halvorn::ui
