/*
 * Puts the program on a scripted headless backend for each test, and supplies helpers for scratch
 * directories, environment variables, shell commands, files and palette PNGs. The fixture resets
 * the program, installs the backend and turns graphics on; fed script lines are then appended to
 * that same backend. When the script runs out, the installed handler throws through the program
 * code, and a file-wide counter decides whether that also counts as a failure. The scratch and
 * environment objects undo their changes in their destructors, so their scope sets how long a
 * change lasts.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/platform.h"
#include "shell/program_reset.h"
#include "ui/surface.h"

namespace {

// Nonzero while a test runs steps that are expected to exhaust the script.
int exhaustionExpected = 0;

// Throws whether or not exhaustion is expected, because returning would leave the program waiting
// for input that cannot come; the counter only decides whether a failure is recorded first.
[[noreturn]] void stopTestOnExhaustedScript() {
    if (exhaustionExpected == 0) ADD_FAILURE() << "the input script is exhausted while the program waits for input";
    throw ScriptExhausted{};
}

}  // namespace

void stopTestsOnExhaustedScript() { setScriptExhaustedHandler(stopTestOnExhaustedScript); }

bool stopsOnExhaustedScript(const std::function<void()>& steps) {
    stopTestsOnExhaustedScript();
    // The count goes back down however the steps end.
    struct Expecting {
        Expecting() { ++exhaustionExpected; }
        ~Expecting() { --exhaustionExpected; }
    } expecting;
    try {
        // Only ScriptExhausted is turned into an answer; any other exception passes on to the
        // caller, with the counter still restored.
        steps();
    } catch (const ScriptExhausted&) {
        return true;
    }
    return false;
}

void HeadlessTest::SetUp() {
    stopTestsOnExhaustedScript();
    resetProgram();
    headless = std::make_unique<HeadlessBackend>(std::vector<ScriptEvent>{}, true);
    // The platform gets a plain pointer while the fixture keeps ownership, so the backend must be
    // installed before the graphics mode is set and uninstalled before it is freed.
    platform::install(headless.get());
    ASSERT_TRUE(setGraphicsMode());
}

void HeadlessTest::TearDown() {
    platform::install(nullptr);
    headless.reset();
}

void HeadlessTest::useNoMouse() {
    // The new backend starts with an empty script, so events still waiting in the old one are
    // dropped; feed input after this call.
    headless = std::make_unique<HeadlessBackend>(std::vector<ScriptEvent>{}, false);
    platform::install(headless.get());
    ASSERT_TRUE(setGraphicsMode());
}

void HeadlessTest::feed(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    // A script that does not parse appends nothing, and the assertion returns from this method
    // only, not from the test that called it.
    ASSERT_TRUE(parseScript(script, events, error)) << error;
    headless->append(events);
}

int pixelAt(int x, int y) { return getPixel(x, y); }

std::string testOutputDirectory(const std::string& name) {
    std::string directory = std::string(TAVELIN_TEST_OUTPUT_DIR) + "/" + name;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) ADD_FAILURE() << "cannot make " << directory << ": " << error.message();
    return directory;
}

ScratchDirectory::ScratchDirectory(ScratchPlace place) {
    const std::string parent = place == ScratchPlace::SYSTEM_TEMPORARY
                                   ? std::filesystem::temp_directory_path().string()
                                   : testOutputDirectory("scratch");
    std::string pattern = parent + "/tavelin-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern holds the real directory name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory in " << pattern;
    root = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The current directory is moved back out before the tree is removed. Errors go to a code
    // because a destructor must not throw.
    if (!previousDirectory.empty()) std::filesystem::current_path(previousDirectory, ignored);
    std::filesystem::remove_all(root, ignored);
}

ScopedEnvironment::~ScopedEnvironment() {
    // Newest first, so a variable set twice gets its oldest value back: from "1", setting "2" and
    // then "3" saves "1" and "2", and undoing restores "2" and then "1".
    for (auto entry = saved.rbegin(); entry != saved.rend(); ++entry) {
        if (entry->had) {
            ::setenv(entry->name.c_str(), entry->value.c_str(), 1);
        } else {
            ::unsetenv(entry->name.c_str());
        }
    }
}

void ScopedEnvironment::set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. The flag tells an unset variable from an empty one.
    saved.push_back({name, before != nullptr, before != nullptr ? before : ""});
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

std::string ScratchDirectory::path(const std::string& name) const { return name.empty() ? root : root + "/" + name; }

void ScratchDirectory::enter(const std::string& name) {
    // Only the first call records where to return, so entering several subdirectories still ends
    // in the original one.
    if (previousDirectory.empty()) previousDirectory = std::filesystem::current_path().string();
    std::filesystem::create_directories(path(name));
    std::filesystem::current_path(path(name));
}

std::vector<std::string> directoryEntries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so sorting lets tests compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string commandOutput(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status != nullptr) *status = -1;
        return output;
    }
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int ended = pclose(pipe);
    // pclose gives a wait status, not an exit code: a shell that exits with 3 yields 3, one ended
    // by a signal yields -1.
    if (status != nullptr) *status = ended != -1 && WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return output;
}

std::string takeWaitingBytes(int descriptor) {
    std::string taken;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0) taken.append(buffer, static_cast<size_t>(count));
    return taken;
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string textOfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

#include <png.h>

#include <cstdio>

bool readPaletteImage(const std::string& path, PaletteImage& image) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a damaged file ends in this branch with
    // false, and the image may already be partly filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.colourType = png_get_color_type(png, info);
    // At 8 bits a palette row takes exactly one byte per pixel, which the buffer size and row
    // offsets below rely on.
    bool ok = image.colourType == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (ok) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        for (int i = 0; i < count; ++i) {
            image.palette.push_back(entries[i].red);
            image.palette.push_back(entries[i].green);
            image.palette.push_back(entries[i].blue);
        }
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            // Rows lie end to end without padding: in an image 640 wide, pixel (5, 2) is at 2 *
            // 640 + 5 = 1285.
            png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}
