/*
 * Writes the key listing by walking the menu tables and the editor's key table, one tab-separated
 * line for each key.
 */
#include "shell/key_guide.h"

#include <string_view>

#include "editor/draft_editor.h"
#include "shell/menu_tables.h"
#include "ui/key_codes.h"
#include "ui/menu.h"

namespace {

constexpr const char* BAR_SECTION = "Menu bar";

void addLine(std::string& text, const std::string& section, const std::string& key, const std::string& what) {
    text += section;
    text += '\t';
    text += key;
    text += '\t';
    text += what;
    text += '\n';
}

void addMenu(std::string& text, const std::string& section, const MenuItem* items) {
    // The table's length is not passed: the entry with a null label ends the walk.
    for (const MenuItem* item = items; item->label != nullptr; ++item) {
        addLine(text, section, keyCodeName(hotKeyOf(item->label)), labelName(item->label));
    }
}

}  // namespace

std::string labelName(const char* label) {
    std::string_view name(label);
    const std::size_t first = name.find_first_not_of(' ');
    // A label of nothing but spaces gives an empty name.
    if (first == std::string_view::npos) return "";
    name.remove_prefix(first);
    // With the leading space gone, "Multi colors    OFF " has its gap at 12 and is cut to "Multi
    // colors".
    const std::size_t gap = name.find("  ");
    if (gap != std::string_view::npos) name = name.substr(0, gap);
    // A single trailing space makes no gap, so "New " is trimmed here. The first character is no
    // space, so the search always finds one.
    const std::size_t last = name.find_last_not_of(' ');
    return std::string(name.substr(0, last + 1));
}

std::string keyGuideText() {
    std::string text;
    addMenu(text, BAR_SECTION, MainBar);
    for (const ListedMenu& listed : ListedMenus) addMenu(text, labelName(listed.opener->label), listed.menu->items);
    // Relies on the editor's entry being first in the bar.
    const std::string editor = labelName(MainBar[0].label);
    for (const EditorKey& key : EditorKeys) addLine(text, editor, keyCodeName(key.key), key.does);
    return text;
}
