/*
 * Prints the component tables or rewrites them inside a documentation page. Both paths start from
 * one registry that GameSession builds without a session being created. The page is read whole and
 * refreshed in memory, and it is opened for writing only once no problem was found.
 */
#include "app/describe_components.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/assets/component_docs.h"
#include "engine/core/posix_file.h"
#include "session/game_session.h"

namespace scurry {

namespace {

int printTables(const ComponentRegistry& registry) {
    for (const std::string& section : componentSections(registry)) {
        // The marks are printed by explicit length, so their data needs no terminating zero.
        std::printf("%.*s%s -->\n%s%.*s\n\n", static_cast<int>(kComponentTableStart.size()),
                    kComponentTableStart.data(), section.c_str(), componentTable(registry, section).c_str(),
                    static_cast<int>(kComponentTableEnd.size()), kComponentTableEnd.data());
    }
    return 0;
}

int rewritePage(const ComponentRegistry& registry, const std::string& page) {
    // A documentation page is a few tens of KB.
    const FileText text = readFileText(page, 16 * 1024 * 1024);
    if (!text.read()) {
        std::fprintf(stderr, "scurry: %s: cannot be read: %s\n", page.c_str(), text.problem.c_str());
        return 1;
    }
    std::vector<std::string> problems;
    const std::string refreshed = refreshComponentTables(text.text, registry, problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "scurry: %s: %s\n", page.c_str(), problem.c_str());
    }
    // Must come before the page is opened: truncating empties it at once, so a mismatch found
    // later would cost the old text.
    if (!problems.empty()) {
        return 1;
    }
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out << refreshed;
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "scurry: %s cannot be written\n", page.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int describeComponents(const std::string& page) {
    const ComponentRegistry registry = GameSession::makeRegistry();
    return page.empty() ? printTables(registry) : rewritePage(registry, page);
}

}  // namespace scurry
