/*
 * Maps a moment to a UTC date number, the date to a generator request, and the request to a map
 * file on disk. The date is the only part of the request that varies, so the course follows from
 * it alone. A file already present ends the work before anything is generated.
 */
#include "DailyCourse.h"

#include <sys/stat.h>

#include "FileBytes.h"

namespace generate {

namespace {

const std::int64_t kSecondsADay = 86400;

bool exists(const std::string& path) {
    struct stat status;
    // lstat looks at the link itself, so a symbolic link counts as present even when its target is
    // missing.
    return ::lstat(path.c_str(), &status) == 0;
}

std::string dateText(int date) {
    std::string text = std::to_string(date);
    return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

}  // namespace

// The civil calendar from a count of days, in integers alone (the proleptic
// Gregorian calendar, eras of 400 years from 0000-03-01), so that no time
// zone or locale of the machine takes part.
int utcDate(std::int64_t secondsSinceEpoch) {
    std::int64_t days = secondsSinceEpoch / kSecondsADay;
    // Division truncates toward zero, so times before 1970 need this step down: -1 second gives
    // day 0 with remainder -1, which becomes day -1, 1969-12-31.
    if (secondsSinceEpoch % kSecondsADay < 0) days -= 1;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counting from March puts the leap day last in the year. Day 306 gives 1532 / 153 = 10, so
    // month 1 and day 306 - 306 + 1 = 1: the first of January, which belongs to the next civil
    // year.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;  // months from March
    const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return static_cast<int>(year * 10000 + month * 100 + day);
}

int todayUtc() { return utcDate(static_cast<std::int64_t>(std::time(nullptr))); }

Request dailyRequest(int date) {
    Request request;
    request.seed = static_cast<std::uint64_t>(date);
    request.difficulty = Difficulty::Normal;
    request.rows = kDefaultRows;
    return request;
}

std::string dailyCoursePath(const std::string& dataFolder, int date) {
    return dataFolder + "/daily/" + dateText(date) + ".map";
}

std::string keepDailyCourse(const std::string& dataFolder, int date, std::string* fault) {
    if (dataFolder.empty()) {
        if (fault != nullptr)
            *fault = "no data folder to keep the daily course in (HOME is not set)";
        return std::string();
    }
    const std::string path = dailyCoursePath(dataFolder, date);
    if (exists(path)) return path;
    std::string why;
    if (!vorn::FileBytes::makeFolders(dataFolder + "/daily", &why)) {
        if (fault != nullptr) *fault = why;
        return std::string();
    }
    if (!vorn::FileBytes::writeAtomic(path, courseFile(generateCourse(dailyRequest(date))), &why)) {
        if (fault != nullptr) *fault = path + ": " + why;
        return std::string();
    }
    return path;
}

}  // namespace generate
