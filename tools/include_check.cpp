// Checks every #include of the repository against docs/layers.txt, the table of which folders may
// include which and which outside libraries each may use. The test include_rules runs it:
//
//     include_check REPOSITORY TABLE
//
// Prints each include that the table forbids, with its file and line and the rule it breaks, and
// exits with 1 when there is one; 2 when the table cannot be read or names what it does not define.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One outside library; `patterns` are matched against the header path as written between the
// quotes or brackets, in the forms that `libraryOf` reads.
struct Library {
    std::string name;
    std::vector<std::string> patterns;
};

struct Rule {
    std::string folder;
    std::set<std::string> allowed;
    std::vector<int> lines;
};

struct Table {
    std::string file;                   // as shown in messages
    std::vector<Library> libraries;     // in the table's order: the first that matches a header wins
    std::map<std::string, Rule> rules;  // by folder
};

// Dropping '\r' as well lets a table with Windows line endings read the same. Text of nothing but
// blanks gives "".
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return "";
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

// True for the folder itself and for what lies below it. The test for '/' keeps "engineer/a.h" out
// of "engine".
bool within(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Fills `table` and returns false if it cannot be read or any line or name in it is wrong. It
// carries on after a bad line, so one run shows all the errors.
bool readTable(const fs::path& path, Table& table) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "include_check: cannot read %s\n", table.file.c_str());
        return false;
    }
    bool good = true;
    std::map<std::string, int> firstMention;  // every name a rule allows, with the line naming it first
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string text = trim(line.substr(0, line.find('#')));
        if (text.empty()) {
            continue;
        }
        const auto colon = text.find(':');
        const std::vector<std::string> head = words(text.substr(0, colon));
        // One word before the colon is a folder, two must be "library NAME": "library glm: glm/"
        // passes, "game ui: std" is refused.
        if (colon == std::string::npos || head.empty() || head.size() > 2 ||
            (head.size() == 2 && head[0] != "library")) {
            std::fprintf(stderr, "%s:%d: neither \"library NAME: HEADER...\" nor \"FOLDER: NAME...\"\n",
                         table.file.c_str(), number);
            good = false;
            continue;
        }
        const std::vector<std::string> items = words(text.substr(colon + 1));
        if (head.size() == 2) {
            // A library may be spread over several lines. Later patterns join the first entry, so
            // its place in the matching order stays where it was first named.
            auto library = std::find_if(table.libraries.begin(), table.libraries.end(),
                                        [&](const Library& l) { return l.name == head[1]; });
            if (library == table.libraries.end()) {
                library = table.libraries.insert(table.libraries.end(), Library{head[1], {}});
            }
            library->patterns.insert(library->patterns.end(), items.begin(), items.end());
            continue;
        }
        // The rule is made on first mention, even when nothing follows the colon; such a folder
        // still gets what `allowedUnder` grants by default.
        Rule& rule = table.rules[head[0]];
        rule.folder = head[0];
        rule.lines.push_back(number);
        for (const std::string& item : items) {
            rule.allowed.insert(item);
            // emplace leaves an existing entry alone, so the first line to name an item is the one
            // reported.
            firstMention.emplace(item, number);
        }
    }
    // Names are checked after the whole table is read, because a rule may name a folder or library
    // defined further down.
    for (const auto& [item, line] : firstMention) {
        const std::string name = item.ends_with("/**") ? item.substr(0, item.size() - 3) : item;
        const bool isLibrary = std::any_of(table.libraries.begin(), table.libraries.end(),
                                           [&](const Library& l) { return l.name == name; });
        if (!isLibrary && !table.rules.contains(name)) {
            std::fprintf(stderr, "%s:%d: \"%s\" is neither a folder with a rule nor a library\n",
                         table.file.c_str(), line, name.c_str());
            good = false;
        }
    }
    return good;
}

/// The rule of the deepest folder of the table that holds `path`, or nullptr.
const Rule* ruleFor(const Table& table, std::string_view path) {
    const Rule* best = nullptr;
    for (const auto& [folder, rule] : table.rules) {
        // All folders that hold the path are prefixes of it, so the longest is the deepest and
        // there are no ties: "engine/physics/joint.h" goes to "engine/physics" rather than
        // "engine". The pointer returned leads into `table.rules`.
        if (within(path, folder) && (!best || folder.size() > best->folder.size())) {
            best = &rule;
        }
    }
    return best;
}

/// What a file under `rule` may include: the standard library, its own folder and every enclosing
/// folder of the table, and what their rules allow.
std::set<std::string> allowedUnder(const Table& table, const Rule& rule) {
    std::set<std::string> allowed{"std"};
    for (const auto& [folder, outer] : table.rules) {
        // Permissions pass inwards: "engine/physics" gains what "engine" allows, but "engine"
        // gains nothing from "engine/physics".
        if (within(rule.folder, folder)) {
            allowed.insert(folder);
            allowed.insert(outer.allowed.begin(), outer.allowed.end());
        }
    }
    return allowed;
}

/// Whether `allowed` lets a file include a header of `from`: named itself, or with "FOLDER/**" as a
/// folder of the table within FOLDER.
bool allows(const std::set<std::string>& allowed, const std::string& from) {
    if (allowed.contains(from)) {
        return true;
    }
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& item) {
        return item.ends_with("/**") && within(from, std::string_view(item).substr(0, item.size() - 3));
    });
}

// A pattern ending in '/' or '*' matches as a prefix, the star itself left out; any other must
// equal the header. Since the first match wins, a library with a narrow pattern has to stand in
// the table before one whose broader pattern also fits.
const Library* libraryOf(const Table& table, const std::string& header) {
    for (const Library& library : table.libraries) {
        for (const std::string& pattern : library.patterns) {
            const bool match = pattern.ends_with('/') ? header.starts_with(pattern)
                               : pattern.ends_with('*')
                                   ? header.starts_with(pattern.substr(0, pattern.size() - 1))
                                   : header == pattern;
            if (match) {
                return &library;
            }
        }
    }
    return nullptr;
}

std::string describe(const Table& table, const Rule& rule) {
    std::string lines;
    std::string names;
    for (const auto& [folder, outer] : table.rules) {
        if (within(rule.folder, folder)) {
            for (int line : outer.lines) {
                lines += (lines.empty() ? "" : ",") + std::to_string(line);
            }
        }
    }
    for (const std::string& name : allowedUnder(table, rule)) {
        names += " " + name;
    }
    return "rule (" + table.file + ":" + lines + "): " + rule.folder + " may include" + names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: include_check REPOSITORY TABLE\n");
        return 2;
    }
    const fs::path root = argv[1];
    Table table;
    const fs::path tablePath = argv[2];
    const fs::path shown = tablePath.lexically_proximate(root);
    // A table inside the repository is shown by its path from the root, such as "docs/layers.txt";
    // one whose relative path would start with ".." is shown as it was given. The test for empty
    // must come first, as an empty path has no first part to read.
    table.file = (shown.empty() || shown.begin()->string() == ".." ? tablePath : shown).generic_string();
    if (!readTable(tablePath, table)) {
        return 2;
    }

    // Top folders are gathered in a set so that "engine" and "engine/physics" lead to one walk of
    // "engine"; walking both would check the inner files twice.
    std::set<std::string> tops;
    for (const auto& [folder, rule] : table.rules) {
        tops.insert(folder.substr(0, folder.find('/')));
    }
    std::vector<std::string> files;
    for (const std::string& top : tops) {
        // A folder with a rule but no directory is passed over; the iterator would throw on it.
        if (!fs::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() &&
                (extension == ".h" || extension == ".hpp" || extension == ".cpp")) {
                // Kept relative to the root and with forward slashes, the form in which `within`
                // compares paths with the table's folders.
                files.push_back(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    // Group 1 is the opening quote or bracket, which decides how the header is looked up, and
    // group 2 the path. The anchor at the line's start passes over an include behind "//".
    const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    int includes = 0;
    int broken = 0;
    // Findings go to standard output and are counted in `broken`, which decides the exit code;
    // usage and table errors go to stderr instead.
    auto report = [&](const std::string& where, const std::string& what) {
        std::printf("%s: %s\n", where.c_str(), what.c_str());
        ++broken;
    };
    for (const std::string& file : files) {
        const Rule* rule = ruleFor(table, file);
        // Possible when just a subfolder has a rule: with "engine/physics" but no "engine", the
        // walk still meets "engine/a.h". Its includes are then neither judged nor counted.
        if (!rule) {
            report(file, "no rule of " + table.file + " covers this file");
            continue;
        }
        const std::set<std::string> allowed = allowedUnder(table, *rule);
        std::ifstream in(root / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) {
                continue;
            }
            ++includes;
            const bool quoted = match[1] == "\"";
            const std::string header = match[2];
            const std::string shownHeader = quoted ? "\"" + header + "\"" : "<" + header + ">";
            const std::string where = file + ":" + std::to_string(number);
            std::string from;
            // A quoted header is tried as a path from the repository's root, then as a library's;
            // one in angle brackets goes straight to the libraries. A quoted "math.h" beside the
            // including file is therefore not found as a neighbour.
            if (const Rule* owner = quoted ? ruleFor(table, header) : nullptr) {
                from = owner->folder;
            } else if (const Library* library = libraryOf(table, header)) {
                from = library->name;
            } else {
                report(where,
                       shownHeader + (quoted ? " is in no folder of " : " is in no library of ") +
                           table.file +
                           (quoted ? " (the repository's headers go by their path from its root)" : ""));
                continue;
            }
            if (!allows(allowed, from)) {
                report(where, "includes " + shownHeader + " from " + from + ", which " + rule->folder +
                                  " may not include\n    " + describe(table, *rule));
            }
        }
    }
    if (broken > 0) {
        std::printf("include_check: %d forbidden include%s (%zu files, %d includes, table %s)\n", broken,
                    broken == 1 ? "" : "s", files.size(), includes, table.file.c_str());
        return 1;
    }
    std::printf("include_check: %zu files, %d includes, all as %s allows\n", files.size(), includes,
                table.file.c_str());
    return 0;
}
