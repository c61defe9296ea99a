/*
 * Checks message texts and icons, the exchange between a simulation thread and its consumer
 * through MessageSync, and a Channel polled without blocking. In the exchange tests the simulation
 * waits for the start and then sends updates, each send returning whether to go on. The test
 * thread takes them with GetUpdate and ends the exchange with Stop or Close. What the simulation
 * thread records is read only after join, so it needs no lock.
 */
#include "sim/message_sync.h"

#include <gtest/gtest.h>

#include <thread>

namespace halvorn::sim {
namespace {

TEST(Messages, TextsAndIcons) {
  WeAreAttacking attack;
  // Formation is an index into formationNames, so 1 gives LINE in the expected text.
  attack.enemy.Formation = 1;
  attack.formationNames = {"MARCH", "LINE"};
  for (auto [outcome, losses] :
       {std::pair{0, "HEAVY"}, {11, "MODERATE"}, {32, "LIGHT"}, {128, "VERY LIGHT"}}) {
    attack.outcome = outcome;
    EXPECT_EQ(String(attack), std::string("WE ARE ATTACKING.\nENEMY IS IN LINE FORMATION.\n") +
                                  "OUR LOSSES ARE " + losses + ".");
  }
  EXPECT_EQ(Icon(attack), 9);
  attack.enemy.Index = 7;
  EXPECT_EQ(Unit(MessageFromUnit(EnemyMessage(attack))).Index, 7);

  data::City city;
  city.Name = "PORT ARDEN";
  EXPECT_EQ(String(WeHaveCaptured{{}, city}), "WE HAVE CAPTURED PORT ARDEN");
  EXPECT_EQ(Icon(WeHaveReachedOurObjective{}), 15);
  EXPECT_EQ(Icon(WeHaveExhaustedSupplies{}), 8);
}

// The simulation side of a few exchanges: start signal, two messages (the second a none),
// and a stop answer that ends it.
TEST(MessageSync, MessagesAndAnswersAlternate) {
  MessageSync sync;
  std::vector<bool> answers;
  std::thread simulation([&] {
    if (!sync.Wait()) return;
    answers.push_back(sync.SendUpdate(Initialized{}));
    answers.push_back(sync.SendUpdate(std::monostate{}));
    answers.push_back(sync.SendUpdate(GameOver{}));
  });
  auto first = sync.GetUpdate();
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::holds_alternative<Initialized>(*first));
  auto second = sync.GetUpdate();
  // A none message still arrives as an engaged optional; an empty optional is what a closed sync
  // gives.
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*second));
  auto third = sync.GetUpdate();
  ASSERT_TRUE(third);
  EXPECT_TRUE(std::holds_alternative<GameOver>(*third));
  // Stop must come before join: it answers the third send, which would otherwise keep the
  // simulation thread waiting.
  sync.Stop();
  simulation.join();
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
}

TEST(MessageSync, ClosingReleasesEveryWaitingParty) {
  MessageSync sync;
  // Starts true so that the false expected below can only come from SendUpdate.
  bool sent = true;
  std::thread simulation([&] {
    sync.Wait();
    sent = sync.SendUpdate(TimeChanged{});  // the interface never takes it
  });
  ASSERT_TRUE(sync.GetUpdate());  // releases the start, takes TimeChanged
  sync.Close();
  simulation.join();
  EXPECT_FALSE(sent);
  // Once closed, both calls must fail at once; if either waited, the test would hang, as no other
  // thread is left.
  EXPECT_FALSE(sync.GetUpdate());
  EXPECT_FALSE(sync.SendUpdate(TimeChanged{}));
}

TEST(Channel, TryReceiveNeverBlocks) {
  Channel<int> channel;
  EXPECT_FALSE(channel.TryReceive());
  std::thread sender([&] { channel.Send(5); });
  std::optional<int> got;
  while (!(got = channel.TryReceive())) std::this_thread::yield();
  sender.join();
  EXPECT_EQ(got, 5);
}

}  // namespace
}  // namespace halvorn::sim
