// The file list of the Open and Save dialogs.
#include "files/file_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_names.h"
#include "platform/memory.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

std::vector<std::string> fileList;
int listPage = 0;

namespace {

constexpr const char* DRAFT_EXTENSION = ".tvd";
constexpr int LIST_ROW = 7;
constexpr int LIST_COLUMN = 4;
constexpr int MARK_ROW = 25;

// The file each name of the list stands for, by the same index, and the
// index of the name the field took from the list last (-1: none).
std::vector<std::string> listedFiles;
int takenIndex = -1;

int listedCount() { return static_cast<int>(fileList.size()); }

int showPage(int step) { return showFileList(LIST_ROW, LIST_COLUMN, step, listedCount()); }

const char* nameAt(int index) {
    return index >= 0 && index < listedCount() ? fileList[static_cast<size_t>(index)].c_str() : nullptr;
}

void took(int index) { takenIndex = index; }

}  // namespace

std::string draftNameOf(const std::string& fileName) {
    const std::size_t dot = fileName.find('.');
    if (dot == std::string::npos) return "";
    const std::string name = fileName.substr(0, dot);
    if (name.empty() || name.size() > 8) return "";
    if (!std::all_of(name.begin(), name.end(), [](char c) { return isNameChar(static_cast<unsigned char>(c)); }))
        return "";
    const std::string rest = fileName.substr(dot);
    if (rest.size() != std::strlen(DRAFT_EXTENSION)) return "";
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char lower = static_cast<char>(rest[i] >= 'A' && rest[i] <= 'Z' ? rest[i] - 'A' + 'a' : rest[i]);
        if (lower != DRAFT_EXTENSION[i]) return "";
    }
    return name;
}

const NameList FILE_LIST_VIEW = {showPage, nameAt, took};

int loadFileList() {
    // Each name with the file it stands for, in the list's order: names byte
    // by byte, and names that differ only in the extension's case by file.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& file : platform::regularFilesEndingIn(DRAFT_EXTENSION)) {
        std::string name = draftNameOf(file);
        if (!name.empty()) entries.emplace_back(std::move(name), file);
    }
    std::sort(entries.begin(), entries.end());
    const int count = static_cast<int>(entries.size());
    freeFileList(0);
    // The list's memory is asked of the allocation layer as blocks of the
    // sizes the list has always taken: one of count + 1 pointers, then one
    // of NAME_BLOCK_SIZE bytes a name, so that a refusal is told as before.
    std::vector<std::string> names;
    bool reserved = platform::allocationAllowed(sizeof(char*) * (entries.size() + 1));
    if (reserved) {
        try {
            names.reserve(entries.size());
        } catch (const std::bad_alloc&) {
            reserved = false;
        }
    }
    if (!reserved) {
        showMessage("Couldn't allocate file pointers");
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        if (!platform::allocationAllowed(NAME_BLOCK_SIZE)) {
            showMessage(i == 0 ? "Couldn't allocate file name" : "Couldn't allocate file name - findnext");
            // A list that says it is empty must hold nothing.
            return 0;
        }
        names.push_back(std::move(entries[static_cast<size_t>(i)].first));
    }
    fileList = std::move(names);
    for (auto& entry : entries) listedFiles.push_back(std::move(entry.second));
    return count;
}

void freeFileList(int) {
    fileList.clear();
    listedFiles.clear();
    takenIndex = -1;
}

std::string listedFileNamed(const char* name) {
    const auto index = static_cast<size_t>(takenIndex);
    if (takenIndex >= 0 && index < fileList.size() && index < listedFiles.size() && fileList[index] == name) {
        return listedFiles[index];
    }
    for (size_t i = 0; i < fileList.size() && i < listedFiles.size(); ++i) {
        if (fileList[i] == name) return listedFiles[i];
    }
    return "";
}

int showFileList(int row, int column, int step, int count) {
    const int lastPage = count / NAMES_PER_PAGE;
    listPage = std::clamp(listPage + step, 0, lastPage);
    int first = NAMES_PER_PAGE * listPage;
    if (listPage > 0) first = std::min(first, count - NAMES_PER_PAGE);
    const int end = first + std::min(count, NAMES_PER_PAGE);
    setTextColour(COLOUR_TEXT);
    printAt("File List", row, column - 1);
    setTextColour(COLOUR_BORDER);
    for (int index = first; index < end; ++index) {
        const int at = row + 1 + index - first;
        printAt("           ", at, column - 1);
        printAt(index < listedCount() ? fileList[static_cast<size_t>(index)].c_str() : "", at, column);
    }
    if (lastPage > 0) {
        printAt("              ", row + 1 + end - first, column - 1);
        printAt("more ", MARK_ROW, column - 3);
        if (listPage > 0) printAt("<PgUp>", MARK_ROW, column + 1);
        if (listPage < lastPage) printAt("<PgDn>", MARK_ROW, column + 7);
    }
    return first;
}
