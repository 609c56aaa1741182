// Writes the LZH archives of the extraction benchmark with the tests' LZH writer (stored members):
//   make-lzh DEST_FOLDER
// stored64.lzh: 64 text members of 1 MiB; drawings2000.lzh: 2 000 small drawings in 40 folders.
#include "base/files.h"
#include "lzh_writer.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-lzh DEST_FOLDER\n");
        return 2;
    }
    std::filesystem::path dest = argv[1];
    std::vector<mainwin::test::LzhMember> big;
    for (int m = 0; m < 64; ++m) {
        std::string text;
        for (int i = 0; text.size() < (1u << 20); ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%08d drawing A1-%05d.dwg scale 1/%d\n", i,
                          (m * 7919 + i) % 99991, 50 + i % 7);
            text += line;
        }
        text.resize(1u << 20);
        big.push_back({"text\\part" + std::to_string(m) + ".txt", std::move(text)});
    }
    base::writeFileAtomically(dest / "stored64.lzh", mainwin::test::lzh(big));

    std::vector<mainwin::test::LzhMember> drawings;
    for (int i = 0; i < 2000; ++i) {
        std::string body =
            "0\nSECTION\n2\nHEADER\n9\n$DIMSCALE\n40\n" + std::to_string(1 + i % 100) + "\n0\nENDSEC\n";
        while (body.size() < 4000) body += "999\nfiller line of a benchmark drawing\n";
        body += "0\nEOF\n";
        drawings.push_back(
            {"図面" + std::to_string(i / 50) + "\\A1-" + std::to_string(i) + ".dwg", std::move(body)});
    }
    base::writeFileAtomically(dest / "drawings2000.lzh", mainwin::test::lzh(drawings));
    return 0;
}
