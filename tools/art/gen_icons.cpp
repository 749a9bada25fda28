// gen_icons OUTDIR: writes the game's icons, OUTDIR/hicolor/NxN/apps/canyon-run.png for each
// desktop size, the course pack's,
// OUTDIR/hicolor/NxN/mimetypes/application-x-canyon-run-course.png, and OUTDIR/canyon-run.xpm for
// the window. Integer drawing only, so the output is identical on every run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "icon_art.h"
#include "icon_files.h"

namespace {

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw content::IconError("cannot write " + path);
}

void generate(const std::string& dir) {
    for (int size : content::kIconSizes) {
        const std::string n = std::to_string(size);
        const std::string folder = dir + "/hicolor/" + n + "x" + n + "/apps";
        std::filesystem::create_directories(folder);
        content::write_png(folder + "/canyon-run.png", size, size, content::paint_icon(size));
        const std::string types = dir + "/hicolor/" + n + "x" + n + "/mimetypes";
        std::filesystem::create_directories(types);
        content::write_png(types + "/application-x-canyon-run-course.png", size, size,
                           content::paint_pack_icon(size));
    }
    const int size = content::kWindowIconSize;
    write_text(dir + "/canyon-run.xpm",
               content::xpm_text("canyon_run_xpm", size, size, content::paint_icon(size)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen_icons OUTDIR\n";
        return 2;
    }
    try {
        generate(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "gen_icons: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
