// Shared fixture: every test runs the real program code on the headless
// backend, with program-wide state reset and the graphics mode on. A script
// that runs out stops the test case and fails it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"

// Thrown, in tests only, when the program waits for input and its script has
// run out: it unwinds out of the program code back to the test, which either
// expects it (stopsOnExhaustedScript) or fails with a clear message. Program
// code never throws or catches.
struct ScriptExhausted {};

// Makes a run-out script stop the current test case instead of ending the
// whole test binary: the case fails, saying the script is exhausted. The
// fixture below installs it; tests without the fixture may call it.
void stopTestsOnExhaustedScript();

// Runs `steps` and answers whether they stopped because the program waited
// for input with its script exhausted. Running out is no failure here.
bool stopsOnExhaustedScript(const std::function<void()>& steps);

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends script lines (the headless script language) to the input.
    void feed(const std::string& script);
    HeadlessBackend& backend() { return *headless; }

    // Starts again without a mouse driver (the fixture installs one).
    void useNoMouse();

private:
    std::unique_ptr<HeadlessBackend> headless;
};

// Colour index of screen pixel (x, y).
int pixelAt(int x, int y);

// The directory `name` under the build tree's test-output directory, made
// when needed. Files that stay after a run (snapshots to look at after a
// failure) go there; everything else goes in a ScratchDirectory.
std::string testOutputDirectory(const std::string& name);

// Where a scratch directory is made. The build tree keeps a test's files
// beside its other output; a test that runs the program as another user needs
// the system's temporary folder instead, which every user can reach wherever
// the checkout lies (a home folder of mode 0700 is out of their reach).
enum class ScratchPlace { BUILD_TREE, SYSTEM_TEMPORARY };

// A fresh directory with everything in it removed again when the object
// goes. While `enter` is in force the current directory is one of its
// subdirectories; the one before is given back at the end.
class ScratchDirectory {
public:
    explicit ScratchDirectory(ScratchPlace place = ScratchPlace::BUILD_TREE);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory's path joined with `name` ("" for the directory itself).
    std::string path(const std::string& name = "") const;
    // Creates the subdirectory `name` when needed and makes it current.
    void enter(const std::string& name);

private:
    std::string root;
    std::string previousDirectory;
};

#include <cstdint>
#include <vector>

// Sets (or, with nullptr, removes) environment variables for as long as the
// object lives; each one's previous value is given back at the end.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const char* value);

private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved;
};

// The names in a directory, sorted, so a test sees any file left behind.
std::vector<std::string> directoryEntries(const std::string& directory);

// What the shell command `command` writes to its standard output; its exit
// status goes to `status` when one is given (-1 when it did not exit).
std::string commandOutput(const std::string& command, int* status = nullptr);

// A whole file as bytes (empty when it cannot be read), and a file made of
// exactly these bytes.
std::vector<uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The same for text: a whole file ("" when it cannot be read), and a file
// made of exactly this text.
std::string textOfFile(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);

// Everything a FIFO's reader `descriptor` (opened without blocking) has been
// given so far, without waiting for more.
std::string takeWaitingBytes(int descriptor);

// A palette PNG read back: width, height, the colour index of every pixel and
// the palette entries (8-bit red, green, blue). Returns false when the file is
// not an 8-bit palette PNG.
struct PaletteImage {
    int width = 0;
    int height = 0;
    int colourType = -1;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;  // red, green, blue per entry
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
bool readPaletteImage(const std::string& path, PaletteImage& image);
