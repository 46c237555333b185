// GameMain left to run for half an hour of game time, as a long run (ctest label "long", outside the
// quick suite): a new player takes the road to the front and then stands at his start place while
// the battle goes on, and what it makes (shells, rockets, bullets, blasts, effects) ends, so the
// number of objects levels off.
// The frame's cost is written down beside the count, minute by minute, and never judged here.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/front_road.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int Minutes = 30;
constexpr int SettledBy = 10;      // minutes: the battle has begun and its pools are filled
constexpr int Margin = 150;        // objects over the settled count: a salvo, a dogfight, the dead
constexpr int LastMinutes = 5;     // the closing stretch whose lowest count must stay within the margin

std::map<std::string, int> CountByName(World& world) {
    std::map<std::string, int> counts;
    for (const Object* o : world.Objects()) ++counts[o->Name];
    return counts;
}

// The names whose count grew the most from one count to the next, for the failure's message.
std::string Growth(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::vector<std::pair<int, std::string>> grown;
    for (const auto& [name, count] : after) {
        const auto it = before.find(name);
        const int more = count - (it == before.end() ? 0 : it->second);
        if (more > 0) grown.push_back({more, name});
    }
    std::sort(grown.rbegin(), grown.rend());
    std::string text;
    for (std::size_t i = 0; i < grown.size() && i < 8; ++i)
        text += "  " + grown[i].second + " +" + std::to_string(grown[i].first) + "\n";
    return text;
}

} // namespace

TEST(Soak, HalfAnHourOfGameMainKeepsTheNumberOfObjectsLevel) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 1);
    ASSERT_NE(w->ActiveScene(), nullptr);
    ASSERT_EQ(w->ActiveScene()->Name, "GameMain");
    std::vector<int> counts;
    std::map<std::string, int> settled;
    for (int minute = 1; minute <= Minutes; ++minute) {
        const uint64_t frames = w->FrameCount();
        const auto start = std::chrono::steady_clock::now();
        w.Seconds(60);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        const double perFrame = spent.count() / static_cast<double>(std::max<uint64_t>(1, w->FrameCount() - frames));
        counts.push_back(static_cast<int>(w->Objects().size()));
        std::printf("[ soak     ] minute %2d: %5d objects, %6.2f ms a frame\n", minute, counts.back(), perFrame);
        testing::Test::RecordProperty("minute" + std::to_string(minute),
                                      std::to_string(counts.back()) + " objects, " + std::to_string(perFrame) + " ms a frame");
        if (minute == SettledBy) settled = CountByName(w.GetWorld());
    }
    // A wave of reinforcements lifts the count for a few minutes and then falls back; what piles up
    // lifts even the lowest count of the last minutes.
    const int bound = counts[SettledBy - 1] + Margin;
    const int lowest = *std::min_element(counts.end() - LastMinutes, counts.end());
    EXPECT_LE(lowest, bound) << "objects piled up after minute " << SettledBy << " (" << counts[SettledBy - 1]
                           << " then); grown most since then:\n"
                           << Growth(settled, CountByName(w.GetWorld()));
}
