#include "TmxExercise.h"

#include <cstdlib>

#include "tmx_file.h"

namespace fuzzing {

void exerciseTmx(const std::string& input) {
    const std::size_t split = input.find(kTsxSeparator);
    const std::string map = input.substr(0, split);
    const bool has_tsx = split != std::string::npos;
    const std::string tsx = has_tsx ? input.substr(split + std::string(kTsxSeparator).size()) : "";
    const content::TsxLoader loader = [&](const std::string& source) {
        if (!has_tsx) throw content::MapError("no tileset file " + source);
        return tsx;
    };
    const content::TmxOptions options[] = {{}, {"course", ""}, {"", "tiles.bmp"}};
    for (const content::TmxOptions& option : options) {
        content::TmxImport result;
        try {
            result = content::parse_tmx(map, loader, option);
        } catch (const content::MapError&) {
            continue;
        }
        // Whatever the importer accepts must make a map file that reads back the same; a throw
        // out here is a finding.
        const std::vector<std::uint8_t> bytes = content::encode_map(result.map);
        if (content::encode_map(content::decode_map(bytes)) != bytes) std::abort();
    }
}

}  // namespace fuzzing
