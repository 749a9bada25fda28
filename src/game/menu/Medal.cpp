/*
 * Grades a finished play by the health it lost, set against the course's par.
 */
#include "Medal.h"

namespace menu {

Medal medalFor(const PlayEnd& end, int par) {
    if (end.kind != EndKind::Won || par < 0) return Medal::None;
    // Each crash is one health lost: with par 1, a win that lost 3 is silver and one that lost 4
    // is bronze.
    const int crashes = rules::kStartHealth - end.health;
    if (crashes <= par) return Medal::Gold;
    if (crashes <= par + kSilverSlack) return Medal::Silver;
    return Medal::Bronze;
}

Medal bestMedal(const PlayEnd* best, int par) {
    return best != nullptr ? medalFor(*best, par) : Medal::None;
}

const char* medalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        case Medal::None:
            break;
    }
    return "";
}

}  // namespace menu
