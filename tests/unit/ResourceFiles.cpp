/*
 * Turns the resource sources into lists that tests can compare: the main menu's commands and the
 * entries of the help page, both as paths of plain titles. Files are read whole through
 * ReadSourceFile, then cut up line by line or tag by tag with the small string helpers. Command
 * ids come from ResourceIds, a map of resource.h that is built on first use and shared by the menu
 * reader and CommandName.
 */
#include "ResourceFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

std::string ReadSourceFile(const std::string& path) {
    std::ifstream file(std::string(TARVIX_SOURCE_DIR) + "/" + path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first double-quoted text of `line`, and what follows it; false when there is none.
bool Quoted(const std::string& line, std::string& text, std::string& rest) {
    // Without an opening quote, close takes over npos from open, so the single test below covers a
    // missing opening quote and a missing closing one.
    const auto open = line.find('"');
    const auto close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) return false;
    text = line.substr(open + 1, close - open - 1);
    rest = line.substr(close + 1);
    return true;
}

// The first word of `line` (letters, digits, '_').
std::string FirstWord(const std::string& line) {
    const auto isWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    // Characters before the word are skipped, so the tail of a menu item, such as ", ID_PARK_FIX",
    // gives ID_PARK_FIX. A line without a word gives an empty string.
    const auto begin = std::find_if(line.begin(), line.end(), isWord);
    return std::string(begin, std::find_if_not(begin, line.end(), isWord));
}

// Every #define of resource.h with a number, by name.
const std::map<std::string, int>& ResourceIds() {
    static const std::map<std::string, int> ids = [] {
        std::map<std::string, int> found;
        std::istringstream header(ReadSourceFile("res/resource.h"));
        std::string directive, name, value;
        for (std::string line; std::getline(header, line);) {
            std::istringstream words(line);
            // A blank line or a #define without a value fails the extraction and is passed over.
            if (words >> directive >> name >> value && directive == "#define" &&
                std::isdigit(static_cast<unsigned char>(value[0]))) {
                found[name] = std::stoi(value);
            }
        }
        return found;
    }();
    return ids;
}

// As the menu shows it: no access key marks, no spaces at the ends.
std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c != '&') shown.push_back(c);
    }
    const auto first = shown.find_first_not_of(' ');
    const auto last = shown.find_last_not_of(' ');
    return first == std::string::npos ? "" : shown.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        // For the last part at is npos and the count is huge; substr cuts it to the end of the
        // text. Text without a separator comes back as one part.
        parts.push_back(Shown(text.substr(start, at - start)));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

std::string Unescaped(std::string text) {
    // The ampersand entity must come last: decoded first, &amp;gt; would turn into &gt; and then
    // into > in the next round.
    for (const auto& [entity, character] :
         {std::pair<std::string, std::string>{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}}) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
            text.replace(at, entity.size(), character);
            at += character.size();
        }
    }
    return text;
}

}  // namespace

std::string CommandName(int id) {
    for (const auto& [name, value] : ResourceIds()) {
        // The prefix test passes over names such as IDR_MAINFRAME, whose numbers may equal a
        // command's. The map is sorted, so of two ID_ names with one number the alphabetically
        // first wins.
        if (value == id && name.rfind("ID_", 0) == 0) return name;
    }
    return std::to_string(id);
}

std::vector<MenuCommand> MainMenuCommands() {
    std::istringstream rc(ReadSourceFile("res/TarvixTrainer.rc"));
    std::vector<MenuCommand> commands;
    std::vector<std::string> popups;  // the submenus open at this line
    std::string pending;              // a POPUP's title until its BEGIN
    int depth = 0;
    bool inMenu = false;
    for (std::string line; std::getline(rc, line);) {
        if (!inMenu) {
            inMenu = line.rfind("IDR_MAINFRAME MENU", 0) == 0;
            continue;
        }
        const std::string keyword = FirstWord(line);
        std::string text, rest;
        if (keyword == "POPUP" && Quoted(line, text, rest)) {
            pending = Shown(text);
        } else if (keyword == "MENUITEM" && Quoted(line, text, rest)) {
            std::vector<std::string> path = popups;
            path.push_back(Shown(text));
            // An id that resource.h does not define with a number makes at() throw, so no command
            // is dropped silently.
            commands.push_back({ResourceIds().at(FirstWord(rest)), path});
        } else if (keyword == "BEGIN") {
            // The menu's own BEGIN finds depth 0 and opens no submenu; a popup's BEGIN finds 1 or
            // more and pushes its title. END mirrors this: back at 0 the menu is over, otherwise
            // the innermost title goes.
            if (depth++ > 0) popups.push_back(pending);
        } else if (keyword == "END") {
            if (--depth == 0) break;
            popups.pop_back();
        }
    }
    return commands;
}

std::string MenuText(const MenuCommand& command) {
    std::string text;
    for (const std::string& part : command.path) text += (text.empty() ? "" : " > ") + part;
    return text;
}

std::vector<std::vector<std::string>> HelpEntryPaths() {
    const std::string html = ReadSourceFile("res/help/TarvixTrainer.html");
    std::vector<std::vector<std::string>> paths;
    std::string section;
    // Each <h2> starts a section; each <dt> in it is an entry's term.
    for (auto at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const std::string tag = html.substr(at, 4);
        if (tag != "<h2>" && tag != "<dt>") continue;
        const auto end = html.find("</", at);
        // Decoded before the splitting below, which looks for a plain " > " between the names.
        const std::string text = Unescaped(html.substr(at + 4, end - at - 4));
        if (tag == "<h2>") {
            section = text;
            continue;
        }
        for (const std::string& named : Split(text, ", ")) {
            std::vector<std::string> path = {section};
            for (const std::string& part : Split(named, " > ")) path.push_back(part);
            paths.push_back(path);
        }
    }
    return paths;
}
