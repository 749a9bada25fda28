// maptool: turns a hand-edited course layout into a map file and back.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "map_file.h"
#include "map_layout.h"

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::cerr << "usage: maptool build LAYOUT.txt OUT.map\n"
                 "       maptool print IN.map\n";
    return kUsageError;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw content::MapError("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int build(const std::string& layout_path, const std::string& out_path) {
    const content::MapData map = content::parse_layout(read_text(layout_path));
    content::write_bytes(out_path, content::encode_map(map));
    return 0;
}

int print(const std::string& map_path) {
    std::cout << content::print_layout(content::decode_map(content::read_bytes(map_path)));
    return 0;
}

int run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "build" && argc == 4) return build(argv[2], argv[3]);
    if (command == "print" && argc == 3) return print(argv[2]);
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const content::MapError& error) {
        std::cerr << "maptool: " << (argc > 2 ? argv[2] : "") << ": " << error.what() << "\n";
        return 1;
    }
}
