// Wheel spins: the payment and the pending prize in one write, the grant and its clearing in another.
#include "tests/game/progress/economy_fixture.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using vx::SpinPayment;
using vx::WheelPrize;

// Follows a wheel prize from payment to grant. Paying stores the prize under the pending key;
// granting hands it out and clears that key, so a run that ends in between loses nothing and a
// second grant finds nothing. Both paying again and start() settle a prize that is still pending.
class WheelSpins : public EconomyFixture {};

TEST_F(WheelSpins, the_free_spin_then_gold_pay_for_spins_and_each_keeps_its_prize_pending_in_the_same_write) {
  put("gold", 130);
  put("gems", 0);
  const WheelPrize gems{"gems", 12, ""};
  EXPECT_EQ(game.pay_wheel_spin(gems, 120), SpinPayment::FREE);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(reloaded()[std::string(vx::GameManager::WHEEL_PENDING_KEY)], gems.to_json());
  EXPECT_FALSE(game.can_free_spin());
  EXPECT_EQ(game.gold(), 130);

  ASSERT_EQ(game.grant_pending_wheel_prize(), gems);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(game.gems(), 12);
  EXPECT_FALSE(game.pending_wheel_prize());
  EXPECT_FALSE(game.grant_pending_wheel_prize());  // granted once only
  EXPECT_EQ(writes, 2);

  reset_counts();
  EXPECT_EQ(game.pay_wheel_spin({"gold", 75, ""}, 120), SpinPayment::GOLD);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(currencies, 1);
  const nlohmann::json file = reloaded();
  // The second spin costs 120 of the 130 gold and leaves 10. Its prize of 75 is only pending and
  // must not be in the balance yet.
  EXPECT_EQ(file["gold"], 10);
  EXPECT_EQ(file[std::string(vx::GameManager::WHEEL_PENDING_KEY)]["amount"], 75);

  // Short of the price: nothing paid, nothing pending changed.
  reset_counts();
  // The pending 75 is granted before the price is checked, giving 10 + 75 = 85. That is still
  // below 120, so the spin is refused and its own prize is not stored.
  EXPECT_FALSE(game.pay_wheel_spin({"gems", 4, ""}, 120));
  EXPECT_EQ(game.gold(), 85);  // the earlier prize was granted first
  EXPECT_FALSE(game.pending_wheel_prize());
}

TEST_F(WheelSpins, each_kind_of_prize_reaches_its_own_key_and_signal) {
  struct Case {
    WheelPrize prize;
    const char* key;
    nlohmann::json value;
    int* signal;
  };
  const Case cases[] = {
      {{"gold", 160, ""}, "gold", 160, &currencies},
      {{"gems", 4, ""}, "gems", 4, &currencies},
      {{"booster", 1, "shuffle"}, "boosters", nlohmann::json{{"shuffle", 1}}, &boosters},  // merged with defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prize.kind);
    put("gold", 0);
    put("gems", 0);
    put("boosters", nlohmann::json::object());
    put(vx::GameManager::WHEEL_PENDING_KEY, c.prize.to_json());
    ASSERT_TRUE(game.grant_pending_wheel_prize());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(*c.signal, 1);
    EXPECT_EQ(stored(c.key), c.value);
    // Reloading fills in the default booster kinds, so the whole object would not equal the one
    // stored; only the granted kind is compared.
    if (c.prize.kind == "booster") EXPECT_EQ(reloaded()["boosters"]["shuffle"], 1);
    else EXPECT_EQ(reloaded()[c.key], c.value);
  }
  put(vx::GameManager::WHEEL_PENDING_KEY, WheelPrize{"chest", 1, "rare"}.to_json());
  ASSERT_TRUE(game.grant_pending_wheel_prize());
  ASSERT_EQ(game.chests().size(), 1u);
  EXPECT_EQ(game.chests()[0].type, "rare");
  EXPECT_EQ(chests, 1);
}

TEST_F(WheelSpins, a_prize_left_pending_by_an_ended_run_is_granted_at_the_next_start_and_junk_is_dropped) {
  put("gold", 5);
  put(vx::GameManager::WHEEL_PENDING_KEY, WheelPrize{"gold", 75, ""}.to_json());
  game.start();
  EXPECT_EQ(game.gold(), 80);
  EXPECT_FALSE(game.pending_wheel_prize());

  // An unknown kind grants nothing, but its key is still removed, which costs the one write.
  // Otherwise the junk would be met again at the next start.
  put(vx::GameManager::WHEEL_PENDING_KEY, nlohmann::json{{"kind", "castle"}, {"amount", 1}});
  EXPECT_FALSE(game.grant_pending_wheel_prize());
  EXPECT_EQ(writes, 1);  // dropped
  EXPECT_FALSE(game.grant_pending_wheel_prize());
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace vxtest
