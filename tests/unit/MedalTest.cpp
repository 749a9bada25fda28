// The medal rule at its edges: par and par + 2 crashes are the last of
// gold and silver, a loss or a quit earns nothing however clean, and a par
// not yet known earns nothing rather than a guess.
#include <gtest/gtest.h>

#include "Medal.h"
#include "ParCache.h"

using menu::Medal;

namespace {

PlayEnd ended(EndKind kind, int crashes) {
    PlayEnd end;
    end.kind = kind;
    end.tick = 1880;
    end.health = rules::kStartHealth - crashes;
    return end;
}

struct Case {
    EndKind kind;
    int crashes;
    int par;
    Medal medal;
};

const Case kCases[] = {
    {EndKind::Won, 0, 0, Medal::Gold},
    {EndKind::Won, 1, 0, Medal::Silver},
    {EndKind::Won, 2, 0, Medal::Silver},
    {EndKind::Won, 3, 0, Medal::Bronze},
    {EndKind::Won, 9, 0, Medal::Bronze},
    {EndKind::Won, 2, 3, Medal::Gold},  // better than par is still gold
    {EndKind::Won, 3, 3, Medal::Gold},
    {EndKind::Won, 4, 3, Medal::Silver},
    {EndKind::Won, 5, 3, Medal::Silver},
    {EndKind::Won, 6, 3, Medal::Bronze},
    {EndKind::Lost, 10, 3, Medal::None},
    {EndKind::Quit, 0, 0, Medal::None},
    {EndKind::Won, 0, menu::ParCache::kPending, Medal::None},
    {EndKind::Won, 0, menu::ParCache::kUnfinishable, Medal::None},
};

}  // namespace

TEST(MedalRule, GoldToParSilverToTwoOverBronzeForAnyOtherWin) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("crashes " + std::to_string(c.crashes) + ", par " + std::to_string(c.par) +
                     ", kind " + std::to_string(static_cast<int>(c.kind)));
        EXPECT_EQ(menu::medalFor(ended(c.kind, c.crashes), c.par), c.medal);
    }
}

TEST(MedalRule, ACourseWithoutAKeptResultHasNone) {
    EXPECT_EQ(menu::bestMedal(nullptr, 0), Medal::None);
    const PlayEnd clean = ended(EndKind::Won, 0);
    EXPECT_EQ(menu::bestMedal(&clean, 0), Medal::Gold);
}
