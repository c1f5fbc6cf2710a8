/*
 * Writes Markdown tables of the registered components and puts them into a documentation page
 * between start and end marks. The registry is the single source: componentTable renders one
 * section from it, componentSections lists the sections there are, and refreshComponentTables uses
 * both to rebuild the page and to report where page and registry disagree. Problems are collected
 * as text, and a page is returned even when there are some.
 */
#include "engine/assets/component_docs.h"

#include <algorithm>

namespace scurry {

namespace {

std::string code(std::string_view name) {
    return "`" + std::string(name) + "`";
}

// An empty cell becomes a lone space, so the row keeps its five columns: a type without fields
// gives "| `Name` | | | | no fields |". Cells go in unescaped, so their text must hold no "|" or
// line break.
std::string row(std::string_view type, std::string_view field, std::string_view kind, std::string_view unit,
                std::string_view meaning) {
    std::string line = "|";
    for (std::string_view cell : {type, field, kind, unit, meaning}) {
        line += cell.empty() ? " |" : " " + std::string(cell) + " |";
    }
    return line + "\n";
}

// The default is read from the prototype, not written by hand. A meaning "width" with default 5
// gives "width (5)"; with no meaning it is just "(5)", and an unread field has the mark put in
// front.
std::string meaningWithDefault(const FieldBinding& field, const Component& prototype) {
    std::string meaning = field.meaning;
    if (field.unread) {
        meaning = std::string(kUnreadMark) + (meaning.empty() ? "" : "; " + meaning);
    }
    return meaning + (meaning.empty() ? "(" : " (") + field.show(prototype) + ")";
}

}  // namespace

std::string componentTable(const ComponentRegistry& registry, std::string_view section) {
    std::string table = "| type | field | kind | unit | meaning (default) |\n|---|---|---|---|---|\n";
    for (const ComponentType* type : registry.types()) {
        if (type->section() != section) {
            continue;
        }
        std::string name = code(type->name());
        // The type's name heads its first row only.
        auto nextName = [&name] { return std::exchange(name, std::string()); };
        if (!type->summary().empty()) {
            table += row(nextName(), "", "", "", type->summary());
        }
        for (const FieldBinding& field : type->fields()) {
            table += row(nextName(), code(field.name), field.kind, field.unit,
                         meaningWithDefault(field, type->prototype()));
        }
        for (const auto& operation : type->operations()) {
            table += row(nextName(), code(operation->name), "operation", "", operation->meaning);
        }
        // The name is still there only if no row above took it, which means the type has no
        // summary, fields or operations.
        if (!name.empty()) {
            table += row(name, "", "", "", "no fields");
        }
    }
    return table;
}

// Sections come in the order the registry first shows them, each once.
std::vector<std::string> componentSections(const ComponentRegistry& registry) {
    std::vector<std::string> sections;
    for (const ComponentType* type : registry.types()) {
        if (std::find(sections.begin(), sections.end(), type->section()) == sections.end()) {
            sections.push_back(type->section());
        }
    }
    return sections;
}

// Problems are appended to what the caller's list already holds.
std::string refreshComponentTables(std::string_view page, const ComponentRegistry& registry,
                                   std::vector<std::string>& problems) {
    const std::vector<std::string> sections = componentSections(registry);
    std::vector<std::string> written;
    std::string result;
    std::size_t at = 0;
    // `at` is the first character of the page not yet copied; each pass copies up to a start mark,
    // writes the table and moves on to its end mark.
    while (true) {
        const std::size_t start = page.find(kComponentTableStart, at);
        if (start == std::string_view::npos) {
            result += page.substr(at);
            break;
        }
        const std::size_t nameStart = start + kComponentTableStart.size();
        const std::size_t nameEnd = page.find(" -->", nameStart);
        // A missing " -->" passes its npos on, so the one test below covers both an unclosed start
        // mark and a missing end mark.
        const std::size_t end =
            nameEnd == std::string_view::npos ? nameEnd : page.find(kComponentTableEnd, nameEnd);
        if (end == std::string_view::npos) {
            problems.push_back("a component table starts without its end mark \"" +
                               std::string(kComponentTableEnd) + "\"");
            // The rest is kept untouched, so later tables are not refreshed and their sections are
            // also reported as missing below.
            result += page.substr(at);
            break;
        }
        const std::string section(page.substr(nameStart, nameEnd - nameStart));
        // 4 is the length of " -->", so the whole start mark is kept.
        const std::size_t headerEnd = nameEnd + 4;
        result += page.substr(at, headerEnd - at);
        result += "\n" + componentTable(registry, section);
        if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
            problems.push_back("the page has a table for \"" + section +
                               "\", which no component is registered under");
        }
        written.push_back(section);
        // The old table is skipped, but the end mark is not: the next pass copies it along with
        // the text after it.
        at = end;
    }
    // The reverse check: a registered section without a table in the page is reported, not added,
    // as its place is the writer's choice.
    for (const std::string& section : sections) {
        if (std::find(written.begin(), written.end(), section) == written.end()) {
            problems.push_back("no table for the components under \"" + section + "\": add a line \"" +
                               std::string(kComponentTableStart) + section + " -->\" and one \"" +
                               std::string(kComponentTableEnd) + "\" where it belongs");
        }
    }
    return result;
}

}  // namespace scurry
