// One draft of a generated course, not yet checked: the stretches and their
// themes, the run the course is built around (CraftPath.h), the ground, the
// obstacles kept off the run's cells, the runway and the finish.
//
// Easy and normal drafts keep every cell of the run open, so it wins without
// a crash. Some normal drafts and every hard one add doglegs: two walls two
// rows apart whose gaps lie too far apart for any run, so each costs one crash
// (the run takes it, and its spin carries it through); doglegs stand far
// enough apart that no spin covers two.
#ifndef GENERATE_DRAFT_H
#define GENERATE_DRAFT_H

#include <cstdint>
#include <vector>

#include "CourseGenerator.h"
#include "Terrain.h"

namespace generate {

struct Draft {
    std::vector<std::uint8_t> cells;  // kColumns x rows
    std::vector<int> themeOfRow;      // each row's Theme; -1 for the runway and the finish
    int doglegs = 0;
};

// Whether a course of this many rows is long enough for a dogleg.
bool hasRoomForDogleg(int rows);

// `plain`: no obstacles in the lane but the doglegs of the band's least par.
Draft drawDraft(const Request& request, std::uint64_t seed, bool plain);

}  // namespace generate

#endif
