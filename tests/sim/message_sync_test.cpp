#include "sim/message_sync.h"

#include <gtest/gtest.h>

#include <thread>

#include "sim/fiber_message_sync.h"

namespace halvorn::sim {
namespace {

TEST(Messages, TextsAndIcons) {
  WeAreAttacking attack;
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

// Both ways of running the simulation task keep the same contract.
template <typename Sync>
class MessageSyncTest : public ::testing::Test {};
using SyncKinds = ::testing::Types<ThreadMessageSync, FiberMessageSync>;
TYPED_TEST_SUITE(MessageSyncTest, SyncKinds);

// The simulation side of a few exchanges: start signal, two messages (the second a none),
// and a stop answer that ends it.
TYPED_TEST(MessageSyncTest, MessagesAndAnswersAlternate) {
  TypeParam sync;
  std::vector<bool> answers;
  sync.Start([&] {
    if (!sync.Wait()) return;
    answers.push_back(sync.SendUpdate(Initialized{}));
    answers.push_back(sync.SendUpdate(std::monostate{}));
    answers.push_back(sync.SendUpdate(GameOver{}));
    sync.Close();
  });
  auto first = sync.GetUpdate();
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::holds_alternative<Initialized>(*first));
  auto second = sync.GetUpdate();
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*second));
  auto third = sync.GetUpdate();
  ASSERT_TRUE(third);
  EXPECT_TRUE(std::holds_alternative<GameOver>(*third));
  sync.Stop();
  sync.Close();
  sync.Join();
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(sync.GetUpdate());
}

TYPED_TEST(MessageSyncTest, ClosingReleasesEveryWaitingParty) {
  TypeParam sync;
  bool sent = true;
  sync.Start([&] {
    EXPECT_TRUE(sync.Wait());
    sent = sync.SendUpdate(TimeChanged{});  // the interface never takes it
  });
  ASSERT_TRUE(sync.GetUpdate());  // releases the start, takes TimeChanged
  sync.Close();
  sync.Join();
  EXPECT_FALSE(sent);
  EXPECT_FALSE(sync.GetUpdate());
  EXPECT_FALSE(sync.SendUpdate(TimeChanged{}));
}

// A task closed before it ever ran still runs to its end, and sees stop at once.
TYPED_TEST(MessageSyncTest, ATaskClosedBeforeItsFirstAnswerEnds) {
  TypeParam sync;
  bool ran = false, answered = true;
  sync.Start([&] {
    ran = true;
    answered = sync.Wait();
  });
  sync.Close();
  sync.Join();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(answered);
}

// A task closed in the middle of an exchange ends; once reopened, the rendezvous serves a new
// task from its start, and nothing of the old exchange reaches it.
TYPED_TEST(MessageSyncTest, AReopenedRendezvousServesANewTask) {
  TypeParam sync;
  sync.Start([&] {
    if (sync.Wait()) (void)sync.SendUpdate(TimeChanged{});  // its answer comes from the close
    sync.Close();
  });
  ASSERT_TRUE(sync.GetUpdate());  // the old task now waits for its answer
  sync.Close();
  sync.Join();
  sync.Reopen();

  bool started = false, answer = false;
  sync.Start([&] {
    started = sync.Wait();
    answer = sync.SendUpdate(Initialized{});
    sync.Close();
  });
  auto first = sync.GetUpdate();
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::holds_alternative<Initialized>(*first));
  EXPECT_FALSE(sync.GetUpdate());  // the task answered true and ended
  sync.Join();
  EXPECT_TRUE(started);
  EXPECT_TRUE(answer);
}

TEST(Channel, TryReceiveNeverBlocks) {
  Channel<int> channel;
  EXPECT_FALSE(channel.TryReceive());
  std::thread sender([&] { (void)channel.Send(5); });
  std::optional<int> got;
  while (!(got = channel.TryReceive())) std::this_thread::yield();
  sender.join();
  EXPECT_EQ(got, 5);
}

}  // namespace
}  // namespace halvorn::sim
