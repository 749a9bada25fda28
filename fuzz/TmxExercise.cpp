/*
 * Splits one input into a map and an optional tileset text, then imports it once per option set.
 * Each import ends as a refusal or as a map that must survive encoding and decoding.
 */
#include "TmxExercise.h"

#include <cstdlib>
#include <vector>

#include "ToolsExercise.h"
#include "tmx_file.h"

namespace fuzzing {

std::string exerciseTmx(const std::string& input) {
    const std::size_t split = input.find(kTsxSeparator);
    // With no separator, split is npos and the whole input is the map.
    const std::string map = input.substr(0, split);
    const bool has_tsx = split != std::string::npos;
    const std::string tsx = has_tsx ? input.substr(split + std::string(kTsxSeparator).size()) : "";
    const content::TsxLoader loader = [&](const std::string& source) {
        // This is the type caught below, so a missing tileset can count as a refusal.
        if (!has_tsx) throw content::MapError("no tileset file " + source);
        return tsx;
    };
    const content::TmxOptions options[] = {{}, {"course", ""}, {"", "tiles.bmp"}};
    std::vector<std::string> answers;
    for (const content::TmxOptions& option : options) {
        // Added before parsing, so a refusal fills its place too and the three indexes below
        // exist.
        std::string& answer = answers.emplace_back();
        content::TmxImport result;
        try {
            result = content::parse_tmx(map, loader, option);
        } catch (const content::MapError& error) {
            answer += std::string("refused (") + error.what() + ")";
            continue;
        }
        // Whatever the importer accepts must make a map file that reads back the same; a throw
        // out here is a finding.
        const std::vector<std::uint8_t> bytes = content::encode_map(result.map);
        if (content::encode_map(content::decode_map(bytes)) != bytes) std::abort();
        answer += describeMap(result.map);
        for (const std::string& warning : result.warnings) answer += ", warned: " + warning;
    }
    if (answers[1] == answers[0] && answers[2] == answers[0]) return answers[0];
    return answers[0] + "; " + answers[1] + "; " + answers[2];
}

}  // namespace fuzzing
