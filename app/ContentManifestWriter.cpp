// fenmarrow-content-manifest NAMES CONTENT_FOLDER TEMPLATE OUTPUT: the build step that turns
// the list of names the game loads into the manifest built into it, each file with the
// figures of the generated content, written into TEMPLATE in place of @fen_manifest_text@.
// OUTPUT is left alone when it would not change, so an unchanged content relinks nothing.
#include "app/ContentFigures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: fenmarrow-content-manifest NAMES CONTENT_FOLDER TEMPLATE OUTPUT\n");
        return 2;
    }
    const std::string folder = argv[2];
    // The named files in their order, then every other file of the folder (the atlas pages,
    // particle textures, font pages and icons the named files lead to), so that each file
    // the game may open has its figures.
    std::vector<std::pair<std::string, std::string>> lines;
    std::set<std::string> named;
    std::istringstream names(readAll(argv[1]));
    for (std::string kind, name; names >> kind >> name;) {
        lines.emplace_back(kind, name);
        if (kind == "file")
            named.insert(name);
    }
    std::set<std::string> others;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.' && !named.count(name))
            others.insert(name);
    }
    for (const std::string& name : others)
        lines.emplace_back("file", name);

    std::string text;
    for (const auto& [kind, name] : lines) {
        if (kind != "file") {
            text += kind + " " + name + "\n";
            continue;
        }
        const std::optional<ContentFigures> figures =
            measureContentFile(folder + "/" + name, isPictureName(name));
        if (!figures) {
            std::fprintf(stderr, "fenmarrow-content-manifest: %s/%s cannot be read\n", folder.c_str(),
                         name.c_str());
            return 1;
        }
        text += manifestLine(name, *figures) + "\n";
    }
    std::string output = readAll(argv[3]);
    const std::string placeholder = "@fen_manifest_text@";
    const size_t at = output.find(placeholder);
    if (at == std::string::npos) {
        std::fprintf(stderr, "fenmarrow-content-manifest: %s has no %s\n", argv[3], placeholder.c_str());
        return 1;
    }
    output.replace(at, placeholder.size(), text);
    if (readAll(argv[4]) == output)
        return 0;
    std::ofstream out(argv[4], std::ios::binary);
    out << output;
    return out.flush() ? 0 : 1;
}
