// config.ini's key_hold_ms: a potion key stays down that long, released by
// a timer while everything else goes on.
#include <gtest/gtest.h>

#include "scenario/over_game.h"

namespace bk::test {
namespace {

// CP and HP on, both strips over the game, both drained at 9001: the potion
// timers (started by the 9000 sampling tick) press both at 9600.
std::string two_channels(const std::string& options, int cp_int = 300, int hp_int = 300) {
  return "[cp_hp_mp]\ncp_on=true\nhp_on=true\nmp_on=false\n[interval]\ncp_int=" +
         std::to_string(cp_int) + "\nhp_int=" + std::to_string(hp_int) +
         "\nmp_int=1000\n[colors]\ncp_color=" + colour_text(kFull) +
         "\nhp_color=" + colour_text(kFull) +
         "\n[coordinate_system]\ncp_lvl=80\ncp_top=200\ncp_left=100\n"
         "hp_lvl=80\nhp_top=100\nhp_left=100\n" +
         options;
}

struct Key {
  std::int64_t time;
  unsigned vk;
  bool up;
  friend bool operator==(const Key&, const Key&) = default;
};

std::vector<Key> keys(const OverGame& g) {
  std::vector<Key> out;
  for (const auto& e : g.h.desk.key_events()) {
    EXPECT_EQ(e.focus, g.game);
    out.push_back({e.time - g.h.desk.time_at(0), e.vk, e.up});
  }
  return out;
}

void drain_both(OverGame& g) {
  for (const int i : {kCP, kHP}) {
    const Point s = g.h.p.monitor->channel(i).bar.sample_point();
    g.h.desk.fill_desktop(s.x, s.y, 1, 1, kDrained);
  }
}

TEST(KeyHold, AKeyGoesUpAfterTheHoldWithOtherPressesInBetween) {
  OverGame g(two_channels("[options]\nkey_hold_ms=30\n", 300, 200));
  g.at(9001);
  drain_both(g);
  g.at(9999);
  // HP's timer ticks every 200 ms (9200 stale, then 9600 with the reading of
  // 9500), CP's every 300 ms (9300 stale, 9600, 9900).
  const std::vector<Key> expected = {
      {9600, kVkF10, false}, {9600, kVkF11, false}, {9630, kVkF10, true},  {9630, kVkF11, true},
      {9800, kVkF11, false}, {9830, kVkF11, true},  {9900, kVkF10, false}, {9930, kVkF10, true},
  };
  EXPECT_EQ(keys(g), expected);
}

TEST(KeyHold, WithoutAHoldTheKeyGoesUpAtOnce) {
  for (const char* options : {"", "[options]\nkey_hold_ms=0\n", "[options]\nkey_hold_ms=-5\n"}) {
    SCOPED_TRACE(options);
    OverGame g(two_channels(options));
    g.at(9001);
    drain_both(g);
    g.at(9700);
    const std::vector<Key> expected = {
        {9600, kVkF10, false}, {9600, kVkF10, true}, {9600, kVkF11, false}, {9600, kVkF11, true}};
    EXPECT_EQ(keys(g), expected);
  }
}

// A potion period shorter than the hold (a profile may hold any period): the
// key goes up before it goes down again, never two downs in a row.
TEST(KeyHold, APressWhileTheKeyIsStillDownReleasesItFirst) {
  OverGame g(two_channels("[options]\nkey_hold_ms=100\n", 0, 60));
  g.at(9001);
  drain_both(g);
  g.at(9700);
  const std::vector<Key> got = keys(g);
  ASSERT_GE(got.size(), 4u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].vk, kVkF11);
    EXPECT_EQ(got[i].up, i % 2 == 1) << "event " << i << " at " << got[i].time;
  }
  EXPECT_EQ(got[0].time, 9540);  // the first tick after the 9500 reading
  EXPECT_EQ(got[1].time, 9600);  // up at the next press, not after 100 ms
}

}  // namespace
}  // namespace bk::test
