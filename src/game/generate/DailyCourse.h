// The course of the day: one course a UTC day, the same for every player,
// made by the generator from the date (the seed YYYYMMDD, normal difficulty,
// the default length) and kept as a file of the player's, so that it is
// played, listed and its results kept by its content hash like any course.
//
// The file is daily/YYYYMMDD.map in the player's data folder, written once
// (atomically): a day's file that is there already is left as it is. It
// names the shipped tile sheet, which the game finds among the shipped
// content since no sheet lies beside it.
#ifndef GENERATE_DAILY_COURSE_H
#define GENERATE_DAILY_COURSE_H

#include <cstdint>
#include <ctime>
#include <string>

#include "CourseGenerator.h"

namespace generate {

// The UTC date of a moment (seconds since 1970-01-01 00:00 UTC, negative
// before it) as the number YYYYMMDD.
int utcDate(std::int64_t secondsSinceEpoch);
// Today's, by the system clock.
int todayUtc();

// The request for a date's course.
Request dailyRequest(int date);

// "daily/YYYYMMDD.map" under dataFolder.
std::string dailyCoursePath(const std::string& dataFolder, int date);

// Makes sure the date's course is in dataFolder (the player's data folder,
// userDataFolder()): answers its path, generating and writing it only when
// it is not there yet. Empty, with *fault set to one line, when dataFolder
// is empty or the file cannot be written.
std::string keepDailyCourse(const std::string& dataFolder, int date, std::string* fault);

}  // namespace generate

#endif
