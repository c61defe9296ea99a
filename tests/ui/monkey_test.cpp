// Random keys, clicks and touches fed to the whole game on each open disk, tick after tick,
// through every screen and dialog, starting again after the final result or a quit: nothing
// may crash, no error may end the loop (a quit may), and the running game's rules must hold.
// Between the random stretches the monkey steers the game on towards its end.
// HALVORN_MONKEY_TICKS sets the ticks per disk (a short run by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/invariants.h"
#include "support/headless_script.h"
#include "support/scoped_home.h"
#include "ui/main_screen/main_screen.h"

namespace halvorn::ui {
namespace {

using platform::InputEvent;
using platform::Key;

int TicksPerDisk() {
  const char* ticks = std::getenv("HALVORN_MONKEY_TICKS");
  return ticks != nullptr ? std::atoi(ticks) : 6'000;
}

// The events of one tick: now and then a key tap (keys that pick and confirm more often, so
// that the monkey gets past the menus), a click, a held button, a touch, or a pad's control
// going down or up.
std::vector<InputEvent> RandomEvents(std::mt19937& random) {
  std::vector<InputEvent> events;
  auto chance = [&](int percent) { return std::uniform_int_distribution(0, 99)(random) < percent; };
  auto point = [&] {
    return platform::Point{std::uniform_int_distribution(0, 335)(random),
                           std::uniform_int_distribution(0, 239)(random)};
  };
  if (chance(8)) {
    static constexpr Key kFavourites[] = {Key::Digit1, Key::Digit2, Key::Enter,
                                          Key::F12,    Key::Escape, Key::T};
    const Key key =
        chance(40)
            ? kFavourites[std::uniform_int_distribution(0, 5)(random)]
            : static_cast<Key>(std::uniform_int_distribution(0, platform::kKeyCount - 1)(random));
    for (InputEvent event : testing::Tap(key)) events.push_back(event);
  }
  if (chance(1)) {
    const bool shifted = chance(50);
    if (shifted) events.push_back(platform::KeyEvent{Key::ShiftLeft, true});
    for (InputEvent event : testing::Tap(Key::Slash)) events.push_back(event);
    if (shifted) events.push_back(platform::KeyEvent{Key::ShiftLeft, false});
  }
  if (chance(2)) events.push_back(platform::CursorEvent{point()});
  if (chance(2)) events.push_back(platform::MouseButtonEvent{chance(50)});
  if (chance(1)) {
    events.push_back(
        platform::TouchEvent{std::uniform_int_distribution(1, 3)(random), point(), chance(70)});
  }
  if (chance(3)) {
    const auto control = static_cast<platform::PadControl>(
        std::uniform_int_distribution(0, platform::kPadControlCount - 1)(random));
    events.push_back(platform::PadEvent{control, chance(60)});
  }
  return events;
}

// The keys of one tick that take a game on to its end: out of any dialog or view, units shown,
// unfrozen, in turbo, and '?' once it is over (Enter then starts the next game).
std::vector<InputEvent> Steering(const Game& game, int tick) {
  if (tick % 4 != 0) return {};  // a tick for every release
  const auto* screen = dynamic_cast<const MainScreen*>(game.Screen());
  if (screen == nullptr) return testing::Tap(tick % 8 == 0 ? Key::Enter : Key::Digit1);
  if (screen->HasInputBox() || screen->HasListBox()) return testing::Tap(Key::Escape);
  if (screen->HasFlashback()) return testing::Tap(Key::F4);
  if (screen->HasOverviewMap()) return testing::Tap(Key::Space);
  if (screen->AreUnitsHidden()) return testing::Tap(Key::T);
  if (screen->IsFrozen()) return testing::Tap(Key::F);
  if (!screen->IsTurbo()) return testing::Tap(Key::F12);
  if (screen->IsGameOver()) return testing::Tap({Key::ShiftLeft, Key::Slash});
  return {};
}

TEST(Monkey, RandomInputThroughEveryScreen) {
  const int ticks = TicksPerDisk();
  for (data::Game disk : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << "game " << disk);
    testing::ScopedHome home;
    testing::MemoryDisk files = testing::OpenDisk(disk);
    // The disk's map as loaded, for the size the units must stay within.
    const auto gameData = data::LoadGameData(files);
    ASSERT_TRUE(gameData);
    std::mt19937 random(static_cast<unsigned>(disk) + 1);
    int games = 0, quits = 0, mainScreenTicks = 0;
    testing::HomeSaves saves;
    auto game = std::make_unique<Game>(files, 9, testing::Headless(saves));
    auto loop = std::make_unique<platform::HeadlessLoop>(*game);
    const MainScreen* checked = nullptr;
    std::optional<sim::Score> before;
    bool dialogWasOpen = false;
    for (int tick = 0; tick < ticks; ++tick) {
      // Stretches of random input, and stretches that steer the game on to its end.
      const bool steering = tick / 2'000 % 2 == 1;
      auto stepped = loop->Step(steering ? Steering(*game, tick) : RandomEvents(random));
      ASSERT_TRUE(stepped) << "tick " << tick << ": " << stepped.error().message;
      if (*stepped == platform::Flow::Quit) {
        ++quits;
        loop.reset();
        game = std::make_unique<Game>(files, static_cast<uint64_t>(tick), testing::Headless(saves));
        loop = std::make_unique<platform::HeadlessLoop>(*game);
        checked = nullptr;
        continue;
      }
      const auto* screen = dynamic_cast<const MainScreen*>(game->Screen());
      if (screen == nullptr) continue;
      ++mainScreenTicks;
      const game::GameState& state = screen->State();
      // A new game, or a dialog that may have loaded a save, sets a new baseline for the losses.
      if (screen != checked || dialogWasOpen) {
        if (screen != checked) ++games;
        checked = screen;
        before = state.Score();
      }
      dialogWasOpen = screen->HasInputBox() || screen->HasListBox();
      const auto broken = game::BrokenInvariant(state, *gameData->Map, *before);
      ASSERT_FALSE(broken) << "tick " << tick << ": " << *broken;
      before = state.Score();
    }
    std::cout << "game " << disk << ": " << ticks << " ticks, " << mainScreenTicks
              << " on the main screen, " << games << " games, " << quits << " quits\n";
    EXPECT_GT(mainScreenTicks, 0);
  }
}

}  // namespace
}  // namespace halvorn::ui
