// Reads every #include "..." under a source tree and checks it against the layer table
// (layers.txt): a file includes only its own layer and the layers before it, or what an `allow`
// line lets it. Prints each include against the order with its file and line.
//   sudrovan_include_order TABLE SOURCE_DIR
// Exits 0 when every include keeps the order, 1 when one does not, 2 when the table is unusable.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A layer's place in Table::layers is its rank: its files may include the same layer or one with a
// lower index.
struct Layer {
    std::string name;
    std::vector<std::string> paths;  // a folder ends in '/'
};

// `included` is matched as one exact path, so a folder there would allow nothing; only `includer`
// may stand for a whole folder.
struct Allowance {
    std::string includer;  // a file, or a folder ending in '/'
    std::string included;
};

struct Table {
    std::vector<Layer> layers;
    std::vector<Allowance> allowed;
};

// The closing '/' decides the kind of match: "app/" covers "app/Tool.h" but not "apple/Tool.h",
// while an entry without it covers only the identical path.
bool covers(const std::string& entry, const std::string& path) {
    return entry.ends_with('/') ? path.starts_with(entry) : path == entry;
}

// Gives no table at all after the first bad line, with the reason on stderr, so main never checks
// against half a table.
std::optional<Table> readTable(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file.string() << ": cannot read the layer table\n";
        return std::nullopt;
    }
    Table table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line. A blank or
        // comment-only line then yields no first word and is skipped, though it still counts
        // towards the line number.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (!(words >> first))
            continue;
        // This makes "allow" a reserved word: no layer can have that name.
        if (first == "allow") {
            Allowance a;
            if (!(words >> a.includer >> a.included)) {
                std::cerr << file.string() << ":" << number
                          << ": an allow line names the includer and the included file\n";
                return std::nullopt;
            }
            table.allowed.push_back(a);
            continue;
        }
        Layer layer{first, {}};
        for (std::string path; words >> path;)
            layer.paths.push_back(path);
        if (layer.paths.empty()) {
            std::cerr << file.string() << ":" << number << ": layer " << first
                      << " names no folder or file\n";
            return std::nullopt;
        }
        table.layers.push_back(layer);
    }
    if (table.layers.empty()) {
        std::cerr << file.string() << ": no layers\n";
        return std::nullopt;
    }
    return table;
}

// The index of the layer holding `path`: the longest folder or file of the table that covers it.
std::optional<size_t> layerOf(const Table& table, const std::string& path) {
    std::optional<size_t> best;
    // The longest match lets a subfolder sit in another layer than its parent: with "runtime/" (8
    // characters) and "runtime/display/" (16), "runtime/display/Clip.h" goes to the layer of the
    // second. The comparison is strict, so an entry listed twice belongs to the earlier layer.
    size_t bestLength = 0;
    for (size_t i = 0; i < table.layers.size(); ++i)
        for (const std::string& entry : table.layers[i].paths)
            if (covers(entry, path) && entry.size() > bestLength) {
                best = i;
                bestLength = entry.size();
            }
    return best;
}

bool allowed(const Table& table, const std::string& includer, const std::string& included) {
    return std::any_of(table.allowed.begin(), table.allowed.end(), [&](const Allowance& a) {
        return covers(a.includer, includer) && a.included == included;
    });
}

// Only the last extension counts, so "config.h.in" is taken for its ".in".
bool isSource(const fs::path& p) {
    static const std::vector<std::string> kinds{".h", ".cpp", ".inc", ".in"};
    return std::find(kinds.begin(), kinds.end(), p.extension().string()) != kinds.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TABLE SOURCE_DIR\n";
        return 2;
    }
    const auto table = readTable(argv[1]);
    if (!table)
        return 2;
    const fs::path root = argv[2];
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(entry.path());
    // An empty tree is an error, otherwise a wrong folder would pass as keeping the order.
    if (files.empty()) {
        std::cerr << root.string() << ": no source files\n";
        return 2;
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    // Matches the quoted form only, so <...> includes are not checked, nor is a directive behind
    // "//".
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    // A root written with a trailing slash, as "src/", has an empty filename; its parent path then
    // supplies the "src" to print.
    const fs::path shown =
        root.filename().empty() ? root.parent_path().filename() : root.filename();
    int faults = 0;
    for (const fs::path& file : files) {
        // Relative and with forward slashes, the form in which the table and the include lines
        // name files.
        const std::string path = fs::relative(file, root).generic_string();
        const auto own = layerOf(*table, path);
        if (!own) {
            std::cout << (shown / path).string() << ": in no layer of the table\n";
            ++faults;
            // Without a rank of its own the file has nothing to compare its includes with.
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string included = m[1];
            // The include text is looked up as a path from the source root, so a header named
            // relative to the including file's folder finds no layer unless the table lists that
            // very name. A higher index than `own` is a layer above; an equal one passes.
            const auto theirs = layerOf(*table, included);
            const std::string where = (shown / path).string() + ":" + std::to_string(number) + ": ";
            if (!theirs) {
                std::cout << where << "includes " << included << ", which is in no layer\n";
                ++faults;
            } else if (*theirs > *own && !allowed(*table, path, included)) {
                std::cout << where << table->layers[*own].name << " includes " << included << " of "
                          << table->layers[*theirs].name << ", a layer above it\n";
                ++faults;
            }
        }
    }
    if (faults)
        std::cout << faults << " include(s) against " << argv[1] << "\n";
    // Returns 1 and not the count, since an exit status keeps only its low 8 bits and 256 faults
    // would read as success.
    return faults ? 1 : 0;
}
