// orvisten-render: turns .draw snapshots of the host into PNG screenshots.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "draw_list.h"
#include "painter.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: orvisten-render [--fonts DIR] INPUT.draw OUTPUT.png [INPUT.draw OUTPUT.png ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    std::vector<std::string> paths;
    // --fonts may come anywhere and takes the next argument; every other argument is a path, read
    // in input/output pairs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fonts") == 0) {
            if (++i == argc) return Usage();
            fontDir = argv[i];
        } else {
            paths.push_back(argv[i]);
        }
    }
    // With no paths or an odd count the pairs can't be formed, so usage is printed and 2 returned;
    // other failures return 1.
    if (paths.empty() || paths.size() % 2 != 0) return Usage();

    std::string error;
    // Fonts load once before any file, so a bad font directory fails before any PNG is written.
    if (!render::LoadFonts(fontDir, error)) {
        std::fprintf(stderr, "orvisten-render: %s\n", error.c_str());
        return 1;
    }
    // Pairs run in order and the first failure stops the run, leaving the PNGs of earlier pairs on
    // disk.
    for (std::size_t i = 0; i < paths.size(); i += 2) {
        std::ifstream in(paths[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "orvisten-render: cannot open %s\n", paths[i].c_str());
            return 1;
        }
        render::DrawList list;
        if (!render::ParseDrawList(in, list, error)) {
            std::fprintf(stderr, "orvisten-render: %s: %s\n", paths[i].c_str(), error.c_str());
            return 1;
        }
        if (!render::RenderPng(list, paths[i + 1], error)) {
            std::fprintf(stderr, "orvisten-render: %s\n", error.c_str());
            return 1;
        }
        // Each written PNG's path goes to stdout, one per line.
        std::printf("%s\n", paths[i + 1].c_str());
    }
    return 0;
}
