#pragma once

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "data/map.h"
#include "game/game_state.h"
#include "game/invariants.h"
#include "sim/fiber_message_sync.h"

namespace halvorn::fuzz {

// How many messages a harness lets a game run: a few hundred unit updates, enough for moves,
// contacts and combat, while an input still takes well under a second.
inline constexpr int kMessagesPlayed = 300;

// Starts the game's simulation on `sync` and takes its messages, answering each at once, until
// the game is over or `limit` messages have come; after every message the game's invariants
// must hold on `map`. A broken invariant ends the run (the fuzzer takes the abort for a crash
// and keeps the input). The rendezvous is closed and the task ended before this returns.
inline void PlayChecked(game::GameState& game, sim::FiberMessageSync& sync, const data::Map& map,
                        int limit = kMessagesPlayed) {
  sim::Score checked = game.Score();
  game.Start();
  int taken = 0;
  for (auto message = sync.GetUpdate(); message; message = sync.GetUpdate()) {
    if (auto broken = game::BrokenInvariant(game, map, checked)) {
      std::fprintf(stderr, "invariant broken after message %d: %s\n", taken + 1, broken->c_str());
      std::abort();
    }
    checked = game.Score();
    if (std::holds_alternative<sim::GameOver>(*message) || ++taken >= limit) break;
  }
  sync.Close();
  sync.Join();
}

}  // namespace halvorn::fuzz
